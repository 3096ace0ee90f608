// The preferences: the store over SQLite (values in memory, the rows that differ, loading and
// writing; the lowest layer, driven by Commit) and PlayerPrefs' public functions over it and Commit.
#include "platform/PlayerPrefs.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <type_traits>
#include <set>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "platform/Application.h"
#include "platform/Commit.h"
#include "platform/File.h"
#include "platform/detail/LogText.h"
#include "platform/detail/PreferenceRows.h"
#include "platform/detail/PreferenceStore.h"

namespace hv {

namespace {

using Value = detail::PrefValue;

// Waiting for another program that holds the database's lock: long enough at start-up, where a
// moment of waiting costs nothing; a few milliseconds for a change, which is retried with the
// next one (as a failed write is), so that no frame waits on it.
constexpr int kOpenBusyMs = 2000;
constexpr int kWriteBusyMs = 5;

bool isDamaged(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A file: URI for sqlite3_open_v2 with SQLITE_OPEN_URI.
std::string fileUri(const std::string& path, const char* query) {
    std::string out = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out + "?" + query;
}

constexpr const char* kDatabaseName = "prefs.sqlite";

std::string databaseFile() { return File::join(Application::persistentDataPath(), kDatabaseName); }

// A number's shortest text that reads back as the same number.
template <class N>
std::string numberText(N n) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, n).ptr;
    return std::string(text, end);
}

// Whether text is a number's own shortest text (no blanks, sign or digits more than it needs).
template <class N>
bool isNumberText(const std::string& text, N& n) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && numberText(n) == text;
}

