#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// Replaces files of the save store (SaveFile::ReplaceUntold, with its syncs) away from the
// frame: a sync can take tens of milliseconds on a busy disk, longer than a frame. The
// writes are made one after another in the order they were handed over; a text handed
// over for a file whose earlier text has not been started yet takes that one's place,
// since only the newest is worth writing. A write may be handed over on the condition
// that an earlier one succeeds: a file that must never be ahead of another is then left
// as it was when the other could not be written. Where there are no threads (the browser
// build) each write is made at once, as it is handed over.
class SaveWriter {
public:
    struct Done {
        // The last ticket the write stood for: every write handed over up to it is done.
        uint64_t ticket = 0;
        // "" when the file was replaced and synced, else why not.
        std::string reason;
        // Whether the file was renamed into place (even when the folder's sync failed).
        bool replaced = false;
        std::filesystem::path file;
        // Not attempted: the write it waited for failed (or was not attempted either).
        bool skipped = false;
    };

    SaveWriter() = default;
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    // Finishes every write handed over first: the process may end right after.
    ~SaveWriter();

    // Hands `text` over to replace `file`; its ticket, counting from 1. With `after` (a
    // ticket handed earlier) the file is replaced only if that write succeeded.
    uint64_t Hand(std::filesystem::path file, std::string text, uint64_t after = 0);
    // The writes finished since the last call, oldest first.
    std::vector<Done> TakeDone();
    // Waits until every write handed over is finished.
    void Finish();
    // Whether a write handed over is not finished yet.
    bool Busy();

private:
    struct Job {
        std::filesystem::path file;
        std::string text;
        uint64_t ticket = 0;
        uint64_t after = 0;
    };
    void Run();
    // The write's outcome; called in ticket order, with the mutex not held.
    Done Make(const Job& job);

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> waiting;
    std::vector<Done> done;
    // Tickets whose file was not replaced, that a later write may wait for; only the
    // writing side (the thread, or Hand where there is none) touches it.
    std::set<uint64_t> unwritten;
    uint64_t handed = 0;
    uint64_t finished = 0;
    bool stopping = false;
    std::thread thread;
};
