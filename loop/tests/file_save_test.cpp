// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// The save policy on its own: which way each kind of target is written, and
// what the target still is afterwards.
#include "file_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "posix_faults.h"

using filesave::Route;
using filesave::SaveBytes;
using testsupport::NobodyUid;
using testsupport::NoGroupGid;

namespace {

// Owns one scratch folder per test. The destructor also runs when an ASSERT or GTEST_SKIP returns
// early, so the folder goes away on those paths too.
class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        std::string templ = std::string(base && *base ? base : "/tmp") + "/file_save_test.XXXXXX";
        // mkdtemp overwrites the six X characters in place, so it needs a writable, NUL-terminated
        // buffer and not the string itself.
        std::vector<char> buf(templ.begin(), templ.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data())) m_path = buf.data();
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Binary mode keeps the \r\n pairs as they are. A file that cannot be opened reads as an empty
// string, the same as an empty file.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller looks at the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Sorted because readdir gives no fixed order. Dot files other than "." and ".." are listed too,
// so a temporary file left behind by a save breaks an exact comparison.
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

// Uses lstat, so a symlink is reported as itself and not as its target. If the call fails, the
// zeroed struct is returned.
struct stat Stat(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

// kNew is 26 bytes and kOld is 42, so overwriting without truncating would leave 16 old bytes at
// the end and fail the content checks.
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
    // The child leaves only through _exit, so it never unwinds into the parent's test and TempDir
    // does not delete the folder under it. Expectations failing in the child would not reach the
    // parent, so fn reports by its return value.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Groups go first, then gid, then uid: once setuid has given up root, the other two calls
        // would be refused.
        if (::setgroups(0, nullptr) != 0 || ::setgid(NoGroupGid()) != 0 ||
            ::setuid(NobodyUid()) != 0)
            ::_exit(99);
        ::_exit(fn());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 99 is reserved for a failed switch of user, so fn must not return it. A child killed by a
    // signal also gives -1.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 99) return -1;
    return WEXITSTATUS(status);
}

TEST(FileSave, NewFileIsRenamedIntoPlaceWithTheUsualMode) {
    TempDir dir;
    // Fixed so the expected mode does not depend on the caller's umask: 0666 less 022 is 0644,
    // while an inherited 077 would give 0600.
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
    // The old file still exists while its replacement is being written, so the two cannot share an
    // inode number. A different number shows that another file was moved into place.
    EXPECT_NE(Stat(dir / "a.txt").st_ino, before);
    EXPECT_EQ(Read(dir / "a.txt"), kNew);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"a.txt"});
}

TEST(FileSave, HardLinkedFileIsWrittenInPlace) {
    TempDir dir;
    Write(dir / "a.txt", kOld);
    // A second name for the same inode. Renaming a new file over a.txt would split the pair and
    // leave b.txt with the old text, hence the check below that reads through b.txt.
    ASSERT_EQ(::link((dir / "a.txt").c_str(), (dir / "b.txt").c_str()), 0);
    const ino_t before = Stat(dir / "a.txt").st_ino;
    const auto r = SaveBytes(dir / "a.txt", kNew);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.route, Route::InPlace);
    EXPECT_EQ(Stat(dir / "a.txt").st_ino, before);
    EXPECT_EQ(Stat(dir / "a.txt").st_nlink, 2u);
    EXPECT_EQ(Read(dir / "b.txt"), kNew);
    // The extra parentheses keep the preprocessor from taking the comma inside the braces as a
    // macro argument separator.
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST(FileSave, ModeOwnerAndGroupAreCarriedOver) {
    TempDir dir;
    Write(dir / "ro.txt", kOld);
    // Without write permission an ordinary owner could not open this file for writing, but a
    // rename needs write access only to the folder.
    ASSERT_EQ(::chmod((dir / "ro.txt").c_str(), 0444), 0);
    // Only root can give a file away, so other users check the mode alone.
    if (IsRoot()) {
        ASSERT_EQ(::chown((dir / "ro.txt").c_str(), NobodyUid(), NoGroupGid()), 0);
    }
    const auto r = SaveBytes(dir / "ro.txt", kNew);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.route, Route::Renamed);
    const struct stat st = Stat(dir / "ro.txt");
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    if (IsRoot()) {
        EXPECT_EQ(st.st_uid, NobodyUid());
        EXPECT_EQ(st.st_gid, NoGroupGid());
    }
    EXPECT_EQ(Read(dir / "ro.txt"), kNew);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"ro.txt"});
}

