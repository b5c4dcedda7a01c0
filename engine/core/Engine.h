#pragma once

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

struct EngineOptions {
    std::filesystem::path dataDir; // the persistent data directory
    std::vector<std::filesystem::path> resourceRoots;
    std::optional<uint64_t> seed; // none: a varying seed
};

// The running engine: the world and the services the game reaches through static
// facades (Time, Random, Input, Application). Exactly one exists while the game runs;
// tests make their own.
class Engine {
public:
    explicit Engine(EngineOptions options);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current();
    static bool HasCurrent() { return current != nullptr; }

    World& GetWorld() { return world; }
    Time& GetTime() { return time; }
    Random& Rand() { return random; }
    Input& GetInput() { return input; }
    Resources& GetResources() { return resources; }
    const std::filesystem::path& DataDir() const { return options.dataDir; }
    std::optional<uint64_t> Seed() const { return options.seed; }

    // One frame of `deltaSeconds` game time.
    void Step(double deltaSeconds);
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    // The application-quit hooks, then the world is torn down. Idempotent.
    void Shutdown();

private:
    static inline Engine* current = nullptr;

    EngineOptions options;
    Time time;
    Random random;
    Input input;
    Resources resources;
    bool quitRequested = false;
    bool shutDown = false;
    World world; // last: destroyed first, while the services its components use still exist
};

// Application-level facade, named as the game sees it.
class Application {
public:
    static void Quit() { Engine::Current().RequestQuit(); }
    static const std::filesystem::path& PersistentDataPath() { return Engine::Current().DataDir(); }
};

} // namespace engine
