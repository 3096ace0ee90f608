// Reading the rows of the preference store: what PlayerPrefs loads, and what its fuzz target
// feeds with hostile databases. Not for other callers.
#pragma once

#include <map>
#include <string>
#include <variant>

struct sqlite3;

namespace hv::detail {

using PrefValue = std::variant<int, float, std::string>;

// Reads table prefs(key, type, value) of db into out. A row whose key is not text, or whose value
// is NULL, is skipped with one warning naming file and row. A value of another kind than its type
// column says, or under a type the game does not write, is read as its own kind (an integer past
// 32 bits and a blob as text), for the reader to convert exactly or keep aside. A float row's
// number that a float does not hold exactly goes to reals too, as stored. Returns the SQLite result code
// (SQLITE_OK when the table was read to the end) and the reason in message otherwise.
int readPreferenceRows(sqlite3* db, const std::string& file, std::map<std::string, PrefValue>& out,
                       std::string& message, std::map<std::string, double>* reals = nullptr);

}  // namespace hv::detail
