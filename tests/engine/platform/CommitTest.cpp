// Compound changes: stored whole or not at all, retried while the disk refuses them, and a
// journal left by an interrupted change completed at the next start, once, and only when whole
// and this folder's.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "harness/FaultyDisk.h"
#include "harness/Harness.h"
#include "platform/Application.h"
#include "platform/Commit.h"
#include "platform/DataFolderLock.h"
#include "platform/File.h"
#include "platform/PlayerPrefs.h"

using namespace hv;
using hv::testing::FaultyDisk;
using hv::testing::Harness;
namespace fs = std::filesystem;

namespace {

// The initializer runs before main, so both names are registered before any test opens a folder.
// Registration matters to the cases below: a journal naming notes.txt is refused, and a temporary
// file of Notes.txt stays where it is.
const bool owned = [] {
    Commit::ownFile("Levels.txt");
    Commit::ownFile("Weapons.txt");
    return true;
}();

std::string fileIn(const Harness& h, const std::string& name) { return File::join(h.dataDir(), name); }
std::string bytesOf(const std::string& path) { return File::readAllText(path).value_or("<none>"); }

// The identity line a journal of the folder carries ("" for a folder without one).
std::string folderLine(const Harness& h) {
    const std::string id = bytesOf(fileIn(h, "data-folder.id"));
    return id.rfind("halvaster data folder ", 0) == 0 ? "folder " + id.substr(22, 32) : "";
}

// A journal as an interrupted change leaves it: gold 900 and a saved file's new content.
std::string journal(const std::string& name, const std::string& content, const std::string& folder = "") {
    // Lengths come before the bytes they count: "P 7 i 3" announces a 7-byte key, an integer and 3
    // value bytes, and "P 5 d 0" deletes a 5-byte key. For Levels.txt with "after\n" the file
    // record starts "F 10 6". The last line counts the records, here 3. The folder argument must
    // bring its own line end, since none is added here.
    return "halvaster progress journal 1\n" + folder +
           "P 7 i 3\nGOLDNUM900\n"
           "P 5 d 0\nSTALE\n"
           "F " + std::to_string(name.size()) + " " + std::to_string(content.size()) + "\n" + name + content + "\n"
           "E 3\n";
}

// As a restart finds the data folder.
void restart() { PlayerPrefs::close(); }

// A folder the game has used: gold 5000 and Levels.txt "before", then a restart.
void played(Harness& h) {
    PlayerPrefs::setInt("GOLDNUM", 5000);
    ASSERT_TRUE(Commit::storeFile("Levels.txt", "before"));
    restart();
    // The tests count errors and warnings exactly, so lines logged while the folder was prepared
    // must not be among them.
    h.log().clear();
}

// A compound change after a start: stored whole, with no journal left.
void expectTheNextChangeStored(const Harness& h, const std::string& what) {
    {
        // The change is stored when this scope closes, so the checks stand after the inner block.
        Commit::Scope change;
        PlayerPrefs::setInt("GOLDNUM", 6100);
        Commit::storeFile("Levels.txt", "won");
    }
    EXPECT_EQ(Commit::unstored(), 0) << what;
    EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "won") << what;
    // symlink_status looks at the entry itself, so a dangling link or a FIFO left at the journal's
    // path would count as present too.
    EXPECT_FALSE(fs::exists(fs::symlink_status(fileIn(h, Commit::kJournalName)))) << what;
}

}  // namespace

TEST(Commit, AChangeAcrossPreferencesAndFilesIsStoredAtItsEndAndLeavesNoJournal) {
    Harness h;
    PlayerPrefs::setInt("GOLDNUM", 100);
    {
        Commit::Scope change;
        PlayerPrefs::setInt("GOLDNUM", 2600);
        EXPECT_TRUE(Commit::storeFile("Weapons.txt", "laser bought"));
        EXPECT_FALSE(File::exists(fileIn(h, "Weapons.txt")));  // nothing lands before the end
        {
            // If the inner end stored, Weapons.txt would already exist at the check after this
            // block, while the outer change is still open.
            Commit::Scope inner;  // nested: the outer end stores
            PlayerPrefs::setInt("ISOVERNEWPLAYERLEADWEAPONBUY", 1);
        }
        EXPECT_FALSE(File::exists(fileIn(h, "Weapons.txt")));
    }
    EXPECT_EQ(bytesOf(fileIn(h, "Weapons.txt")), "laser bought");
    EXPECT_FALSE(File::exists(fileIn(h, Commit::kJournalName)));
    EXPECT_EQ(Commit::unstored(), 0);
    // Closing the preferences makes the reads below come from what was stored and not from the
    // session's memory.
    restart();
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 2600);
    EXPECT_EQ(PlayerPrefs::getInt("ISOVERNEWPLAYERLEADWEAPONBUY"), 1);
}

