#include "engine/render/FadeOuts.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {
namespace {

uint8_t Faded(uint8_t alpha, float opacity)
{
    return static_cast<uint8_t>(std::lround(alpha * opacity));
}

DrawCommand FadedCommand(DrawCommand command, float opacity)
{
    std::visit(
        [opacity](auto& c) {
            using C = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<C, FillRectCommand> || std::is_same_v<C, TextCommand>)
                c.color.a = Faded(c.color.a, opacity);
            else if constexpr (std::is_same_v<C, ImageCommand>)
                c.tint.a = Faded(c.tint.a, opacity);
        },
        command);
    return command;
}

} // namespace

FadeOuts::FadeOuts(Engine& engine) : engine(engine)
{
    // NOTE: an engine's services outlive its world, so the listener is never taken back.
    engine.GetWorld().AddDestroyListener([this](GameObject& object) { Closed(object); });
}

float FadeOuts::Opacity(double closedAt, double now, float seconds)
{
    // A hair early, so a fade of a whole number of frames ends on its last frame instead
    // of asking for one more drawn at nothing.
    constexpr double slack = 1e-4;
    if (now - closedAt >= seconds - slack) return 0;
    return std::clamp(1.0f - static_cast<float>((now - closedAt) / seconds), 0.0f, 1.0f);
}

float FadeOuts::Scale(float to, float opacity)
{
    return opacity >= 1 ? 1 : 1 + (to - 1) * (1 - opacity);
}

bool FadeOuts::Active() const
{
    const double now = engine.GetTime().NowSeconds();
    return std::any_of(pictures.begin(), pictures.end(),
                       [now](const Picture& p) { return Opacity(p.closedAt, now, p.seconds) > 0; });
}

void FadeOuts::Draw(const std::vector<GameObject*>& canvases, DrawList& list, TextMetrics& metrics)
{
    const double now = engine.GetTime().NowSeconds();
    std::erase_if(pictures,
                  [now](const Picture& p) { return Opacity(p.closedAt, now, p.seconds) <= 0; });
    parts.clear();
    for (GameObject* canvas : canvases) {
        DrawUI({canvas}, list, metrics, &parts);
        AddPictures(canvas, list, now);
    }
    AddPictures(nullptr, list, now);
    // Only a frame with something that may fade out is kept, and only until the next one.
    drawn.clear();
    if (!parts.empty()) drawn = list.commands;
}

void FadeOuts::AddPictures(const GameObject* canvas, DrawList& list, double now) const
{
    for (const Picture& picture : pictures) {
        if (picture.canvas != canvas) continue;
        const float opacity = Opacity(picture.closedAt, now, picture.seconds);
        const std::optional<ScaledPart>& scaled = picture.scaled;
        const float scale = scaled ? Scale(scaled->to, opacity) : 1;
        for (size_t i = 0; i < picture.commands.size(); ++i) {
            if (scale != 1 && i == scaled->begin) list.Add(PushScaleCommand{scaled->centre, scale});
            list.commands.push_back(FadedCommand(picture.commands[i], opacity));
            if (scale != 1 && i + 1 == scaled->end) list.Add(PopScaleCommand{});
        }
    }
}

void FadeOuts::Closed(const GameObject& object)
{
    for (Picture& picture : pictures)
        if (picture.canvas == &object) picture.canvas = nullptr;
    for (DrawnPart& p : parts)
        if (p.canvas == &object) p.canvas = nullptr;
    const auto part = std::find_if(parts.begin(), parts.end(),
                                   [&](const DrawnPart& p) { return p.object == &object; });
    if (part == parts.end()) return;
    const auto begin = drawn.begin() + static_cast<std::ptrdiff_t>(part->begin);
    const auto end = drawn.begin() + static_cast<std::ptrdiff_t>(part->end);
    std::optional<ScaledPart> scaled = part->scaled;
    if (scaled) {
        scaled->begin -= part->begin;
        scaled->end -= part->begin;
    }
    pictures.push_back({part->canvas, engine.GetTime().NowSeconds(), part->seconds,
                        std::vector<DrawCommand>(begin, end), scaled});
    // The address may be taken by a new object before the next frame is drawn.
    parts.erase(part);
}

} // namespace engine
