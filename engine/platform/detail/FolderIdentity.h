// The identity of a data folder: a random name kept in the folder and written into every
// journal, so that a journal copied in from another folder is known for what it is. Not for
// other callers than Commit.
#pragma once

#include <string>
#include <string_view>

#include "platform/File.h"

namespace hv::detail {

inline constexpr const char* kFolderIdentityName = "data-folder.id";

struct FolderIdentity {
    std::string id;        // empty when the folder has none that can be read
    bool present = false;  // a file of that name was there (a folder of a version without one has none)
    // What was wrong with a file in its place that holds no identity, and where it went: the
    // caller's message says it ("" for an intact or a missing file).
    std::string problem;
};

// An identity's form: 32 lowercase hex digits.
bool isFolderIdentity(std::string_view s);
// Reads the folder's identity (in lowercase, as an editor may have left the file: blanks around
// it, either line end, either case) and logs nothing. A file in its place that holds none
// (unreadable, damaged, not a regular file) is kept aside and counts as present with no id.
FolderIdentity readFolderIdentity(const Folder& folder);
// Makes a new identity and stores it atomically; empty with why set when it cannot be stored.
std::string makeFolderIdentity(const Folder& folder, std::string& why);
// Stores id (32 hex digits) as the folder's identity atomically; false with why set.
bool storeFolderIdentity(const Folder& folder, const std::string& id, std::string& why);

}  // namespace hv::detail