TEST(Commit, ADiskThatRefusesAChangeKeepsAllOfItPendingAndSaysSoOnce) {
    // Each round switches on one fault: 0 a full disk, 1 an I/O error, 2 a read-only disk. The
    // outcome must be the same for all three.
    for (int fault = 0; fault < 3; ++fault) {
        Harness h;
        PlayerPrefs::setInt("GOLDNUM", 100);
        ASSERT_TRUE(Commit::storeFile("Levels.txt", "locked"));
        {
            FaultyDisk disk(h.dataDir());
            disk.full = fault == 0;
            disk.ioError = fault == 1;
            disk.readOnly = fault == 2;
            {
                Commit::Scope change;
                PlayerPrefs::setInt("GOLDNUM", 1000);
                Commit::storeFile("Levels.txt", "unlocked");
            }
            PlayerPrefs::setInt("MUSIC", 0);  // a later single change cannot land without it
            EXPECT_FALSE(Commit::flush()) << fault;
            // The three are GOLDNUM, Levels.txt and MUSIC: changes are counted singly, not by
            // scope.
            EXPECT_EQ(Commit::unstored(), 3) << fault;
            EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 1000);  // memory holds the truth
        }
        EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "locked") << fault;
        // The end of the scope, the later setInt and the flush all meet the fault, yet they add up
        // to one error line.
        EXPECT_EQ(h.log().count(LogLevel::Error), 1) << fault << h.log().text();
        EXPECT_TRUE(Commit::flush()) << fault;  // the disk is back: all of it lands
        EXPECT_TRUE(h.log().contains("progress stored again"));
        restart();
        EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 1000) << fault;
        EXPECT_EQ(PlayerPrefs::getInt("MUSIC", -1), 0) << fault;
        EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "unlocked") << fault;
    }
}

TEST(Commit, AJournalFoundAtStartIsAppliedBeforeAnythingIsReadAndOnlyOnce) {
    Harness h;
    PlayerPrefs::setInt("GOLDNUM", 5000);
    PlayerPrefs::setInt("STALE", 1);
    ASSERT_TRUE(Commit::storeFile("Levels.txt", "before"));
    restart();
    // The journal is written after the restart, with no folder open, so the next access to the
    // preferences or files is what finds it. It carries this folder's identity line, without which
    // it would be refused.
    ASSERT_TRUE(File::writeAllTextAtomic(fileIn(h, Commit::kJournalName),
                                         journal("Levels.txt", "after\n", folderLine(h) + "\n")));
    EXPECT_EQ(Commit::pendingFile("Levels.txt"), std::nullopt);  // applied on this first look
    EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "after\n");
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 900);
    // The journal's "d" record removes the key; a start that handled only the "i" record would
    // still find the 1 set above.
    EXPECT_FALSE(PlayerPrefs::hasKey("STALE"));
    EXPECT_FALSE(File::exists(fileIn(h, Commit::kJournalName)));
    EXPECT_TRUE(h.log().contains("interrupted at the last run was completed"));
    PlayerPrefs::setInt("GOLDNUM", 1200);  // later play is not undone by a second start
    restart();
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 1200);
}

