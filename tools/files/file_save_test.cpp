// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The save policy on its own: which way each kind of target is written, and
// what the target still is afterwards.
#include "files/file_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/posix_faults.h"

using filesave::Route;
using filesave::SaveBytes;
using testsupport::NobodyUid;
using testsupport::NoGroupGid;

namespace {

// The folder for files of many quick rounds: memory where the machine has a
// tmpfs for it, so that a thousand syncs cost little.
std::string RamBase() { return ::access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm" : ""; }

class TempDir {
public:
    explicit TempDir(std::string base = {}) {
        if (base.empty()) {
            const char* env = std::getenv("TMPDIR");
            base = env && *env ? env : "/tmp";
        }
        std::string templ = base + "/file_save_test.XXXXXX";
        std::vector<char> buf(templ.begin(), templ.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data())) m_path = buf.data();
    }
    ~TempDir() {
        if (!m_path.empty()) std::system(("rm -rf '" + m_path + "'").c_str());
    }
    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..") out.push_back(n);
        }
        ::closedir(d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct stat Stat(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

const std::string kNew = "the new report\r\nline two\r\n";
const std::string kOld = "an older report, longer than the new one\r\n";

bool IsRoot() { return ::geteuid() == 0; }

std::string GetAttr(const std::string& path, const char* name) {
    char buf[4096];
    const ssize_t n = ::lgetxattr(path.c_str(), name, buf, sizeof buf);
    return n < 0 ? std::string("<none>") : std::string(buf, static_cast<std::size_t>(n));
}

// Runs fn in a child as nobody; returns its exit status, or -1 when the
// child could not become nobody.
template <class Fn>
int AsNobody(Fn fn) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(NoGroupGid()) != 0 ||
            ::setuid(NobodyUid()) != 0)
            ::_exit(99);
        ::_exit(fn());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 99) return -1;
    return WEXITSTATUS(status);
}

TEST(FileSave, NewFileIsRenamedIntoPlaceWithTheUsualMode) {
    TempDir dir;
    const mode_t mask = ::umask(022);
    const auto r = SaveBytes(dir / "new.txt", kNew);
    ::umask(mask);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.route, Route::Renamed);
    EXPECT_EQ(Read(dir / "new.txt"), kNew);
    EXPECT_EQ(Stat(dir / "new.txt").st_mode & 07777, 0644u);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"new.txt"});
}

TEST(FileSave, ShorterTextReplacesLongerWhole) {
    TempDir dir;
    Write(dir / "a.txt", kOld);
    const ino_t before = Stat(dir / "a.txt").st_ino;
    const auto r = SaveBytes(dir / "a.txt", kNew);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.route, Route::Renamed);
    EXPECT_NE(Stat(dir / "a.txt").st_ino, before);
    EXPECT_EQ(Read(dir / "a.txt"), kNew);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"a.txt"});
}

TEST(FileSave, HardLinkedFileIsWrittenInPlace) {
    TempDir dir;
    Write(dir / "a.txt", kOld);
    ASSERT_EQ(::link((dir / "a.txt").c_str(), (dir / "b.txt").c_str()), 0);
    const ino_t before = Stat(dir / "a.txt").st_ino;
    const auto r = SaveBytes(dir / "a.txt", kNew);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.route, Route::InPlace);
    EXPECT_EQ(Stat(dir / "a.txt").st_ino, before);
    EXPECT_EQ(Stat(dir / "a.txt").st_nlink, 2u);
    EXPECT_EQ(Read(dir / "b.txt"), kNew);
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST(FileSave, ModeOwnerAndGroupAreCarriedOver) {
    // Only root may write a file whose mode says no; see ReadOnlyFile below.
    if (!IsRoot()) GTEST_SKIP() << "needs root to write a read-only file of another user";
    TempDir dir;
    Write(dir / "ro.txt", kOld);
    ASSERT_EQ(::chmod((dir / "ro.txt").c_str(), 0444), 0);
    ASSERT_EQ(::chown((dir / "ro.txt").c_str(), NobodyUid(), NoGroupGid()), 0);
    const auto r = SaveBytes(dir / "ro.txt", kNew);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.route, Route::Renamed);
    const struct stat st = Stat(dir / "ro.txt");
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(st.st_uid, NobodyUid());
    EXPECT_EQ(st.st_gid, NoGroupGid());
    EXPECT_EQ(Read(dir / "ro.txt"), kNew);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"ro.txt"});
}

