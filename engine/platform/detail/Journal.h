// The progress journal's text: the final values of one compound change, as Commit writes it
// before the change is applied and reads it back at the next start. Not for other callers.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/detail/PreferenceStore.h"

namespace hv::detail {

struct Journal {
    // The identity of the data folder it was written in (FolderIdentity.h); empty in a journal
    // written before folders had one.
    std::string folder;
    PrefChanges prefs;
    std::map<std::string, std::string> files;  // plain file name -> whole new content
};

std::string journalText(const Journal& journal);
// The journal's records, or false with why it is not a whole journal. File names are checked to
// be plain names; whether they are the game's own is the caller's test.
bool parseJournal(std::string_view text, Journal& out, std::string& why);
// A name without a path, not hidden, of the characters the game's files use.
bool plainFileName(std::string_view name);

}  // namespace hv::detail
