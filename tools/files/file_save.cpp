// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The save policy on POSIX calls: resolve the target, choose rename or write
// in place, carry the target's identity over to a renamed file.
#include "files/file_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace filesave {

namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;
constexpr const char* kAclAccess = "system.posix_acl_access";
// Given to every new file by the system's own policy; never copied.
constexpr const char* kSecurityLabel = "security.selinux";

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    // Returns 0 or the errno of a failed close.
    int Close() {
        if (m_fd < 0) return 0;
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

std::string Strerror(int err) {
    char buf[256];
    // GNU strerror_r: returns the text, which may or may not be in buf.
    return ::strerror_r(err, buf, sizeof buf);
}

Result Fail(int err, std::string target, Route route = Route::Refused, bool incomplete = false) {
    Result r;
    r.error = err;
    r.route = route;
    r.target = std::move(target);
    r.mayBeIncomplete = incomplete;
    r.reason = Strerror(err);
    if (incomplete) r.reason += "; the file may now be incomplete.";
    return r;
}

Result Done(std::string target, Route route) {
    Result r;
    r.ok = true;
    r.route = route;
    r.target = std::move(target);
    return r;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symlinks in the last component until it names something that is
// not a link, or nothing. Returns 0 or an errno.
int Resolve(const std::string& path, std::string& out, struct stat& st, bool& exists) {
    std::string cur = path;
    for (int hop = 0;; ++hop) {
        if (::lstat(cur.c_str(), &st) != 0) {
            if (errno != ENOENT) return errno;
            exists = false;
            out = cur;
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            exists = true;
            out = cur;
            return 0;
        }
        if (hop == kMaxLinks) return ELOOP;
        std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = ::readlink(cur.c_str(), buf.data(), buf.size());
        if (n < 0) return errno;
        if (n == 0) return ENOENT;
        const std::string next(buf.data(), static_cast<std::size_t>(n));
        cur = next.front() == '/' ? next : FolderOf(cur) + "/" + next;
    }
}

// Writes every byte from offset 0. Returns 0 or an errno; `wrote` tells
// whether any byte reached the file.
int WriteAll(int fd, std::string_view bytes, bool& wrote) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        wrote = true;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// The extended attributes of an open file, names and values.
struct Attributes {
    std::vector<std::pair<std::string, std::string>> items;
    bool Has(const std::string& name) const {
        for (const auto& [n, v] : items)
            if (n == name) return true;
        return false;
    }
};

// Returns 0 or an errno; a file system without attributes has none.
int ListNames(int fd, std::vector<std::string>& names) {
    names.clear();
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) return errno == ENOTSUP ? 0 : errno;
        std::vector<char> buf(static_cast<std::size_t>(size));
        const ssize_t n = size ? ::flistxattr(fd, buf.data(), buf.size()) : 0;
        if (n < 0) {
            if (errno == ERANGE) continue;  // grew meanwhile
            return errno;
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(n);) {
            names.emplace_back(buf.data() + i);
            i += names.back().size() + 1;
        }
        return 0;
    }
}

int ReadAttributes(int fd, Attributes& out) {
    std::vector<std::string> names;
    if (const int err = ListNames(fd, names)) return err;
    for (const std::string& name : names) {
        for (;;) {
            const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
            if (size < 0) return errno;
            std::string value(static_cast<std::size_t>(size), '\0');
            const ssize_t n = size ? ::fgetxattr(fd, name.c_str(), value.data(), value.size()) : 0;
            if (n < 0) {
                if (errno == ERANGE) continue;
                return errno;
            }
            value.resize(static_cast<std::size_t>(n));
            out.items.emplace_back(name, std::move(value));
            break;
        }
    }
    return 0;
}

// Whether a rename can carry this attribute to the new file.
bool Carried(const std::string& name) {
    return name.rfind("user.", 0) == 0 || name == kAclAccess || name == kSecurityLabel;
}

// What the target is, to be given to its replacement.
struct Identity {
    struct stat st {};
    Attributes attributes;
};

