// The data folder's lock: a lock on the folder, and a record lock on its lock file.
#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/Log.h"
#include "platform/File.h"

namespace hv {

namespace {

using Outcome = DataFolderLock::Outcome;
using Result = DataFolderLock::Result;

struct Held {
    int dirFd = -1;  // the folder, open while held
    int fileFd = -1;  // the lock file, record-locked; -1 when it could not be
    dev_t dev = 0;    // the folder's inode
    ino_t ino = 0;
    pid_t owner = 0;  // a forked child inherits the descriptors, not the record lock
};
Held& held() {
    static Held h;
    return h;
}

// Closes what is held. In a forked child this drops nothing of the parent's: the folder's lock
// lasts while any descriptor of it is open, and record locks belong to the process.
void forget(Held& h) {
    if (h.fileFd >= 0) ::close(h.fileFd);
    if (h.dirFd >= 0) ::close(h.dirFd);
    h = Held{};
}

struct flock wholeFile(short type) {
    struct flock l{};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = 0;
    l.l_len = 0;  // to the end, however the file grows
    return l;
}

bool noLocksHere(int error) { return error == ENOLCK || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

// The process that holds the record lock of the folder's lock file, 0 when none can be named
// (no file of that name, or one its holder never locked). Opens nothing for writing and creates
// nothing.
pid_t recordHolder(int dirFd) {
    const int fd = ::openat(dirFd, DataFolderLock::kFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat st{};
    struct flock other = wholeFile(F_WRLCK);
    const bool named = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fcntl(fd, F_GETLK, &other) == 0 &&
                       other.l_type != F_UNLCK && other.l_pid > 0;
    ::close(fd);
    return named ? other.l_pid : 0;
}

// Opens (creating it) and record-locks the lock file of the open folder dirFd: its descriptor,
// or -1 with r saying why (Held, Unsupported, Failed).
int lockFile(int dirFd, const std::string& path, Result& r) {
    r = Result{};
    struct stat st{};
    // Without following a link nor blocking on a FIFO planted in its place.
    const int fd = ::openat(dirFd, DataFolderLock::kFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        r.why = str(path, " cannot be opened: ", errno == ELOOP ? std::string("it is a symbolic link") : std::strerror(errno));
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.why = str(path, " is not a regular file");
        ::close(fd);
        return -1;
    }
    // A holder that ends between the failed take and the query leaves nothing to name: try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        struct flock want = wholeFile(F_WRLCK);
        if (::fcntl(fd, F_SETLK, &want) == 0) return fd;
        const int error = errno;
        if (noLocksHere(error) || (error != EACCES && error != EAGAIN)) {
            r.outcome = noLocksHere(error) ? Outcome::Unsupported : Outcome::Failed;
            r.why = str(path, " cannot be locked: ", std::strerror(error));
            ::close(fd);
            return -1;
        }
        struct flock other = wholeFile(F_WRLCK);
        if (::fcntl(fd, F_GETLK, &other) == 0 && other.l_type == F_UNLCK) continue;
        r.holder = other.l_type != F_UNLCK && other.l_pid > 0 ? other.l_pid : 0;
        break;
    }
    r.outcome = Outcome::Held;
    ::close(fd);
    return -1;
}

}  // namespace

DataFolderLock::Result DataFolderLock::take(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Result r;
        r.why = str(dir, " cannot be opened: ", std::strerror(errno));
        return r;
    }
    const Result r = take(fd, dir);
    ::close(fd);
    return r;
}

DataFolderLock::Result DataFolderLock::take(int folderFd, const std::string& dir) {
    Result r;
    const std::string path = File::join(dir, kFileName);
    Held& h = held();
    if (h.dirFd >= 0 && h.owner != ::getpid()) forget(h);
    // A description of the folder of its own: the caller's descriptor may be closed while the
    // lock lasts, and a folder lock belongs to the description.
    const int dirFd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st{};
    if (dirFd < 0 || ::fstat(dirFd, &st) != 0) {
        r.why = str(dir, " cannot be opened: ", std::strerror(errno));
        if (dirFd >= 0) ::close(dirFd);
        return r;
    }
    // Also under another name of the same folder.
    if (h.dirFd >= 0 && st.st_dev == h.dev && st.st_ino == h.ino) {
        ::close(dirFd);
        r.outcome = Outcome::Taken;
        return r;
    }
    bool folderLocked = false;
    for (int attempt = 0;; ++attempt) {
        if (::flock(dirFd, LOCK_EX | LOCK_NB) == 0) {
            folderLocked = true;
            break;
        }
        const int error = errno;
        if (error == EWOULDBLOCK) {
            r.holder = recordHolder(dirFd);
            // Nobody to name: the holder may have just ended; or its lock file is gone.
            if (r.holder == 0 && attempt < 2) continue;
            r.outcome = Outcome::Held;
            ::close(dirFd);
            return r;
        }
        if (error == EINTR && attempt < 2) continue;
        // A network file system may refuse a lock on a folder (EBADF: it takes a lock on a
        // file open for writing only): the lock file's lock stands alone there.
        if (noLocksHere(error) || error == EBADF) break;
        r.why = str(dir, " cannot be locked: ", std::strerror(error));
        ::close(dirFd);
        return r;
    }
    Result file;
    const int fileFd = lockFile(dirFd, path, file);
    if (fileFd < 0 && (file.outcome != Outcome::Unsupported || !folderLocked)) {
        ::close(dirFd);  // drops the folder's lock with it
        return file;
    }
    forget(h);  // the folder held before, if any
    h = Held{dirFd, fileFd, st.st_dev, st.st_ino, ::getpid()};
    r.outcome = Outcome::Taken;
    return r;
}

}  // namespace hv
