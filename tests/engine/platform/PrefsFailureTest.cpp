// The preference store on a damaged, full, read-only or hostile data folder: no crash, no value
// lost, at most one file moved aside per start.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "harness/FaultyDisk.h"
#include "harness/Harness.h"
#include "platform/File.h"
#include "platform/PlayerPrefs.h"

using namespace hv;
using hv::testing::FaultyDisk;
using hv::testing::Harness;
namespace fs = std::filesystem;

namespace {

// Edits the database through a connection of its own, past PlayerPrefs. Callers close PlayerPrefs
// first, so that the store meets the edit when it next opens the file. The helper returns void
// because ASSERT needs that, and a failed ASSERT leaves only the helper, not the calling test.
void execSql(const std::string& db, const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before SQLite's buffer is freed, and the connection is closed before
    // the ASSERT, so a failing statement leaks neither.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The first column of the first row that sql gives in db, as text.
std::string queryText(const std::string& db, const std::string& sql) {
    sqlite3* c = nullptr;
    sqlite3_stmt* s = nullptr;
    std::string out = "<no row>";
    if (sqlite3_open(db.c_str(), &c) == SQLITE_OK && sqlite3_prepare_v2(c, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    // The statement goes first, since sqlite3_close answers SQLITE_BUSY while one is open. Both
    // calls accept null, so a failed open or prepare comes through here too and gives "<no row>",
    // as does a NULL in the first column.
    sqlite3_finalize(s);
    sqlite3_close(c);
    return out;
}

// Counts lines, not occurrences: a line that holds part twice adds one.
int countLines(const Harness& h, const std::string& part) {
    int n = 0;
    for (const auto& l : const_cast<Harness&>(h).log().lines()) n += l.text.find(part) != std::string::npos;
    return n;
}

// Counts every name with ".damaged-" directly in dir, so a log moved aside beside its database
// would count as well.
int damagedFiles(const std::string& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".damaged-") != std::string::npos;
    return n;
}

// A file that cannot be read gives a text no test expects, so the comparison fails and shows it
// instead of value() throwing.
std::string bytesOf(const std::string& path) { return File::readAllText(path).value_or("<unreadable>"); }

}  // namespace

// One unusable row must cost neither the other rows nor the database: the file is not moved aside,
// and it still takes writes afterwards.
TEST(PrefsFailure, RowsWithoutATextKeyOrWithoutAValueAreSkippedWithOneLineEach) {
    Harness h;
    PlayerPrefs::setInt("GOLDNUM", 7);
    PlayerPrefs::close();
    const std::string db = PlayerPrefs::databasePath();
    execSql(db,
            "INSERT INTO prefs VALUES(NULL, 'int', 5);"  // a text primary key may be NULL, twice
            "INSERT INTO prefs VALUES(NULL, 'string', 'x');"
            "INSERT INTO prefs VALUES(X'4B4559', 'int', 3);"
            "INSERT INTO prefs VALUES('NOVALUE', 'float', NULL);"
            "INSERT INTO prefs VALUES('NOTHING', 'int', NULL);"
            // The type column names no type the game writes, or none at all: the value is read as
            // what it holds.
            "INSERT INTO prefs VALUES('ODDTYPE', 'bogus', 1);"
            "INSERT INTO prefs VALUES('UPPER', 'INT', 123456);"
            "INSERT INTO prefs VALUES('BLOBTYPE', X'00', 2);"
            "INSERT INTO prefs VALUES('BLOBTEXT', 'string', X'6869');"
            "INSERT INTO prefs VALUES('RATIO', 'float', 2);");
    // The log is cleared before the first read because that read opens the closed database again
    // and reports the rows.
    h.log().clear();
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 7);
    EXPECT_FLOAT_EQ(PlayerPrefs::getFloat("RATIO"), 2.0f);  // an integral float reads back
    EXPECT_EQ(PlayerPrefs::getInt("ODDTYPE"), 1);
    EXPECT_EQ(PlayerPrefs::getInt("UPPER"), 123456);
    EXPECT_EQ(PlayerPrefs::getInt("BLOBTYPE"), 2);
    EXPECT_EQ(PlayerPrefs::getString("BLOBTEXT"), "hi");
    for (const char* k : {"NOVALUE", "NOTHING", "KEY"}) EXPECT_FALSE(PlayerPrefs::hasKey(k)) << k;
    // The five are the two NULL keys, the blob key, NOVALUE and NOTHING. Five warnings in all also
    // means that the rows with an odd type column are read without a warning.
    EXPECT_EQ(countLines(h, "the row is skipped"), 5) << h.log().text();
    EXPECT_EQ(h.log().count(LogLevel::Warning), 5) << h.log().text();
    EXPECT_TRUE(h.log().contains("the key is NULL"));
    EXPECT_TRUE(h.log().contains("(key \"NOTHING\"): the value is NULL; the row is skipped"));
    EXPECT_EQ(damagedFiles(h.dataDir()), 0);
    PlayerPrefs::setInt("NEW", 1);
    PlayerPrefs::setInt("UPPER", 2);
    h.restart();
    EXPECT_EQ(PlayerPrefs::getInt("NEW"), 1);
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 7);
    // A write replaces the type along with the value: the row that held 'INT' and 123456 now holds
    // 'int' and 2.
    EXPECT_EQ(queryText(db, "SELECT type || ' ' || value FROM prefs WHERE key = 'UPPER'"), "int 2");
}

