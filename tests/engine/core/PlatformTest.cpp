/*
 * Exercises the platform layer against real files: saved preferences, atomic writes, resource
 * lookup, the platform setting and once-only logging. These services are static, so the tests
 * share process-wide state, and a test that writes files first makes a harness or a temporary
 * folder to write in. The preference tests go from typed reads to what is still there after a
 * restart, a killed process and a damaged database. The log test installs its own sink and takes
 * it out again.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "harness/Harness.h"
#include "platform/Application.h"
#include "platform/Commit.h"
#include "platform/File.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"

using namespace hv;

TEST(PlayerPrefs, TypedValuesAndDefaults) {
    hv::testing::Harness h;
    PlayerPrefs::setInt("GOLDNUM", 120);
    PlayerPrefs::setFloat("SCREENSENSITIVITYRATIO", 0.75f);
    PlayerPrefs::setString("BonusTime", "1767139200");
    EXPECT_EQ(PlayerPrefs::getInt("GOLDNUM", 5), 120);
    EXPECT_FLOAT_EQ(PlayerPrefs::getFloat("SCREENSENSITIVITYRATIO"), 0.75f);
    EXPECT_EQ(PlayerPrefs::getString("BonusTime"), "1767139200");
    EXPECT_EQ(PlayerPrefs::getInt("MISSING", 7), 7);
    EXPECT_EQ(PlayerPrefs::getInt("BonusTime", 3), 1767139200);  // stored as text: read as its number
    EXPECT_EQ(PlayerPrefs::getInt("SCREENSENSITIVITYRATIO", 3), 3);  // no whole number: the default
    EXPECT_FALSE(PlayerPrefs::hasKey("MISSING"));
    PlayerPrefs::deleteKey("GOLDNUM");
    EXPECT_FALSE(PlayerPrefs::hasKey("GOLDNUM"));
    PlayerPrefs::deleteAll();
    EXPECT_TRUE(PlayerPrefs::keys().empty());
}

TEST(PlayerPrefs, SurviveARestartAndAKilledProcess) {
    hv::testing::Harness h;
    PlayerPrefs::setInt("GRADE", 4);
    h.restart();
    EXPECT_EQ(PlayerPrefs::getInt("GRADE"), 4);

    PlayerPrefs::close();
    // The child is another process on the folder: this one lets it go by taking another.
    hv::testing::TempDir elsewhere;
    Application::setPersistentDataPath(elsewhere.path());
    Commit::openDataFolder();
    // The path goes back before the fork, so the child writes in the folder where the parent looks
    // afterwards.
    Application::setPersistentDataPath(h.dataDir());
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        PlayerPrefs::setInt("WRITTENBYCHILD", 99);
        // SIGKILL cannot be caught and runs no destructor or exit handler, so the value survives
        // only if setInt has handed it over before returning.
        raise(SIGKILL);  // no clean shutdown
        // Reached only if raise fails. The parent then sees a normal exit, WIFSIGNALED is false
        // and the test fails, while the child never runs on into the framework's own code.
        _exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    PlayerPrefs::close();
    EXPECT_EQ(PlayerPrefs::getInt("WRITTENBYCHILD"), 99);
    EXPECT_EQ(PlayerPrefs::getInt("GRADE"), 4);
}

TEST(PlayerPrefs, ACorruptDatabaseIsKeptAsideAndStartedAfresh) {
    hv::testing::Harness h;
    PlayerPrefs::setInt("A", 1);
    PlayerPrefs::close();
    std::string db = PlayerPrefs::databasePath();
    // SQLite keeps recent writes in the -wal file and an index to them in -shm. With both gone,
    // the overwritten main file is all there is to open.
    for (const char* extra : {"-wal", "-shm"}) File::remove(db + extra);
    ASSERT_TRUE(File::writeAllTextAtomic(db, std::string(4096, 'x')));
    // The default -1 in place of the stored 1 shows that the read met the damage and went on with
    // an empty database.
    EXPECT_EQ(PlayerPrefs::getInt("A", -1), -1);
    EXPECT_TRUE(h.log().contains("kept aside")) << h.log().text();
    EXPECT_TRUE(File::exists(db + ".damaged-1"));
    PlayerPrefs::setInt("B", 2);
    PlayerPrefs::close();
    EXPECT_EQ(PlayerPrefs::getInt("B"), 2);
}

TEST(Files, AtomicWritesReplaceWholeAndKeepTheOldFileOnFailure) {
    hv::testing::TempDir dir;
    std::string f = dir.file("save.txt");
    ASSERT_TRUE(File::writeAllTextAtomic(f, "first"));
    ASSERT_TRUE(File::writeAllTextAtomic(f, "second"));
    EXPECT_EQ(File::readAllText(f).value(), "second");
    hv::testing::LogCapture log;
    // Missing parent folders are not created: the write reports false and logs.
    EXPECT_FALSE(File::writeAllTextAtomic(dir.file("no/such/dir/x.txt"), "x"));
    EXPECT_TRUE(log.contains("cannot write"));
    EXPECT_EQ(File::readAllText(f).value(), "second");
    EXPECT_TRUE(File::isInside(dir.path(), "a/b.txt"));
    EXPECT_FALSE(File::isInside(dir.path(), "../escape.txt"));
    EXPECT_FALSE(File::isInside(dir.path(), "/etc/passwd"));
}

TEST(Resources, LoadTextByNameAndRefuseEscapes) {
    hv::testing::Harness h;
    EXPECT_TRUE(Resources::loadText("project").has_value());
    EXPECT_FALSE(Resources::loadText("no/such/thing").has_value());
    EXPECT_FALSE(Resources::loadText("../CMakeLists").has_value());
    Resources::unloadUnusedAssets();
    EXPECT_EQ(Resources::cachedCount(), 0);
}

TEST(Application, DataPathFromSettingAndPlatformSwitch) {
    hv::testing::Harness h;
    EXPECT_EQ(Application::persistentDataPath(), h.dataDir());
    Application::setPlatform(RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    Application::setPlatform(RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::isMobilePlatform());
}

TEST(Log, AOnceMessageIsWrittenTheFirstTimeItsKeyComesUp) {
    std::vector<std::pair<LogLevel, std::string>> lines;
    Log::setSink([&](LogLevel level, const std::string& m) { lines.emplace_back(level, m); });
    Log::errorOnce("test once a", "a is missing");
    Log::errorOnce("test once a", "a is missing again");
    Log::infoOnce("test once b", "b noted");
    // Keys are shared between levels: infoOnce has used this one up, so the error is dropped. Four
    // calls leave two lines.
    Log::errorOnce("test once b", "b shares its key with the note");
    // The sink refers to the local vector, so it has to go before the vector does.
    Log::setSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::Error, "a is missing"}, {LogLevel::Info, "b noted"}}));
}