TEST(FileSave, AclAndUserAttributesAreCarriedOver) {
    TempDir dir;
    const std::string path = dir / "x.txt";
    Write(path, kOld);
    if (::lsetxattr(path.c_str(), "user.origin", "bench 7", 7, 0) != 0)
        GTEST_SKIP() << "no user attributes here: " << std::strerror(errno);
    const std::string acl = testsupport::NobodyAccessAcl();
    if (::lsetxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
    const std::string aclBefore = GetAttr(path, "system.posix_acl_access");
    const mode_t modeBefore = Stat(path).st_mode & 07777;
    const auto r = SaveBytes(path, kNew);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.route, Route::Renamed);
    EXPECT_EQ(GetAttr(path, "user.origin"), "bench 7");
    EXPECT_EQ(GetAttr(path, "system.posix_acl_access"), aclBefore);
    EXPECT_EQ(Stat(path).st_mode & 07777, modeBefore);
    EXPECT_EQ(Read(path), kNew);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"x.txt"});
}

TEST(FileSave, DefaultAclOfTheFolderDoesNotAddEntries) {
    // A file without an ACL keeps having none, though the folder would give
    // a new file one.
    TempDir dir;
    const std::string acl = testsupport::NobodyAccessAcl();
    if (::lsetxattr(dir.path().c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "no default ACLs here: " << std::strerror(errno);
    const std::string path = dir / "plain.txt";
    ::unlink(path.c_str());
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    ASSERT_EQ(::lremovexattr(path.c_str(), "system.posix_acl_access"), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const auto r = SaveBytes(path, kNew);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(GetAttr(path, "system.posix_acl_access"), "<none>");
    EXPECT_EQ(Stat(path).st_mode & 07777, 0640u);
    EXPECT_EQ(Read(path), kNew);
}

TEST(FileSave, AttributeThatCannotBeCopiedKeepsTheFile) {
    TempDir dir;
    const std::string path = dir / "t.txt";
    Write(path, kOld);
    if (::lsetxattr(path.c_str(), "trusted.mark", "1", 1, 0) != 0)
        GTEST_SKIP() << "no trusted attributes (needs root): " << std::strerror(errno);
    const ino_t before = Stat(path).st_ino;
    const auto r = SaveBytes(path, kNew);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.route, Route::InPlace);
    EXPECT_EQ(Stat(path).st_ino, before);
    EXPECT_EQ(GetAttr(path, "trusted.mark"), "1");
    EXPECT_EQ(Read(path), kNew);
}

TEST(FileSave, SymlinkChainIsFollowed) {
    TempDir dir;
    ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
    Write(dir / "sub/real.txt", kOld);
    ASSERT_EQ(::symlink("sub/real.txt", (dir / "mid").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "mid").c_str(), (dir / "link.txt").c_str()), 0);
    const auto r = SaveBytes(dir / "link.txt", kNew);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.target, dir / "sub/real.txt");
    EXPECT_TRUE(S_ISLNK(Stat(dir / "link.txt").st_mode));
    EXPECT_TRUE(S_ISLNK(Stat(dir / "mid").st_mode));
    EXPECT_EQ(Read(dir / "sub/real.txt"), kNew);
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"link.txt", "mid", "sub"}));
    EXPECT_EQ(Entries(dir / "sub"), std::vector<std::string>{"real.txt"});
}

TEST(FileSave, DanglingLinkMakesItsTarget) {
    TempDir dir;
    ASSERT_EQ(::symlink("made.txt", (dir / "link.txt").c_str()), 0);
    const auto r = SaveBytes(dir / "link.txt", kNew);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_TRUE(S_ISLNK(Stat(dir / "link.txt").st_mode));
    EXPECT_EQ(Read(dir / "made.txt"), kNew);
}