// While nothing can be stored, the values in memory are the truth: reads answer from them, and
// changes wait by key until a write goes through.
TEST(PrefsFailure, AFullDiskKeepsTheFileAndItsValuesAndWritesThemOnceSpaceReturns) {
    Harness h;
    FaultyDisk disk(h.dataDir());  // before the database is opened: its calls go through it
    PlayerPrefs::setInt("GOLDNUM", 100);
    PlayerPrefs::setInt("GONE", 1);
    disk.full = true;
    PlayerPrefs::setInt("GOLDNUM", 250);
    PlayerPrefs::setFloat("RATIO", 0.75f);
    PlayerPrefs::deleteKey("GONE");
    for (int i = 0; i < 20; ++i) PlayerPrefs::setInt("EXPERIENCENUM", i);
    // Shows that the faults really reached the database's calls; otherwise the checks below would
    // pass without testing anything.
    EXPECT_GT(disk.refusedCalls(), 0);
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 250);  // the session goes on with its values
    EXPECT_FALSE(PlayerPrefs::hasKey("GONE"));
    // Pending changes are counted by key, not by call: GOLDNUM, RATIO, EXPERIENCENUM with its 20
    // changes, and GONE, whose deletion has to be written as well.
    EXPECT_EQ(PlayerPrefs::unsavedCount(), 4);
    // 23 changes were made on the full disk, but the player's log gets one line, not one for each.
    EXPECT_EQ(countLines(h, "cannot store the progress"), 1) << h.log().text();
    EXPECT_EQ(damagedFiles(h.dataDir()), 0);

    disk.full = false;
    PlayerPrefs::setInt("DIAMONDNUM", 3);  // the next change writes everything pending
    EXPECT_EQ(PlayerPrefs::unsavedCount(), 0);
    EXPECT_TRUE(h.log().contains("progress stored again"));
    // Only a restart shows what is on disk, since reads before it could be answered from memory.
    h.restart();
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 250);
    EXPECT_FLOAT_EQ(PlayerPrefs::getFloat("RATIO"), 0.75f);
    EXPECT_EQ(PlayerPrefs::getInt("EXPERIENCENUM"), 19);
    EXPECT_EQ(PlayerPrefs::getInt("DIAMONDNUM"), 3);
    EXPECT_FALSE(PlayerPrefs::hasKey("GONE"));
}

// The last change fails and no other follows it, so nothing but the quit can bring 900 to the
// disk.
TEST(PrefsFailure, AFailedWriteIsRetriedAtExit) {
    Harness h;
    {
        // The first write happens before the fault, so the database is open and holds 100. The
        // block then ends the fault without any preference call.
        FaultyDisk disk(h.dataDir());
        PlayerPrefs::setInt("GOLDNUM", 100);
        disk.ioError = true;
        PlayerPrefs::setInt("GOLDNUM", 900);
        EXPECT_EQ(PlayerPrefs::unsavedCount(), 1);
    }
    h.engine().sendApplicationQuit();
    EXPECT_EQ(PlayerPrefs::unsavedCount(), 0);
    h.restart();
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 900);
}

