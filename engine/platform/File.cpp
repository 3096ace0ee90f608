#include "platform/File.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Log.h"

namespace fs = std::filesystem;

namespace hv {

bool File::exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::optional<std::string> File::readAllText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool File::writeAllTextAtomic(const std::string& path, const std::string& text) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::error(str("cannot write ", tmp, ": ", std::strerror(errno)));
        return false;
    }
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::error(str("cannot write ", tmp, ": ", std::strerror(errno)));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Log::error(str("cannot flush ", tmp, ": ", std::strerror(errno)));
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::error(str("cannot replace ", path, ": ", std::strerror(errno)));
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = fs::path(path).parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool File::remove(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool File::rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

std::string File::keepAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        std::string aside = str(path, ".damaged-", n);
        if (!exists(aside)) return rename(path, aside) ? aside : std::string();
    }
    return {};
}

bool File::createDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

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
                if (up == up.parent_path()) break;
                continue;
            }
            if (!fs::is_directory(ust)) return fail(str(up.string(), " is a file, not a folder"));
            break;
        }
        fs::create_directories(path, ec);
        if (ec) return fail(str("it cannot be created: ", ec.message()));
    }
    const std::string probe = (fs::path(path) / str(".write-test-", ::getpid())).string();
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return fail(str("no file can be created in it: ", std::strerror(errno)));
    const bool wrote = ::write(fd, "ok", 2) == 2;
    const int writeErr = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!wrote) return fail(str("files in it cannot be written: ", std::strerror(writeErr)));
    return true;
}

std::string File::join(const std::string& a, const std::string& b) { return (fs::path(a) / b).string(); }

bool File::isInside(const std::string& dir, const std::string& child) {
    fs::path base = fs::path(dir).lexically_normal();
    fs::path full = (fs::path(child).is_absolute() ? fs::path(child) : base / child).lexically_normal();
    auto rel = full.lexically_relative(base);
    if (rel.empty()) return false;
    auto first = *rel.begin();
    return first != ".." && first != "." && !rel.is_absolute();
}

}  // namespace hv
