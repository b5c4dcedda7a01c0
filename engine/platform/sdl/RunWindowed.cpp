/*
 * Runs the engine in a window from opening it to shutting down. The window is built first, so a
 * failure there returns 1 before the engine is given a backend. Then the backend, the optional
 * audio device and the frame loop are connected, and after the loop the engine is detached from
 * them while the window still exists.
 */
#include "engine/platform/sdl/RunWindowed.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/FrameLoop.h"
#include "engine/platform/sdl/MixerAudioDevice.h"
#include "engine/platform/sdl/StartFailureBox.h"
#include "engine/platform/sdl/WindowBackend.h"

#include <exception>

namespace engine {

int RunWindowed(Engine& engine, const WindowOptions& options)
{
    std::unique_ptr<WindowBackend> window;
    try {
        window = std::make_unique<WindowBackend>(engine.GetResources(), options,
                                                 engine.GetDataDir() / "window.txt",
                                                 engine.GetDataDir() / "font.txt");
    } catch (const std::exception& e) {
        LogError(e.what());
        ShowStartFailure(e.what());
        return 1;
    }
    engine.SetBackend(window.get());
    MixerAudioDevice* audio = nullptr;
    if (options.audio) {
        // Ownership moves to the engine, so a raw pointer is taken first for the event callback
        // and the frame loop; without audio it stays null.
        auto device = std::make_unique<MixerAudioDevice>();
        audio = device.get();
        engine.SetAudioDevice(std::move(device));
        window->SetOtherEvents([audio](const SDL_Event& event) {
            if (event.type == SDL_AUDIODEVICEADDED || event.type == SDL_AUDIODEVICEREMOVED)
                audio->OnDeviceEvent(event.adevice);
        });
    }
    FrameLoop(engine, *window, audio, options).Run();
    engine.Shutdown();
    // The mixer and the window go while SDL is still up; the engine outlives them.
    if (audio) engine.SetAudioDevice(std::make_unique<RecordingAudioDevice>());
    // The engine was given a plain pointer, and the window is destroyed when this function
    // returns.
    engine.SetBackend(nullptr);
    window->SaveGeometry();
    return 0;
}

} // namespace engine