TEST(Commit, AJournalThatIsNotWholeOrNotThisFoldersIsKeptAsideAndNothingApplied) {
    const struct {
        const char* what;
        // Three texts are only markers, replaced in the loop by damaged forms of a whole journal,
        // because the identity line differs for each harness and is known only once its folder
        // exists.
        std::string text;  // FOLDER stands for the folder's own identity line
    } cases[] = {
        {"cut before its end", "FOLDER-4"},
        {"cut in a record", "FOLDER-cut"},
        {"a count that does not match", "FOLDER-count"},
        {"a path outside the folder", journal("../Levels.txt", "x", "FOLDER")},
        {"the preferences' own file", journal("prefs.sqlite", "x", "FOLDER")},
        {"a plain file that is not the game's", journal("notes.txt", "HELLO", "FOLDER")},
        {"not a journal", "GOLDNUM=900\n"},
        {"bytes after its end", journal("Levels.txt", "after\n", "FOLDER") + "P 1 i 1\nX1\n"},
        {"another folder's", journal("Levels.txt", "after\n", "folder 0123456789abcdef0123456789abcdef\n")},
        {"no identity, in a folder that has one", journal("Levels.txt", "after\n")},
    };
    for (const auto& c : cases) {
        Harness h;
        played(h);
        const std::string own = folderLine(h) + "\n";
        // With an empty identity line the cases would be refused, or completed, for a reason other
        // than the one they name.
        ASSERT_NE(own, "\n");
        std::string text = c.text;
        const std::string whole = journal("Levels.txt", "after\n", own);
        // The last four characters are exactly "E 3\n", so the records are whole and only the
        // closing line is missing.
        if (text == "FOLDER-4") text = whole.substr(0, whole.size() - 4);
        // The text ends after "Lev", although the record announces a name of 10 bytes.
        if (text == "FOLDER-cut") text = whole.substr(0, whole.find("Levels.txt") + 3);
        // rfind picks the closing line; the new one claims 4 records where 3 stand.
        if (text == "FOLDER-count") text = whole.substr(0, whole.rfind("E 3")) + "E 4\n";
        // This must follow the three marker cases: their texts have been replaced by now and hold
        // no FOLDER, so only the texts built in the table are changed here.
        if (size_t at = text.find("FOLDER"); at != std::string::npos) text.replace(at, 6, own);
        ASSERT_TRUE(File::writeAllTextAtomic(fileIn(h, Commit::kJournalName), text));
        // This read is the first access since the restart, so it opens the folder and judges the
        // journal. A value of 900 would mean that the first record was applied before the rest had
        // been checked.
        EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 5000) << c.what;
        EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "before") << c.what;
        EXPECT_TRUE(File::exists(fileIn(h, std::string(Commit::kJournalName) + ".damaged-1"))) << c.what;
        // The name "../Levels.txt" would land beside the data folder, so the parent is searched as
        // well.
        EXPECT_FALSE(File::exists(File::join(fs::path(h.dataDir()).parent_path().string(), "Levels.txt"))) << c.what;
        EXPECT_FALSE(File::exists(fileIn(h, "notes.txt"))) << c.what;
        EXPECT_EQ(h.log().count(LogLevel::Error), 1) << c.what << h.log().text();
        expectTheNextChangeStored(h, c.what);
    }
}

TEST(Commit, AJournalPathThatHoldsNoJournalFileIsKeptAsideAndTheNextChangeIsStored) {
    const char* kinds[] = {"a FIFO", "a link to a whole journal", "a folder", "a file over the limit"};
    for (const char* kind : kinds) {
        Harness h;
        played(h);
        const std::string path = fileIn(h, Commit::kJournalName);
        const std::string what = kind;
        if (what == "a FIFO") {
            // Opening a FIFO for reading normally blocks until a writer comes, so a start that
            // simply opened the path would hang instead of failing.
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        }
        if (what == "a folder") fs::create_directory(path);
        if (what == "a link to a whole journal") {
            // The linked text is a whole journal with the right identity, so nothing but the link
            // itself can be the reason for refusing it.
            ASSERT_TRUE(File::writeAllTextAtomic(fileIn(h, "elsewhere"), journal("Levels.txt", "after\n", folderLine(h) + "\n")));
            fs::create_symlink(fileIn(h, "elsewhere"), path);
        }
        if (what == "a file over the limit") {
            std::FILE* f = std::fopen(path.c_str(), "w");
            ASSERT_TRUE(f);
            std::fclose(f);
            // One byte above the limit is the smallest size that must be refused.
            fs::resize_file(path, readLimit::kJournal + 1);  // sparse: costs no disk
        }
        EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 5000) << what;  // nothing of it applied
        EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "before") << what;
        // The entry itself has been moved aside, whatever its kind, so it is looked up without
        // following a link.
        EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".damaged-1"))) << what;
        EXPECT_EQ(h.log().count(LogLevel::Error), 1) << what << h.log().text();
        expectTheNextChangeStored(h, what);
    }
}

