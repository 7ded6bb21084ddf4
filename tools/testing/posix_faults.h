// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Faults and identities the save tests stage on a real file system: a file
// size limit that fails writes as a full disk would, even for root, and
// the unprivileged user and group that own the files root cannot write for,
// and an ACL that names that user.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <csignal>
#include <cstdint>
#include <string>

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

// An access ACL in the kernel's form (the value of system.posix_acl_access):
// owner rw, nobody rw, group r, mask rw, others r.
inline std::string NobodyAccessAcl() {
    std::string b;
    const auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b += char((v >> (8 * i)) & 0xff);
    };
    const auto entry = [&](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
        put(tag, 2);
        put(perm, 2);
        put(id, 4);
    };
    put(2, 4);  // version
    entry(0x01, 6, 0xffffffffu);
    entry(0x02, 6, NobodyUid());
    entry(0x04, 4, 0xffffffffu);
    entry(0x10, 6, 0xffffffffu);
    entry(0x20, 4, 0xffffffffu);
    return b;
}

}  // namespace testsupport
