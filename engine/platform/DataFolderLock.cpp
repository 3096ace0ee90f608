// The data folder's lock file and its record lock.
#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/Log.h"
#include "platform/File.h"

namespace hv {

namespace {

struct Held {
    int fd = -1;
    std::string folder;
    dev_t dev = 0;
    ino_t ino = 0;
    pid_t owner = 0;  // a forked child inherits the record, not the lock
};
Held& held() {
    static Held h;
    return h;
}

flock wholeFile(short type) {
    flock l{};
    l.l_type = type;
    l.l_whence = SEEK_SET;
    l.l_start = 0;
    l.l_len = 0;  // to the end, however the file grows
    return l;
}

bool noLocksHere(int error) { return error == ENOLCK || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

}  // namespace

DataFolderLock::Result DataFolderLock::take(const std::string& dir) {
    Result r;
    const std::string path = File::join(dir, kFileName);
    Held& h = held();
    if (h.fd >= 0 && h.owner != ::getpid()) {
        ::close(h.fd);
        h = Held{};
    }
    struct stat st{};
    // Opening and closing the file a second time would drop the lock this process has on it.
    if (h.fd >= 0 && ::stat(path.c_str(), &st) == 0 && st.st_dev == h.dev && st.st_ino == h.ino) {
        r.outcome = Outcome::Taken;
        return r;
    }
    // Without following a link nor blocking on a FIFO planted in its place.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        r.why = str(path, " cannot be opened: ", errno == ELOOP ? std::string("it is a symbolic link") : std::strerror(errno));
        return r;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.why = str(path, " is not a regular file");
        ::close(fd);
        return r;
    }
    // A holder that ends between the failed take and the query leaves nothing to name: try again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        flock want = wholeFile(F_WRLCK);
        if (::fcntl(fd, F_SETLK, &want) == 0) {
            if (h.fd >= 0) ::close(h.fd);
            h = Held{fd, dir, st.st_dev, st.st_ino, ::getpid()};
            r.outcome = Outcome::Taken;
            return r;
        }
        const int error = errno;
        if (noLocksHere(error)) {
            r.outcome = Outcome::Unsupported;
            r.why = str(path, " cannot be locked: ", std::strerror(error));
            ::close(fd);
            return r;
        }
        if (error != EACCES && error != EAGAIN) {
            r.why = str(path, " cannot be locked: ", std::strerror(error));
            ::close(fd);
            return r;
        }
        flock other = wholeFile(F_WRLCK);
        if (::fcntl(fd, F_GETLK, &other) == 0 && other.l_type == F_UNLCK) continue;
        r.outcome = Outcome::Held;
        r.holder = other.l_type != F_UNLCK && other.l_pid > 0 ? other.l_pid : 0;
        ::close(fd);
        return r;
    }
    r.outcome = Outcome::Held;
    ::close(fd);
    return r;
}

void DataFolderLock::release() {
    Held& h = held();
    if (h.fd >= 0) ::close(h.fd);
    h = Held{};
}

const std::string& DataFolderLock::heldFolder() { return held().folder; }

}  // namespace hv
