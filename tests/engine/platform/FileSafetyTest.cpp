// Atomic writes and moves aside against planted links, existing names and failing folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "harness/FaultyDisk.h"
#include "harness/Harness.h"
#include "platform/File.h"
#include "platform/Resources.h"

using namespace hv;
using hv::testing::FaultyDisk;
using hv::testing::LogCapture;
using hv::testing::TempDir;
namespace fs = std::filesystem;

// A writer that simply opened save + ".tmp" would follow the link and overwrite the victim. The
// write still has to succeed, so it must go through a temporary file under another name, and the
// save must end up a plain file, not the planted link renamed into place.
TEST(FileSafety, ALinkPlantedAtTheTemporaryNameIsNeverWrittenThrough) {
    TempDir data, outside;
    const std::string victim = outside.file("victim.txt");
    const std::string save = data.file("PlayerLevelData.txt");
    ASSERT_TRUE(File::writeAllTextAtomic(victim, "precious"));
    fs::create_symlink(victim, save + ".tmp");
    EXPECT_TRUE(File::writeAllTextAtomic(save, "progress"));
    EXPECT_EQ(File::readAllText(victim).value(), "precious");
    EXPECT_EQ(File::readAllText(save).value(), "progress");
    EXPECT_FALSE(File::isSymlink(save));
    EXPECT_TRUE(File::isSymlink(save + ".tmp"));  // not the game's file: left as it is
}

// Unlike a link beside the save, a link at the save path itself makes the write fail: neither the
// link nor its target changes, and the log says why.
TEST(FileSafety, ASavePathThatIsALinkIsRefused) {
    TempDir data, outside;
    const std::string victim = outside.file("victim.txt");
    const std::string save = data.file("PlayerLevelData.txt");
    ASSERT_TRUE(File::writeAllTextAtomic(victim, "precious"));
    fs::create_symlink(victim, save);
    LogCapture log;
    EXPECT_FALSE(File::writeAllTextAtomic(save, "progress"));
    EXPECT_TRUE(log.contains("symbolic link")) << log.text();
    EXPECT_EQ(File::readAllText(victim).value(), "precious");
    EXPECT_TRUE(File::isSymlink(save));
    // With true as the second argument a link reads as Failed, while an absent name still reads as
    // Missing, so a caller can tell a refused save from a first start.
    ReadResult r = File::read(save, true);
    EXPECT_EQ(r.status, ReadStatus::Failed);
    EXPECT_EQ(File::read(data.file("none.txt"), true).status, ReadStatus::Missing);
}

TEST(FileSafety, KeepAsideNeverReplacesAndNeverRenamesRelativeOrEmpty) {
    TempDir data;
    const std::string f = data.file("prefs.sqlite");
    ASSERT_TRUE(File::writeAllTextAtomic(f, "bad"));
    ASSERT_TRUE(File::writeAllTextAtomic(f + ".damaged-1", "older"));
    // The suffix counts up to the first free name: .damaged-1 is taken by the older file, so this
    // one becomes .damaged-2 and the older copy keeps its text.
    std::optional<std::string> aside = File::keepAside(f);
    ASSERT_TRUE(aside.has_value());
    EXPECT_EQ(*aside, f + ".damaged-2");
    EXPECT_EQ(File::readAllText(f + ".damaged-1").value(), "older");
    EXPECT_FALSE(File::exists(f));

    // A relative name is made absolute first.
    const std::string cwd = fs::current_path().string();
    fs::current_path(data.path());
    ASSERT_TRUE(File::writeAllTextAtomic("relative.txt", "x"));
    aside = File::keepAside("relative.txt");
    // The working folder belongs to the whole process, so it is put back before the result is
    // checked: a failing ASSERT returns at once.
    fs::current_path(cwd);
    ASSERT_TRUE(aside.has_value());
    EXPECT_EQ(*aside, data.file("relative.txt.damaged-1"));

    LogCapture log;
    // An empty target, and the bare "-wal" that an empty base name plus a log suffix would give,
    // are both refused. The second would otherwise move the file into the working folder.
    EXPECT_FALSE(File::rename(data.file("relative.txt.damaged-1"), ""));
    EXPECT_FALSE(File::rename(data.file("relative.txt.damaged-1"), "-wal"));
    EXPECT_TRUE(File::exists(data.file("relative.txt.damaged-1")));

    ASSERT_TRUE(File::writeAllTextAtomic(f, "bad again"));
    // On a read-only folder the rename cannot happen: the caller gets no name but a reason, and
    // the file stays where it was with its text.
    FaultyDisk disk(data.path());
    disk.readOnly = true;
    std::string why;
    EXPECT_FALSE(File::keepAside(f, &why).has_value());
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(File::readAllText(f).value(), "bad again");
}

TEST(FileSafety, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    TempDir data;
    const std::string f = data.file("save.txt");
    ASSERT_TRUE(File::writeAllTextAtomic(f, "first"));
    // Each pass turns on exactly one fault: 0 a full disk, 1 an I/O error, 2 a read-only folder.
    for (int fault = 0; fault < 3; ++fault) {
        std::string error;
        {
            // The inner block ends the faults before the checks below look at the folder.
            FaultyDisk disk(data.path());
            disk.full = fault == 0;
            disk.ioError = fault == 1;
            disk.readOnly = fault == 2;
            EXPECT_FALSE(File::writeAllTextAtomic(f, "second", &error)) << fault;
        }
        // The message has to name the file that was to be written, not a temporary name the caller
        // never chose.
        EXPECT_NE(error.find(f), std::string::npos) << error;
        EXPECT_EQ(File::readAllText(f).value(), "first");
        int files = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(data.path())) ++files;
        // The one file is save.txt with its first text; a second entry would be what the failed
        // write left.
        EXPECT_EQ(files, 1) << "a temporary file is left";
    }
}