TEST(Commit, AJournalWithoutIdentityIsCompletedInAFolderThatNeverHadOne) {
    Harness h;  // as an older version leaves a folder: no identity file
    // No file has been stored and no preference touched in this folder yet, so there is no
    // identity to compare the journal with.
    ASSERT_TRUE(File::writeAllTextAtomic(fileIn(h, Commit::kJournalName), journal("Levels.txt", "after\n")));
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 900);
    EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "after\n");
    EXPECT_FALSE(File::exists(fileIn(h, Commit::kJournalName)));
    EXPECT_NE(folderLine(h), "");  // from now on the folder has its identity
}

TEST(Commit, AJournalBesideALostOrDamagedIdentityIsCompletedAndGivesTheFolderItsIdentityBack) {
    const struct {
        const char* what;
        const char* idFile;  // nullptr: deleted
    } cases[] = {
        {"deleted", nullptr},
        {"truncated", "halvaster data folder 0123"},
        {"empty", ""},
        {"garbage", "\x7f\x01 not an identity\n"},
    };
    for (const auto& c : cases) {
        Harness h;
        played(h);
        const std::string own = folderLine(h);
        ASSERT_NE(own, "");
        const std::string text = journal("Levels.txt", "after\n", own + "\n");
        ASSERT_TRUE(File::writeAllTextAtomic(fileIn(h, Commit::kJournalName), text));
        const std::string idPath = fileIn(h, "data-folder.id");
        // A null idFile deletes the file while "" leaves an empty one. The two are kept apart
        // because only an existing file can be set aside later.
        if (c.idFile) ASSERT_TRUE(File::writeAllTextAtomic(idPath, c.idFile));
        else fs::remove(idPath);
        EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 900) << c.what;
        EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "after\n") << c.what;
        EXPECT_FALSE(fs::exists(fs::symlink_status(fileIn(h, Commit::kJournalName)))) << c.what;
        EXPECT_FALSE(File::exists(fileIn(h, std::string(Commit::kJournalName) + ".damaged-1"))) << c.what;
        // The folder must get its old identity back and not a fresh one, or a later journal
        // carrying the old line would count as another folder's.
        EXPECT_EQ(folderLine(h), own) << c.what;  // the identity the journal carried, stored again
        // The expected value changes with the case: a deleted identity leaves nothing to keep
        // aside, and the other three cases leave a damaged copy.
        EXPECT_EQ(File::exists(idPath + ".damaged-1"), c.idFile != nullptr) << c.what;
        EXPECT_EQ(h.log().count(LogLevel::Error), 0) << c.what << h.log().text();
        // One warning and no error: the change was completed, and only the identity file needed
        // mending.
        EXPECT_EQ(h.log().count(LogLevel::Warning), 1) << c.what << h.log().text();
        EXPECT_TRUE(h.log().contains(idPath + ": ")) << c.what << h.log().text();
        expectTheNextChangeStored(h, c.what);
    }
}

TEST(Commit, ADamagedIdentityWithNoJournalIsKeptAsideAndReplacedWithOneLine) {
    Harness h;
    played(h);
    const std::string old = folderLine(h);
    const std::string idPath = fileIn(h, "data-folder.id");
    ASSERT_TRUE(File::writeAllTextAtomic(idPath, "halvaster data folder 0123"));
    Commit::openDataFolder();
    EXPECT_TRUE(File::exists(idPath + ".damaged-1"));
    EXPECT_NE(folderLine(h), "");
    // With no journal to carry the old identity there is nothing to restore it from, as 0123 is
    // only its beginning, so the folder gets a new one.
    EXPECT_NE(folderLine(h), old);
    EXPECT_EQ(h.log().count(LogLevel::Warning), 1) << h.log().text();
    EXPECT_TRUE(h.log().contains(idPath + ": not the folder's identity")) << h.log().text();
}

