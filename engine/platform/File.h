// Plain file access; writes are atomic (temporary file, flush, rename) and never follow a link.
// Every system call goes through FileCalls, which tests replace to play a full disk, a folder
// that turned read-only or a failing device.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

namespace hv {

struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*read)(int fd, void* buf, size_t n);
    ssize_t (*write)(int fd, const void* buf, size_t n);
    int (*fsync)(int fd);
    int (*close)(int fd);
    // Renames without replacing an existing target (fails with EEXIST).
    int (*renameNoReplace)(const char* from, const char* to);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*lstat)(const char* path, struct stat* st);
};

enum class ReadStatus { Ok, Missing, Failed };

struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::string text;
    std::string error;  // why it failed: "Permission denied", "is a symbolic link", ...
};

class File {
public:
    // The calls in use; setCalls returns the previous set.
    static const FileCalls& calls();
    static FileCalls setCalls(const FileCalls& calls);
    static FileCalls systemCalls();

    static bool exists(const std::string& path);
    static bool isSymlink(const std::string& path);
    // The whole file; Missing when there is none, Failed when it exists but cannot be read (a
    // permission, an I/O error, a directory, or a symbolic link when links are refused).
    static ReadResult read(const std::string& path, bool refuseLinks = false);
    static std::optional<std::string> readAllText(const std::string& path);
    // Writes to path.tmp (created afresh, never through a link), flushes it, then renames it over
    // path. A path that is a symbolic link or not a regular file is refused. On failure the old
    // file stays as it was and false is returned with a message naming the file: in error when
    // given, else logged.
    static bool writeAllTextAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
    static bool remove(const std::string& path);
    // Both names must be absolute.
    static bool rename(const std::string& from, const std::string& to);
    // Moves a damaged file aside as path.damaged-N (first free N, never replacing one); returns
    // the new absolute name, or nothing (with the reason in error) when it cannot be moved.
    static std::optional<std::string> keepAside(const std::string& path, std::string* error = nullptr);
    static bool createDirectories(const std::string& path);
    // Whether a folder can hold saved files: it exists (or is created) and a file can be
    // created, written and removed in it. False with why set ("it is a file, not a folder",
    // "permission denied", ...).
    static bool usableFolder(const std::string& path, std::string* why);
    static std::string join(const std::string& a, const std::string& b);
    static std::string absolute(const std::string& path);
    // True when child, after normalisation, lies inside dir (no "..", no absolute escape).
    static bool isInside(const std::string& dir, const std::string& child);
};

}  // namespace hv