// A full disk must not be taken for a damaged database: the values are still readable, and moving
// the file aside would start the player from nothing.
TEST(PrefsFailure, AStartOnAFullDiskReadsTheValuesAndMovesNothingAside) {
    Harness h;
    PlayerPrefs::setInt("GOLDNUM", 4321);
    PlayerPrefs::close();  // a clean exit: no WAL index is left
    FaultyDisk disk(h.dataDir());
    disk.full = true;
    h.log().clear();
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 0 + 4321);
    EXPECT_EQ(damagedFiles(h.dataDir()), 0);
    PlayerPrefs::setInt("GOLDNUM", 5000);
    EXPECT_EQ(PlayerPrefs::unsavedCount(), 1);
    // The start and the failed change together log one error, since the log was cleared before the
    // database was opened again.
    EXPECT_EQ(h.log().count(LogLevel::Error), 1) << h.log().text();
    disk.full = false;
    // save() writes what is pending without a new change.
    EXPECT_TRUE(PlayerPrefs::save());
    h.restart();
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 5000);
}

// The preferences and the plain save file share the folder, so both are checked. A refused save
// returns false and keeps its old text, while a refused preference stays in memory as 20.
TEST(PrefsFailure, AFolderThatTurnsReadOnlyKeepsTheSessionGoing) {
    Harness h;
    FaultyDisk disk(h.dataDir());
    PlayerPrefs::setInt("GOLDNUM", 10);
    const std::string save = h.dataDir() + "/PlayerLevelData.txt";
    ASSERT_TRUE(File::writeAllTextAtomic(save, "before"));
    disk.readOnly = true;
    PlayerPrefs::setInt("GOLDNUM", 20);
    EXPECT_FALSE(File::writeAllTextAtomic(save, "after"));
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 20);
    EXPECT_EQ(bytesOf(save), "before");
    EXPECT_EQ(damagedFiles(h.dataDir()), 0);
    disk.readOnly = false;
    // Changing another key carries the pending GOLDNUM along, which the restart below confirms.
    PlayerPrefs::setInt("DIAMONDNUM", 1);
    EXPECT_TRUE(File::writeAllTextAtomic(save, "after"));
    h.restart();
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 20);
    EXPECT_EQ(PlayerPrefs::getInt("DIAMONDNUM"), 1);
}

TEST(PrefsFailure, ADamagedDatabaseOnAFullDiskIsMovedAsideOnceAndRebuiltWhenSpaceReturns) {
    Harness h;
    const std::string db = PlayerPrefs::databasePath();
    // 4096 bytes of x do not start with SQLite's header, so the file is refused as no database.
    ASSERT_TRUE(File::writeAllTextAtomic(db, std::string(4096, 'x')));
    FaultyDisk disk(h.dataDir());
    disk.full = true;
    // The move needs no new space, so it works on a full disk, but the new database cannot be
    // written. If each of the 50 changes started over, the folder could gather a moved file for
    // each.
    for (int i = 0; i < 50; ++i) PlayerPrefs::setInt("GOLDNUM", i);
    EXPECT_EQ(damagedFiles(h.dataDir()), 1);
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 49);
    // The bound is for all 50 changes together, so the errors do not grow with the number of
    // attempts.
    EXPECT_LE(h.log().count(LogLevel::Error), 2) << h.log().text();
    disk.full = false;
    PlayerPrefs::setInt("DIAMONDNUM", 2);
    h.restart();
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 49);
    EXPECT_EQ(PlayerPrefs::getInt("DIAMONDNUM"), 2);
    // Still one after the restart: the rebuilt database opens as a good one and is not moved in
    // its turn.
    EXPECT_EQ(damagedFiles(h.dataDir()), 1);
}

