// Persistent key-value store over SQLite in the persistent-data folder (prefs.sqlite).
// Every set is committed at once. The values in memory are the truth: a change that cannot be
// written (a full disk, an I/O error, a folder that became read-only) is kept, reported once, and
// written with the next change, at save() and at close(). Only a database that SQLite reports
// damaged is kept aside (at most one per start) and a fresh one started; one that cannot be read
// for another reason is left as it is and not written this session. A row with a NULL or
// malformed key, type or value is skipped with a warning.
#pragma once

#include <string>
#include <vector>

namespace hv {

class PlayerPrefs {
public:
    static void setInt(const std::string& key, int value);
    static void setFloat(const std::string& key, float value);
    static void setString(const std::string& key, const std::string& value);
    // A missing key, or one stored with another type, gives the default.
    static int getInt(const std::string& key, int defaultValue = 0);
    static float getFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string getString(const std::string& key, const std::string& defaultValue = "");
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    static void deleteAll();
    // Writes the changes that could not be written yet; true when nothing is left unwritten.
    static bool save();
    static int unsavedCount();
    static std::vector<std::string> keys();  // sorted
    // "int", "float" or "string": how the key was stored; "" for a missing key.
    static std::string typeOf(const std::string& key);
    // Writes what is unwritten and closes the database; the next call opens it again from the
    // current data folder.
    static void close();
    static std::string databasePath();
};

}  // namespace hv
