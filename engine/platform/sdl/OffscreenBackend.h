#pragma once

#include "engine/platform/Backend.h"
#include "engine/platform/sdl/RenderStats.h"
#include "engine/resources/Resources.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace engine {

// The window's renderer without a window: SDL's software renderer drawing into a 720x1280
// picture in memory, for the headless driver's screenshots and for CI. Needs no display.
// Text metrics come from the real font at scale 1.
class OffscreenBackend : public Backend {
public:
    // Throws FontNotFound without a Chinese font, std::runtime_error if SDL fails. The
    // font is remembered in `fontMemo` (see FontMemo) when one is given.
    explicit OffscreenBackend(const Resources& resources,
                              const std::optional<std::filesystem::path>& fontMemo = {});
    ~OffscreenBackend() override;

    TextMetrics& Metrics() override;
    void Present(const DrawList& frame) override;
    [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& file) override;
    // There is no one to give input: returns at once, with no events.
    bool WaitEvents(double timeoutSeconds, const EventSink& sink) override;
    void SetTextInputArea(std::optional<Rect>) override {}

    const RenderStats& Stats() const;
    // The colour of one pixel of the last frame, for tests.
    Color PixelAt(int x, int y) const;

private:
    struct State;
    std::unique_ptr<State> state;
};

// The off-screen backend for the headless driver's screenshots: over `resources`, or
// over the running engine's resources when none are given.
std::unique_ptr<Backend>
CreateOffscreenBackend(const Resources& resources,
                       const std::optional<std::filesystem::path>& fontMemo = {});
std::unique_ptr<Backend> CreateOffscreenBackend();

} // namespace engine
