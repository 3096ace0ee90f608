// Plain file access; writes are atomic (temporary file, flush, rename) and never follow a link.
// Reads never block and never take more than a limit: a file is opened without blocking and
// must be a regular file of at most the given size before a byte is read, so a FIFO, a device
// or a huge file planted in its place is refused with a reason. A file is named by a path, or by
// its name in a Folder held open, whose names keep leading into that folder when it is renamed,
// removed or replaced under the program. Every system call goes through FileCalls, which tests
// replace to play a full disk, a folder that turned read-only or a failing device.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

#include <optional>
#include <string>

namespace hv {

// Each call takes a folder descriptor and a name resolved in it (AT_FDCWD: a path as it stands).
struct FileCalls {
    int (*openAt)(int dirFd, const char* name, int flags, mode_t mode);
    ssize_t (*read)(int fd, void* buf, size_t n);
    ssize_t (*write)(int fd, const void* buf, size_t n);
    int (*fsync)(int fd);
    int (*close)(int fd);
    // Renames without replacing an existing target (fails with EEXIST).
    int (*renameNoReplaceAt)(int fromDir, const char* from, int toDir, const char* to);
    int (*renameAt)(int fromDir, const char* from, int toDir, const char* to);
    int (*unlinkAt)(int dirFd, const char* name);
    int (*lstatAt)(int dirFd, const char* name, struct stat* st);  // a link is not followed
    int (*fstat)(int fd, struct stat* st);
};

// A folder held open: a name is resolved through its descriptor, so the files written land in the
// folder that was opened, whatever becomes of its path. path is the name it was opened by, for
// messages and for what only a path can open (a library's files). The holder closes it.
struct Folder {
    int fd = -1;
    std::string path;
    std::string shown(const std::string& name) const;  // path/name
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

// Each operation on a file comes in two forms: by path, and by name in a Folder (a plain name,
// resolved through the folder's descriptor); the two behave alike.
class File {
public:
    // The calls in use; setCalls returns the previous set.
    static const FileCalls& calls();
    static FileCalls setCalls(const FileCalls& calls);
    static FileCalls systemCalls();

    // Opens the folder at path (which must be one); nothing, with why, when it cannot be.
    static std::optional<Folder> openFolder(const std::string& path, std::string* why = nullptr);
    static void closeFolder(Folder& folder);
    // Whether the folder was removed since it was opened (its files can be written no more).
    static bool folderRemoved(const Folder& folder);
    // Whether its path still leads to it (not renamed, removed or replaced meanwhile).
    static bool folderAtItsPath(const Folder& folder);

    static bool exists(const std::string& path);
    // Whether the name leads to anything in folder (a link counts, wherever it leads).
    static bool exists(const Folder& folder, const std::string& name);
    static bool isSymlink(const std::string& path);
    static bool isSymlink(const Folder& folder, const std::string& name);
    // The whole file, at most maxBytes: opened without blocking, then checked to be a regular
    // file of at most maxBytes. Missing when there is none, Failed when it exists but cannot be
    // read, TooLarge when it is larger; error says why.
    static ReadResult read(const std::string& path, bool refuseLinks = false,
                           std::size_t maxBytes = readLimit::kResource);
    static ReadResult read(const Folder& folder, const std::string& name, bool refuseLinks, std::size_t maxBytes);
    static std::optional<std::string> readAllText(const std::string& path,
                                                  std::size_t maxBytes = readLimit::kResource);
    // Whether path, when it exists, is a regular file (or a link, unless refuseLinks) of at most
    // maxBytes; false with why set otherwise. Opens nothing: for files that a library opens, and
    // for a look before a write.
    static bool plainFileOrAbsent(const std::string& path, std::size_t maxBytes, std::string* why,
                                  bool refuseLinks = false);
    static bool plainFileOrAbsent(const Folder& folder, const std::string& name, std::size_t maxBytes,
                                  std::string* why, bool refuseLinks = false);
    // Writes to a temporary file of its own beside path (path.tmp-XXXXXXXX, created exclusively,
    // never through a link, never replacing a file that is there), flushes it, then renames it
    // over path. A path that is a symbolic link or not a regular file is refused. On failure the
    // old file stays as it was and false is returned with a message naming the file: in error
    // when given, else logged.
    static bool writeAllTextAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
    static bool writeAllTextAtomic(const Folder& folder, const std::string& name, const std::string& text,
                                   std::string* error = nullptr);
    static bool remove(const std::string& path);
    static bool remove(const Folder& folder, const std::string& name);
    // Both paths must be absolute.
    static bool rename(const std::string& from, const std::string& to);
    static bool rename(const Folder& folder, const std::string& from, const std::string& to);
    // Moves a damaged file aside as path.damaged-N (first free N, never replacing one); returns
    // the new name (the folder's path and the name for a Folder), or nothing (with the reason in
    // error) when it cannot be moved.
    static std::optional<std::string> keepAside(const std::string& path, std::string* error = nullptr);
    static std::optional<std::string> keepAside(const Folder& folder, const std::string& name,
                                                std::string* error = nullptr);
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