// A value as the type T when it is the same value there: an integral number (real as stored) or
// a whole number's own text as an int; a whole number a float holds, or a finite number's own
// text, as a float; any number as its text. Nothing otherwise.
template <class T>
std::optional<T> exactly(const Value& v, const double* real) {
    if constexpr (std::is_same_v<T, int>) {
        if (auto* f = std::get_if<float>(&v)) {
            const double d = real ? *real : *f;
            if (d == std::trunc(d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())
                return static_cast<int>(d);
        } else if (int n = 0; std::holds_alternative<std::string>(v) && isNumberText(std::get<std::string>(v), n)) {
            return n;
        }
    } else if constexpr (std::is_same_v<T, float>) {
        if (auto* i = std::get_if<int>(&v)) {
            if (static_cast<double>(static_cast<float>(*i)) == static_cast<double>(*i)) return static_cast<float>(*i);
        } else if (float f = 0; std::holds_alternative<std::string>(v) && isNumberText(std::get<std::string>(v), f) &&
                                std::isfinite(f)) {
            return f;
        }
    } else {
        if (auto* i = std::get_if<int>(&v)) return numberText(*i);
        if (auto* f = std::get_if<float>(&v)) return real ? numberText(*real) : numberText(*f);
    }
    return std::nullopt;
}

// The store: the values in memory are the truth; the database follows them. A change that could
// not be written stays pending until Commit has it written (storePreferences). The store is the
// lowest layer: it never calls Commit or PlayerPrefs' public functions, which call it.
struct Store {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::map<std::string, Value> values;
    // A float key's number as its row holds it, where a float does not hold it exactly: what the
    // key gives as another type, and what its row is written with while the key is unchanged.
    std::map<std::string, double> reals;
    std::set<std::string> pending;  // keys whose stored row differs from values
    bool clearAll = false;          // every stored row is to go first
    bool loaded = false;
    bool writable = true;    // false: the file exists but could not be read; it is left alone
    bool movedAside = false;  // at most one file is moved aside per start
    bool failing = false;     // loading found it cannot be written, and said so (Commit takes it over)
    bool opening = false;     // the start-up read is running
    std::set<std::string> typeWarned;  // keys read as another type than they hold, said once each
    Folder folder;     // the data folder, held by Commit: every file of the store is named in it
    std::string path;  // the database's, which SQLite opens

    ~Store() { closeDb(); }

    void closeDb() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        upsert = remove = nullptr;
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    int exec(const char* sql, std::string& message) {
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) message = sqlite3_errmsg(db);
        return rc;
    }

    int fail(int rc, std::string& message) {
        if (message.empty()) message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        closeDb();
        return rc;
    }

    // SQLite opens the database, its log and the log's index by their paths, then holds them for
    // the connection's life: what it writes lands in the folder held, whatever becomes of the
    // folder's path (and at the end, where the database is no longer at its path, it leaves its
    // log and index where they are rather than remove them by name). Only an opening goes by the
    // path, so one is made only while the path still leads to the folder held.
    bool reachable(std::string& message) const {
        if (File::folderAtItsPath(folder)) return true;
        message = str("the data folder ", folder.path, " was moved, removed or replaced while the game ran");
        return false;
    }

    // Opens the database for reading and writing in WAL mode and checks it.
    int openReadWrite(std::string& message) {
        if (!reachable(message)) return SQLITE_CANTOPEN;
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                                 nullptr);
        if (rc != SQLITE_OK) return fail(rc, message);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, opening ? kOpenBusyMs : kWriteBusyMs);
        defend();
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
            if ((rc = exec(sql, message)) != SQLITE_OK) return fail(rc, message);
        }
        if ((rc = dropForeignSchema(message)) != SQLITE_OK) return fail(rc, message);
        if ((rc = exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)", message)) !=
            SQLITE_OK)
            return fail(rc, message);
        if ((rc = quickCheck(message)) != SQLITE_OK) return fail(rc, message);
        rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)", -1, &upsert,
                                nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?", -1, &remove, nullptr);
        if (rc != SQLITE_OK) return fail(rc, message);
        return SQLITE_OK;
    }

    // The file is the player's to change: nothing in it may run code of its own (a trigger on
    // every write, a view, a function of the schema), and SQLite refuses to change its own
    // internals on request.
    void defend() {
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    }

    // The game makes one table, prefs, and its key's index. A trigger, view or index found beside
    // them could run or refuse on the game's writes: each is dropped with one line. Another table
    // may hold values (prefs itself, renamed): it is left as it is, with one line.
    int dropForeignSchema(std::string& message) {
        std::vector<std::pair<std::string, std::string>> foreign;
        sqlite3_stmt* list = nullptr;
        int rc = sqlite3_prepare_v2(db,
                                    "SELECT type, name FROM sqlite_schema WHERE NOT (type = 'table' AND name = 'prefs') "
                                    "AND NOT (type = 'index' AND name = 'sqlite_autoindex_prefs_1') "
                                    "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                                    -1, &list, nullptr);
        if (rc != SQLITE_OK) {
            message = sqlite3_errmsg(db);
            sqlite3_finalize(list);
            return rc;
        }
        while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
            const unsigned char* type = sqlite3_column_text(list, 0);
            const unsigned char* name = sqlite3_column_text(list, 1);
            if (type && name)
                foreign.emplace_back(reinterpret_cast<const char*>(type), reinterpret_cast<const char*>(name));
        }
        sqlite3_finalize(list);
        if (rc != SQLITE_DONE) {
            message = sqlite3_errmsg(db);
            return rc;
        }
        for (const auto& [type, name] : foreign) {
            if (type == "table") {
                Log::warning(str("the preferences database ", path, " holds a table the game did not create (",
                                 shownName(name), "); it is left as it is"));
                continue;
            }
            const char* kind = type == "trigger" ? "TRIGGER" : type == "view" ? "VIEW" : "INDEX";
            std::string quoted = "\"";
            for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            quoted += "\"";
            std::string why;
            if (exec(str("DROP ", kind, " IF EXISTS ", quoted).c_str(), why) == SQLITE_OK)
                Log::warning(str("the preferences database ", path, " held a ", type, " the game did not create (",
                                 shownName(name), "); it is removed, the values stay"));
            else
                Log::warning(str("the preferences database ", path, " holds a ", type, " the game did not create (",
                                 shownName(name), ") that cannot be removed: ", why));
        }
        return SQLITE_OK;
    }

    static std::string shownName(const std::string& name) { return detail::shownName(name, 60); }

    int quickCheck(std::string& message) {
        sqlite3_stmt* check = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(check);
            if (rc == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(check, 0);
                std::string verdict = t ? reinterpret_cast<const char*>(t) : "";
                rc = SQLITE_OK;
                if (verdict != "ok") {
                    message = str("integrity check: ", verdict.substr(0, 200));
                    rc = SQLITE_CORRUPT;
                }
            }
        }
        if (rc != SQLITE_OK && message.empty()) message = sqlite3_errmsg(db);
        sqlite3_finalize(check);
        return rc;
    }

    int readRows(std::string& message) {
        std::map<std::string, Value> read;
        std::map<std::string, double> readReals;
        int rc = detail::readPreferenceRows(db, path, read, message, &readReals);
        if (rc == SQLITE_OK) {
            values = std::move(read);
            reals = std::move(readReals);
        }
        return rc;
    }

    // Reads the values without writing anything, for a database that cannot be written now.
    int readOnly(std::string& message) {
        int rc = SQLITE_CANTOPEN;
        if (!reachable(message)) return rc;
        // "immutable" also reads when the WAL index cannot be created (a full disk).
        for (const char* query : {"mode=ro", "immutable=1"}) {
            message.clear();
            rc = sqlite3_open_v2(fileUri(path, query).c_str(), &db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_extended_result_codes(db, 1);
                defend();
                rc = quickCheck(message);
                if (rc == SQLITE_OK) rc = readRows(message);
            }
            if (rc != SQLITE_OK && message.empty()) message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            closeDb();
            if (rc == SQLITE_OK || isDamaged(rc)) break;
        }
        return rc;
    }

    void load(const Folder& held) {
        if (loaded) return;
        loaded = true;
        folder = held;
        path = folder.shown(kDatabaseName);
        opening = true;
        readStore();
        opening = false;
        if (db) sqlite3_busy_timeout(db, kWriteBusyMs);
    }

    void readStore() {
        if (!refuseLinks() || !refuseOddFiles()) return;
        std::string message;
        const bool existed = File::exists(folder, kDatabaseName);
        int rc = openReadWrite(message);
        if (rc == SQLITE_OK) rc = readRows(message);
        if (rc == SQLITE_OK) return;
        closeDb();
        if (isDamaged(rc)) {
            startAfresh(message, false);
            return;
        }
        if (!existed) {
            failing = true;
            Log::error(str("cannot create the preferences database ", path, ": ", message,
                           "; settings are kept in memory and stored when possible"));
            return;
        }
        std::string readMessage;
        rc = readOnly(readMessage);
        if (rc == SQLITE_OK) {
            failing = true;
            Log::error(str("the preferences database ", path, " cannot be written (", message,
                           "); its values were read, and changes are kept in memory and stored when possible"));
        } else if (isDamaged(rc)) {
            startAfresh(readMessage, false);
        } else {
            writable = false;
            Log::error(str("the preferences database ", path, " cannot be read (", message,
                           "); it is left as it is, the defaults are used and this session's changes are not stored"));
        }
    }

    // SQLite would block on a FIFO and read a device for ever: the database and its log must be
    // regular files of a sane size, else the store is left alone for the session.
    bool refuseOddFiles() {
        for (const char* extra : {"", "-wal", "-shm", "-journal"}) {
            std::string why;
            if (File::plainFileOrAbsent(folder, kDatabaseName + std::string(extra), readLimit::kPreferences, &why))
                continue;
            writable = false;
            Log::error(str("the preferences database ", path, extra, " cannot be used (", why,
                           "); it is left as it is, the defaults are used and this session's changes are not stored"));
            return false;
        }
        return true;
    }

    // The store is never read or written through a link planted in the data folder: a linked
    // database is left alone for the session; a linked log or index (which this game never makes)
    // is removed, which never touches what it points at.
    bool refuseLinks() {
        if (File::isSymlink(folder, kDatabaseName)) {
            writable = false;
            Log::error(str("the preferences database ", path, " is a symbolic link; it is left as it is, the defaults ",
                           "are used and this session's changes are not stored"));
            return false;
        }
        for (const char* extra : {"-wal", "-shm", "-journal"}) {
            if (!File::isSymlink(folder, kDatabaseName + std::string(extra))) continue;
            Log::warning(str(path, extra, " is a symbolic link; the link is removed"));
            if (!File::remove(folder, kDatabaseName + std::string(extra))) {
                writable = false;
                Log::error(str("cannot remove the link ", path, extra, "; this session's changes are not stored"));
                return false;
            }
        }
        return true;
    }

    // Moves a damaged database aside (once per start) and starts a fresh one. During a session
    // the values in memory stay and are all written to the fresh database.
    void startAfresh(const std::string& damage, bool keepValues) {
        closeDb();
        if (!keepValues) {
            values.clear();
            reals.clear();
        }
        if (movedAside) {
            writable = false;
            Log::error(str("the preferences database ", path, " is damaged again (", damage,
                           "); it is left as it is and this session's changes are not stored"));
            return;
        }
        movedAside = true;
        std::string why;
        std::optional<std::string> aside = File::keepAside(folder, kDatabaseName, &why);
        bool clean = aside.has_value();
        const std::string asideName = aside ? std::filesystem::path(*aside).filename().string() : "";
        for (const char* extra : {"-wal", "-shm"}) {
            // A log of the old database must never be replayed into the new one.
            const std::string log = kDatabaseName + std::string(extra);
            if (!clean || !File::exists(folder, log)) continue;
            if (!File::rename(folder, log, asideName + extra) && !File::remove(folder, log)) {
                clean = false;
                why = str("its ", extra, " file stays");
            }
        }
        if (!clean) {
            writable = false;
            Log::error(str("the preferences database ", path, " is damaged (", damage, ") and cannot be moved aside (",
                           why, "); it is left as it is and this session's changes are not stored"));
            return;
        }
        Log::error(str("the preferences database ", path, " is damaged (", damage, "); kept aside as ", *aside,
                       " and started afresh"));
        std::string message;
        int rc = openReadWrite(message);
        if (rc == SQLITE_OK && !keepValues) rc = readRows(message);
        if (rc != SQLITE_OK) {
            closeDb();
            failing = true;
            Log::error(str("cannot create the preferences database ", path, ": ", message,
                           "; settings are kept in memory and stored when possible"));
        }
        if (keepValues) {
            for (const auto& [key, v] : values) pending.insert(key);
            clearAll = false;
        }
    }

    int bindAndStep(const std::string& key) {
        auto it = values.find(key);
        sqlite3_stmt* s = it == values.end() ? remove : upsert;
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (it != values.end()) {
            const Value& v = it->second;
            if (auto* i = std::get_if<int>(&v)) {
                sqlite3_bind_text(s, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int(s, 3, *i);
            } else if (auto* f = std::get_if<float>(&v)) {
                sqlite3_bind_text(s, 2, "float", -1, SQLITE_STATIC);
                const auto real = reals.find(key);
                sqlite3_bind_double(s, 3, real != reals.end() ? real->second : *f);
            } else {
                const std::string& t = std::get<std::string>(v);
                sqlite3_bind_text(s, 2, "string", -1, SQLITE_STATIC);
                sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            }
        }
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // One transaction with every pending change (a single change commits by itself).
    int writePending(std::string& message) {
        if (pending.size() == 1 && !clearAll) {
            int rc = bindAndStep(*pending.begin());
            if (rc != SQLITE_OK) message = sqlite3_errmsg(db);
            return rc;
        }
        int rc = exec("BEGIN IMMEDIATE", message);
        if (rc == SQLITE_OK && clearAll) rc = exec("DELETE FROM prefs", message);
        for (auto it = pending.begin(); rc == SQLITE_OK && it != pending.end(); ++it) rc = bindAndStep(*it);
        if (rc == SQLITE_OK) rc = exec("COMMIT", message);
        if (rc != SQLITE_OK) {
            if (message.empty()) message = sqlite3_errmsg(db);
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return rc;
    }

    // Stores every pending change in one transaction; durable: synced before it returns. The
    // reason of a failure goes to error (Commit reports it).
    bool flush(bool durable, std::string& error) {
        if (!writable) {
            error = "the preferences database is left alone this session";
            return false;
        }
        if (pending.empty() && !clearAll) return true;
        std::string message;
        int rc = db ? SQLITE_OK : openReadWrite(message);
        // A synced commit: the journal that holds these values is removed after it.
        if (rc == SQLITE_OK && durable) rc = exec("PRAGMA synchronous=FULL", message);
        if (rc == SQLITE_OK) rc = writePending(message);
        if (rc != SQLITE_OK && isDamaged(rc)) {
            startAfresh(message, true);
            if (!writable) {
                error = str("the preferences database ", path, " is damaged");
                return false;
            }
            message.clear();
            rc = db ? writePending(message) : SQLITE_CANTOPEN;
        }
        if (durable && db) sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            error = str(path, ": ", message);
            return false;
        }
        pending.clear();
        clearAll = false;
        return true;
    }

    void put(const std::string& key, Value v) {
        values[key] = std::move(v);
        reals.erase(key);
        pending.insert(key);
    }

    void erase(const std::string& key) {
        values.erase(key);
        reals.erase(key);
        pending.insert(key);
    }

    void eraseAll() {
        values.clear();
        reals.clear();
        pending.clear();
        clearAll = true;
    }

    // A key read as another type than it is stored as gives the same value when it converts
    // exactly; else its row is kept under another key (which kept names; the caller stores it),
    // so that nothing is lost when the game writes the key with its own type, and the default is
    // used. Said once per key.
    // A float row whose number no float holds (1e300, an infinity) is no value of the type either.
    template <class T>
    T get(const std::string& key, const T& def, std::string& kept) {
        auto it = values.find(key);
        if (it == values.end()) return def;
        const T* own = std::get_if<T>(&it->second);
        bool usable = own != nullptr;
        if constexpr (std::is_same_v<T, float>) usable = usable && std::isfinite(*own);
        if (usable) return *own;
        const auto real = reals.find(key);
        const std::optional<T> same =
            own ? std::nullopt : exactly<T>(it->second, real == reals.end() ? nullptr : &real->second);
        if (!typeWarned.insert(key).second) return same.value_or(def);
        const std::string stored = own ? str("the preference ", key, " holds ", shownValue(key), ", which no float holds")
                                       : str("the preference ", key, " is stored as ", typeName(it->second));
        if (same) {
            Log::warning(str(stored, ", not as ", typeName(Value(def)), "; read as ", *same));
            return *same;
        }
        bool made = false;
        const std::string copy = keepCopy(key, made);
        if (made) kept = copy;
        Log::warning(str(own ? stored : str(stored, " (", shownValue(key), "), not as ", typeName(Value(def))), "; ",
                         copy.empty() ? std::string("no copy of it can be kept (999 are kept already)")
                                      : str("it is kept as ", copy),
                         ", and its default ", def, " is used"));
        return def;
    }

    // The first free key "KEY.kept-N" now holding the row of key; or the one that holds the same
    // already (kept at an earlier start, the key unchanged since); "" when 999 are taken.
    std::string keepCopy(const std::string& key, bool& made) {
        const Value value = values.at(key);
        const auto real = reals.find(key);
        const double* exact = real == reals.end() ? nullptr : &real->second;  // stays valid: a map
        for (int n = 1; n <= 999; ++n) {
            const std::string copy = str(key, ".kept-", n);
            auto it = values.find(copy);
            if (it == values.end()) {
                put(copy, value);
                if (exact) reals[copy] = *exact;
                made = true;
                return copy;
            }
            const auto copyReal = reals.find(copy);
            if (it->second == value && (copyReal == reals.end() ? !exact : exact && *exact == copyReal->second))
                return copy;
        }
        return "";
    }

    std::string shownValue(const std::string& key) const {
        const Value& v = values.at(key);
        if (auto* t = std::get_if<std::string>(&v)) return str("\"", detail::shownName(*t, 40), "\"");
        if (auto real = reals.find(key); real != reals.end()) return numberText(real->second);
        return std::holds_alternative<int>(v) ? numberText(std::get<int>(v)) : numberText(std::get<float>(v));
    }

    static const char* typeName(const Value& v) {
        return std::holds_alternative<int>(v) ? "int" : std::holds_alternative<float>(v) ? "float" : "string";
    }

    void close() {
        closeDb();
        values.clear();
        reals.clear();
        pending.clear();
        clearAll = false;
        loaded = false;
        folder = Folder();
        writable = true;
        movedAside = false;
        failing = false;
        typeWarned.clear();
    }
};

Store& store() {
    static Store s;
    return s;
}

// The store of the open data folder: opening the folder loads it (and completes a change the
// last run left) before the first value is read or written.
Store& ready() {
    Commit::openDataFolder();
    return store();
}

// A change goes into memory first, then Commit stores it (at once, or with the open compound
// change), reading it back from the store.
void set(const std::string& key, Value v) {
    ready().put(key, std::move(v));
    Commit::storePreference(key);
}

}  // namespace

