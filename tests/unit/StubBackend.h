#pragma once

#include "engine/platform/Backend.h"
#include "engine/render/TextMetrics.h"

#include <filesystem>
#include <optional>

// A platform without a screen: text measured by the stable approximate metrics, frames
// dropped, no picture written, events never waited for. A test derives from it to keep the
// one call it is about.
class StubBackend : public engine::Backend {
public:
    engine::TextMetrics& Metrics() override { return metrics; }
    void Present(const engine::DrawList&) override {}
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
    bool WaitEvents(double, const EventSink&) override { return true; }
    void SetTextInputArea(std::optional<engine::Rect>) override {}

    engine::ApproximateTextMetrics metrics;
};
