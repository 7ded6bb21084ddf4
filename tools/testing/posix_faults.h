// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// Faults and identities the save tests stage on a real file system: a file
// size limit that fails writes as a full disk would, even for root, a small
// file system of its own (root only), and
// the unprivileged user and group that own the files root cannot write for,
// an ACL that names that user, and a rival's change of the file at a chosen
// moment of a save.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "files/file_save.h"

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

// While it lives, `change` runs once when a save reaches `stage`: another
// program's move made at the moment the save is most exposed to it.
class AtSaveStage {
public:
    AtSaveStage(filesave::Stage stage, std::function<void()> change)
        : stage_(stage), change_(std::move(change)) {
        old_ = filesave::SetStageHookForTesting([this](filesave::Stage s) {
            if (s != stage_ || ran_) return;
            ran_ = true;
            change_();
        });
    }
    ~AtSaveStage() { filesave::SetStageHookForTesting(std::move(old_)); }
    AtSaveStage(const AtSaveStage&) = delete;
    AtSaveStage& operator=(const AtSaveStage&) = delete;
    // Whether the save came that far.
    bool ran() const { return ran_; }

private:
    filesave::Stage stage_;
    std::function<void()> change_;
    std::function<void(filesave::Stage)> old_;
    bool ran_ = false;
};

// Puts a new file holding `bytes` in the place of `path` by a rename, as
// another program's save does; returns whether it did.
inline bool ReplaceFile(const std::string& path, const std::string& bytes) {
    const std::string next = path + ".rival";
    const int fd = ::open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    return ::close(fd) == 0 && written && ::rename(next.c_str(), path.c_str()) == 0;
}

}  // namespace testsupport