TEST(Commit, ARegularJournalThatCannotBeReadBlocksTheSessionAndStaysForALaterStart) {
    Harness h;
    played(h);
    const std::string path = fileIn(h, Commit::kJournalName);
    const std::string text = journal("Levels.txt", "after\n", folderLine(h) + "\n");
    ASSERT_TRUE(File::writeAllTextAtomic(path, text));
    {
        FaultyDisk disk(h.dataDir());
        // Only reading the journal fails. It is a regular file of this folder, so unlike a FIFO or
        // a damaged text it must not be moved aside: it may hold a good change.
        disk.unreadable.insert(path);
        // The unread journal's 900 is unknown to this session, so the stored value is what the
        // game sees.
        EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 5000);
    }
    PlayerPrefs::setInt("GOLDNUM", 7000);  // a change of this session cannot land before it
    EXPECT_FALSE(Commit::flush());
    EXPECT_EQ(Commit::unstored(), 1);
    // The change is held in memory alone: the journal's path still holds the earlier change, which
    // the next check finds byte for byte as it was.
    EXPECT_EQ(Commit::notInJournal(), 1);
    EXPECT_EQ(bytesOf(path), text);
    restart();  // the next start completes it
    // The result is 900 and not 7000: the session's own change went with the restart, and the
    // earlier journal was completed.
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 900);
    EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "after\n");
}

TEST(Commit, AChangeThatTouchesAStoreLeftAloneStoresNothingOfItNorAnythingAfter) {
    const char* stores[] = {"a saved file that could not be read", "a saved file turned into a link",
                            "the preferences as a FIFO"};
    for (const char* store : stores) {
        Harness h;
        played(h);
        hv::testing::TempDir outside;
        const std::string what = store;
        // This marks the file as one that must not be written, although the file on disk is in
        // order.
        if (what == "a saved file that could not be read") Commit::leaveFileAlone("Levels.txt");
        if (what == "a saved file turned into a link") {
            ASSERT_TRUE(File::writeAllTextAtomic(outside.file("victim"), "precious"));
            // The regular file has to go first, because a link cannot be created over an existing
            // entry.
            fs::remove(fileIn(h, "Levels.txt"));
            fs::create_symlink(outside.file("victim"), fileIn(h, "Levels.txt"));
        }
        if (what == "the preferences as a FIFO") {
            fs::remove(PlayerPrefs::databasePath());
            ASSERT_EQ(mkfifo(PlayerPrefs::databasePath().c_str(), 0600), 0);
        }
        {
            Commit::Scope change;
            PlayerPrefs::setInt("GOLDNUM", 6100);
            Commit::storeFile("Levels.txt", "won");
            Commit::storeFile("Weapons.txt", "bought");
        }
        PlayerPrefs::setInt("MUSIC", 0);  // later changes wait behind it
        EXPECT_FALSE(Commit::flush()) << what;
        // Three changes come from the scope and one is MUSIC. Weapons.txt has nothing wrong with
        // it, but it must wait too, or the purchase would be stored without its price.
        EXPECT_EQ(Commit::unstored(), 4) << what;
        EXPECT_FALSE(File::exists(fileIn(h, "Weapons.txt"))) << what;
        EXPECT_FALSE(fs::exists(fs::symlink_status(fileIn(h, Commit::kJournalName)))) << what;
        if (what == "a saved file turned into a link") {
            // A write through the link would have changed a file outside the data folder.
            EXPECT_EQ(bytesOf(outside.file("victim")), "precious");
        }
        restart();
        EXPECT_TRUE(h.log().contains("4 change(s) of progress could not be stored in")) << what << h.log().text();
        // The preferences are still a FIFO here, so there are no stored values to compare.
        if (what == "the preferences as a FIFO") continue;
        EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 5000) << what;
        // The default of -1 coming back shows that MUSIC is absent; a stored 0 would be returned
        // as 0.
        EXPECT_EQ(PlayerPrefs::getInt("MUSIC", -1), -1) << what;
    }
}

TEST(Commit, AJournalThatCannotBeAppliedAtStartIsReadFromAndStoredLater) {
    Harness h;
    ASSERT_TRUE(Commit::storeFile("Levels.txt", "before"));
    restart();
    ASSERT_TRUE(File::writeAllTextAtomic(fileIn(h, Commit::kJournalName),
                                         journal("Levels.txt", "after\n", folderLine(h) + "\n")));
    {
        FaultyDisk disk(h.dataDir());
        disk.full = true;
        // Had the journal been applied, nothing would be pending, as in the test of a journal
        // found at start. Here the content waits in memory and must be offered to readers, because
        // the file on disk still says "before".
        EXPECT_EQ(Commit::pendingFile("Levels.txt"), "after\n");  // what the game reads
        EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 900);
        EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "before");
    }
    // The faulty disk ended with its block, so this flush meets a working one and needs no restart
    // to finish the journal's change.
    EXPECT_TRUE(Commit::flush());
    EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "after\n");
    EXPECT_FALSE(File::exists(fileIn(h, Commit::kJournalName)));
}

