// Copies of the real game started on one data folder: while one holds it, every other is
// refused at once without touching a file, and whatever order they run in, the save reads
// back whole with the score of every copy that played.

#include "Son/SonScript/SonUtility.h"
#include "System/ActorSystem/ActorList.h"

#include "GameProcess.h"
#include "engine/core/DataDirLock.h"
#include "unit/TestDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string Refusal = "正被另一个运行中的四十天使用";

std::string ReadFile(const fs::path& file)
{
    return ReadWholeFile(file);
}

// A whole game on the stepped clock that ends by saving `name`'s score.
std::string GameSaving(const std::string& name)
{
    return "frames 2\n"
           "click PanelTitle/NewGameButton\n"
           "click PanelStory/NewButton\n"
           "frames 1\n"
           "key escape\n"
           "key lctrl+t\n"
           "frames 1\n"
           "click PanelTest/Content/#3\n"
           "click PanelTest/CloseButton\n"
           "click PanelMain/Station2\n"
           "expect-open PanelOver\n"
           "type PanelOver/Name_Input " +
           name +
           "\n"
           "key enter\n"
           "expect-open PanelRank\n"
           "quit\n";
}

// Every file of the folder as the player's disk holds it: kind, bytes and change time.
std::map<std::string, std::string> Snapshot(const fs::path& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        files[entry.path().filename().string()] =
            std::to_string(info.st_mode) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
            std::to_string(info.st_mtim.tv_nsec) + " " + ReadFile(entry.path());
    }
    return files;
}

class TwoCopiesTest : public ::testing::Test {
protected:
    using Copy = GameProcess;

    void SetUp() override
    {
        fs::remove_all(root);
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(root); }

    Copy Start(const fs::path& script, const std::string& tag)
    {
        return GameProcess::Start(
            {"--headless", "--data-dir", data.string(), "--script", script.string()},
            root / (tag + ".err"));
    }

    fs::path Script(const std::string& name) const
    {
        const fs::path file = root / (name + ".script");
        std::ofstream(file) << GameSaving(name);
        return file;
    }

    static int Wait(const Copy& copy) { return copy.Wait(); }

    // Whether `pid` holds an flock on the data folder's lock file, as the kernel lists it.
    bool HoldsTheFolder(pid_t pid) const
    {
        const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
        std::error_code ec;
        for (const auto& fd : fs::directory_iterator(fds, ec)) {
            if (fs::read_symlink(fd.path(), ec) != data / engine::DataDirLock::FileName) continue;
            const std::string info = ReadFile("/proc/" + std::to_string(pid) + "/fdinfo/" +
                                              fd.path().filename().string());
            if (info.find("FLOCK") != std::string::npos) return true;
        }
        return false;
    }

    // The names on the leaderboard the folder's save holds; fails the test when it does not
    // read back or has been set aside.
    std::multiset<std::string> Saved() const
    {
        std::multiset<std::string> names;
        EXPECT_FALSE(fs::exists(data / "save.son.bad")) << "a save was set aside";
        const auto store =
            SonUtility::FromSon<std::shared_ptr<SaveMap>>(ReadFile(data / "save.son"));
        EXPECT_TRUE(store) << "save.son does not read back: " << ReadFile(data / "save.son");
        if (!store) return names;
        const std::any* actors = store->Find("SaveActor");
        const auto* list = actors ? std::any_cast<std::shared_ptr<ActorList>>(actors) : nullptr;
        EXPECT_TRUE(list && *list);
        if (list && *list)
            for (const auto& actor : **list)
                names.insert(actor->Name);
        return names;
    }

    const fs::path root = TestDir("copies");
    const fs::path data = root / "data";
};

TEST_F(TwoCopiesTest, ASecondCopyOnAHeldFolderIsRefusedAndTouchesNothing)
{
    ASSERT_EQ(Wait(Start(Script("甲"), "first")), 0) << ReadFile(root / "first.err");
    // The holder loads its save and takes the folder, then waits for its script to arrive.
    const fs::path fifo = root / "holder.script";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const Copy holder = Start(fifo, "holder");
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!HoldsTheFolder(holder.pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(HoldsTheFolder(holder.pid));

    const auto before = Snapshot(data);
    const Copy second = Start(Script("乙"), "second");
    EXPECT_EQ(Wait(second), 1);
    const std::string told = ReadFile(second.err);
    EXPECT_NE(told.find(Refusal), std::string::npos) << told;
    EXPECT_NE(told.find(data.string()), std::string::npos) << "the folder is named: " << told;
    EXPECT_EQ(told.find("读档成功"), std::string::npos) << "the refused copy read the save";
    EXPECT_EQ(Snapshot(data), before);

    std::ofstream(fifo) << GameSaving("丙");
    EXPECT_EQ(Wait(holder), 0) << ReadFile(holder.err);
    EXPECT_EQ(Saved(), (std::multiset<std::string>{"甲", "丙"}));
}

// Copies started together in rounds: each one either plays and its score is kept, or is
// refused; never does one's write drop another's score or tear the file.
TEST_F(TwoCopiesTest, CopiesStartedTogetherLoseNoScoreAndNeverTearTheSave)
{
    constexpr int rounds = 25, together = 4;
    std::multiset<std::string> played;
    int refused = 0;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::pair<std::string, Copy>> copies;
        std::vector<fs::path> scripts;
        for (int i = 0; i < together; ++i)
            scripts.push_back(Script("玩家" + std::to_string(round) + "_" + std::to_string(i)));
        for (int i = 0; i < together; ++i) {
            const std::string name = scripts[i].stem().string();
            copies.emplace_back(name, Start(scripts[i], name));
        }
        for (const auto& [name, copy] : copies) {
            const int status = Wait(copy);
            const std::string err = ReadFile(copy.err);
            if (status == 0) {
                played.insert(name);
            } else {
                EXPECT_EQ(status, 1) << name << ": " << err;
                EXPECT_NE(err.find(Refusal), std::string::npos) << name << ": " << err;
                ++refused;
            }
        }
        ASSERT_EQ(Saved(), played) << "after round " << round;
    }
    EXPECT_GE(played.size(), static_cast<size_t>(rounds)) << "each round one copy plays";
    std::cout << rounds * together << " copies in rounds of " << together << ": " << played.size()
              << " played, " << refused << " refused\n";
}

} // namespace