TEST(FileSave, LoopAndUnresolvableChainAreRefused) {
    TempDir dir;
    ASSERT_EQ(::symlink("b", (dir / "a").c_str()), 0);
    ASSERT_EQ(::symlink("a", (dir / "b").c_str()), 0);
    ASSERT_EQ(::symlink("gone/x.txt", (dir / "c").c_str()), 0);
    auto r = SaveBytes(dir / "a", kNew);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, ELOOP);
    EXPECT_EQ(r.reason, std::strerror(ELOOP));
    r = SaveBytes(dir / "c", kNew);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, ENOENT);
    EXPECT_TRUE(S_ISLNK(Stat(dir / "a").st_mode));
    EXPECT_TRUE(S_ISLNK(Stat(dir / "b").st_mode));
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(FileSave, NamesUpTo255BytesAndPathsNearPathMax) {
    TempDir dir;
    for (std::size_t len : {248u, 249u, 250u, 254u, 255u}) {
        const std::string name(len, 'n');
        Write(dir / name, kOld);
        const auto r = SaveBytes(dir / name, kNew);
        ASSERT_TRUE(r.ok) << len << ": " << r.reason;
        EXPECT_EQ(r.route, Route::Renamed) << len;
        EXPECT_EQ(Read(dir / name), kNew) << len;
        EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{name});
        ::unlink((dir / name).c_str());
    }
    // 255 bytes of two-byte letters and one of one: the temporary name is
    // cut between letters.
    const std::string wide = std::string("a") + [] {
        std::string s;
        for (int i = 0; i < 127; ++i) s += "\xc3\xa9";
        return s;
    }();
    ASSERT_EQ(wide.size(), 255u);
    Write(dir / wide, kOld);
    EXPECT_TRUE(SaveBytes(dir / wide, kNew).ok);
    EXPECT_EQ(Read(dir / wide), kNew);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{wide});
    ::unlink((dir / wide).c_str());

    // Folders nested until the file's path is a few bytes short of PATH_MAX.
    std::string deep = dir.path();
    while (deep.size() + 1 + 200 + 1 + 40 < PATH_MAX) {
        deep += "/" + std::string(200, 'd');
        ASSERT_EQ(::mkdir(deep.c_str(), 0755), 0) << std::strerror(errno);
    }
    const std::string name(PATH_MAX - 1 - deep.size() - 1 - 3, 'f');
    const std::string path = deep + "/" + name;
    ASSERT_EQ(path.size(), std::size_t(PATH_MAX - 4));
    Write(path, kOld);
    const auto r = SaveBytes(path, kNew);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.route, Route::Renamed);
    EXPECT_EQ(Read(path), kNew);
    EXPECT_EQ(Entries(deep), std::vector<std::string>{name});
}

TEST(FileSave, FolderAndSpecialFilesAreRefused) {
    TempDir dir;
    ASSERT_EQ(::mkdir((dir / "folder.txt").c_str(), 0755), 0);
    auto r = SaveBytes(dir / "folder.txt", kNew);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, EISDIR);
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    r = SaveBytes(dir / "pipe", kNew);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.reason, "It is a device or other special file, not a regular file.");
    EXPECT_TRUE(S_ISFIFO(Stat(dir / "pipe").st_mode));
    r = SaveBytes(dir / "none/x.txt", kNew);
    EXPECT_EQ(r.error, ENOENT);
    Write(dir / "file", kOld);
    r = SaveBytes(dir / "file/x.txt", kNew);
    EXPECT_EQ(r.error, ENOTDIR);
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"file", "folder.txt", "pipe"}));
}

// A file size limit makes a write fail as a full disk would, even for root.
filesave::Result SaveUnderSizeLimit(const std::string& path, rlim_t limit,
                                    const std::string& bytes) {
    testsupport::FileSizeLimit sizeLimit(limit);
    return SaveBytes(path, bytes);
}

TEST(FileSave, InPlaceFailureSaysWhetherTheFileWasChanged) {
    TempDir dir;
    const std::string path = dir / "a.txt";
    Write(path, kOld);
    ASSERT_EQ(::link(path.c_str(), (dir / "b.txt").c_str()), 0);
    const std::string big(1000, 'x');

    // Refused before the first byte: the old text is whole.
    auto r = SaveUnderSizeLimit(path, 0, big);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.route, Route::InPlace);
    EXPECT_EQ(r.error, EFBIG);
    EXPECT_FALSE(r.mayBeIncomplete);
    EXPECT_EQ(r.reason, std::strerror(EFBIG));
    EXPECT_EQ(Read(path), kOld);

    // Cut short after 100 bytes: the file has changed and the user is told.
    r = SaveUnderSizeLimit(path, 100, big);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mayBeIncomplete);
    EXPECT_EQ(r.reason, std::string(std::strerror(EFBIG)) + "; the file may now be incomplete.");
    EXPECT_EQ(Read(path), std::string(100, 'x'));
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST(FileSave, FailedTemporaryLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir / "a.txt";
    Write(path, kOld);
    const auto r = SaveUnderSizeLimit(path, 10, std::string(1000, 'x'));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, EFBIG);
    EXPECT_FALSE(r.mayBeIncomplete);
    EXPECT_EQ(Read(path), kOld);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"a.txt"});
}

