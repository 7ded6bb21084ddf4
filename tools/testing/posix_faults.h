// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Faults and identities the save tests stage on a real file system: a file
// size limit that fails writes as a full disk would, even for root, and
// the unprivileged user and group that own the files root cannot write for.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <csignal>

namespace testsupport {

// While it lives, a write past `bytes` fails with EFBIG instead of raising
// SIGXFSZ; the old limit and signal handling come back when it ends.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : ok_(::getrlimit(RLIMIT_FSIZE, &saved_) == 0) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        ok_ = ok_ && ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // Whether the limit is in force.
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
    bool ok_;
};

inline uid_t NobodyUid() {
    const passwd* p = ::getpwnam("nobody");
    return p ? p->pw_uid : 65534;
}

inline gid_t NoGroupGid() {
    const group* g = ::getgrnam("nogroup");
    return g ? g->gr_gid : 65534;
}

}  // namespace testsupport