TEST(Commit, TemporaryFilesThatInterruptedWritesLeftAreRemovedAtStartAndNothingElse) {
    Harness h;
    ASSERT_TRUE(Commit::storeFile("Levels.txt", "saved"));
    restart();
    // Both are a name the game owns, or the journal's, followed by ".tmp-" and eight lowercase hex
    // digits.
    const std::string left[] = {"Levels.txt.tmp-0123abcd", "progress.journal.tmp-89abcdef"};
    // Each name breaks the pattern in one place: a file the game does not own, uppercase digits,
    // no suffix at all, and three digits instead of eight. A looser match would delete files that
    // belong to someone else.
    const std::string kept[] = {"Notes.txt.tmp-0123abcd", "Levels.txt.tmp-0123ABCD", "Levels.txt.tmp", "Levels.txt.tmp-012"};
    for (const std::string& f : left) ASSERT_TRUE(File::writeAllTextAtomic(fileIn(h, f), "half"));
    for (const std::string& f : kept) ASSERT_TRUE(File::writeAllTextAtomic(fileIn(h, f), "not the game's"));
    Commit::openDataFolder();  // the start
    for (const std::string& f : left) EXPECT_FALSE(File::exists(fileIn(h, f))) << f;
    for (const std::string& f : kept) EXPECT_EQ(bytesOf(fileIn(h, f)), "not the game's") << f;
    EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "saved");
}

TEST(Commit, ChangesPendingWhenTheDataFolderChangesAreStoredThereOrNamedAsLost) {
    Harness h;
    hv::testing::TempDir other;
    const std::string first = h.dataDir();
    FaultyDisk disk(first);  // before the database is opened: its calls go through it
    PlayerPrefs::setInt("GOLDNUM", 100);
    disk.full = true;
    // The 100 above reached the disk; this 900 is refused and exists only in memory when the
    // folder changes.
    PlayerPrefs::setInt("GOLDNUM", 900);
    Application::setPersistentDataPath(other.path());
    // The default comes back because the pending 900 belongs to the first folder and must not be
    // carried into the next one.
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM", -1), -1);  // nothing of the first folder here
    EXPECT_TRUE(h.log().contains(hv::str("1 change(s) of progress could not be stored in ", first, " and are lost")))
        << h.log().text();
    disk.full = false;
    Application::setPersistentDataPath(first);
    // The 900 was reported as lost, so the last value that was stored, 100, is found again.
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM", -1), 100);
    PlayerPrefs::setInt("GOLDNUM", 900);
    disk.full = true;
    PlayerPrefs::setInt("GOLDNUM", 950);
    // The 950 is still pending when the disk recovers, and nothing flushes it by hand: leaving the
    // folder has to make the last attempt.
    disk.full = false;
    Application::setPersistentDataPath(other.path());  // this time the first folder's store takes it
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM", -1), -1);
    Application::setPersistentDataPath(first);
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM", -1), 950);
}

