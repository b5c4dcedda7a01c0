#pragma once

#include "System/BaseSystem.h"

#include <cstdint>
#include <string_view>

enum class LogLevel : int32_t { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The game's single way of writing diagnostic lines. Static, so it works before the Log
// system object of the first scene exists.
class Log : public BaseSystem<Log> {
public:
    static void Print(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Print(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Print(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Print(LogLevel::Error, message); }

    void Awake() override;
};
