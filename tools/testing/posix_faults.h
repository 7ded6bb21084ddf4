// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Faults and identities the save tests stage on a real file system: a file
// size limit that fails writes as a full disk would, even for root, a small
// file system of its own (root only), and
// the unprivileged user and group that own the files root cannot write for,
// and an ACL that names that user.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdint>
#include <string>

namespace testsupport {

// While it lives, a write past `bytes` fails; the old limit comes back when
// it ends. SIGXFSZ is left as the user's shell would leave it, at its
// default, which ends the process unless the code under test guards the
// write.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : ok_(::getrlimit(RLIMIT_FSIZE, &saved_) == 0) {
        rlimit small = saved_;
        small.rlim_cur = bytes;
        ok_ = ok_ && ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // Whether the limit is in force.
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    bool ok_;
};

// A tmpfs mounted on `dir` with the given options ("size=64k",
// "nr_inodes=2") while it lives; mounting needs root.
class TmpfsMount {
public:
    TmpfsMount(const std::string& dir, const std::string& options)
        : dir_(dir),
          ok_(::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) == 0),
          error_(ok_ ? 0 : errno) {}
    ~TmpfsMount() {
        if (ok_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;
    bool ok() const { return ok_; }
    int error() const { return error_; }

private:
    std::string dir_;
    bool ok_;
    int error_;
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
