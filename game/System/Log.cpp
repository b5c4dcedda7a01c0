/*
 * Passes messages to the engine's log call for their level.
 */
#include "System/Log.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(Log, ENGINE_NO_PROPERTIES);

void Log::Awake()
{
    SystemInit(this, "log");
}

void Log::Print(LogLevel level, std::string_view message)
{
    // The enum's fixed int32_t type lets a cast value such as 7 arrive here, matching no named
    // level.
    switch (level) {
    case LogLevel::Info: engine::LogInfo(message); break;
    case LogLevel::Warning: engine::LogWarning(message); break;
    case LogLevel::Error: engine::LogError(message); break;
    default: break; // Debug and values outside the enumeration are dropped.
    }
}