TEST(FileSave, UnprivilegedUserWritesInPlaceWhereTheFolderIsClosed) {
    if (!IsRoot()) GTEST_SKIP() << "needs root to make a folder another user cannot write";
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string closed = dir / "closed";
    const std::string sticky = dir / "sticky";
    ASSERT_EQ(::mkdir(closed.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(sticky.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    for (const std::string& folder : {closed, sticky}) {
        const std::string path = folder + "/shared.txt";
        Write(path, kOld);
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        const ino_t before = Stat(path).st_ino;
        const int status = AsNobody([&] {
            const auto r = SaveBytes(path, kNew);
            return r.ok ? (r.route == Route::InPlace ? 0 : 2) : 1;
        });
        if (status < 0) GTEST_SKIP() << "could not become nobody";
        EXPECT_EQ(status, 0) << folder;
        EXPECT_EQ(Read(path), kNew);
        EXPECT_EQ(Stat(path).st_ino, before);
        EXPECT_EQ(Stat(path).st_uid, 0u);
        EXPECT_EQ(Entries(folder), std::vector<std::string>{"shared.txt"});
    }
    // Neither folder nor file writable: refused, nothing changed.
    const std::string path = closed + "/private.txt";
    Write(path, kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    const int status = AsNobody([&] {
        const auto r = SaveBytes(path, kNew);
        return !r.ok && r.error == EACCES && !r.mayBeIncomplete ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Read(path), kOld);
}

// Sets or clears chattr flags on a file or folder; false where the file
// system has none or the caller may not.
bool SetInodeFlags(const std::string& path, int add, int remove, int& err) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = (flags | add) & ~remove;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    err = ok ? 0 : errno;
    ::close(fd);
    return ok;
}

const std::string kPlantedLinkReason =
    "It is a symbolic link that another user made in a folder anyone may write to; it was not "
    "followed, since it could lead anywhere that user chose.";

TEST(FileSave, LinkInAStickyFolderIsFollowedOnlyWhenItsOwnerMayBeTrusted) {
    if (!IsRoot()) GTEST_SKIP() << "needs root to make a link that another user owns";
    const uid_t nobody = NobodyUid();
    const struct {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    } cases[] = {
        {"planted by another user in a sticky shared folder", 01777, 0, nobody, false},
        {"the saver's own link there", 01777, 0, 0, true},
        {"the shared folder's owner's link", 01777, nobody, nobody, true},
        {"another user's link in an ordinary folder", 0755, 0, nobody, true},
        {"another user's link in a shared folder without the sticky bit", 0777, 0, nobody, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        const std::string shared = dir / "s";
        ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, 0), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        const std::string secret = dir / "secret";
        Write(secret, kOld);
        ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
        // One link to the existing file, one dangling.
        for (const char* link : {"r.txt", "d.txt"}) {
            const std::string at = shared + "/" + link;
            const std::string to = link[0] == 'r' ? secret : dir / "made";
            ASSERT_EQ(::symlink(to.c_str(), at.c_str()), 0);
            ASSERT_EQ(::lchown(at.c_str(), c.linkOwner, NoGroupGid()), 0);
        }
        const auto r = SaveBytes(shared + "/r.txt", kNew);
        const auto d = SaveBytes(shared + "/d.txt", kNew);
        if (c.followed) {
            EXPECT_TRUE(r.ok) << r.reason;
            EXPECT_TRUE(d.ok) << d.reason;
            EXPECT_EQ(Read(secret), kNew);
            EXPECT_EQ(Read(dir / "made"), kNew);
            EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"made", "s", "secret"}));
        } else {
            for (const auto& res : {r, d}) {
                EXPECT_FALSE(res.ok);
                EXPECT_EQ(res.route, Route::Refused);
                EXPECT_EQ(res.reason, kPlantedLinkReason);
            }
            EXPECT_EQ(Read(secret), kOld);
            EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"s", "secret"}));
        }
        EXPECT_EQ(Entries(shared), (std::vector<std::string>{"d.txt", "r.txt"}));
        EXPECT_TRUE(S_ISLNK(Stat(shared + "/r.txt").st_mode));
    }
}

