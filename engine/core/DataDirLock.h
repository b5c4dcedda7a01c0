#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One copy of the game at a time on a data folder. Two copies saving into one folder would
// each replace the other's save, and the last one to quit would drop the other's scores;
// so the first copy holds an exclusive lock on the folder (and on a file in it) for its
// whole run and a second one is refused before it reads or writes anything there. The
// kernel releases the lock when the holder exits, however it exits, so a crash never
// leaves it stale.
class DataDirLock {
public:
    enum class State {
        Held,     // this process holds the folder
        Taken,    // another process holds it: this one must not use the folder
        Unlocked, // no lock could be had (a missing folder, a file system without
                  // locks); the run goes on as it would have without one
    };

    // The name of the lock file in the folder. It is never removed: removing it while
    // another copy waits to open it would let two copies lock two different files. What
    // else stands at that name is left as it is.
    static constexpr const char* FileName = "fortydays.lock";

    // Tries the lock once, without waiting.
    explicit DataDirLock(const std::filesystem::path& dir);
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();

    State GetState() const { return state; }
    // Why the lock is Unlocked (the system's error text), empty otherwise.
    const std::string& Reason() const { return reason; }

private:
    void Release();

    int folderFd = -1;
    int fileFd = -1;
    State state = State::Unlocked;
    std::string reason;
};

} // namespace engine
