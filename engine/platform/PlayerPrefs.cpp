#include "platform/PlayerPrefs.h"

#include <sqlite3.h>

#include <map>
#include <variant>

#include "base/Log.h"
#include "platform/Application.h"
#include "platform/File.h"

namespace hv {

namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::map<std::string, Value> values;
    std::string path;
    bool failed = false;

    ~Store() { close(); }

    void reset() {
        close();
        failed = false;
    }

    void close() {
        if (upsert) sqlite3_finalize(upsert);
        if (remove) sqlite3_finalize(remove);
        if (db) sqlite3_close(db);
        upsert = remove = nullptr;
        db = nullptr;
        values.clear();
    }

    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    bool tryOpen() {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            return false;
        sqlite3_busy_timeout(db, 2000);
        if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL")) return false;
        if (!exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)")) return false;
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return false;
        bool ok = sqlite3_step(check) == SQLITE_ROW &&
                  std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
        if (!ok) return false;
        sqlite3_stmt* all = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &all, nullptr) != SQLITE_OK) return false;
        int rc;
        while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
            std::string key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
            std::string type = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
            if (type == "int") values[key] = sqlite3_column_int(all, 2);
            else if (type == "float") values[key] = static_cast<float>(sqlite3_column_double(all, 2));
            else {
                const unsigned char* t = sqlite3_column_text(all, 2);
                values[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
            }
        }
        sqlite3_finalize(all);
        if (rc != SQLITE_DONE) return false;
        return sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)", -1, &upsert,
                                  nullptr) == SQLITE_OK &&
               sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?", -1, &remove, nullptr) == SQLITE_OK;
    }

    bool open() {
        if (db) return true;
        if (failed) return false;  // said once; this run keeps its values in memory
        path = File::join(Application::persistentDataPath(), "prefs.sqlite");
        if (tryOpen()) return true;
        std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        close();
        if (File::exists(path)) {
            std::string aside = File::keepAside(path);
            if (!aside.empty()) {
                for (const char* extra : {"-wal", "-shm"})
                    if (File::exists(path + extra)) File::rename(path + extra, aside + extra);
                Log::error(str("preferences database ", path, " could not be opened (", why, "); kept aside as ", aside,
                               " and started afresh"));
                if (tryOpen()) return true;
                why = db ? sqlite3_errmsg(db) : "out of memory";
                close();
            }
        }
        Log::error(str("preferences database ", path, " cannot be used (", why,
                       "); preferences are kept for this run only"));
        failed = true;
        return false;
    }

    void put(const std::string& key, const Value& v) {
        if (!open()) {
            values[key] = v;  // keep the value for this run at least
            return;
        }
        sqlite3_reset(upsert);
        sqlite3_bind_text(upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<int>(&v)) {
            sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
            sqlite3_bind_int(upsert, 3, *i);
        } else if (auto* f = std::get_if<float>(&v)) {
            sqlite3_bind_text(upsert, 2, "float", -1, SQLITE_STATIC);
            sqlite3_bind_double(upsert, 3, *f);
        } else {
            const std::string& s = std::get<std::string>(v);
            sqlite3_bind_text(upsert, 2, "string", -1, SQLITE_STATIC);
            sqlite3_bind_text(upsert, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(upsert) != SQLITE_DONE) Log::error(str("cannot store preference ", key, ": ", sqlite3_errmsg(db)));
        values[key] = v;
    }

    template <class T>
    T get(const std::string& key, const T& def) {
        open();
        auto it = values.find(key);
        if (it == values.end()) return def;
        if (auto* p = std::get_if<T>(&it->second)) return *p;
        return def;
    }
};

Store& store() {
    static Store s;
    return s;
}

}  // namespace

void PlayerPrefs::setInt(const std::string& key, int value) { store().put(key, value); }
void PlayerPrefs::setFloat(const std::string& key, float value) { store().put(key, value); }
void PlayerPrefs::setString(const std::string& key, const std::string& value) { store().put(key, value); }
int PlayerPrefs::getInt(const std::string& key, int def) { return store().get<int>(key, def); }
float PlayerPrefs::getFloat(const std::string& key, float def) { return store().get<float>(key, def); }
std::string PlayerPrefs::getString(const std::string& key, const std::string& def) {
    return store().get<std::string>(key, def);
}

bool PlayerPrefs::hasKey(const std::string& key) {
    store().open();
    return store().values.count(key) > 0;
}

void PlayerPrefs::deleteKey(const std::string& key) {
    Store& s = store();
    if (!s.open()) {
        s.values.erase(key);
        return;
    }
    sqlite3_reset(s.remove);
    sqlite3_bind_text(s.remove, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(s.remove);
    s.values.erase(key);
}

void PlayerPrefs::deleteAll() {
    Store& s = store();
    if (s.open()) s.exec("DELETE FROM prefs");
    s.values.clear();
}

std::vector<std::string> PlayerPrefs::keys() {
    store().open();
    std::vector<std::string> out;
    for (auto& [k, v] : store().values) out.push_back(k);
    return out;
}

std::string PlayerPrefs::typeOf(const std::string& key) {
    store().open();
    auto& values = store().values;
    auto it = values.find(key);
    if (it == values.end()) return "";
    if (std::holds_alternative<int>(it->second)) return "int";
    if (std::holds_alternative<float>(it->second)) return "float";
    return "string";
}

void PlayerPrefs::close() { store().reset(); }
std::string PlayerPrefs::databasePath() { return File::join(Application::persistentDataPath(), "prefs.sqlite"); }

}  // namespace hv