// Gives the temporary file the target's owner, group, attributes and mode.
// Attributes go first: a user attribute needs write permission on the file,
// which the target's mode may not give.
bool CarryIdentity(int fd, const Identity& id) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return false;
    if ((now.st_uid != id.st.st_uid || now.st_gid != id.st.st_gid) &&
        ::fchown(fd, id.st.st_uid, id.st.st_gid) != 0)
        return false;
    // A default ACL of the folder may have given the new file entries the
    // target does not have.
    std::vector<std::string> own;
    if (ListNames(fd, own) != 0) return false;
    for (const std::string& name : own)
        if (name != kSecurityLabel && !id.attributes.Has(name) &&
            ::fremovexattr(fd, name.c_str()) != 0 && errno != ENODATA)
            return false;
    for (const auto& [name, value] : id.attributes.items) {
        if (name == kSecurityLabel) continue;
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) return false;
    }
    if (::fchmod(fd, id.st.st_mode & 07777) != 0) return false;
    if (::fstat(fd, &now) != 0) return false;
    return now.st_uid == id.st.st_uid && now.st_gid == id.st.st_gid &&
           (now.st_mode & 07777) == (id.st.st_mode & 07777);
}

enum class Outcome { Done, Failed, UseInPlace };

struct Attempt {
    Outcome outcome;
    int error = 0;
};

// The temporary file's name: the target's, cut to leave room for the
// suffix within the folder's name limit, at a character boundary.
std::string TemporaryStem(int dirfd, const std::string& name) {
    long max = ::fpathconf(dirfd, _PC_NAME_MAX);
    if (max <= 0) max = NAME_MAX;
    constexpr std::size_t kSuffix = 7;  // ".XXXXXX"
    std::string stem = name;
    if (static_cast<long>(stem.size() + kSuffix) > max) {
        std::size_t cut =
            max > static_cast<long>(kSuffix) ? static_cast<std::size_t>(max) - kSuffix : 0;
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
        stem.resize(cut);
    }
    return stem;
}