// A mode without write permission is the owner's "do not change this": it
// is refused for the owner, on either route, and written by root with the
// mode kept.
TEST(FileSave, ReadOnlyFileIsRefusedForItsOwnerAndWrittenByRoot) {
    if (!IsRoot()) {
        TempDir dir;
        const std::string path = dir / "keep.txt";
        Write(path, kOld);
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        const auto r = SaveBytes(path, kNew);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, EACCES);
        EXPECT_EQ(Read(path), kOld);
        EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"keep.txt"});
        GTEST_SKIP() << "the owner is refused; root's write needs root";
    }
    for (const bool hardLinked : {false, true}) {
        SCOPED_TRACE(hardLinked ? "in place" : "by rename");
        TempDir dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        const std::string own = dir / "own";
        ASSERT_EQ(::mkdir(own.c_str(), 0755), 0);
        ASSERT_EQ(::chown(own.c_str(), NobodyUid(), NoGroupGid()), 0);
        const std::string path = own + "/keep.txt";
        Write(path, kOld);
        ASSERT_EQ(::chown(path.c_str(), NobodyUid(), NoGroupGid()), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        std::vector<std::string> names{"keep.txt"};
        if (hardLinked) {
            ASSERT_EQ(::link(path.c_str(), (own + "/also.txt").c_str()), 0);
            names.insert(names.begin(), "also.txt");
        }
        const int status = AsNobody([&] {
            const auto r = SaveBytes(path, kNew);
            return !r.ok && r.error == EACCES && r.reason == std::strerror(EACCES) &&
                           !r.mayBeIncomplete
                       ? 0
                       : 1;
        });
        ASSERT_GE(status, 0) << "could not become nobody";
        EXPECT_EQ(status, 0);
        EXPECT_EQ(Read(path), kOld);
        EXPECT_EQ(Entries(own), names);

        const auto r = SaveBytes(path, kNew);
        ASSERT_TRUE(r.ok) << r.reason;
        EXPECT_EQ(r.route, hardLinked ? Route::InPlace : Route::Renamed);
        EXPECT_EQ(Read(path), kNew);
        EXPECT_EQ(Stat(path).st_mode & 07777, 0444u);
        EXPECT_EQ(Stat(path).st_uid, NobodyUid());
        EXPECT_EQ(Entries(own), names);
    }
}

// Two saves of one file at the same moment: the file ends as one of the two
// texts, whole, on either route.
TEST(FileSave, TwoSaversAtOnceLeaveOneWholeText) {
    TempDir dir(RamBase());
    const std::string path = dir / "a.txt";
    const std::string first(300000, 'A');
    const std::string second(100000, 'B');
    for (const bool hardLinked : {true, false}) {
        SCOPED_TRACE(hardLinked ? "in place" : "by rename");
        Write(path, kOld);
        if (hardLinked) {
            ASSERT_EQ(::link(path.c_str(), (dir / "b.txt").c_str()), 0);
        }
        int mixed = 0, refused = 0;
        for (int round = 0; round < 1000; ++round) {
            filesave::Result r1, r2;
            std::atomic<int> ready{0};
            const auto saver = [&](const std::string& text, filesave::Result& out) {
                ready.fetch_add(1);
                while (ready.load() < 2) {
                }
                out = SaveBytes(path, text);
            };
            std::thread a(saver, std::cref(first), std::ref(r1));
            std::thread b(saver, std::cref(second), std::ref(r2));
            a.join();
            b.join();
            const std::string now = Read(path);
            if (now != first && now != second) ++mixed;
            for (const auto* r : {&r1, &r2})
                if (!r->ok) {
                    ++refused;
                    ADD_FAILURE() << r->reason;
                }
        }
        EXPECT_EQ(mixed, 0);
        EXPECT_EQ(refused, 0);
        const std::vector<std::string> names = hardLinked
                                                   ? std::vector<std::string>{"a.txt", "b.txt"}
                                                   : std::vector<std::string>{"a.txt"};
        EXPECT_EQ(Entries(dir.path()), names);
        ::unlink((dir / "b.txt").c_str());
    }
}

