#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/net/OfflineHttp.h"
#include "engine/platform/Backend.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/render/CanvasSize.h"
#include "engine/render/TextMetrics.h"
#include "engine/resources/Resources.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// What the UI module installs so that any runner (window, off-screen, script) can draw a
// frame and hand it input without knowing the UI.
struct FrameHooks {
    std::function<void(DrawList&)> draw;
    std::function<void(const PlatformEvent&)> input;
    std::function<bool()> animating; // something moves on its own (a tween, a drag)
};

struct EngineOptions {
    std::filesystem::path dataDir; // the persistent data directory
    std::vector<std::filesystem::path> resourceRoots;
    std::optional<uint64_t> seed; // none: a varying seed
    // name=value settings for the game from the command line, passed through untouched.
    std::vector<std::string> gameSettings = {};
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
    Random& GetRandom() { return random; }
    Input& GetInput() { return input; }
    Resources& GetResources() { return resources; }
    AudioDevice& GetAudio() { return *audio; }
    void SetAudioDevice(std::unique_ptr<AudioDevice> device) { audio = std::move(device); }
    // The backend that shows frames: the installed one, else the headless one.
    Backend& GetBackend() { return backend ? *backend : headless; }
    // `value` must outlive its use here; none puts the headless backend back.
    void SetBackend(Backend* value) { backend = value; }
    TextMetrics& GetMetrics() { return GetBackend().Metrics(); }
    // The canvas the UI is laid out on: CanvasSize, or taller when the output's shape is
    // taller (a phone), so that its screens reach the bottom edge instead of leaving bars.
    Vec2 GetCanvas() const { return canvas; }
    void SetCanvas(Vec2 value) { canvas = value; }
    // The way to web services; without a platform's own, every request goes unanswered.
    Http& GetHttp() { return *http; }
    void SetHttp(std::unique_ptr<Http> value) { http = std::move(value); }
    // Screenshots asked for during a frame are written after that frame is presented.
    void RequestScreenshot(std::filesystem::path file) { screenshots.push_back(std::move(file)); }
    std::vector<std::filesystem::path> TakeScreenshotRequests()
    {
        return std::exchange(screenshots, {});
    }
    const std::filesystem::path& GetDataDir() const { return options.dataDir; }
    std::optional<uint64_t> GetSeed() const { return options.seed; }
    // The value of the game setting `name`, or none.
    std::optional<std::string> GameSetting(std::string_view name) const
    {
        for (const std::string& setting : options.gameSettings)
            if (setting.size() > name.size() && setting.compare(0, name.size(), name) == 0 &&
                setting[name.size()] == '=')
                return setting.substr(name.size() + 1);
        return std::nullopt;
    }
    // Called by whoever replaced a file in the data folder, so that a platform whose
    // storage is not the disk (the browser's) can write it through. Such a platform
    // answers later, through DataStored; until then nothing written is known to last.
    void SetDataWritten(std::function<void()> hook) { dataWritten = std::move(hook); }
    void DataWritten() const
    {
        if (dataWritten) dataWritten();
    }
    bool StoresLater() const { return static_cast<bool>(dataWritten); }
    // The platform's answer for everything written so far: "" once it is stored, else
    // why it is not (it goes on trying). The listener is the save store's.
    void SetDataStored(std::function<void(const std::string&)> listener)
    {
        dataStored = std::move(listener);
    }
    void DataStored(const std::string& failure) const
    {
        if (dataStored) dataStored(failure);
    }

    // One frame of `deltaSeconds` game time.
    void Step(double deltaSeconds);
    // The frame a window shows first: one Step, then, at no game time, the frames that
    // start what it opened. A panel fills itself in at its Start (hides the buttons that
    // do not apply, sets its texts), so presenting after the first Step alone would show
    // its raw prefab for one frame. Bounded: a Start that keeps opening more gives up
    // after a few frames rather than hold the window back.
    void StepFirstFrame(double deltaSeconds);
    FrameHooks& GetHooks() { return hooks; }
    // Keys update Input, then every event goes on to the UI.
    void Dispatch(const PlatformEvent& event);
    // Draws the current frame into `frame` (empty without a UI).
    void Draw(DrawList& frame);
    // The game time at which the next frame is needed even without input: now while
    // something animates or a component waits for its Start (a panel opened this frame
    // fills itself in there; input must not reach it before), else the earliest delayed
    // call (infinity if none).
    double NextWakeTime() const;
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    // The application-quit hooks, then the world is torn down. Idempotent.
    void Shutdown();

    // Engine-wide parts of other modules (the UI, tweens), made on first use from this
    // engine and destroyed after the world, so the world's teardown may still call them.
    template <class T> T& Service()
    {
        std::shared_ptr<void>& slot = services[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>(*this);
        return *static_cast<T*>(slot.get());
    }

private:
    static inline Engine* current = nullptr;

    EngineOptions options;
    Time time;
    Random random;
    Input input;
    Resources resources;
    std::unique_ptr<AudioDevice> audio = std::make_unique<RecordingAudioDevice>();
    std::unique_ptr<Http> http = std::make_unique<OfflineHttp>();
    Backend* backend = nullptr;
    HeadlessBackend headless;
    Vec2 canvas = CanvasSize;
    std::vector<std::filesystem::path> screenshots;
    FrameHooks hooks;
    std::function<void()> dataWritten;
    std::function<void(const std::string&)> dataStored;
    bool quitRequested = false;
    bool shutDown = false;
    std::map<std::type_index, std::shared_ptr<void>> services;
    World world; // last: destroyed first, while the services its components use still exist
};

// Application-level facade, named as the game sees it.
class Application {
public:
    static void Quit() { Engine::Current().RequestQuit(); }
    static const std::filesystem::path& PersistentDataPath()
    {
        return Engine::Current().GetDataDir();
    }
    // A file of the data folder was replaced (no engine running: nothing to tell).
    static void PersistentDataWritten()
    {
        if (Engine::HasCurrent()) Engine::Current().DataWritten();
    }
};

} // namespace engine
