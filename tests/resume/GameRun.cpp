/*
 * Runs the game's executable as a child process on a script and reduces what it prints to text
 * that tests can compare. RunGame writes the script, spawns, waits and then reads the output
 * files; StartGame only spawns and leaves the rest to its caller. Both share Spawn. Data folders
 * lie under one scratch folder per test process, which a gtest environment removes at the end.
 */
#include "GameRun.h"

#include <atomic>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file)
{
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string WithoutStoreLog(const std::string& text)
{
    std::istringstream in(text);
    std::string kept;
    // Only a line equal to the whole message is dropped; one that merely contains it stays.
    for (std::string line; std::getline(in, line);)
        if (line != "读档成功" && line != "存档成功") kept += line + "\n";
    return kept;
}

// The game's standard output and error go to files beside the script.
int Spawn(const fs::path& dataDir, uint64_t seed, const fs::path& scriptFile, int output = -1)
{
    // Named locals, because argv holds bare pointers into these strings until posix_spawn returns.
    const std::string game = FORTYDAYS_GAME, seedText = std::to_string(seed);
    const std::string script = scriptFile.string(), data = dataDir.string();
    const std::string out = script + ".out", err = script + ".err";
    std::vector<char*> argv{const_cast<char*>(game.c_str()),
                            const_cast<char*>("--headless"),
                            const_cast<char*>("--script"),
                            const_cast<char*>(script.c_str()),
                            const_cast<char*>("--data-dir"),
                            const_cast<char*>(data.c_str()),
                            const_cast<char*>("--seed"),
                            const_cast<char*>(seedText.c_str()),
                            nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate made by dup2 does not inherit close-on-exec, so a pipe end opened with
    // O_CLOEXEC still reaches the game, as its standard output.
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // posix_spawn returns an error number, 0 for success, and does not search PATH.
    const int failed = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

} // namespace

// The caller must wait for the child, and close its own copy of a pipe's write end if its reader
// is to see the end of the output.
int StartGame(const fs::path& dataDir, uint64_t seed, const fs::path& scriptFile, int output)
{
    return Spawn(dataDir, seed, scriptFile, output);
}

GameRun RunGame(const fs::path& dataDir, uint64_t seed, const std::string& script)
{
    // Atomic, since tests call RunGame from several threads; the number keeps the files of
    // repeated runs on one folder apart.
    static std::atomic<int> runs = 0;
    const fs::path file = dataDir.parent_path() / (dataDir.filename().string() + "-run" +
                                                   std::to_string(++runs) + ".script");
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game starts.
    std::ofstream(file, std::ios::binary) << script;
    GameRun run;
    const int pid = Spawn(dataDir, seed, file);
    int status = 0;
    // A failed start or wait leaves status at -1, which no real exit gives.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return run;
    // Death by a signal is told as a shell does: SIGKILL, 9, gives 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const std::string output = ReadAll(file.string() + ".out");
    // Counted on the raw output, before WithoutStoreLog drops these very lines.
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        run.saves += line == SavedLine;
    run.output = WithoutStoreLog(output);
    run.errors = ReadAll(file.string() + ".err");
    return run;
}

namespace {

// One folder for the whole process, removed when the tests end.
const fs::path& ScratchRoot()
{
    static const fs::path root = [] {
        const fs::path shm = "/dev/shm";
        std::error_code ec;
        const fs::path base = fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0
                                  ? shm
                                  : fs::path(FORTYDAYS_RESUME_DATA);
        // The process id keeps test programs running at the same time out of each other's folders.
        return base / ("fortydays-resume-" + std::to_string(::getpid()));
    }();
    return root;
}

class RemoveScratch : public ::testing::Environment {
public:
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(ScratchRoot(), ec);
    }
};

// Registered before main runs the tests; gtest owns the object and deletes it.
[[maybe_unused]] ::testing::Environment* const removeScratch =
    ::testing::AddGlobalTestEnvironment(new RemoveScratch);

} // namespace

fs::path FreshDataDir(const std::string& name)
{
    const fs::path dir = ScratchRoot() / name;
    std::error_code ec;
    // Failure to remove is ignored, but create_directories throws. Tests running at once need
    // different names, or one would delete the other's data.
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir;
}

std::string ScreenTexts(const std::string& dump)
{
    std::istringstream in(dump);
    std::string texts;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        // Indentation carries the structure: two spaces start a panel, more belong to the panel
        // above, fewer end it.
        const size_t indent = line.find_first_not_of(' ');
        if (indent == 2) {
            const std::string name = line.substr(2, line.find(' ', 2) - 2);
            // The game-over screen holds nothing of the game but the name being typed.
            inside = name == "PanelMain" || name == "PanelConfirm" || name == "PanelRank";
            if (inside || name == "PanelOver") texts += name + "\n";
            continue;
        }
        if (indent == std::string::npos || indent < 2) inside = false;
        if (!inside || line.find(" text=") == std::string::npos) continue;
        // Where a text stands is the layout's, and may be mid-animation; so is how opaque
        // it is while it fades in.
        const size_t at = line.rfind(" @");
        // Starting at the indent drops the nesting depth from the result.
        std::string text =
            line.substr(indent, at == std::string::npos ? std::string::npos : at - indent);
        // Erases up to the next space, or to the end if there is none: "a alpha=0.5 b" becomes "a
        // b".
        if (const size_t alpha = text.find(" alpha="); alpha != std::string::npos)
            text.erase(alpha, text.find(' ', alpha + 1) - alpha);
        texts += text + "\n";
    }
    return texts;
}