// The folder renamed, replaced or removed under a session: the change lands whole in the folder
// that was opened (its preferences with its files), the folder at the old path is left as it is,
// and a removed folder takes nothing: the change waits, as on a full disk.
TEST(Commit, AChangeLandsInTheFolderOpenedWhateverBecomesOfItsPath) {
    for (const std::string how : {"renamed", "replaced", "removed"}) {
        SCOPED_TRACE(how);
        Harness h;
        played(h);
        EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 5000);  // the folder is open
        const std::string dir = h.dataDir(), old = dir + ".old";
        if (how == "removed") {
            fs::remove_all(dir);
        } else {
            // The rename keeps the directory itself and changes only its path, so a session that
            // holds the directory open can go on writing into it.
            fs::rename(dir, old);
            if (how == "replaced") {
                fs::create_directory(dir);
                // A new folder at the old path with a file of the same name shows whether writes
                // go by path: "won" would then replace this text.
                ASSERT_TRUE(File::writeAllTextAtomic(dir + "/Levels.txt", "another folder's"));
            }
        }
        {
            Commit::Scope change;
            PlayerPrefs::setInt("GOLDNUM", 6100);
            Commit::storeFile("Levels.txt", "won");
        }
        if (how == "removed") {
            // Both changes of the scope, GOLDNUM and Levels.txt, wait in memory.
            EXPECT_EQ(Commit::unstored(), 2);
            EXPECT_TRUE(h.log().contains("the folder was removed while the game ran")) << h.log().text();
            EXPECT_FALSE(fs::exists(dir));
            continue;
        }
        EXPECT_EQ(Commit::unstored(), 0);
        EXPECT_EQ(bytesOf(old + "/Levels.txt"), "won");
        EXPECT_FALSE(fs::exists(old + "/" + Commit::kJournalName));
        if (how == "replaced") {
            EXPECT_EQ(bytesOf(dir + "/Levels.txt"), "another folder's");
            // The planted Levels.txt must be the only entry, so no preferences, journal, identity
            // or temporary file has strayed into the new folder.
            EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
        } else {
            EXPECT_FALSE(fs::exists(dir));
        }
        Application::setPersistentDataPath(old);  // a start on the folder where the run went
        EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 6100);
        // The preferences are closed before their folder is deleted, so that no database stays
        // open on removed files.
        restart();
        fs::remove_all(old);
    }
}

TEST(Commit, AnIdentityFileAsAnEditorLeavesItStillProvesAJournalForeign) {
    const struct {
        const char* what;
        // The lambdas capture nothing, which lets them convert to this plain function pointer.
        std::string (*edit)(const std::string& id);  // the file's text from the folder's own id
    } cases[] = {
        {"CRLF", [](const std::string& id) { return "halvaster data folder " + id + "\r\n"; }},
        {"upper case", [](const std::string& id) {
             std::string up = id;
             // toupper takes an int that must fit an unsigned char, hence the cast before the
             // call.
             for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             return "halvaster data folder " + up + "\n";
         }},
        {"blanks around, no line end", [](const std::string& id) { return "\t  halvaster data folder " + id + "  "; }},
        {"byte-order mark", [](const std::string& id) { return "\xEF\xBB\xBFhalvaster data folder " + id + "\n"; }},
    };
    for (const auto& c : cases) {
        Harness h;
        played(h);
        // "folder " is 7 characters, so the 32 of the identity remain. It is taken before the edit
        // because folderLine expects the exact prefix at the very start, which leading blanks or a
        // byte-order mark would hide.
        const std::string own = folderLine(h).substr(7);
        ASSERT_EQ(own.size(), 32u);
        const std::string idPath = fileIn(h, "data-folder.id");
        const std::string edited = c.edit(own);
        ASSERT_TRUE(File::writeAllTextAtomic(idPath, edited));
        ASSERT_TRUE(File::writeAllTextAtomic(fileIn(h, Commit::kJournalName),
                                             journal("Levels.txt", "after\n", "folder 0123456789abcdef0123456789abcdef\n")));
        // If the edited file counted as damaged, the journal's foreign identity would be taken
        // over and its 900 applied, as happens beside a lost identity.
        EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 5000) << c.what;
        EXPECT_TRUE(File::exists(fileIn(h, std::string(Commit::kJournalName) + ".damaged-1"))) << c.what;
        EXPECT_EQ(bytesOf(idPath), edited) << c.what;  // read as it is, neither kept aside nor taken over
        EXPECT_FALSE(File::exists(idPath + ".damaged-1")) << c.what;
        EXPECT_EQ(h.log().count(LogLevel::Error), 1) << c.what << h.log().text();
        EXPECT_EQ(h.log().count(LogLevel::Warning), 0) << c.what << h.log().text();
        // This folder's own journal carries the identity in its usual form and is completed.
        ASSERT_TRUE(File::writeAllTextAtomic(fileIn(h, Commit::kJournalName),
                                             journal("Levels.txt", "mine\n", "folder " + own + "\n")));
        // The open session has already dealt with the journal's path, so a new start is needed for
        // the second one to be looked at.
        restart();
        EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 900) << c.what;
        EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "mine\n") << c.what;
    }
}

