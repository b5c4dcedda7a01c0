#include "System/SaveWriter.h"

#include "System/SaveFile.h"

#include <exception>
#include <utility>

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool Threads = false;
#else
constexpr bool Threads = true;
#endif

SaveWriter::Done Write(const std::filesystem::path& file, const std::string& text, uint64_t ticket)
{
    SaveWriter::Done result;
    result.ticket = ticket;
    try {
        result.reason = SaveFile::ReplaceUntold(file, text, result.replaced);
    } catch (const std::exception& e) {
        result.reason = e.what();
    }
    return result;
}

} // namespace

SaveWriter::~SaveWriter()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    if (thread.joinable()) thread.join();
}

uint64_t SaveWriter::Hand(std::filesystem::path file, std::string text)
{
    if constexpr (!Threads) {
        ++handed;
        done.push_back(Write(file, text, handed));
        finished = handed;
        return handed;
    }
    uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex);
        ticket = ++handed;
        if (!waiting.empty() && waiting.back().file == file) {
            waiting.back().text = std::move(text);
            waiting.back().ticket = ticket;
        } else {
            waiting.push_back({std::move(file), std::move(text), ticket});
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
        if (waiting.empty()) return;
        Job job = std::move(waiting.front());
        waiting.pop_front();
        lock.unlock();
        Done result = Write(job.file, job.text, job.ticket);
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