TEST(FileSave, AclAndUserAttributesAreCarriedOver) {
    TempDir dir;
    const std::string path = dir / "x.txt";
    Write(path, kOld);
    // 7 is the length of "bench 7" without its terminating NUL.
    if (::lsetxattr(path.c_str(), "user.origin", "bench 7", 7, 0) != 0)
        GTEST_SKIP() << "no user attributes here: " << std::strerror(errno);
    const std::string acl = testsupport::NobodyAccessAcl();
    if (::lsetxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
    // The baseline is read back from the file after the ACL is set, because setting an ACL can
    // also change the group bits of the mode.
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
    // Files created in this folder from here on inherit an access ACL from it, including a
    // temporary file made for a save.
    if (::lsetxattr(dir.path().c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "no default ACLs here: " << std::strerror(errno);
    const std::string path = dir / "plain.txt";
    ::unlink(path.c_str());
    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    // Drops the ACL the new file has just inherited. This comes before the chmod because, while an
    // ACL has a mask, the group bits of chmod change the mask and not the owning group's entry.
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
    // The attribute must survive, so the route expected is the one that keeps the inode, and the
    // mark with it.
    EXPECT_EQ(r.route, Route::InPlace);
    EXPECT_EQ(Stat(path).st_ino, before);
    EXPECT_EQ(GetAttr(path, "trusted.mark"), "1");
    EXPECT_EQ(Read(path), kNew);
}

TEST(FileSave, SymlinkChainIsFollowed) {
    TempDir dir;
    ASSERT_EQ(::mkdir((dir / "sub").c_str(), 0755), 0);
    Write(dir / "sub/real.txt", kOld);
    // This link is relative, so it resolves against its own folder; the next one is absolute. The
    // chain link.txt, mid, sub/real.txt covers both forms.
    ASSERT_EQ(::symlink("sub/real.txt", (dir / "mid").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "mid").c_str(), (dir / "link.txt").c_str()), 0);
    const auto r = SaveBytes(dir / "link.txt", kNew);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.target, dir / "sub/real.txt");
    // A rename onto the name given by the caller would have turned the link into a regular file.
    EXPECT_TRUE(S_ISLNK(Stat(dir / "link.txt").st_mode));
    EXPECT_TRUE(S_ISLNK(Stat(dir / "mid").st_mode));
    EXPECT_EQ(Read(dir / "sub/real.txt"), kNew);
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"link.txt", "mid", "sub"}));
    // The real file lives in sub, so both folders are checked for leftovers.
    EXPECT_EQ(Entries(dir / "sub"), std::vector<std::string>{"real.txt"});
}

TEST(FileSave, DanglingLinkMakesItsTarget) {
    TempDir dir;
    // Only the last component is missing here, so the save can create it beside the link.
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
    // Unlike a plain dangling link, the folder "gone" is missing too, so there is nowhere to
    // create the file and ENOENT is expected.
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
    // 255 bytes is the longest file name allowed, so a temporary name made by lengthening one of
    // these can pass the limit unless it is shortened.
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
        // 127 letters of two bytes after the single "a" make 255. The "a" shifts each letter to an
        // odd offset, so a cut to an even length, such as 248, would split one.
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
    // Adds a level only while a separator, 200 letters, another separator and 40 spare bytes still
    // fit, so room remains for the file name.
    while (deep.size() + 1 + 200 + 1 + 40 < PATH_MAX) {
        deep += "/" + std::string(200, 'd');
        ASSERT_EQ(::mkdir(deep.c_str(), 0755), 0) << std::strerror(errno);
    }
    // Makes the whole path PATH_MAX - 4 bytes. With PATH_MAX at 4096 and a start of 26 bytes, 20
    // levels of 201 give 4046; the name is then 45 and the path 4046 + 1 + 45 = 4092. A sibling
    // whose name is more than three bytes longer no longer fits in a full path.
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
    // Nobody reads this pipe, so an ordinary blocking open for writing would hang the test; the
    // save has to refuse it without waiting.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    r = SaveBytes(dir / "pipe", kNew);
    EXPECT_FALSE(r.ok);
    // Zero because the refusal comes from the policy and not from a system call; the reason text
    // carries the explanation.
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.reason, "It is a device or other special file, not a regular file.");
    EXPECT_TRUE(S_ISFIFO(Stat(dir / "pipe").st_mode));
    r = SaveBytes(dir / "none/x.txt", kNew);
    EXPECT_EQ(r.error, ENOENT);
    // A regular file standing where a folder is needed gives ENOTDIR, as opposed to ENOENT for the
    // missing folder above.
    Write(dir / "file", kOld);
    r = SaveBytes(dir / "file/x.txt", kNew);
    EXPECT_EQ(r.error, ENOTDIR);
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"file", "folder.txt", "pipe"}));
}

