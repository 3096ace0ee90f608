// The data folder's lock between processes: a second process is refused and told the holder,
// whatever happens to the lock file's name or the folder's; a killed holder leaves nothing behind;
// a lock file that is not a plain file is refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "harness/Harness.h"
#include "platform/DataFolderLock.h"

using namespace hv;
using hv::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// The outcome of take(dir) in a child process, and the holder it was told.
struct ChildTake {
    DataFolderLock::Outcome outcome = DataFolderLock::Outcome::Failed;
    pid_t holder = -1;
};

ChildTake takeInChild(const std::string& dir) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const DataFolderLock::Result r = DataFolderLock::take(dir);
        const ChildTake out{r.outcome, r.holder};
        ::write(fds[1], &out, sizeof out);
        ::_exit(0);
    }
    ::close(fds[1]);
    ChildTake out;
    EXPECT_EQ(::read(fds[0], &out, sizeof out), static_cast<ssize_t>(sizeof out));
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    return out;
}

class DataFolderLockTest : public ::testing::Test {
protected:
    TempDir data;
};

}  // namespace

TEST_F(DataFolderLockTest, ASecondProcessIsRefusedAndToldTheHolder) {
    ASSERT_EQ(DataFolderLock::take(data.path()).outcome, DataFolderLock::Outcome::Taken);
    // Taking it again, also by another name of the same folder, keeps the lock.
    const std::string alias = data.path() + "-alias";
    fs::create_directory_symlink(data.path(), alias);
    EXPECT_EQ(DataFolderLock::take(alias).outcome, DataFolderLock::Outcome::Taken);
    EXPECT_EQ(DataFolderLock::take(data.path()).outcome, DataFolderLock::Outcome::Taken);
    const ChildTake second = takeInChild(data.path());
    EXPECT_EQ(second.outcome, DataFolderLock::Outcome::Held);
    EXPECT_EQ(second.holder, ::getpid());
    // The child closed the descriptors it inherited: the lock is still this process's.
    EXPECT_EQ(takeInChild(alias).outcome, DataFolderLock::Outcome::Held);
    fs::remove(alias);

    // One folder per process: taking another lets the first go.
    TempDir other;
    ASSERT_EQ(DataFolderLock::take(other.path()).outcome, DataFolderLock::Outcome::Taken);
    EXPECT_EQ(takeInChild(data.path()).outcome, DataFolderLock::Outcome::Taken);
    EXPECT_EQ(takeInChild(other.path()).outcome, DataFolderLock::Outcome::Held);
    EXPECT_TRUE(fs::is_regular_file(data.file(DataFolderLock::kFileName)));
    EXPECT_EQ(fs::file_size(data.file(DataFolderLock::kFileName)), 0u);
}

TEST_F(DataFolderLockTest, ASecondProcessIsRefusedWhateverHappensToTheLockFile) {
    const struct {
        const char* what;
        void (*change)(const std::string& lock);
    } cases[] = {
        {"removed", [](const std::string& l) { fs::remove(l); }},
        {"renamed", [](const std::string& l) { fs::rename(l, l + ".old"); }},
        {"replaced", [](const std::string& l) {
             std::FILE* f = std::fopen((l + ".new").c_str(), "w");
             std::fclose(f);
             fs::rename(l + ".new", l);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ASSERT_EQ(DataFolderLock::take(dir.path()).outcome, DataFolderLock::Outcome::Taken);
        const std::string file = dir.file(DataFolderLock::kFileName);
        c.change(file);
        const bool existed = fs::exists(file);
        const ChildTake refused = takeInChild(dir.path());
        EXPECT_EQ(refused.outcome, DataFolderLock::Outcome::Held);
        EXPECT_EQ(refused.holder, 0);  // nothing in the folder names this process now
        EXPECT_EQ(fs::exists(file), existed);  // the refused copy created nothing
        // The holder taking it again keeps the folder and makes no lock file anew.
        EXPECT_EQ(DataFolderLock::take(dir.path()).outcome, DataFolderLock::Outcome::Taken);
        EXPECT_EQ(fs::exists(file), existed);
        EXPECT_EQ(takeInChild(dir.path()).outcome, DataFolderLock::Outcome::Held);
    }
}

TEST_F(DataFolderLockTest, TheLockStaysOnTheFolderOpenedWhateverBecomesOfItsPath) {
    const std::string dir = data.file("D");
    fs::create_directory(dir);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(DataFolderLock::take(fd, dir).outcome, DataFolderLock::Outcome::Taken);
    ::close(fd);  // the lock keeps a descriptor of its own
    fs::rename(dir, dir + ".old");
    fs::create_directory(dir);
    EXPECT_EQ(takeInChild(dir + ".old").outcome, DataFolderLock::Outcome::Held);
    EXPECT_EQ(takeInChild(dir).outcome, DataFolderLock::Outcome::Taken);  // a new folder at the old path
}

TEST_F(DataFolderLockTest, AKilledHolderNeverBlocksTheNextStart) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const bool taken = DataFolderLock::take(data.path()).outcome == DataFolderLock::Outcome::Taken;
        ::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    bool taken = false;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ::close(ready[0]);
    ASSERT_TRUE(taken);
    const DataFolderLock::Result refused = DataFolderLock::take(data.path());
    EXPECT_EQ(refused.outcome, DataFolderLock::Outcome::Held);
    EXPECT_EQ(refused.holder, holder);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(DataFolderLock::take(data.path()).outcome, DataFolderLock::Outcome::Taken);
}

TEST_F(DataFolderLockTest, ALockFileThatIsNotAPlainFileIsRefused) {
    const std::string lock = data.file(DataFolderLock::kFileName);
    struct Case {
        const char* what;
        void (*plant)(const std::string& lock, const std::string& outside);
        const char* why;
    };
    TempDir outside;
    const Case cases[] = {
        {"a link", [](const std::string& l, const std::string& o) { fs::create_symlink(o + "/victim", l); },
         "it is a symbolic link"},
        {"a FIFO", [](const std::string& l, const std::string&) { ::mkfifo(l.c_str(), 0600); }, "is not a regular file"},
        {"a folder", [](const std::string& l, const std::string&) { fs::create_directory(l); },
         "cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant(lock, outside.path());
        const DataFolderLock::Result r = DataFolderLock::take(data.path());
        EXPECT_EQ(r.outcome, DataFolderLock::Outcome::Failed);
        EXPECT_NE(r.why.find(lock), std::string::npos) << r.why;
        EXPECT_NE(r.why.find(c.why), std::string::npos) << r.why;
        fs::remove(lock);
        // The refused take holds nothing of the folder.
        EXPECT_EQ(takeInChild(data.path()).outcome, DataFolderLock::Outcome::Taken);
        fs::remove(lock);
    }
    EXPECT_FALSE(fs::exists(outside.path() + "/victim"));
}
