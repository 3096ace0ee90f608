// The preference store's rows and database as a hostile or damaged file holds them.
//   selector 0: rows, one per line, fields separated by '|', each field a kind letter and its
//               text: n (NULL), i (integer), r (real), t (text), b (blob).
//   selector 1: the bytes of a whole database, read in memory as the store reads one.
//   selector 2: the same bytes as the data folder's prefs.sqlite, opened, changed and closed by
//               PlayerPrefs itself (moves aside, fresh starts).
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "FuzzTarget.h"
#include "platform/PlayerPrefs.h"
#include "platform/detail/PreferenceRows.h"

namespace fs = std::filesystem;

namespace {

// Binds one field to parameter i, which SQLite counts from 1. An empty field is NULL, and a letter
// other than n, i, r or b binds the rest as text: "xabc" gives "abc".
void bindField(sqlite3_stmt* s, int i, std::string_view f) {
    if (f.empty() || f[0] == 'n') {
        sqlite3_bind_null(s, i);
        return;
    }
    std::string v(f.substr(1));
    switch (f[0]) {
        // strtoll never refuses: "i" alone gives 0, and digits beyond 64 bits give the nearest
        // limit.
        case 'i': sqlite3_bind_int64(s, i, std::strtoll(v.c_str(), nullptr, 10)); break;
        case 'r': sqlite3_bind_double(s, i, std::strtod(v.c_str(), nullptr)); break;
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because v is gone when this
        // function returns, before the row is stepped.
        case 'b': sqlite3_bind_blob(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT); break;
        default: sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
}

void rows(std::string_view text) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    // The columns have no declared type, so SQLite converts nothing on insert and the reader meets
    // the very kinds that were bound.
    sqlite3_exec(db, "CREATE TABLE prefs(key, type, value)", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES(?, ?, ?)", -1, &insert, nullptr);
    size_t start = 0;
    int count = 0;
    // With <=, empty text still gives one row of NULLs, and so does the empty line after a final
    // line break. At most 200 rows go in, which bounds the work for one input.
    while (start <= text.size() && count++ < 200) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // A stepped statement must be reset before its parameters can be bound again.
        sqlite3_reset(insert);
        size_t a = 0;
        for (int col = 1; col <= 3; ++col) {
            size_t b = line.find('|', a);
            if (b == std::string_view::npos) b = line.size();
            // Once the line is used up, a is one past its end, where substr would throw; the test
            // gives NULL instead. For "tKEY|n", a goes 0, 5, 7 against a length of 6, so the third
            // column is NULL. Fields after the third are ignored.
            bindField(insert, col, a <= line.size() ? line.substr(a, b - a) : std::string_view());
            a = b + 1;
        }
        sqlite3_step(insert);
        start = end + 1;
    }
    // An unfinalized statement would make sqlite3_close refuse and leave the database open.
    sqlite3_finalize(insert);
    std::map<std::string, hv::detail::PrefValue> out;
    std::string message;
    hv::detail::readPreferenceRows(db, "fuzz", out, message);
    sqlite3_close(db);
}

void image(std::string_view bytes) {
    if (bytes.empty()) return;
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    // FREEONCLOSE hands this buffer to SQLite, which frees it even when deserializing fails, so it
    // must come from SQLite's allocator and is not freed here.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    std::memcpy(copy, bytes.data(), bytes.size());
    if (sqlite3_deserialize(db, "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                            static_cast<sqlite3_int64>(bytes.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK) {
        // The verdict is ignored on purpose of coverage: a damaged image goes on to the row reader
        // too.
        sqlite3_exec(db, "PRAGMA quick_check", nullptr, nullptr, nullptr);
        std::map<std::string, hv::detail::PrefValue> out;
        std::string message;
        hv::detail::readPreferenceRows(db, "fuzz", out, message);
    }
    sqlite3_close(db);
}

void throughTheStore(std::string_view bytes) {
    const std::string& dir = hv::fuzz::dataFolder();
    std::error_code ec;
    // Files left by the previous input would otherwise mix with this one's.
    for (auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before the store opens it.
    std::ofstream(dir + "/prefs.sqlite", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    hv::PlayerPrefs::close();
    hv::PlayerPrefs::getInt("GOLDNUM", 0);
    hv::PlayerPrefs::setInt("GOLDNUM", 5);
    hv::PlayerPrefs::setString("BonusTime", "1767139200");
    hv::PlayerPrefs::close();
}

// Lets the store write a real database, closes it before reading the file back, then empties the
// folder it shares with throughTheStore.
std::string databaseBytes() {
    const std::string& dir = hv::fuzz::dataFolder();
    hv::PlayerPrefs::close();
    hv::PlayerPrefs::setInt("GOLDNUM", 5000);
    hv::PlayerPrefs::setFloat("SCREENSENSITIVITYRATIO", 0.5f);
    hv::PlayerPrefs::setString("BonusTime", "1767139200");
    hv::PlayerPrefs::close();
    std::string bytes = hv::fuzz::readFile(dir + "/prefs.sqlite");
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
    return bytes;
}

hv::fuzz::Seeds seeds() {
    const std::string db = databaseBytes();
    // Three well-formed rows come first, then odd ones: a NULL key, a NULL type, text under "int",
    // an integer too large for 32 bits, and blobs as key and value.
    return {hv::fuzz::withSelector(0, "tGOLDNUM|tint|i5000\ntSCREENSENSITIVITYRATIO|tfloat|r0.5\ntBonusTime|tstring|t1\n"
                                      "n|tint|i5\ntKEY|n|i1\ntWORDS|tint|tabc\ntBIG|tint|i1099511627776\nbK|tstring|bX\n"),
            hv::fuzz::withSelector(1, db), hv::fuzz::withSelector(2, db)};
}

}  // namespace

HV_FUZZ_SEEDS(seeds)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    hv::fuzz::Input in = hv::fuzz::split(data, size);
    switch (in.selector % 3) {
        case 0: rows(in.rest); break;
        case 1: image(in.rest); break;
        default: throughTheStore(in.rest);
    }
    return 0;
}