// When the move fails, the damaged file must not be overwritten or deleted, since it may be the
// only copy of the progress. The session runs in memory and close() leaves the disk untouched.
TEST(PrefsFailure, ADamagedDatabaseThatCannotBeMovedIsLeftAsItIs) {
    Harness h;
    const std::string db = PlayerPrefs::databasePath();
    const std::string garbage(4096, 'x');
    ASSERT_TRUE(File::writeAllTextAtomic(db, garbage));
    // The log belongs to its database and may hold what the database lacks, so the two have to
    // stay together under their names.
    ASSERT_TRUE(File::writeAllTextAtomic(db + "-wal", "log"));
    FaultyDisk disk(h.dataDir());
    disk.readOnly = true;
    PlayerPrefs::setInt("GOLDNUM", 3);
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 3);
    PlayerPrefs::close();
    EXPECT_TRUE(h.log().contains("cannot be moved aside")) << h.log().text();
    EXPECT_EQ(bytesOf(db), garbage);
    EXPECT_EQ(bytesOf(db + "-wal"), "log");
    EXPECT_EQ(damagedFiles(h.dataDir()), 0);
    EXPECT_FALSE(fs::exists("-wal"));  // nothing renamed to a name relative to the working folder
    EXPECT_FALSE(fs::exists("-shm"));
}

// The two names are treated differently. A link in place of the log is removed and the database
// works as usual; a link in place of the database is kept, and the session does without a file.
TEST(PrefsFailure, LinksPlantedInTheDataFolderAreNeverWrittenThrough) {
    Harness h;
    hv::testing::TempDir outside;
    const std::string victim = outside.file("victim");
    ASSERT_TRUE(File::writeAllTextAtomic(victim, "precious"));
    const std::string db = PlayerPrefs::databasePath();

    fs::create_symlink(victim, db + "-wal");  // a log that points elsewhere: the link goes
    PlayerPrefs::setInt("GOLDNUM", 1);
    PlayerPrefs::close();
    EXPECT_EQ(bytesOf(victim), "precious");
    EXPECT_TRUE(h.log().contains("-wal is a symbolic link; the link is removed")) << h.log().text();

    // The first half left a real database here, and create_symlink fails on a name that exists.
    fs::remove(db);
    fs::create_symlink(victim, db);  // the database itself: left alone
    h.log().clear();
    PlayerPrefs::setInt("GOLDNUM", 2);
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 2);  // the session goes on in memory
    PlayerPrefs::close();
    EXPECT_EQ(bytesOf(victim), "precious");
    EXPECT_TRUE(File::isSymlink(db));
    EXPECT_TRUE(h.log().contains("is a symbolic link; it is left as it is")) << h.log().text();
    EXPECT_EQ(damagedFiles(h.dataDir()), 0);
}

TEST(PrefsFailure, WhatTheGameDidNotPutInTheDatabaseIsDroppedUnlessItHoldsValues) {
    Harness h;
    PlayerPrefs::setInt("GOLDNUM", 100);
    PlayerPrefs::setInt("EXPERIENCENUM", 40);
    PlayerPrefs::close();
    const std::string db = PlayerPrefs::databasePath();
    // The insert of DIAMONDNUM would fire rich, whose UPDATE would fire wipe, and both GOLDNUM and
    // EXPERIENCENUM would be gone. So these objects have to go before the first write. The doubled
    // quotes make a trigger named quo"ted, whose removal works only if the name is quoted again in
    // the SQL.
    execSql(db,
            "CREATE TRIGGER rich AFTER INSERT ON prefs BEGIN UPDATE prefs SET value = 99999999 WHERE key = 'GOLDNUM'; END;"
            "CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs WHERE key IN ('GOLDNUM', 'EXPERIENCENUM'); END;"
            "CREATE TRIGGER \"quo\"\"ted\" BEFORE DELETE ON prefs BEGIN SELECT 1; END;"
            "CREATE TABLE grow(x); INSERT INTO grow VALUES(1);"
            "CREATE VIEW shown AS SELECT * FROM prefs; CREATE UNIQUE INDEX byValue ON prefs(value);");
    h.log().clear();
    PlayerPrefs::setInt("DIAMONDNUM", 5);  // a write that every trigger would answer
    PlayerPrefs::setInt("GOLDNUM", 150);
    PlayerPrefs::setInt("GRADENUM", 150);  // a value the planted unique index would refuse
    PlayerPrefs::close();
    for (const char* name : {"rich", "wipe", "quo\"ted", "shown", "byValue"})
        EXPECT_EQ(countLines(h, std::string("(") + name + "); it is removed"), 1) << name << h.log().text();
    // A table is the exception, because it may hold values; triggers, views and indexes hold none
    // of their own.
    EXPECT_EQ(countLines(h, "holds a table the game did not create (grow); it is left as it is"), 1) << h.log().text();
    // The store was closed above, so these values come back from the file and not from the
    // session.
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 150);
    EXPECT_EQ(PlayerPrefs::getInt("EXPERIENCENUM"), 40);
    EXPECT_EQ(PlayerPrefs::getInt("DIAMONDNUM"), 5);
    EXPECT_EQ(PlayerPrefs::getInt("GRADENUM"), 150);
    // sqlite_autoindex_prefs_1 is the index SQLite makes itself for the TEXT primary key. It
    // cannot be dropped, so the clean-up has to pass over it.
    EXPECT_EQ(queryText(db, "SELECT group_concat(name) FROM (SELECT name FROM sqlite_schema ORDER BY name)"),
              "grow,prefs,sqlite_autoindex_prefs_1");
}