// Makes a new file beside the target. Returns its descriptor or -1 with errno.
int MakeTemporary(int dirfd, const std::string& stem, mode_t mode, std::string& tmpName) {
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 gen(seed());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmpName = stem + '.';
        for (int i = 0; i < 6; ++i) tmpName += kChars[pick(gen)];
        const int fd = ::openat(dirfd, tmpName.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool IsPermissionError(int err) { return err == EACCES || err == EPERM; }

// Writes a complete temporary file and renames it over `name`. With an
// identity, the new file takes it first. UseInPlace when that cannot be done
// without losing something; the target is untouched unless Done.
Attempt ViaTemporary(int dirfd, const std::string& name, std::string_view bytes,
                     const Identity* identity) {
    std::string tmpName;
    Fd fd(MakeTemporary(dirfd, TemporaryStem(dirfd, name), identity ? 0600 : 0666, tmpName));
    if (!fd) {
        const int err = errno;
        if (err == ENAMETOOLONG || (identity && IsPermissionError(err)))
            return {Outcome::UseInPlace, err};
        return {Outcome::Failed, err};
    }
    const auto discard = [&](Outcome o, int err) {
        fd.Close();
        ::unlinkat(dirfd, tmpName.c_str(), 0);
        return Attempt{o, err};
    };
    if (identity && !CarryIdentity(fd.get(), *identity)) return discard(Outcome::UseInPlace, 0);
    bool wrote = false;
    if (const int err = WriteAll(fd.get(), bytes, wrote)) return discard(Outcome::Failed, err);
    if (::fsync(fd.get()) != 0) return discard(Outcome::Failed, errno);
    if (const int err = fd.Close()) return discard(Outcome::Failed, err);
    if (::renameat(dirfd, tmpName.c_str(), dirfd, name.c_str()) != 0) {
        const int err = errno;
        ::unlinkat(dirfd, tmpName.c_str(), 0);
        // A sticky folder lets nobody but the owner replace a file.
        return {identity && IsPermissionError(err) ? Outcome::UseInPlace : Outcome::Failed, err};
    }
    // Makes the rename itself durable; a folder opened only as a path
    // cannot be synced, and the file's bytes are safe either way.
    ::fsync(dirfd);
    return {Outcome::Done, 0};
}

const char* const kSpecialFile = "It is a device or other special file, not a regular file.";

Result Special(std::string target) {
    Result r;
    r.target = std::move(target);
    r.reason = kSpecialFile;
    return r;
}

// Overwrites the existing file: every byte from the start, then cut to
// length. Overwriting before cutting needs no new blocks on a full disk when
// the new text is not longer than the old.
Result InPlace(int dirfd, const std::string& name, const std::string& target,
               std::string_view bytes) {
    Fd fd(::openat(dirfd, name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK));
    if (!fd) return Fail(errno, target);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return Fail(errno, target);
    if (!S_ISREG(st.st_mode)) return Special(target);
    bool wrote = false;
    if (const int err = WriteAll(fd.get(), bytes, wrote))
        return Fail(err, target, Route::InPlace, wrote);
    if (::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0)
        return Fail(errno, target, Route::InPlace, true);
    if (::fsync(fd.get()) != 0) return Fail(errno, target, Route::InPlace, true);
    if (const int err = fd.Close()) return Fail(err, target, Route::InPlace, true);
    return Done(target, Route::InPlace);
}

// A new file, made under its own name when no temporary name fits.
Result Create(int dirfd, const std::string& name, const std::string& target,
              std::string_view bytes) {
    const Attempt a = ViaTemporary(dirfd, name, bytes, nullptr);
    if (a.outcome == Outcome::Done) return Done(target, Route::Renamed);
    if (a.outcome == Outcome::Failed) return Fail(a.error, target);
    Fd fd(
        ::openat(dirfd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!fd) return Fail(errno, target);
    bool wrote = false;
    int err = WriteAll(fd.get(), bytes, wrote);
    if (!err && ::fsync(fd.get()) != 0) err = errno;
    if (const int closeErr = fd.Close(); !err) err = closeErr;
    if (err) {
        ::unlinkat(dirfd, name.c_str(), 0);
        return Fail(err, target);
    }
    return Done(target, Route::Created);
}

}  // namespace

Result SaveBytes(const std::string& path, std::string_view bytes) {
    if (path.empty()) return Fail(ENOENT, path);
    std::string target;
    struct stat st {};
    bool exists = false;
    if (const int err = Resolve(path, target, st, exists)) return Fail(err, path);
    if (exists && S_ISDIR(st.st_mode)) return Fail(EISDIR, target);
    // A rename over a device would replace it, which root may do.
    if (exists && !S_ISREG(st.st_mode)) return Special(target);
    const std::string name = NameOf(target);
    if (name.empty()) return Fail(EISDIR, target);

    const std::string folder = FolderOf(target);
    // A folder that may be searched but not read can still be written to.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0 && errno == EACCES)
        folderFd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return Fail(errno, target);
    Fd dirfd(folderFd);

    if (!exists) return Create(dirfd.get(), name, target, bytes);

    // What the target is, so that its replacement can be the same.
    Identity id;
    bool renameSafe = true;
    Fd old(::openat(dirfd.get(), name.c_str(),
                    O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK));
    if (!old || ::fstat(old.get(), &id.st) != 0 || ReadAttributes(old.get(), id.attributes) != 0) {
        renameSafe = false;  // what cannot be seen cannot be carried over
    } else {
        if (!S_ISREG(id.st.st_mode)) return Special(target);
        if (id.st.st_nlink > 1) renameSafe = false;
        for (const auto& [attr, value] : id.attributes.items)
            if (!Carried(attr)) renameSafe = false;
    }
    old.Close();
    if (renameSafe && ::faccessat(dirfd.get(), ".", W_OK | X_OK, AT_EACCESS) != 0)
        renameSafe = false;

    if (renameSafe) {
        const Attempt a = ViaTemporary(dirfd.get(), name, bytes, &id);
        if (a.outcome == Outcome::Done) return Done(target, Route::Renamed);
        if (a.outcome == Outcome::Failed) return Fail(a.error, target);
    }
    return InPlace(dirfd.get(), name, target, bytes);
}

}  // namespace filesave
