#include "engine/core/LogWatch.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::vector<const LogSink*>& Watches()
{
    static std::vector<const LogSink*> watches;
    return watches;
}

} // namespace

LogWatch::LogWatch(LogSink watch) : watch(std::move(watch))
{
    Watches().push_back(&this->watch);
}

LogWatch::~LogWatch()
{
    std::erase(Watches(), &watch);
}

void LogWatch::Notify(LogSeverity severity, std::string_view line)
{
    // A copy: a watch may start or end another while it is told.
    const std::vector<const LogSink*> watches = Watches();
    for (const LogSink* watch : watches)
        if (std::find(Watches().begin(), Watches().end(), watch) != Watches().end())
            (*watch)(severity, line);
}

} // namespace engine
