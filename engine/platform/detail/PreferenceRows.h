// Reading the rows of the preference store: what PlayerPrefs loads, and what its fuzz target
// feeds with hostile databases. Not for other callers.
#pragma once

#include <map>
#include <string>
#include <variant>

struct sqlite3;

namespace hv::detail {

using PrefValue = std::variant<int, float, std::string>;

// Reads table prefs(key, type, value) of db into out. A row whose key, type or value is NULL or
// malformed is skipped with one warning naming file and row. A float row's number that a float
// does not hold exactly goes to reals too, as stored. Returns the SQLite result code
// (SQLITE_OK when the table was read to the end) and the reason in message otherwise.
int readPreferenceRows(sqlite3* db, const std::string& file, std::map<std::string, PrefValue>& out,
                       std::string& message, std::map<std::string, double>* reals = nullptr);

}  // namespace hv::detail