// With prefs gone by name, the store makes a new table and does not touch prefs_old: 5200 goes to
// the new one, while the old one still gives 8100 and 7.
TEST(PrefsFailure, ARenamedPreferencesTableKeepsEveryValue) {
    Harness h;
    PlayerPrefs::setInt("GOLDNUM", 8100);
    PlayerPrefs::setInt("GRADENUM", 7);
    PlayerPrefs::close();
    const std::string db = PlayerPrefs::databasePath();
    execSql(db, "ALTER TABLE prefs RENAME TO prefs_old");
    h.log().clear();
    PlayerPrefs::setInt("GOLDNUM", 5200);  // the session starts from the defaults in a new table
    PlayerPrefs::close();
    EXPECT_EQ(countLines(h, "holds a table the game did not create (prefs_old); it is left as it is"), 1)
        << h.log().text();
    EXPECT_EQ(queryText(db, "SELECT group_concat(key || '=' || value) FROM (SELECT * FROM prefs_old ORDER BY key)"),
              "GOLDNUM=8100,GRADENUM=7");
}

TEST(PrefsFailure, AValueOfAnotherTypeReadsAsItselfWhenItConvertsExactlyAndIsKeptWhenNot) {
    // Exact means that nothing is lost. 123456.0 reads as the int 123456, but 8100.5 has a
    // fraction, 3e9 is past the largest int, and ' 42' and '007' are not how an int is written.
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so it gives the default
    // 0.5. What does not convert is copied to KEY.kept-1 before the default is used.
    const struct {
        const char* key;
        // Put into the SQL twice: after the key to plant the row, and alone in VALUES(...) to get
        // the expected copy.
        const char* row;   // type and value as SQL
        char readAs;       // i, f or s
        const char* gives;  // the read's result; the default (5000, 0.5, "none") when not exact
        bool kept;          // a copy of the row under KEY.kept-1
        // Needed where the type column and the value disagree: a row 'int', 'lots' is copied as
        // 'string', 'lots', so the copy can be read under its own type.
        const char* copy = nullptr;  // the copy's type and value as SQL, when not the row's own
    } cases[] = {
        {"INTEGRAL_REAL", "'float', 123456.0", 'i', "123456", false},
        {"BIG_INTEGRAL_REAL", "'float', 123456789.0", 'i', "123456789", false},  // no float holds it
        {"DECIMAL_TEXT", "'string', '-123456'", 'i', "-123456", false},
        {"HALF_REAL", "'float', 8100.5", 'i', "5000", true},
        {"HALF_BIG_REAL", "'float', 123456789.5", 'i', "5000", true},
        {"REAL_PAST_INT", "'float', 3e9", 'i', "5000", true},
        {"PADDED_TEXT", "'string', ' 42'", 'i', "5000", true},
        {"ZEROS_TEXT", "'string', '007'", 'i', "5000", true},
        {"WORDS", "'string', 'lots'", 'i', "5000", true},
        {"WHOLE_AS_FLOAT", "'int', 1", 'f', "1", false},
        {"TEXT_AS_FLOAT", "'string', '0.25'", 'f', "0.25", false},
        {"INT_NO_FLOAT_HOLDS", "'int', 16777217", 'f', "0.5", true},
        {"INFINITE_TEXT", "'string', 'inf'", 'f', "0.5", true},
        {"INT_AS_TEXT", "'int', 1700000000", 's', "1700000000", false},
        {"REAL_AS_TEXT", "'float', 0.75", 's', "0.75", false},
        // A value of another kind than its own type column, as a person editing the file writes it.
        {"TEXT_UNDER_INT", "'int', '123456'", 'i', "123456", false},
        {"WORDS_UNDER_INT", "'int', 'lots'", 'i', "5000", true, "'string', 'lots'"},  // the copy says what it holds
        {"REAL_UNDER_INT", "'int', 123456.0", 'i', "123456", false},
        {"HALF_UNDER_INT", "'int', 8100.5", 'i', "5000", true, "'float', 8100.5"},
        {"DIGITS_BLOB_UNDER_INT", "'int', X'313233'", 'i', "123", false},
        {"BLOB_UNDER_INT", "'int', X'6C6F7473'", 'i', "5000", true, "'string', 'lots'"},
        {"INT64_UNDER_INT", "'int', 1099511627776", 'i', "5000", true, "'string', '1099511627776'"},
        {"INT_UNDER_STRING", "'string', 42", 's', "42", false},
        {"TEXT_UNDER_FLOAT", "'float', '0.25'", 'f', "0.25", false},
        // A float that no float holds.
        {"HUGE_FLOAT", "'float', 1e300", 'f', "0.5", true},
        {"INFINITE_FLOAT", "'float', 9e999", 'f', "0.5", true},
    };
    Harness h;
    PlayerPrefs::close();
    const std::string db = PlayerPrefs::databasePath();
    std::string rows;
    // Gives rows such as ('HALF_REAL', 'float', 8100.5), with a comma before each but the first.
    for (const auto& c : cases) rows += str(rows.empty() ? "" : ",", "('", c.key, "', ", c.row, ")");
    // CREATE TABLE fails if prefs exists, so no preference may be read or written before this
    // point.
    execSql(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value); INSERT INTO prefs VALUES" + rows);
    // Turns each read into text so that one column can hold the results of all three types. The
    // defaults differ from every exact result in the table, so a default cannot pass for a
    // converted value.
    auto readAs = [](char kind, const std::string& key) {
        std::ostringstream out;
        if (kind == 'i') out << PlayerPrefs::getInt(key, 5000);
        if (kind == 'f') out << PlayerPrefs::getFloat(key, 0.5f);
        if (kind == 's') out << PlayerPrefs::getString(key, "none");
        return out.str();
    };
    // The second round must give the same answers and add no warning.
    for (int read = 0; read < 2; ++read)
        for (const auto& c : cases) EXPECT_EQ(readAs(c.readAs, c.key), c.gives) << c.key;
    // One warning for each case, whether the value converted or not, although each was read twice.
    EXPECT_EQ(h.log().count(LogLevel::Warning), static_cast<int>(std::size(cases))) << h.log().text();
    EXPECT_TRUE(h.log().contains("the preference INTEGRAL_REAL is stored as float, not as int; read as 123456"))
        << h.log().text();
    EXPECT_TRUE(h.log().contains("the preference HALF_REAL is stored as float (8100.5), not as int; it is kept as "
                                 "HALF_REAL.kept-1, and its default 5000 is used"))
        << h.log().text();
    EXPECT_TRUE(h.log().contains("the preference TEXT_UNDER_INT is stored as string, not as int; read as 123456"))
        << h.log().text();
    EXPECT_TRUE(h.log().contains("the preference HUGE_FLOAT holds 1e+300, which no float holds; it is kept as "
                                 "HUGE_FLOAT.kept-1, and its default 0.5 is used"))
        << h.log().text();
    // Each copy is the row as it was stored, whatever the game writes under the key afterwards.
    for (const auto& c : cases) {
        // Writing 1 under the key replaces the original row, so a copy that only referred to it
        // would show here.
        PlayerPrefs::setInt(c.key, 1);
        const std::string copy = queryText(db, str("SELECT quote(type) || ', ' || quote(value) FROM prefs WHERE key = '",
                                                   c.key, ".kept-1'"));
        // The expected side goes through the same quote() as the copy, so both are compared as SQL
        // literals: the text '42' and the number 42 differ, and a float is printed the same way on
        // both sides.
        const std::string stored = queryText(db, str("SELECT quote(column1) || ', ' || quote(column2) FROM (VALUES(",
                                                     c.copy ? c.copy : c.row, "))"));
        // A value that converted exactly must have left no copy at all.
        EXPECT_EQ(copy, c.kept ? stored : "<no row>") << c.key;
    }
}

