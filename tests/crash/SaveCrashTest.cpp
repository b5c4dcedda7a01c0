// Kills a saving child with SIGKILL at random moments, ITERATIONS times, and checks after
// each kill that "save.son" reads back as a complete store whose leaderboard holds every
// entry the child had reported written: the last reported one, or the one after it when
// the kill came after a write finished but before its report. The game's file, written
// after the board in each frame, reads back whole with a day no older than the last one
// reported or found before and no newer than the board's newest entry: older than that
// entry only when kills fell between the two writes.
//
// Usage: save_crash_test CHILD DATA_DIR ITERATIONS

#include "Son/SonScript/SonUtility.h"
#include "System/ActorSystem/ActorList.h"
#include "System/GameInProgress/GameInProgress.h"
#include "System/GameInProgress/SavedGame.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcomes {
    int beforeFirstWrite = 0; // killed before anything was on disk
    int lastReported = 0;     // the file holds exactly what was reported
    int oneAhead = 0;         // the write in flight had completed
    int gameBehind = 0;       // killed between the board's write and the game's
    int32_t knownDay = -1;    // the newest day found in the game's file so far
    int failures = 0;
    std::vector<long long> latencies;
};

struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child Spawn(const std::string& program, const fs::path& dataDir)
{
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(program.c_str(), program.c_str(), dataDir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

// Reads the child's reports until `count` whole lines came, or it ended; the text read,
// with the time the last report says its write took in `lastMicros`.
std::string ReadReports(int fd, int count, long long& lastMicros)
{
    std::string text;
    char buffer[4096];
    for (int lines = 0; lines < count;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
        lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
    std::istringstream reports(text);
    int32_t entry = 0;
    for (long long micros = 0; reports >> entry >> micros;)
        lastMicros = micros;
    return text;
}

// The last entry reported written, or -1; the latencies go to `outcomes`.
int32_t LastReported(const std::string& reports, Outcomes& outcomes)
{
    int32_t last = -1;
    std::istringstream lines(reports);
    int32_t n = 0;
    long long micros = 0;
    while (lines >> n >> micros) {
        last = n;
        outcomes.latencies.push_back(micros);
    }
    return last;
}

// The numbers held by the saved leaderboard, in order; none if the file is not a store.
std::optional<std::vector<int32_t>> SavedEntries(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto store = SonUtility::FromSon<std::shared_ptr<SaveMap>>(text.str());
    if (!store) return std::nullopt;
    const std::any* value = store->Find("SaveActor");
    const auto* actors = value ? std::any_cast<std::shared_ptr<ActorList>>(value) : nullptr;
    if (!actors || !*actors) return std::nullopt;
    std::vector<int32_t> entries;
    for (const auto& actor : **actors) {
        if (!actor || actor->Name != "entry " + std::to_string(actor->Score)) return std::nullopt;
        entries.push_back(actor->Score);
    }
    return entries;
}

// The day of the game the game's file keeps; none if the file is not a whole store with one.
std::optional<int32_t> SavedDay(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto store = SonUtility::FromSon<std::shared_ptr<SaveMap>>(text.str());
    const std::any* value = store ? store->Find(GameInProgress::Key) : nullptr;
    const auto* game = value ? std::any_cast<std::shared_ptr<SavedGame>>(value) : nullptr;
    if (!game || !*game) return std::nullopt;
    return (*game)->Day;
}

bool Contiguous(const std::vector<int32_t>& entries)
{
    for (size_t i = 1; i < entries.size(); ++i)
        if (entries[i] != entries[i - 1] + 1) return false;
    return true;
}

// Checks the file after one kill; `known` is the newest entry known to be on disk from
// earlier runs, which a restart must not lose either.
bool Check(const fs::path& dataDir, int32_t reported, int32_t& known, Outcomes& outcomes, int i)
{
    const fs::path file = dataDir / "save.son";
    if (fs::exists(dataDir / "save.son.bad") || fs::exists(dataDir / "game.son.bad")) {
        std::fprintf(stderr, "iteration %d: the restart found the file unusable\n", i);
        // So that the next iteration is judged alone.
        fs::remove(dataDir / "save.son.bad");
        fs::remove(dataDir / "game.son.bad");
        return false;
    }
    const int32_t expected = std::max(reported, known);
    if (!fs::exists(file)) {
        if (expected < 0) {
            ++outcomes.beforeFirstWrite;
            return true;
        }
        std::fprintf(stderr, "iteration %d: no save file, entry %d was written\n", i, expected);
        return false;
    }
    const auto entries = SavedEntries(file);
    if (!entries || entries->empty() || !Contiguous(*entries)) {
        std::fprintf(stderr, "iteration %d: the save file is not a complete store\n", i);
        return false;
    }
    const int32_t newest = entries->back();
    if (newest < expected || newest > expected + 1) {
        std::fprintf(stderr, "iteration %d: newest entry %d, expected %d or %d\n", i, newest,
                     expected, expected + 1);
        return false;
    }
    const fs::path gameFile = dataDir / "game.son";
    const std::optional<int32_t> day =
        fs::exists(gameFile) ? SavedDay(gameFile) : std::optional<int32_t>(-1);
    if (!day || *day < std::max(reported, outcomes.knownDay) || *day > newest) {
        std::fprintf(stderr, "iteration %d: the game's file holds day %s beside entry %d\n", i,
                     day ? std::to_string(*day).c_str() : "(none readable)", newest);
        return false;
    }
    if (*day < newest) ++outcomes.gameBehind;
    outcomes.knownDay = *day;
    ++(newest == expected ? outcomes.lastReported : outcomes.oneAhead);
    known = newest;
    return true;
}

long long Percentile(std::vector<long long> values, double p)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: save_crash_test CHILD DATA_DIR ITERATIONS\n", stderr);
        return 2;
    }
    const std::string child = argv[1];
    const fs::path dataDir = argv[2];
    const int iterations = std::stoi(argv[3]);
    engine::SetLogSink([](engine::LogSeverity, std::string_view message) {
        std::fprintf(stderr, "log: %.*s\n", static_cast<int>(message.size()), message.data());
    });
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);

    std::mt19937 rand(20261223);
    // A kill's moment is a place in the child's work, not a time after its start: after
    // its n-th report, within the time its last write took, so that as many kills land
    // inside a write on a slow machine as on a fast one.
    std::uniform_int_distribution<int> reports(0, 8);
    std::uniform_real_distribution<double> within(0, 1.5);
    Outcomes outcomes;
    int32_t known = -1;
    for (int i = 0; i < iterations; ++i) {
        const Child c = Spawn(child, dataDir);
        if (c.pid < 0) {
            std::perror("spawn");
            return 1;
        }
        long long lastMicros = 0;
        std::string text = ReadReports(c.out, reports(rand), lastMicros);
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::llround(within(rand) * static_cast<double>(lastMicros))));
        ::kill(c.pid, SIGKILL);
        int status = 0;
        ::waitpid(c.pid, &status, 0);
        if (!WIFSIGNALED(status)) {
            std::fprintf(stderr, "iteration %d: the child ended by itself (status %d)\n", i,
                         status);
            return 1;
        }
        text += ReadAll(c.out);
        const int32_t reported = LastReported(text, outcomes);
        if (!Check(dataDir, reported, known, outcomes, i)) ++outcomes.failures;
    }
    std::printf("iterations %d: killed before the first write %d, file as last reported %d, "
                "file one write ahead %d, game's file behind the board %d, failures %d\n",
                iterations, outcomes.beforeFirstWrite, outcomes.lastReported, outcomes.oneAhead,
                outcomes.gameBehind, outcomes.failures);
    std::printf("write latency over %zu writes (us): median %lld, p99 %lld, max %lld\n",
                outcomes.latencies.size(), Percentile(outcomes.latencies, 0.5),
                Percentile(outcomes.latencies, 0.99), Percentile(outcomes.latencies, 1.0));
    return outcomes.failures == 0 ? 0 : 1;
}
