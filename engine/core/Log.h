#pragma once

#include <functional>
#include <string_view>

namespace engine {

// The engine's log: one line per message, no prefix or time stamp. Info goes to standard
// output, warnings and errors to standard error, unless a sink is installed. Control
// characters in a message reach neither as they are (see Utf8::Printable), so a line
// stays one line and a terminal shows it as text.
enum class LogSeverity { Info, Warning, Error };

using LogSink = std::function<void(LogSeverity, std::string_view)>;

void LogInfo(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

// Routes every log line to `sink` (tests capture lines this way); an empty sink restores
// the console. Returns the sink that was installed before.
LogSink SetLogSink(LogSink sink);

} // namespace engine
