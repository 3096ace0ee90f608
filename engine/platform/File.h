// Plain file access; writes are atomic (temporary file, flush, rename).
#pragma once

#include <optional>
#include <string>

namespace hv {

class File {
public:
    static bool exists(const std::string& path);
    static std::optional<std::string> readAllText(const std::string& path);
    // Writes to path.tmp, flushes it to disk, then renames it over path. On failure the old file
    // stays as it was and false is returned (with a log line).
    static bool writeAllTextAtomic(const std::string& path, const std::string& text);
    static bool remove(const std::string& path);
    static bool rename(const std::string& from, const std::string& to);
    // Moves a damaged file aside as path.damaged-N (first free N); returns the new name or "".
    static std::string keepAside(const std::string& path);
    static bool createDirectories(const std::string& path);
    // Whether a folder can hold saved files: it exists (or is created) and a file can be
    // created, written and removed in it. False with why set ("it is a file, not a folder",
    // "permission denied", ...).
    static bool usableFolder(const std::string& path, std::string* why);
    static std::string join(const std::string& a, const std::string& b);
    // True when child, after normalisation, lies inside dir (no "..", no absolute escape).
    static bool isInside(const std::string& dir, const std::string& child);
};

}  // namespace hv