// A save waits for one that holds the file; one that never ends is not
// waited for for ever, and nothing is written meanwhile.
TEST(FileSave, SaveOfAFileAnotherSaveHoldsIsRefusedAfterAWhile) {
    TempDir dir;
    const std::string path = dir / "a.txt";
    Write(path, kOld);
    const int held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const auto r = SaveBytes(path, kNew);
    ::close(held);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason,
              "Another program is saving this file right now; nothing was written. Try again in "
              "a moment.");
    EXPECT_EQ(Read(path), kOld);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"a.txt"});
}

// A link turned between a short and a long name while saves run: every save
// lands in one of the two files, never in a name made of both.
TEST(FileSave, LinkFlippedWhileSavingNeverMakesAThirdName) {
    TempDir dir(RamBase());
    const std::string shortName = dir / "t";
    const std::string longName = dir / "t_much_longer_name";
    Write(shortName, kOld);
    Write(longName, kOld);
    const std::string link = dir / "link.txt";
    ASSERT_EQ(::symlink(shortName.c_str(), link.c_str()), 0);
    std::atomic<bool> stop{false};
    std::thread flipper([&] {
        const std::string next = dir / "next";
        for (bool toLong = true; !stop.load(); toLong = !toLong) {
            ::symlink((toLong ? longName : shortName).c_str(), next.c_str());
            ::rename(next.c_str(), link.c_str());
        }
    });
    int elsewhere = 0, failed = 0;
    for (int i = 0; i < 2000; ++i) {
        const auto r = SaveBytes(link, kNew);
        if (!r.ok) ++failed;
        if (r.target != shortName && r.target != longName) ++elsewhere;
    }
    stop = true;
    flipper.join();
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Read(shortName), kNew);
    EXPECT_EQ(Read(longName), kNew);
    EXPECT_EQ(Entries(dir.path()),
              (std::vector<std::string>{"link.txt", "t", "t_much_longer_name"}));
}

// The in-place route on a nearly full disk: the room is reserved first, and
// a reservation that fails leaves the old text.
TEST(FileSave, NearlyFullDiskInPlaceKeepsTheOldText) {
    if (!IsRoot()) GTEST_SKIP() << "needs root to mount a small tmpfs";
    TempDir dir;
    testsupport::TmpfsMount small(dir.path(), "size=64k");
    if (!small.ok())
        GTEST_SKIP() << "tmpfs cannot be mounted here: " << std::strerror(small.error());
    const std::string path = dir / "a.txt";
    const std::string old(40000, 'o');
    Write(path, old);
    ASSERT_TRUE(Read(path) == old);
    ASSERT_EQ(::link(path.c_str(), (dir / "b.txt").c_str()), 0);
    const auto r = SaveBytes(path, std::string(80000, 'n'));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.route, Route::InPlace);
    EXPECT_EQ(r.error, ENOSPC);
    EXPECT_EQ(r.reason, "No space left on device");
    EXPECT_FALSE(r.mayBeIncomplete);
    const std::string after = Read(path);
    EXPECT_TRUE(after == old) << after.size() << " bytes, "
                              << std::count(after.begin(), after.end(), 'n') << " of them new";
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"a.txt", "b.txt"}));
    // A text that fits is written.
    const std::string fits(50000, 'f');
    const auto ok = SaveBytes(path, fits);
    ASSERT_TRUE(ok.ok) << ok.reason;
    EXPECT_TRUE(Read(path) == fits);
}

// A file system that cannot reserve room (ramfs) is written in place all the
// same; a failure then says that nothing could be reserved first.
TEST(FileSave, InPlaceWithoutReservationSaysSo) {
    if (!IsRoot()) GTEST_SKIP() << "needs root to mount a ramfs";
    TempDir dir;
    if (::mount("ramfs", dir.path().c_str(), "ramfs", 0, nullptr) != 0)
        GTEST_SKIP() << "ramfs cannot be mounted here: " << std::strerror(errno);
    const std::string path = dir / "a.txt";
    Write(path, kOld);
    ASSERT_EQ(::link(path.c_str(), (dir / "b.txt").c_str()), 0);
    const auto written = SaveBytes(path, kNew);
    const auto cut = SaveUnderSizeLimit(path, 10, std::string(1000, 'x'));
    const std::string after = Read(path);
    const std::vector<std::string> entries = Entries(dir.path());
    ::umount2(dir.path().c_str(), MNT_DETACH);
    ASSERT_TRUE(written.ok) << written.reason;
    EXPECT_EQ(written.route, Route::InPlace);
    EXPECT_FALSE(cut.ok);
    EXPECT_TRUE(cut.mayBeIncomplete);
    EXPECT_EQ(cut.reason, std::string(std::strerror(EFBIG)) +
                              "; the file may now be incomplete. This file system could not "
                              "reserve the space beforehand.");
    // Ten new bytes over the text written before, the rest of it after them.
    EXPECT_EQ(after, std::string(10, 'x') + kNew.substr(10));
    EXPECT_EQ(entries, (std::vector<std::string>{"a.txt", "b.txt"}));
}