void PlayerPrefs::setInt(const std::string& key, int value) { set(key, value); }
void PlayerPrefs::setFloat(const std::string& key, float value) { set(key, value); }
void PlayerPrefs::setString(const std::string& key, const std::string& value) { set(key, value); }
// A read may keep a value of another type under a new key, which is stored like a change.
template <class T>
T getAs(const std::string& key, const T& def) {
    std::string kept;
    T value = ready().get<T>(key, def, kept);
    if (!kept.empty()) Commit::storePreference(kept);
    return value;
}

int PlayerPrefs::getInt(const std::string& key, int def) { return getAs<int>(key, def); }
float PlayerPrefs::getFloat(const std::string& key, float def) { return getAs<float>(key, def); }
std::string PlayerPrefs::getString(const std::string& key, const std::string& def) { return getAs<std::string>(key, def); }

bool PlayerPrefs::hasKey(const std::string& key) { return ready().values.count(key) > 0; }

void PlayerPrefs::deleteKey(const std::string& key) {
    ready().erase(key);
    Commit::storePreference(key);
}

void PlayerPrefs::deleteAll() {
    ready().eraseAll();
    Commit::storePreference("");
}

bool PlayerPrefs::save() { return Commit::flush(); }

std::vector<std::string> PlayerPrefs::keys() {
    std::vector<std::string> out;
    for (auto& [k, v] : ready().values) out.push_back(k);
    return out;
}

