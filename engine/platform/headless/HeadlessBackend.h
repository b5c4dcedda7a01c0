#pragma once

#include "engine/platform/Backend.h"

namespace engine {

// The backend of a run without a window: it shows nothing, gives no input and measures text
// with stable approximate metrics, so a headless run lays out the same on every machine.
// The engine uses one whenever no other backend is installed.
class HeadlessBackend : public Backend {
public:
    TextMetrics& Metrics() override { return metrics; }
    void Present(const DrawList&) override {}
    bool DrawsPictures() const override { return false; }
    // Logs that there is no picture and returns false.
    [[nodiscard]] bool SaveScreenshot(const std::filesystem::path& file) override;
    // No one gives input: returns at once, and the window is never closed.
    bool WaitEvents(double, const EventSink&) override { return true; }
    void SetTextInputArea(std::optional<Rect>) override {}

private:
    ApproximateTextMetrics metrics;
};

} // namespace engine
