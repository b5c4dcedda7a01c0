#pragma once

#include "engine/core/Log.h"

namespace engine {

// Sees every log line while it lives, whatever sink is installed and beside it: the script
// driver and the test runner count the errors a run logged this way without taking the
// lines from whoever displays or captures them. Watches nest; each one sees every line.
class LogWatch {
public:
    explicit LogWatch(LogSink watch);
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    // Called by the log for each line, already made printable.
    static void Notify(LogSeverity severity, std::string_view line);

private:
    LogSink watch;
};

} // namespace engine