TEST(FileSafety, ResourceNamesInDataFilesStayInsideTheirFolder) {
    // A dot inside a part is allowed, as in "a.b/c"; only parts that are nothing but "." or ".."
    // are refused.
    for (const char* good : {"GameData/PlayerData", "templates/weapons/Gun1", "ui/DejaVuSans.ttf", "a.b/c"})
        EXPECT_TRUE(Resources::isValidName(good)) << good;
    // The refused names are the empty one, an absolute path, climbing at the start or in the
    // middle, an empty or "." part, a trailing slash and backslashes.
    for (const char* bad : {"", "/etc/passwd", "../CMakeLists", "templates/../../CMakeLists", "a//b", "./a", "a/.",
                            "a/", "a\\..\\b"})
        EXPECT_FALSE(Resources::isValidName(bad)) << bad;
    // A folder prefix keeps a name inside that folder: a scene cannot be named as a template.
    hv::testing::Harness h;
    // Without the check this would resolve to scenes/build, which the next line shows to exist, so
    // the empty answer comes from the ".." and not from a missing file.
    EXPECT_TRUE(Resources::path("templates/../scenes/build").empty());
    EXPECT_FALSE(Resources::path("scenes/build").empty());
}

// Opening a FIFO that has no writer normally blocks, and /dev/zero never ends, so a reader that
// did not check the kind of file first would hang here instead of failing.
TEST(FileSafety, ReadsRefuseWhatIsNoRegularFileOrTooLargeWithoutBlocking) {
    TempDir dir;
    const std::string fifo = dir.file("fifo"), big = dir.file("big"), folder = dir.file("folder");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(File::writeAllTextAtomic(big, std::string(100, 'x')));
    fs::create_directories(folder);
    const struct {
        std::string path;
        std::size_t limit;
        ReadStatus status;
        const char* why;
    } cases[] = {
        {fifo, 1000, ReadStatus::Failed, "a FIFO"},
        {"/dev/zero", 1000, ReadStatus::Failed, "a character device"},
        {folder, 1000, ReadStatus::Failed, "a folder"},
        {big, 99, ReadStatus::TooLarge, "100 bytes, more than the 99"},
        {big, 100, ReadStatus::Ok, ""},
        {dir.file("none"), 100, ReadStatus::Missing, ""},
    };
    // The limit is inclusive: the 100-byte file is TooLarge at 99 and Ok at 100.
    for (const auto& c : cases) {
        ReadResult r = File::read(c.path, false, c.limit);
        EXPECT_EQ(r.status, c.status) << c.path;
        // An empty why is found in any string, so the Ok and Missing rows check only the status
        // here.
        EXPECT_NE(r.error.find(c.why), std::string::npos) << c.path << ": " << r.error;
        if (c.status != ReadStatus::Ok) {
            EXPECT_TRUE(r.text.empty()) << c.path;
        }
    }
}

// The name with .tmp belongs to someone else here and must survive both kinds of write: the first
// creates shot.png, the second replaces it.
TEST(FileSafety, AnAtomicWriteLeavesEveryOtherFileBesideItAlone) {
    TempDir dir;
    const std::string f = dir.file("shot.png");
    ASSERT_TRUE(File::writeAllTextAtomic(f + ".tmp", "not the game's"));
    ASSERT_TRUE(File::writeAllTextAtomic(f, "picture"));
    ASSERT_TRUE(File::writeAllTextAtomic(f, "picture 2"));
    EXPECT_EQ(File::readAllText(f + ".tmp").value(), "not the game's");
    EXPECT_EQ(File::readAllText(f).value(), "picture 2");
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++files;
    // The two are shot.png and the foreign shot.png.tmp; a third would be a temporary file left by
    // one of the writes.
    EXPECT_EQ(files, 2);
}

TEST(FileSafety, AResourceLinkThatLeadsOutsideTheFolderIsRefused) {
    TempDir outside;
    ASSERT_TRUE(File::writeAllTextAtomic(outside.file("secret.txt"), "secret"));
    hv::testing::Harness h;
    auto res = hv::testing::makeResourceDir({});
    // The name GameData/Leak breaks no naming rule, so only following the link shows that it leads
    // out of the folder.
    fs::create_symlink(outside.file("secret.txt"), res->file("GameData/Leak.txt"));
    fs::create_symlink(res->file("GameData/PlayerData.txt"), res->file("GameData/Alias.txt"));  // inside: fine
    Resources::setRoot(res->path());
    EXPECT_EQ(Resources::loadText("GameData/Leak"), std::nullopt);
    EXPECT_TRUE(h.log().contains("leads outside the resources folder")) << h.log().text();
    // A link as such is no reason to refuse a resource, unlike a save path: what counts is where
    // it ends.
    EXPECT_TRUE(Resources::loadText("GameData/Alias").has_value());
}
