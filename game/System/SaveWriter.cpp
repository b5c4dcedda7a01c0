/*
 * Queues file replacements under the mutex and carries them out on one thread, started by the
 * first Hand; where Threads is false, Hand does the write itself. Outcomes gather in done for
 * TakeDone, while finished catches up with handed, which Finish and Busy compare. One condition
 * variable serves both directions: new work for Run, finished work for Finish.
 */
#include "System/SaveWriter.h"

#include "System/SaveFile.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool Threads = false;
#else
constexpr bool Threads = true;
#endif

} // namespace

SaveWriter::Done SaveWriter::Make(const Job& job)
{
    Done result;
    result.ticket = job.ticket;
    result.file = job.file;
    if (job.after != 0 && unwritten.contains(job.after)) {
        result.skipped = true;
        result.reason = "not written: the file it follows was not";
    } else {
        // An exception leaving the thread's function would end the process, so it becomes the
        // write's reason.
        try {
            result.reason = SaveFile::ReplaceUntold(job.file, job.text, result.replaced);
        } catch (const std::exception& e) {
            result.reason = e.what();
        }
    }
    // A skipped write has a reason too, so a chain fails together: 1 fails, 2 after 1 is skipped,
    // then 3 after 2.
    if (!result.reason.empty()) unwritten.insert(job.ticket);
    return result;
}

SaveWriter::~SaveWriter()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    if (thread.joinable()) thread.join();
}

uint64_t SaveWriter::Hand(std::filesystem::path file, std::string text, uint64_t after)
{
    if constexpr (!Threads) {
        ++handed;
        done.push_back(Make({std::move(file), std::move(text), handed, after}));
        finished = handed;
        return handed;
    }
    uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex);
        ticket = ++handed;
        // The replaced write's condition stands with the new one's: either comes after it.
        if (!waiting.empty() && waiting.back().file == file) {
            // Only the newest waiting job gives way: for A, B, then A again, the second A queues
            // behind B, keeping the order between files.
            Job& last = waiting.back();
            last.text = std::move(text);
            last.ticket = ticket;
            last.after = std::max(last.after, after);
        } else {
            waiting.push_back({std::move(file), std::move(text), ticket, after});
        }
        if (!thread.joinable()) thread = std::thread([this] { Run(); });
    }
    changed.notify_all();
    return ticket;
}

void SaveWriter::Run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !waiting.empty(); });
        // The queue can be empty here only when stopping, so waiting jobs are still written before
        // the thread ends.
        if (waiting.empty()) return;
        Job job = std::move(waiting.front());
        waiting.pop_front();
        lock.unlock();
        Done result = Make(job);
        lock.lock();
        done.push_back(std::move(result));
        finished = job.ticket;
        changed.notify_all();
    }
}

std::vector<SaveWriter::Done> SaveWriter::TakeDone()
{
    std::lock_guard lock(mutex);
    return std::exchange(done, {});
}

void SaveWriter::Finish()
{
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return finished == handed; });
}

bool SaveWriter::Busy()
{
    std::lock_guard lock(mutex);
    return finished != handed;
}