// No inode is left for a temporary file, but the target itself can be
// written: it is, in place.
TEST(FileSave, NoFreeInodesWritesInPlace) {
    if (!IsRoot()) GTEST_SKIP() << "needs root to mount a tmpfs without free inodes";
    TempDir dir;
    testsupport::TmpfsMount full(dir.path(), "size=1m,nr_inodes=2");
    if (!full.ok()) GTEST_SKIP() << "tmpfs cannot be mounted here: " << std::strerror(full.error());
    const std::string path = dir / "a.txt";
    Write(path, kOld);
    ASSERT_EQ(Read(path), kOld);
    const int probe = ::open((dir / "probe").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (probe >= 0) ::close(probe);
    ASSERT_LT(probe, 0) << "the tmpfs still has a free inode";
    const ino_t before = Stat(path).st_ino;
    const auto r = SaveBytes(path, kNew);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.route, Route::InPlace);
    EXPECT_EQ(Stat(path).st_ino, before);
    EXPECT_EQ(Read(path), kNew);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"a.txt"});
}

// A file mounted over another (a container's volume) cannot be renamed over;
// it is written in place, and no temporary file is left.
TEST(FileSave, BindMountedFileIsWrittenInPlace) {
    if (!IsRoot()) GTEST_SKIP() << "needs root to bind-mount a file";
    TempDir dir;
    const std::string source = dir / "volume.txt";
    const std::string mounted = dir / "in-container.txt";
    Write(source, kOld);
    Write(mounted, "covered");
    if (::mount(source.c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot bind-mount here: " << std::strerror(errno);
    const auto r = SaveBytes(mounted, kNew);
    const std::vector<std::string> entries = Entries(dir.path());
    const std::string seen = Read(source);
    ::umount2(mounted.c_str(), MNT_DETACH);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.route, Route::InPlace);
    EXPECT_EQ(seen, kNew);
    EXPECT_EQ(Read(mounted), "covered");
    EXPECT_EQ(entries, (std::vector<std::string>{"in-container.txt", "volume.txt"}));
}

// A folder marked append-only keeps every name made in it: no temporary file
// is made there, the existing file is written in place and a new one is made
// under its own name. Marked files say what the mark is.
TEST(FileSave, MarkedFoldersAndFilesGetNoTemporaryAndSaySo) {
    TempDir dir;
    const std::string folder = dir / "log";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    Write(folder + "/gui.txt", kOld);
    Write(folder + "/frozen.txt", kOld);
    Write(folder + "/journal.txt", kOld);
    int err = 0;
    if (!SetInodeFlags(folder + "/frozen.txt", FS_IMMUTABLE_FL, 0, err) ||
        !SetInodeFlags(folder + "/journal.txt", FS_APPEND_FL, 0, err) ||
        !SetInodeFlags(folder, FS_APPEND_FL, 0, err)) {
        const int why = err;
        SetInodeFlags(folder + "/frozen.txt", 0, FS_IMMUTABLE_FL, err);
        GTEST_SKIP() << "chattr marks cannot be set here (needs root and a file system with "
                        "them, tmpfs has none): "
                     << std::strerror(why);
    }
    const auto existing = SaveBytes(folder + "/gui.txt", kNew);
    const auto made = SaveBytes(folder + "/gui-new.txt", kNew);
    const auto frozen = SaveBytes(folder + "/frozen.txt", kNew);
    const auto journal = SaveBytes(folder + "/journal.txt", kNew);
    const std::vector<std::string> entries = Entries(folder);
    SetInodeFlags(folder, 0, FS_APPEND_FL, err);
    SetInodeFlags(folder + "/frozen.txt", 0, FS_IMMUTABLE_FL, err);
    SetInodeFlags(folder + "/journal.txt", 0, FS_APPEND_FL, err);

    ASSERT_TRUE(existing.ok) << existing.reason;
    EXPECT_EQ(existing.route, Route::InPlace);
    ASSERT_TRUE(made.ok) << made.reason;
    EXPECT_EQ(made.route, Route::Created);
    EXPECT_FALSE(frozen.ok);
    EXPECT_EQ(frozen.reason,
              "The file is marked immutable (chattr +i); it cannot be changed until the mark is "
              "removed.");
    EXPECT_FALSE(journal.ok);
    EXPECT_EQ(journal.reason,
              "The file is marked append-only (chattr +a); it can only be added to, not written "
              "anew.");
    EXPECT_EQ(Read(folder + "/gui.txt"), kNew);
    EXPECT_EQ(Read(folder + "/gui-new.txt"), kNew);
    EXPECT_EQ(Read(folder + "/frozen.txt"), kOld);
    EXPECT_EQ(Read(folder + "/journal.txt"), kOld);
    EXPECT_EQ(entries,
              (std::vector<std::string>{"frozen.txt", "gui-new.txt", "gui.txt", "journal.txt"}));

    // Its owner may write but not read it: the mark is seen all the same.
    if (IsRoot()) {
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        ASSERT_EQ(::chown(folder.c_str(), NobodyUid(), NoGroupGid()), 0);
        ASSERT_EQ(::chown((folder + "/gui.txt").c_str(), NobodyUid(), NoGroupGid()), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0300), 0);
        ASSERT_TRUE(SetInodeFlags(folder, FS_APPEND_FL, 0, err)) << std::strerror(err);
        const int status = AsNobody([&] {
            const auto r = SaveBytes(folder + "/gui.txt", kOld);
            return r.ok && r.route == Route::InPlace ? 0 : 1;
        });
        SetInodeFlags(folder, 0, FS_APPEND_FL, err);
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(Read(folder + "/gui.txt"), kOld);
        EXPECT_EQ(Entries(folder), entries);
    }

    // A folder marked immutable takes no new file at all.
    if (!SetInodeFlags(folder, FS_IMMUTABLE_FL, 0, err)) GTEST_SKIP() << std::strerror(err);
    const auto none = SaveBytes(folder + "/more.txt", kNew);
    const std::vector<std::string> after = Entries(folder);
    SetInodeFlags(folder, 0, FS_IMMUTABLE_FL, err);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.reason,
              "The folder is marked immutable (chattr +i); no file can be made in it.");
    EXPECT_EQ(after, entries);
}

