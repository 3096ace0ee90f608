/*
 * Reads, atomically replaces, renames and sets aside files by name inside a folder held open as a
 * descriptor, so the work follows that folder even if its path changes. Path forms reuse the
 * folder forms: reads, checks and removals pass the path with the working folder's descriptor,
 * while the atomic write and keepAside first split it and open the parent. These operations go
 * through one process-wide table of system calls that can be swapped; the folder creation and
 * usability checks and a few path queries call the system directly. Failures come back as results
 * with a reason, taken from errno before any clean-up call can change it.
 */
#include "platform/File.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "base/Log.h"

namespace fs = std::filesystem;

namespace hv {

namespace {

// openat is variadic; the wrapper gives it the fixed signature a table entry needs.
int sysOpenAt(int dir, const char* name, int flags, mode_t mode) { return ::openat(dir, name, flags, mode); }
int sysFsync(int fd) { return ::fsync(fd); }
int sysClose(int fd) { return ::close(fd); }
int sysRenameAt(int fromDir, const char* from, int toDir, const char* to) { return ::renameat(fromDir, from, toDir, to); }
int sysUnlinkAt(int dir, const char* name) { return ::unlinkat(dir, name, 0); }
int sysLstatAt(int dir, const char* name, struct stat* st) { return ::fstatat(dir, name, st, AT_SYMLINK_NOFOLLOW); }
int sysFstat(int fd, struct stat* st) { return ::fstat(fd, st); }

// Fails with EEXIST when the target exists, in both variants, which keepAside relies on to try its
// next number. The fallback is two steps: if the unlink fails, the file has both names and the
// result is -1.
int sysRenameNoReplaceAt(int fromDir, const char* from, int toDir, const char* to) {
    if (::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system without the flag: a hard link also refuses an existing target.
    if (::linkat(fromDir, from, toDir, to, 0) != 0) return -1;
    return ::unlinkat(fromDir, from, 0);
}

// Names as they stand: a path, relative to the working folder or absolute.
const Folder& asPaths() {
    // The empty path makes shown() return the name alone. For absolute names the system ignores
    // the descriptor.
    static const Folder f{AT_FDCWD, ""};
    return f;
}

// The table is shared by the whole process and read without a lock, so swap it only while no other
// thread is inside a File call.
FileCalls& current() {
    static FileCalls c = File::systemCalls();
    return c;
}

std::string reason(int err) { return std::strerror(err); }

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

std::string notRegular(mode_t mode) {
    const std::string kind = kindOf(mode);
    // The fallback kind is already a full reason; adding the sentence around it would say "not a
    // regular file" twice.
    return kind == "not a regular file" ? kind : str("it is ", kind, ", not a regular file");
}

std::string tooLarge(long long size, std::size_t limit) {
    return str("it is ", size, " bytes, more than the ", limit, " allowed");
}

// A suffix no other write of this process or another one picks at the same moment.
std::string uniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    static const unsigned long long seed =
        (static_cast<unsigned long long>(::getpid()) << 32) ^
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Each call takes a new counter value, and the multipliers are odd, so the 64-bit results
    // differ within a process. Only the low 32 bits are kept, so a repeat remains possible; the
    // writer copes by creating exclusively and retrying on EEXIST.
    unsigned long long x = seed + 0x9E3779B97F4A7C15ull * (++counter);
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    // Eight hex digits and the terminating zero.
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08llx", x & 0xffffffffull);
    return buf;
}

// Makes a rename in the folder durable; a failure only weakens that.
void syncFolder(const Folder& folder) { current().fsync(folder.fd); }

// The folder a path's file lies in, opened, and the file's name there; for the path forms of the
// writes, so that one write serves both.
struct Parent {
    Folder folder;
    std::string name;
    // errno of the failed open, kept because later calls may overwrite errno before the caller
    // builds its message.
    int error = 0;
    explicit Parent(const std::string& target) {
        const fs::path p(target);
        // "/a/b.txt" gives the folder "/a" and the name "b.txt"; a bare "b.txt" has an empty
        // parent, which is opened as ".".
        name = p.filename().string();
        folder.path = p.parent_path().string();
        folder.fd = current().openAt(AT_FDCWD, folder.path.empty() ? "." : folder.path.c_str(),
                                     O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        if (folder.fd < 0) error = errno;
    }
    ~Parent() {
        if (folder.fd >= 0) current().close(folder.fd);
    }
    // A copy would close the same descriptor a second time.
    Parent(const Parent&) = delete;
    Parent& operator=(const Parent&) = delete;
};

// Continues after short writes: 10 bytes of which 4 are taken leaves p 4 further on and 6 to go.
// On false, errno holds the reason, which the caller reads at once.
bool writeAll(int fd, const std::string& text) {
    const FileCalls& c = current();
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = c.write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            // A write that returns 0 sets no errno, so the caller would report a stale one;
            // failing here also keeps the loop from spinning.
            errno = EIO;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

FileCalls File::systemCalls() {
    // The entries are matched by position. The two rename entries have the same signature, so
    // exchanging them would compile and let keepAside overwrite an earlier copy.
    return FileCalls{&sysOpenAt, &::read, &::write, &sysFsync, &sysClose, &sysRenameNoReplaceAt, &sysRenameAt,
                     &sysUnlinkAt, &sysLstatAt, &sysFstat};
}

const FileCalls& File::calls() { return current(); }

// Returns the table it replaces, so that the caller can put it back.
FileCalls File::setCalls(const FileCalls& calls) {
    FileCalls previous = current();
    current() = calls;
    return previous;
}

std::string Folder::shown(const std::string& name) const { return path.empty() ? name : File::join(path, name); }

// The caller owns the descriptor and gives it back with closeFolder; nothing closes it when the
// Folder goes out of scope.
std::optional<Folder> File::openFolder(const std::string& path, std::string* why) {
    Folder folder{current().openAt(AT_FDCWD, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0), path};
    if (folder.fd >= 0) return folder;
    if (why) *why = reason(errno);
    return std::nullopt;
}

void File::closeFolder(Folder& folder) {
    if (folder.fd >= 0) current().close(folder.fd);
    // Makes a second close of this object do nothing. A copy of the Folder still holds the old
    // number and must not be used after this.
    folder.fd = -1;
}

bool File::folderRemoved(const Folder& folder) {
    struct stat st {};
    // A renamed folder keeps its links, so it does not count as removed. A failed fstat also gives
    // false.
    return folder.fd >= 0 && current().fstat(folder.fd, &st) == 0 && st.st_nlink == 0;
}

// Compares device and inode, so another folder put at the path gives false even with the same
// name. stat follows links: a link at the path that leads to the held folder gives true.
bool File::folderAtItsPath(const Folder& folder) {
    struct stat held {}, named {};
    return folder.fd >= 0 && current().fstat(folder.fd, &held) == 0 && ::stat(folder.path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Follows links, so a dangling link does not exist here, while the folder form below counts the
// link itself.
bool File::exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool File::exists(const Folder& folder, const std::string& name) {
    struct stat st {};
    return current().lstatAt(folder.fd, name.c_str(), &st) == 0;
}

bool File::isSymlink(const std::string& path) { return isSymlink(asPaths(), path); }

bool File::isSymlink(const Folder& folder, const std::string& name) {
    struct stat st {};
    return current().lstatAt(folder.fd, name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

ReadResult File::read(const std::string& path, bool refuseLinks, std::size_t maxBytes) {
    return read(asPaths(), path, refuseLinks, maxBytes);
}

ReadResult File::read(const Folder& folder, const std::string& name, bool refuseLinks, std::size_t maxBytes) {
    const FileCalls& c = current();
    ReadResult r;
    // Non-blocking: opening a FIFO for reading would wait for a writer.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (refuseLinks ? O_NOFOLLOW : 0);
    int fd = c.openAt(folder.fd, name.c_str(), flags, 0);
    if (fd < 0) {
        const int err = errno;
        // Only ENOENT counts as missing, so a caller can tell a file that is not there from one
        // that is there but cannot be read.
        r.status = err == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        // With O_NOFOLLOW, ELOOP means the last name is a link; without it, it is a real loop of
        // links and keeps the system's text.
        r.error = err == ELOOP && refuseLinks ? "it is a symbolic link" : reason(err);
        return r;
    }
    struct stat st {};
    if (c.fstat(fd, &st) != 0) {
        r.error = reason(errno);
        c.close(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.error = notRegular(st.st_mode);
        c.close(fd);
        return r;
    }
    // Checked before reading, so an oversized file costs no memory. The limit is inclusive: with
    // maxBytes 100, a file of 100 bytes is read and one of 101 is refused.
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        r.status = ReadStatus::TooLarge;
        r.error = tooLarge(static_cast<long long>(st.st_size), maxBytes);
        c.close(fd);
        return r;
    }
    r.text.reserve(static_cast<size_t>(st.st_size));
    char buf[16384];
    while (true) {
        ssize_t n = c.read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.error = reason(errno);
            c.close(fd);
            // A part of the content is not handed out as if it were the file.
            r.text.clear();
            return r;
        }
        if (n == 0) break;
        r.text.append(buf, static_cast<size_t>(n));
        if (r.text.size() > maxBytes) {  // grew while being read
            r.status = ReadStatus::TooLarge;
            r.error = tooLarge(static_cast<long long>(r.text.size()), maxBytes);
            r.text.clear();
            c.close(fd);
            return r;
        }
    }
    c.close(fd);
    r.status = ReadStatus::Ok;
    return r;
}

std::optional<std::string> File::readAllText(const std::string& path, std::size_t maxBytes) {
    ReadResult r = read(path, false, maxBytes);
    if (r.status != ReadStatus::Ok) return std::nullopt;
    return std::move(r.text);
}

bool File::plainFileOrAbsent(const std::string& path, std::size_t maxBytes, std::string* why, bool refuseLinks) {
    return plainFileOrAbsent(asPaths(), path, maxBytes, why, refuseLinks);
}

// Looks at the name without opening it, so what lies there can change before a later open; read()
// checks the type and size again on the open file.
bool File::plainFileOrAbsent(const Folder& folder, const std::string& name, std::size_t maxBytes, std::string* why,
                             bool refuseLinks) {
    struct stat st {};
    if (current().lstatAt(folder.fd, name.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;
        if (why) *why = reason(errno);
        return false;
    }
    if (S_ISLNK(st.st_mode) && !refuseLinks) return true;  // the opener decides about links
    if (!S_ISREG(st.st_mode)) {
        if (why) *why = notRegular(st.st_mode);
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        if (why) *why = tooLarge(static_cast<long long>(st.st_size), maxBytes);
        return false;
    }
    return true;
}

// The parent folder must exist, as none is created. With error given, the message goes there and
// is not logged.
bool File::writeAllTextAtomic(const std::string& path, const std::string& text, std::string* error) {
    const std::string target = absolute(path);
    Parent parent(target);
    if (parent.folder.fd < 0) {
        std::string message = str("cannot write ", target, ": ", reason(parent.error));
        if (error) *error = std::move(message);
        else Log::error(message);
        return false;
    }
    return writeAllTextAtomic(parent.folder, parent.name, text, error);
}

// The old content stays in place until the rename, so a failure before it leaves the file as it
// was. The new file is created with mode 0644 less the umask; the permissions of the file it
// replaces are not carried over.
bool File::writeAllTextAtomic(const Folder& folder, const std::string& name, const std::string& text,
                              std::string* error) {
    const FileCalls& c = current();
    const std::string target = folder.shown(name);
    auto fail = [&](const std::string& why) {
        std::string message = str("cannot write ", target, ": ", why);
        if (error) *error = std::move(message);
        else Log::error(message);
        return false;
    };
    struct stat st {};
    if (c.lstatAt(folder.fd, name.c_str(), &st) == 0) {
        // The rename would replace the link itself with a regular file and leave its target with
        // the old content.
        if (S_ISLNK(st.st_mode)) return fail("it is a symbolic link, which is never written through");
        if (!S_ISREG(st.st_mode)) return fail("it is not a regular file");
    } else if (errno != ENOENT) {
        return fail(reason(errno));
    }
    // A name of its own, created exclusively: whatever lies at another name (a file left by a
    // killed write, or one planted there) is never opened, followed or removed.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // In the same folder as the target, so the rename stays within one file system.
        tmp = str(name, ".tmp-", uniqueSuffix());
        fd = c.openAt(folder.fd, tmp.c_str(), flags, 0644);
        // Only a taken name is worth another try; a full disk or a read-only folder would fail the
        // same way 16 times.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail(str(reason(errno), " (", folder.shown(tmp), ")"));
    // err is passed by value because close and unlink may change errno before the reason is built.
    auto failAfter = [&](int err, bool open) {
        if (open) c.close(fd);
        c.unlinkAt(folder.fd, tmp.c_str());
        return fail(reason(err));
    };
    if (!writeAll(fd, text)) return failAfter(errno, true);
    // Must come before the rename: otherwise a power loss could leave the name leading to a file
    // whose content had not reached the disk.
    if (c.fsync(fd) != 0) return failAfter(errno, true);
    // The descriptor is not closed again after a failed close, since its number may already belong
    // to another file.
    if (c.close(fd) != 0) return failAfter(errno, false);
    if (c.renameAt(folder.fd, tmp.c_str(), folder.fd, name.c_str()) != 0) return failAfter(errno, false);
    // The new content is already in place, so a failed sync does not turn the result into false.
    syncFolder(folder);
    return true;
}

bool File::remove(const std::string& path) { return remove(asPaths(), path); }

// Removes a link, not its target, and does not remove folders. False also when there was nothing
// to remove.
bool File::remove(const Folder& folder, const std::string& name) {
    return current().unlinkAt(folder.fd, name.c_str()) == 0;
}

// Replaces an existing target, unlike keepAside, and does not sync the folder. A relative name is
// refused because its meaning would depend on the working folder.
bool File::rename(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty() || from[0] != '/' || to[0] != '/') {
        Log::error(str("refused to rename '", from, "' to '", to, "': both names must be absolute"));
        return false;
    }
    return current().renameAt(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str()) == 0;
}

bool File::rename(const Folder& folder, const std::string& from, const std::string& to) {
    return current().renameAt(folder.fd, from.c_str(), folder.fd, to.c_str()) == 0;
}

std::optional<std::string> File::keepAside(const std::string& path, std::string* error) {
    const std::string from = absolute(path);
    if (from.empty() || from[0] != '/') {
        if (error) *error = "no absolute name";
        return std::nullopt;
    }
    Parent parent(from);
    if (parent.folder.fd < 0) {
        if (error) *error = reason(parent.error);
        return std::nullopt;
    }
    return keepAside(parent.folder, parent.name, error);
}

// Takes the first free number: with "save.damaged-1" present, "save" becomes "save.damaged-2". The
// rename itself refuses a taken name, so no separate check can be overtaken by another process.
// Any error but EEXIST, such as a missing file, ends the search.
std::optional<std::string> File::keepAside(const Folder& folder, const std::string& name, std::string* error) {
    for (int n = 1; n < 1000; ++n) {
        std::string aside = str(name, ".damaged-", n);
        if (current().renameNoReplaceAt(folder.fd, name.c_str(), folder.fd, aside.c_str()) == 0) {
            syncFolder(folder);
            return folder.shown(aside);
        }
        if (errno != EEXIST) {
            if (error) *error = reason(errno);
            return std::nullopt;
        }
    }
    if (error) *error = "999 damaged copies are kept already";
    return std::nullopt;
}

bool File::createDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The outcome is judged by what is there now, so a folder that existed already gives true.
    return fs::is_directory(path, ec);
}

// Creates the folder when it is missing, then tests it by writing a small file, since permission
// bits alone do not show a read-only or full disk.
bool File::usableFolder(const std::string& path, std::string* why) {
    auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    if (path.empty()) return fail("no folder was named");
    std::error_code ec;
    fs::file_status st = fs::status(path, ec);
    if (fs::exists(st)) {
        if (!fs::is_directory(st)) return fail("it is a file, not a folder");
    } else {
        // The first existing ancestor tells why a folder cannot be made below it.
        for (fs::path up = fs::path(path).parent_path(); !up.empty(); up = up.parent_path()) {
            fs::file_status ust = fs::status(up, ec);
            if (!fs::exists(ust)) {
                // The root is its own parent, so without this the loop would not end.
                if (up == up.parent_path()) break;
                continue;
            }
            // For "/a/b/c" where "/a" is a file, "/a/b" does not exist, the loop goes up, and the
            // message names "/a".
            if (!fs::is_directory(ust)) return fail(str(up.string(), " is a file, not a folder"));
            break;
        }
        fs::create_directories(path, ec);
        if (ec) return fail(str("it cannot be created: ", ec.message()));
    }
    const std::string probe = (fs::path(path) / str(".write-test-", ::getpid())).string();
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return fail(str("no file can be created in it: ", std::strerror(errno)));
    // Creating an empty file can succeed on a full disk, so some bytes are written too.
    const bool wrote = ::write(fd, "ok", 2) == 2;
    const int writeErr = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!wrote) return fail(str("files in it cannot be written: ", std::strerror(writeErr)));
    return true;
}

// An absolute b replaces a: "/data" and "/x" give "/x". Check names from outside with isInside
// first.
std::string File::join(const std::string& a, const std::string& b) { return (fs::path(a) / b).string(); }

// Works on the text alone: "/a/../b" becomes "/b" even when "/a" is a link. An empty path stays
// empty, which keepAside tests for.
std::string File::absolute(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec) return path;
    return p.lexically_normal().string();
}

// Compares whole path components without touching the disk, so links are not resolved. In "/data",
// "sub/f" is inside; "../x" is not, nor is "/data-old/f", whose relative form starts with "..".
// The folder itself gives "." and is not inside either.
bool File::isInside(const std::string& dir, const std::string& child) {
    fs::path base = fs::path(dir).lexically_normal();
    fs::path full = (fs::path(child).is_absolute() ? fs::path(child) : base / child).lexically_normal();
    auto rel = full.lexically_relative(base);
    if (rel.empty()) return false;
    auto first = *rel.begin();
    return first != ".." && first != "." && !rel.is_absolute();
}

}  // namespace hv