std::string PlayerPrefs::typeOf(const std::string& key) {
    const auto& values = ready().values;
    auto it = values.find(key);
    return it == values.end() ? "" : Store::typeName(it->second);
}

int PlayerPrefs::unsavedCount() {
    const Store& s = store();
    return static_cast<int>(s.pending.size()) + (s.clearAll ? 1 : 0);
}

void PlayerPrefs::close() { Commit::close(); }
std::string PlayerPrefs::databasePath() { return databaseFile(); }

namespace detail {

void loadPreferences(const Folder& folder) { store().load(folder); }

bool preferencesLeftAlone() { return store().loaded && !store().writable; }

PrefChanges pendingPreferences() {
    const Store& s = store();
    PrefChanges out;
    out.clearAll = s.clearAll;
    for (const std::string& key : s.pending) {
        auto it = s.values.find(key);
        out.changes.push_back({key, it == s.values.end() ? std::nullopt : std::optional<PrefValue>(it->second)});
    }
    return out;
}

bool preferencesReportedFailing() { return store().failing; }

int pendingPreferenceCount() {
    const Store& s = store();
    return static_cast<int>(s.pending.size()) + (s.clearAll ? 1 : 0);
}

void applyPreferences(const PrefChanges& changes) {
    Store& s = store();
    if (changes.clearAll) {
        s.values.clear();
        s.pending.clear();
        s.clearAll = true;
    }
    if (changes.clearAll) s.reals.clear();
    for (const PrefChange& c : changes.changes) {
        if (c.value) s.values[c.key] = *c.value;
        else s.values.erase(c.key);
        s.reals.erase(c.key);
        s.pending.insert(c.key);
    }
}

bool storePreferences(bool durable, std::string& error) { return store().flush(durable, error); }

void closePreferences() { store().close(); }

}  // namespace detail

}  // namespace hv
