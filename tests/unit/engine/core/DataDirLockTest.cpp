#include "engine/core/DataDirLock.h"

#include "unit/TestDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using State = engine::DataDirLock::State;

class DataDirLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The state a lock taken by a child process would have: a copy of the game started
    // beside this one.
    State InAnotherProcess() const
    {
        // The child exits inside the expression that makes its lock, so the lock is still alive
        // when the state is read. ::_exit skips destructors and exit handlers, which would
        // otherwise run the parent's test cleanup a second time in the child.
        const pid_t child = ::fork();
        if (child == 0) ::_exit(static_cast<int>(engine::DataDirLock(dir).GetState()));
        int status = 0;
        ::waitpid(child, &status, 0);
        // The state travels as the exit status, which carries only eight bits, so State values
        // must stay within 0 to 255.
        return static_cast<State>(WEXITSTATUS(status));
    }

    const fs::path dir = TestDir("lock");
};

TEST_F(DataDirLockTest, OneHolderAtATimeAndTheFolderIsFreeWhenItGoes)
{
    auto first = std::make_unique<engine::DataDirLock>(dir);
    EXPECT_EQ(first->GetState(), State::Held);
    EXPECT_EQ(InAnotherProcess(), State::Taken);
    // A second lock in the same process is refused too: the lock belongs to the open file.
    EXPECT_EQ(engine::DataDirLock(dir).GetState(), State::Taken);
    // Destroying the holder must be enough to release the folder, so the next child gets Held
    // where the earlier one got Taken.
    first.reset();
    EXPECT_EQ(InAnotherProcess(), State::Held);
    EXPECT_TRUE(fs::is_regular_file(dir / engine::DataDirLock::FileName))
        << "the lock file stays, so that two copies never lock two different files";
}

TEST_F(DataDirLockTest, ARefusedCopyLeavesTheLockFileAsItWas)
{
    const engine::DataDirLock first(dir);
    ASSERT_EQ(first.GetState(), State::Held);
    const auto before = fs::last_write_time(dir / engine::DataDirLock::FileName);
    EXPECT_EQ(InAnotherProcess(), State::Taken);
    EXPECT_EQ(fs::last_write_time(dir / engine::DataDirLock::FileName), before);
    EXPECT_EQ(fs::file_size(dir / engine::DataDirLock::FileName), 0u);
}

// Whatever stands at the lock file's name, the folder itself is locked: a second copy is
// refused as usual, and nothing is created or changed where a planted symlink points.
TEST_F(DataDirLockTest, SomethingPlantedAtTheLockFileStillKeepsASecondCopyOut)
{
    struct Case {
        const char* name;
        void (*plant)(const fs::path& lockFile);
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& lockFile) { fs::create_directories(lockFile); }},
        {"a symlink to nothing",
         [](const fs::path& lockFile) {
             fs::create_symlink(lockFile.parent_path() / "elsewhere", lockFile);
         }},
        {"a symlink to a file",
         [](const fs::path& lockFile) {
             std::ofstream(lockFile.parent_path() / "target") << "kept";
             fs::create_symlink(lockFile.parent_path() / "target", lockFile);
         }},
        {"a FIFO",
         [](const fs::path& lockFile) { ASSERT_EQ(::mkfifo(lockFile.c_str(), 0644), 0); }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.plant(dir / engine::DataDirLock::FileName);
        auto first = std::make_unique<engine::DataDirLock>(dir);
        EXPECT_EQ(first->GetState(), State::Held) << c.name << ": " << first->Reason();
        EXPECT_EQ(InAnotherProcess(), State::Taken) << c.name;
        first.reset();
        EXPECT_EQ(InAnotherProcess(), State::Held) << c.name;
        EXPECT_FALSE(fs::exists(dir / "elsewhere")) << c.name;
        if (fs::exists(dir / "target")) {
            std::ifstream target(dir / "target");
            std::string text;
            target >> text;
            EXPECT_EQ(text, "kept") << c.name;
        }
    }
}

// A copy of an earlier build locks only the file; the two still keep each other out.
TEST_F(DataDirLockTest, ACopyHoldingOnlyTheLockFileIsSeen)
{
    const int fd = ::open((dir / engine::DataDirLock::FileName).c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(engine::DataDirLock(dir).GetState(), State::Taken);
    ::close(fd);
    EXPECT_EQ(engine::DataDirLock(dir).GetState(), State::Held);
}

TEST_F(DataDirLockTest, NoFolderToLockIsToldAndLetsTheRunGoOn)
{
    const engine::DataDirLock missing(dir / "no such folder");
    EXPECT_EQ(missing.GetState(), State::Unlocked);
    EXPECT_NE(missing.Reason().find("no such folder"), std::string::npos) << missing.Reason();
}

} // namespace
