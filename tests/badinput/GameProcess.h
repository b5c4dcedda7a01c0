#pragma once

// The built game as a child process, for tests that need real copies of it: started with
// its arguments, standard output dropped and standard error kept in a file.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

struct GameProcess {
    pid_t pid = -1;
    std::filesystem::path err;

    static GameProcess Start(std::vector<std::string> args, const std::filesystem::path& err)
    {
        GameProcess game{-1, err};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        args.insert(args.begin(), FORTYDAYS_GAME);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&game.pid, FORTYDAYS_GAME, &actions, nullptr, argv.data(), environ),
                  0);
        posix_spawn_file_actions_destroy(&actions);
        return game;
    }

    // The exit status, or 128 + the signal that ended it; `usage` gets what it used.
    int Wait(rusage* usage = nullptr) const
    {
        int status = 0;
        rusage ignored{};
        ::wait4(pid, &status, 0, usage ? usage : &ignored);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

inline std::string ReadWholeFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
