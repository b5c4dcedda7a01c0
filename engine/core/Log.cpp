#include "engine/core/Log.h"

#include "engine/core/LogWatch.h"
#include "engine/core/Utf8.h"

#include <cstdio>
#include <string>
#include <utility>

namespace engine {
namespace {

LogSink& Sink()
{
    // Built on first use, so logging works even while other files' statics are being initialised.
    static LogSink sink;
    return sink;
}

// Messages quote what came from outside (a save's names, a script's lines, a file's path),
// so every line is made printable here, once, for the console and every sink alike.
void Write(LogSeverity severity, std::string_view message)
{
    const std::string line = Utf8::Printable(message);
    LogWatch::Notify(severity, line);
    if (const LogSink& sink = Sink()) {
        sink(severity, line);
        return;
    }
    std::FILE* out = severity == LogSeverity::Info ? stdout : stderr;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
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