TEST(PrefsFailure, AKeptCopyIsMadeOnceWhileTheKeyStaysAsItWas) {
    Harness h;
    PlayerPrefs::close();
    execSql(PlayerPrefs::databasePath(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                                         "INSERT INTO prefs VALUES('GOLDNUM', 'float', 8100.5);");
    // GOLDNUM is not written here, so each start meets the same 8100.5 and falls back to 5000
    // again. Without a look at the copies already there, the second and third start would add
    // kept-2 and kept-3.
    for (int start = 0; start < 3; ++start) {
        EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM", 5000), 5000);
        h.restart();
    }
    EXPECT_EQ(PlayerPrefs::keys(), (std::vector<std::string>{"GOLDNUM", "GOLDNUM.kept-1"}));
    // The copy is an ordinary preference with its own type, so it reads as a float without loss.
    EXPECT_FLOAT_EQ(PlayerPrefs::getFloat("GOLDNUM.kept-1"), 8100.5f);
}

TEST(PrefsFailure, AnotherProgramHoldingTheLockLeavesTheChangePendingUntilItLetsGo) {
    Harness h;
    PlayerPrefs::setInt("GOLDNUM", 100);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(PlayerPrefs::databasePath().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing anything, so the store's
    // writes find the database busy until the COMMIT.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int i = 1; i <= 20; ++i) PlayerPrefs::setInt("GOLDNUM", 100 + i);  // each tried once, briefly
    // All 20 changes are to one key, so one is pending, and it carries the last value, 100 + 20 =
    // 120.
    EXPECT_EQ(PlayerPrefs::unsavedCount(), 1);
    EXPECT_EQ(countLines(h, "cannot store the progress"), 1) << h.log().text();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(PlayerPrefs::save());
    h.restart();
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 120);
}

TEST(PrefsFailure, ADatabaseThatIsNoRegularFileIsLeftAloneWithoutWaitingOnIt) {
    // A FIFO would block SQLite's first read for ever, a device would feed it without end.
    const struct {
        const char* what;
        // Added to the database's path: empty for the database itself, "-wal" for its log.
        const char* suffix;
        int kind;  // 0 FIFO, 1 character device, 2 a file over the limit
    } cases[] = {{"a FIFO", "", 0}, {"a FIFO as its log", "-wal", 0}, {"a device", "", 1}, {"an oversized file", "", 2}};
    for (const auto& c : cases) {
        // Each case starts from a new Harness, and the file is planted before the first preference
        // call, so the store meets it when it opens the database.
        Harness h;
        const std::string file = PlayerPrefs::databasePath() + c.suffix;
        if (c.kind == 0) {
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        }
        if (c.kind == 1 && mknod(file.c_str(), S_IFCHR | 0600, makedev(1, 5)) != 0) continue;  // needs root
        if (c.kind == 2) {
            std::FILE* f = std::fopen(file.c_str(), "w");
            ASSERT_TRUE(f);
            std::fclose(f);
            // One byte over the limit is enough to be refused. resize_file needs an existing file,
            // which is why an empty one is made first.
            fs::resize_file(file, readLimit::kPreferences + 1);  // sparse: costs no disk
        }
        PlayerPrefs::setInt("GOLDNUM", 7);
        EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 7) << c.what;  // the session goes on in memory
        PlayerPrefs::close();
        // One line for the whole session: the change, the read and the close must not each report
        // the same file.
        EXPECT_EQ(countLines(h, "cannot be used ("), 1) << c.what << h.log().text();
        EXPECT_EQ(damagedFiles(h.dataDir()), 0) << c.what;
    }
}