TEST(FileSave, FilesOfTheKernelAreRefusedAsSuch) {
    const std::string reason =
        "It is in a file system of the kernel (such as /proc or /sys), which holds no saved "
        "files.";
    const std::string version = Read("/proc/version");
    for (const char* path : {"/proc/version", "/proc/made-by-a-save.txt", "/sys/made.txt"}) {
        SCOPED_TRACE(path);
        const auto r = SaveBytes(path, kNew);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.reason, reason);
    }
    EXPECT_EQ(Read("/proc/version"), version);
}

// With SIGXFSZ at its default, as a user's shell leaves it, a size limit
// fails the save with its reason instead of ending the program.
TEST(FileSave, SizeLimitWithTheSignalAtItsDefaultIsReported) {
    TempDir dir;
    const std::string path = dir / "a.txt";
    Write(path, kOld);
    ASSERT_EQ(::link(path.c_str(), (dir / "b.txt").c_str()), 0);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::signal(SIGXFSZ, SIG_DFL);
        std::string report;
        {
            testsupport::FileSizeLimit limit(0);
            for (const std::string& target : {path, dir / "new.txt"}) {
                const auto r = SaveBytes(target, std::string(1000, 'x'));
                report += (r.ok ? "ok" : r.reason) + "\n";
            }
        }
        struct sigaction now {};
        ::sigaction(SIGXFSZ, nullptr, &now);
        report += now.sa_handler == SIG_DFL ? "default" : "changed";
        const ssize_t n = ::write(pipeFds[1], report.data(), report.size());
        ::_exit(n == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string report;
    char buf[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
        report.append(buf, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string efbig = std::strerror(EFBIG);
    EXPECT_EQ(report, efbig + "\n" + efbig + "\ndefault");
    EXPECT_EQ(Read(path), kOld);
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

}  // namespace