// A file size limit makes a write fail as a full disk would, even for root.
filesave::Result SaveUnderSizeLimit(const std::string& path, rlim_t limit,
                                    const std::string& bytes) {
    // Lives until SaveBytes has returned, so the whole save runs under the limit.
    testsupport::FileSizeLimit sizeLimit(limit);
    return SaveBytes(path, bytes);
}

TEST(FileSave, InPlaceFailureSaysWhetherTheFileWasChanged) {
    TempDir dir;
    const std::string path = dir / "a.txt";
    Write(path, kOld);
    // The second link forces the in-place route, the only one of the two that can damage the old
    // text.
    ASSERT_EQ(::link(path.c_str(), (dir / "b.txt").c_str()), 0);
    const std::string big(1000, 'x');

    // Refused before the first byte: the old text is whole.
    auto r = SaveUnderSizeLimit(path, 0, big);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.route, Route::InPlace);
    EXPECT_EQ(r.error, EFBIG);
    EXPECT_FALSE(r.mayBeIncomplete);
    EXPECT_EQ(r.reason, std::strerror(EFBIG));
    // This also shows that the old text is not truncated before the first write has succeeded.
    EXPECT_EQ(Read(path), kOld);

    // Cut short after 100 bytes: the file has changed and the user is told.
    r = SaveUnderSizeLimit(path, 100, big);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mayBeIncomplete);
    EXPECT_EQ(r.reason, std::string(std::strerror(EFBIG)) + "; the file may now be incomplete.");
    // The first 100 of the 1000 bytes cover all 42 old ones, so nothing of kOld remains.
    EXPECT_EQ(Read(path), std::string(100, 'x'));
    EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST(FileSave, FailedTemporaryLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir / "a.txt";
    Write(path, kOld);
    // With a single link the bytes go to a temporary file first, so running out after 10 bytes
    // costs only that file, which must be gone afterwards.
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
    // mkdtemp creates the folder with mode 0700, which nobody could not enter.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string closed = dir / "closed";
    const std::string sticky = dir / "sticky";
    ASSERT_EQ(::mkdir(closed.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(sticky.c_str(), 0755), 0);
    // Set by chmod because the umask would strip write bits from mkdir. In a sticky folder anyone
    // may create files, but only the owner of the file or folder, or root, may rename over one; a
    // temporary can thus be made and still not be moved into place.
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    for (const std::string& folder : {closed, sticky}) {
        const std::string path = folder + "/shared.txt";
        Write(path, kOld);
        // The file itself is writable by all, which leaves writing in place as the way that works.
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        const ino_t before = Stat(path).st_ino;
        const int status = AsNobody([&] {
            const auto r = SaveBytes(path, kNew);
            // 0 is a save in place, 2 a save by another route and 1 a failed save.
            return r.ok ? (r.route == Route::InPlace ? 0 : 2) : 1;
        });
        if (status < 0) GTEST_SKIP() << "could not become nobody";
        EXPECT_EQ(status, 0) << folder;
        EXPECT_EQ(Read(path), kNew);
        EXPECT_EQ(Stat(path).st_ino, before);
        // A file put there by rename would belong to nobody; one written in place still belongs to
        // root.
        EXPECT_EQ(Stat(path).st_uid, 0u);
        EXPECT_EQ(Entries(folder), std::vector<std::string>{"shared.txt"});
    }
    // Neither folder nor file writable: refused, nothing changed.
    const std::string path = closed + "/private.txt";
    Write(path, kOld);
    // Nobody can read the file but not write it, and cannot create anything beside it in the
    // closed folder, so neither route is open.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    const int status = AsNobody([&] {
        const auto r = SaveBytes(path, kNew);
        return !r.ok && r.error == EACCES && !r.mayBeIncomplete ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Read(path), kOld);
}

}  // namespace
