/*
 * Sends each message through Write, to the installed sink if there is one, else to the console.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

LogSink& Sink()
{
    // Built on first use, so logging works even while other files' statics are being initialised.
    static LogSink sink;
    return sink;
}

void Write(LogSeverity severity, std::string_view message)
{
    if (const LogSink& sink = Sink()) {
        sink(severity, message);
        return;
    }
    std::FILE* out = severity == LogSeverity::Info ? stdout : stderr;
    std::fwrite(message.data(), 1, message.size(), out);
    std::fputc('\n', out);
    // Flushed per message, so a crash right after does not lose the line.
    std::fflush(out);
}

} // namespace

void LogInfo(std::string_view message)
{
    Write(LogSeverity::Info, message);
}
void LogWarning(std::string_view message)
{
    Write(LogSeverity::Warning, message);
}
void LogError(std::string_view message)
{
    Write(LogSeverity::Error, message);
}

LogSink SetLogSink(LogSink sink)
{
    return std::exchange(Sink(), std::move(sink));
}

} // namespace engine
