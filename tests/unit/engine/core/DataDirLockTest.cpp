/*
 * Checks that a data folder has one lock holder at a time, both between processes and within one.
 * Each test takes a lock on a fresh folder, then tries again from a forked child or a second
 * object and compares the states. Held means this object got the lock, Taken that another has it,
 * and Unlocked that no lock could be had, in which case a reason is given.
 */
#include "engine/core/DataDirLock.h"

#include "unit/TestDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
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

TEST_F(DataDirLockTest, NoLockToBeHadIsToldAndLetsTheRunGoOn)
{
    struct Case {
        const char* name;
        void (*plant)(const fs::path& lockFile);
    };
    const Case cases[] = {
        {"a folder in the lock file's place",
         [](const fs::path& lockFile) { fs::create_directories(lockFile); }},
        // A symlink could lead the game to create or lock a file elsewhere.
        {"a symlink in the lock file's place",
         [](const fs::path& lockFile) {
             fs::create_symlink(lockFile.parent_path() / "elsewhere", lockFile);
         }},
    };
    for (const Case& c : cases) {
        // Empties the folder again, since what the previous case planted would still occupy the
        // lock file's name.
        SetUp();
        c.plant(dir / engine::DataDirLock::FileName);
        const engine::DataDirLock lock(dir);
        EXPECT_EQ(lock.GetState(), State::Unlocked) << c.name;
        EXPECT_NE(lock.Reason().find(engine::DataDirLock::FileName), std::string::npos)
            << c.name << ": " << lock.Reason();
        EXPECT_FALSE(fs::exists(dir / "elsewhere")) << c.name;
    }
    const engine::DataDirLock missing(dir / "no such folder");
    EXPECT_EQ(missing.GetState(), State::Unlocked);
    EXPECT_FALSE(missing.Reason().empty());
}

} // namespace