TEST(Commit, NamesReadFromAJournalAreLoggedPrintable) {
    const struct {
        const char* what;
        // The lengths are right, so the records can be read and are refused for their content. The
        // name counts 14 bytes: Levels, the escape byte, [2J and .txt. The key counts 11, and its
        // value "abc" is not an integer. Neither text has an identity line, which a folder without
        // an identity accepts.
        std::string text;
    } cases[] = {
        {"a file name", "halvaster progress journal 1\nF 14 1\nLevels\x1b[2J.txtx\nE 1\n"},
        {"a key", "halvaster progress journal 1\nP 11 i 3\nGOLD\x1b[2JNUMabc\nE 1\n"},
    };
    for (const auto& c : cases) {
        Harness h;
        ASSERT_TRUE(File::writeAllTextAtomic(fileIn(h, Commit::kJournalName), c.text));
        Commit::openDataFolder();
        ASSERT_TRUE(h.log().contains("the change it holds cannot be completed")) << c.what << h.log().text();
        // The escape byte is shown as "?", while the printable "[2J" after it stays. Logged raw,
        // the sequence would clear a terminal that displays the log.
        EXPECT_TRUE(h.log().contains("?[2J")) << c.what << h.log().text();
        EXPECT_EQ(h.log().text().find('\x1b'), std::string::npos) << c.what;
    }
}

TEST(Commit, AFolderThatAnotherProcessHoldsIsLeftAsItIsAndNothingIsStored) {
    Harness h;
    played(h);
    // The name fits the pattern that a start removes, so only the other process's hold on the
    // folder protects it.
    const std::string left = fileIn(h, "Levels.txt.tmp-0123abcd");
    ASSERT_TRUE(File::writeAllTextAtomic(left, "the holder's write in progress"));
    const std::string text = journal("Levels.txt", "after\n", folderLine(h) + "\n");
    ASSERT_TRUE(File::writeAllTextAtomic(fileIn(h, Commit::kJournalName), text));
    // This process lets the folder go (a process holds one folder), and another takes it.
    hv::testing::TempDir elsewhere;
    Application::setPersistentDataPath(elsewhere.path());
    // Opening the other folder is what makes this process give up the first one; otherwise the
    // child could not take it.
    Commit::openDataFolder();
    Application::setPersistentDataPath(h.dataDir());
    // The child reports over the first pipe that it holds the folder, and the test tells it over
    // the second to let go.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t holder = ::fork();
    // The child leaves through _exit, so it runs neither the destructors of the test objects it
    // copied nor the test program's exit handlers.
    if (holder == 0) {
        ::close(done[1]);
        const bool taken = DataFolderLock::take(h.dataDir()).outcome == DataFolderLock::Outcome::Taken;
        ::write(ready[1], &taken, 1);
        // The child has closed its own copy of the writing end, so the read also returns, at end
        // of file, if the test process dies. With that copy open it would wait for ever.
        char c;
        ::read(done[0], &c, 1);  // until the test lets go, or ends
        ::_exit(0);
    }
    ::close(done[0]);
    h.log().clear();
    bool taken = false;
    // This read blocks until the child has reported, so the folder is surely held before the
    // accesses below.
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ASSERT_TRUE(taken);
    PlayerPrefs::setInt("GOLDNUM", 7000);
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 7000);  // the session goes on in memory
    EXPECT_FALSE(Commit::storeFile("Levels.txt", "won"));
    EXPECT_FALSE(Commit::flush());
    // Setting, storing and flushing all run into the held folder, but it is reported once.
    EXPECT_EQ(h.log().count(LogLevel::Error), 1) << h.log().text();
    EXPECT_TRUE(h.log().contains(hv::str("the data folder ", h.dataDir(), " is in use by another copy of the game (process ",
                                         holder, ")")))
        << h.log().text();
    EXPECT_EQ(bytesOf(left), "the holder's write in progress");
    EXPECT_EQ(bytesOf(fileIn(h, Commit::kJournalName)), text);
    EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "before");
    ::write(done[1], "x", 1);
    ::waitpid(holder, nullptr, 0);
    restart();  // once the holder has ended, the folder opens as usual
    // The 7000 was kept only in memory and is gone. The journal, left untouched while the folder
    // was held, is now completed and gives 900.
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 900);
    EXPECT_FALSE(File::exists(left));
}
