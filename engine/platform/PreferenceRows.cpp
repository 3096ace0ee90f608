// Reading the preference rows into the values the store keeps in memory.
#include "platform/detail/PreferenceRows.h"

#include <sqlite3.h>

#include <cstdint>
#include <optional>

#include "base/Log.h"

namespace hv::detail {

namespace {

// A key or value as a log line shows it: at most 40 bytes, control characters escaped.
std::string shown(const unsigned char* p, int n) {
    std::string out = "\"";
    for (int i = 0; i < n && i < 40; ++i) {
        unsigned char c = p[i];
        if (c < 0x20 || c == 0x7f) out += str("\\x", "0123456789abcdef"[c >> 4], "0123456789abcdef"[c & 15]);
        else out += static_cast<char>(c);
    }
    if (n > 40) out += "...";
    return out + "\"";
}

const char* kindName(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "an integer";
        case SQLITE_FLOAT: return "a real number";
        case SQLITE_TEXT: return "text";
        case SQLITE_BLOB: return "a blob";
        default: return "NULL";
    }
}

// The row's value. A float row's number is a float (as stored in real when a float does not hold
// it exactly, or holds it only as an infinity); every other value is read as its own kind, whatever
// the type column says (a hand-edited value, or a type the game does not write such as "INT"), so
// that a read of another type converts it exactly or keeps it aside: an integer as an int (as its
// digits when it does not fit 32 bits), a real as a float, text and a blob as text. False, with
// why, for NULL: there is nothing in it to read or keep.
bool readValue(sqlite3_stmt* s, const std::string& type, PrefValue& value, std::optional<double>& real,
               std::string& why) {
    const int kind = sqlite3_column_type(s, 2);
    if (kind == SQLITE_FLOAT || (kind == SQLITE_INTEGER && type == "float")) {
        const double stored = sqlite3_column_double(s, 2);
        const float v = static_cast<float>(stored);
        value = v;
        if (static_cast<double>(v) != stored) real = stored;
        return true;
    }
    if (kind == SQLITE_INTEGER) {
        const std::int64_t v = sqlite3_column_int64(s, 2);
        if (v >= INT32_MIN && v <= INT32_MAX) value = static_cast<int>(v);
        else value = std::to_string(v);
        return true;
    }
    if (kind == SQLITE_TEXT || kind == SQLITE_BLOB) {
        const void* bytes =
            kind == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(s, 2)) : sqlite3_column_blob(s, 2);
        const auto n = static_cast<size_t>(sqlite3_column_bytes(s, 2));
        value = bytes ? std::string(static_cast<const char*>(bytes), n) : std::string();  // an empty blob has none
        return true;
    }
    why = str("the value is ", kindName(kind));
    return false;
}

}  // namespace

int readPreferenceRows(sqlite3* db, const std::string& file, std::map<std::string, PrefValue>& out,
                       std::string& message, std::map<std::string, double>* reals) {
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &all, nullptr);
    if (rc != SQLITE_OK) {
        message = sqlite3_errmsg(db);
        sqlite3_finalize(all);
        return rc;
    }
    long long row = 0;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        ++row;
        std::string why;
        std::string key;
        PrefValue value;
        std::optional<double> real;
        if (sqlite3_column_type(all, 0) != SQLITE_TEXT) {
            why = str("the key is ", kindName(sqlite3_column_type(all, 0)));
        } else {
            const unsigned char* k = sqlite3_column_text(all, 0);
            key.assign(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(all, 0)));
            std::string type;
            if (sqlite3_column_type(all, 1) == SQLITE_TEXT) {
                const unsigned char* t = sqlite3_column_text(all, 1);
                type.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(all, 1)));
            }
            readValue(all, type, value, real, why);
        }
        if (!why.empty()) {
            const std::string named =
                key.empty() ? std::string()
                            : str(" (key ", shown(reinterpret_cast<const unsigned char*>(key.data()),
                                                  static_cast<int>(key.size())), ")");
            Log::warning(str(file, ": row ", row, named, ": ", why, "; the row is skipped"));
            continue;
        }
        if (reals && real) (*reals)[key] = *real;
        out[key] = std::move(value);
    }
    if (rc != SQLITE_DONE) {
        message = sqlite3_errmsg(db);
        sqlite3_finalize(all);
        return rc;
    }
    sqlite3_finalize(all);
    return SQLITE_OK;
}

}  // namespace hv::detail
