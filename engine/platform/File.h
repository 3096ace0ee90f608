// Plain file access; writes are atomic (temporary file, flush, rename) and never follow a link.
// Reads never block and never take more than a limit: a file is opened without blocking and
// must be a regular file of at most the given size before a byte is read, so a FIFO, a device
// or a huge file planted in its place is refused with a reason. Every system call goes through
// FileCalls, which tests replace to play a full disk, a folder that turned read-only or a
// failing device.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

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
    int (*fstat)(int fd, struct stat* st);
};

// Missing: there is no file. Failed: it exists but cannot be read (a permission, an I/O error,
// a link when links are refused, not a regular file). TooLarge: a regular file over the limit.
enum class ReadStatus { Ok, Missing, Failed, TooLarge };

struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::string text;
    std::string error;  // why it failed: "Permission denied", "it is a symbolic link", ...
};

// Read limits by kind of file (the README lists them).
namespace readLimit {
inline constexpr std::size_t kSavedFile = 1u << 20;      // a saved-progress file: 1 MiB
inline constexpr std::size_t kJournal = 16u << 20;       // the progress journal: 16 MiB
inline constexpr std::size_t kResource = 64u << 20;      // a table, scene, template, recipe or font: 64 MiB
inline constexpr std::size_t kScript = 1u << 20;         // a --script file: 1 MiB
inline constexpr std::size_t kPreferences = 64u << 20;   // the preference database and its log: 64 MiB
}  // namespace readLimit

class File {
public:
    // The calls in use; setCalls returns the previous set.
    static const FileCalls& calls();
    static FileCalls setCalls(const FileCalls& calls);
    static FileCalls systemCalls();

    static bool exists(const std::string& path);
    static bool isSymlink(const std::string& path);
    // The whole file, at most maxBytes: opened without blocking, then checked to be a regular
    // file of at most maxBytes. Missing when there is none, Failed when it exists but cannot be
    // read, TooLarge when it is larger; error says why.
    static ReadResult read(const std::string& path, bool refuseLinks = false,
                           std::size_t maxBytes = readLimit::kResource);
    static std::optional<std::string> readAllText(const std::string& path,
                                                  std::size_t maxBytes = readLimit::kResource);
    // Whether path, when it exists, is a regular file (or a link, unless refuseLinks) of at most
    // maxBytes; false with why set otherwise. Opens nothing: for files that a library opens, and
    // for a look before a write.
    static bool plainFileOrAbsent(const std::string& path, std::size_t maxBytes, std::string* why,
                                  bool refuseLinks = false);
    // Writes to a temporary file of its own beside path (path.tmp-XXXXXXXX, created exclusively,
    // never through a link, never replacing a file that is there), flushes it, then renames it
    // over path. A path that is a symbolic link or not a regular file is refused. On failure the
    // old file stays as it was and false is returned with a message naming the file: in error
    // when given, else logged.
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
