// Compound changes: stored whole or not at all, retried while the disk refuses them, and a
// journal left by an interrupted change completed at the next start, once, and only when whole.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/FaultyDisk.h"
#include "harness/Harness.h"
#include "platform/Commit.h"
#include "platform/File.h"
#include "platform/PlayerPrefs.h"

using namespace hv;
using hv::testing::FaultyDisk;
using hv::testing::Harness;
namespace fs = std::filesystem;

namespace {

std::string fileIn(const Harness& h, const std::string& name) { return File::join(h.dataDir(), name); }
std::string bytesOf(const std::string& path) { return File::readAllText(path).value_or("<none>"); }

// A journal as an interrupted change leaves it: gold 900 and a saved file's new content.
std::string journal(const std::string& name, const std::string& content) {
    return "halvaster progress journal 1\n"
           "P 7 i 3\nGOLDNUM900\n"
           "P 5 d 0\nSTALE\n"
           "F " + std::to_string(name.size()) + " " + std::to_string(content.size()) + "\n" + name + content + "\n"
           "E 3\n";
}

// As a restart finds the data folder.
void restart() { PlayerPrefs::close(); }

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
            Commit::Scope inner;  // nested: the outer end stores
            PlayerPrefs::setInt("ISOVERNEWPLAYERLEADWEAPONBUY", 1);
        }
        EXPECT_FALSE(File::exists(fileIn(h, "Weapons.txt")));
    }
    EXPECT_EQ(bytesOf(fileIn(h, "Weapons.txt")), "laser bought");
    EXPECT_FALSE(File::exists(fileIn(h, Commit::kJournalName)));
    EXPECT_EQ(Commit::unstored(), 0);
    restart();
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 2600);
    EXPECT_EQ(PlayerPrefs::getInt("ISOVERNEWPLAYERLEADWEAPONBUY"), 1);
}

TEST(Commit, ADiskThatRefusesAChangeKeepsAllOfItPendingAndSaysSoOnce) {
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
            EXPECT_EQ(Commit::unstored(), 3) << fault;
            EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 1000);  // memory holds the truth
        }
        EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "locked") << fault;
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
    ASSERT_TRUE(File::writeAllTextAtomic(fileIn(h, Commit::kJournalName), journal("Levels.txt", "after\n")));
    EXPECT_EQ(Commit::pendingFile("Levels.txt"), std::nullopt);  // applied on this first look
    EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "after\n");
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 900);
    EXPECT_FALSE(PlayerPrefs::hasKey("STALE"));
    EXPECT_FALSE(File::exists(fileIn(h, Commit::kJournalName)));
    EXPECT_TRUE(h.log().contains("interrupted at the last run was completed"));
    PlayerPrefs::setInt("GOLDNUM", 1200);  // later play is not undone by a second start
    restart();
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 1200);
}

TEST(Commit, AJournalThatIsNotWholeOrNamesOtherFilesIsKeptAsideAndNothingApplied) {
    const std::string whole = journal("Levels.txt", "after\n");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"cut before its end", whole.substr(0, whole.size() - 4)},
        {"cut in a record", whole.substr(0, whole.find("Levels.txt") + 3)},
        {"a count that does not match", whole.substr(0, whole.rfind("E 3")) + "E 4\n"},
        {"a path outside the folder", journal("../Levels.txt", "x")},
        {"the preferences' own file", journal("prefs.sqlite", "x")},
        {"not a journal", "GOLDNUM=900\n"},
        {"bytes after its end", whole + "P 1 i 1\nX1\n"},
    };
    for (const auto& c : cases) {
        Harness h;
        PlayerPrefs::setInt("GOLDNUM", 5000);
        ASSERT_TRUE(Commit::storeFile("Levels.txt", "before"));
        restart();
        ASSERT_TRUE(File::writeAllTextAtomic(fileIn(h, Commit::kJournalName), c.text));
        EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 5000) << c.what;
        EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "before") << c.what;
        EXPECT_TRUE(File::exists(fileIn(h, std::string(Commit::kJournalName) + ".damaged-1"))) << c.what;
        EXPECT_FALSE(File::exists(File::join(fs::path(h.dataDir()).parent_path().string(), "Levels.txt"))) << c.what;
        EXPECT_EQ(h.log().count(LogLevel::Error), 1) << c.what << h.log().text();
    }
}

TEST(Commit, AJournalThatCannotBeAppliedAtStartIsReadFromAndStoredLater) {
    Harness h;
    ASSERT_TRUE(Commit::storeFile("Levels.txt", "before"));
    restart();
    ASSERT_TRUE(File::writeAllTextAtomic(fileIn(h, Commit::kJournalName), journal("Levels.txt", "after\n")));
    {
        FaultyDisk disk(h.dataDir());
        disk.full = true;
        EXPECT_EQ(Commit::pendingFile("Levels.txt"), "after\n");  // what the game reads
        EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM"), 900);
        EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "before");
    }
    EXPECT_TRUE(Commit::flush());
    EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "after\n");
    EXPECT_FALSE(File::exists(fileIn(h, Commit::kJournalName)));
}

TEST(Commit, TemporaryFilesThatInterruptedWritesLeftAreRemovedAtStartAndNothingElse) {
    Harness h;
    ASSERT_TRUE(Commit::storeFile("Levels.txt", "saved"));
    restart();
    const std::string left[] = {"Levels.txt.tmp-0123abcd", "progress.journal.tmp-89abcdef"};
    const std::string kept[] = {"Notes.txt.tmp-0123abcd", "Levels.txt.tmp-0123ABCD", "Levels.txt.tmp", "Levels.txt.tmp-012"};
    for (const std::string& f : left) ASSERT_TRUE(File::writeAllTextAtomic(fileIn(h, f), "half"));
    for (const std::string& f : kept) ASSERT_TRUE(File::writeAllTextAtomic(fileIn(h, f), "not the game's"));
    PlayerPrefs::getInt("GOLDNUM");  // the start
    for (const std::string& f : left) EXPECT_FALSE(File::exists(fileIn(h, f))) << f;
    for (const std::string& f : kept) EXPECT_EQ(bytesOf(fileIn(h, f)), "not the game's") << f;
    EXPECT_EQ(bytesOf(fileIn(h, "Levels.txt")), "saved");
}
