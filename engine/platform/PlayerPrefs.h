// Persistent key-value store over SQLite in the persistent-data folder (prefs.sqlite).
// A set is stored at once, or, inside a compound change (hv::Commit::Scope), together with the
// change's other keys and files at its end. The values in memory are the truth: a change that
// cannot be written (a full disk, an I/O error, a folder that became read-only, another program
// holding the database's lock) is kept, reported once, and written with the next change, at
// save() and at close(). Only a database that SQLite reports damaged is kept aside (at most one
// per start) and a fresh one started; one that cannot be read for another reason is left as it
// is and not written this session (its changes stay unstored). A row whose key is not text, or
// whose value is NULL, is skipped with a warning; a value of another kind than its type column
// (text under int, a type "INT") is read as what it holds, by the rule of the getters below. The
// first use opens the data folder
// (hv::Commit::openDataFolder) unless the program did so already.
#pragma once

#include <string>
#include <vector>

namespace hv {

class PlayerPrefs {
public:
    static void setInt(const std::string& key, int value);
    static void setFloat(const std::string& key, float value);
    static void setString(const std::string& key, const std::string& value);
    // A missing key gives the default. One stored with another type gives, with one warning
    // naming the key, the same value when it converts exactly (123456.0 or "123456" as an int);
    // else the default, its row first copied under "KEY.kept-N" so that no value is lost. So does
    // a float that no float holds (1e300).
    static int getInt(const std::string& key, int defaultValue = 0);
    static float getFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string getString(const std::string& key, const std::string& defaultValue = "");
    static bool hasKey(const std::string& key);
    static void deleteKey(const std::string& key);
    static void deleteAll();
    // Writes the changes that could not be written yet (with the saved files'); true when nothing
    // is left unwritten.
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
