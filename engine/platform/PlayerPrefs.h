// Persistent key-value store over SQLite in the persistent-data folder (prefs.sqlite).
// Every set is committed at once; a database that cannot be opened or is corrupt is kept
// aside and a fresh one started.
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
    static void save() {}  // every set is already committed
    static std::vector<std::string> keys();  // sorted
    // "int", "float" or "string": how the key was stored; "" for a missing key.
    static std::string typeOf(const std::string& key);
    // Closes the database; the next call opens it again from the current data folder.
    static void close();
    static std::string databasePath();
};

}  // namespace hv
