#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/UIRenderer.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// A closed panel leaves instead of vanishing: the commands its subtree produced in the
// last frame drawn are drawn on for its group's `fadeOutSeconds`, their opacity falling
// to nothing, after the subtree itself is gone. Only the picture stays; no object
// survives, so neither the pointer nor the keys can reach it. Each picture is drawn on top
// of the canvas it was on (a later canvas still covers it), so a screen replaced by another
// cross-fades with the newcomer's own fade-in. A subtree of it whose group has a
// `fadeOutScale` (a dialog's card) goes from its size towards that scale as it fades.
class FadeOuts {
public:
    explicit FadeOuts(Engine& engine);
    FadeOuts(const FadeOuts&) = delete;
    FadeOuts& operator=(const FadeOuts&) = delete;

    // Draws `canvases` as DrawUI does, with the pictures still fading on their canvases.
    void Draw(const std::vector<GameObject*>& canvases, DrawList& list, TextMetrics& metrics);
    // Whether a picture still fades at the engine's current time, so frames must go on.
    bool Active() const;
    // The opacity a picture left at `closedAt` is drawn with at `now`: 1 falling to 0.
    static float Opacity(double closedAt, double now, float seconds);
    // The scale a subtree going to `to` is drawn at with a picture's `opacity`.
    static float Scale(float to, float opacity);

private:
    struct Picture {
        const GameObject* canvas; // none once the canvas itself is gone: drawn last
        double closedAt;
        float seconds;
        std::vector<DrawCommand> commands;
        std::optional<ScaledPart> scaled; // its indices in `commands`
    };
    void Closed(const GameObject& object);
    void AddPictures(const GameObject* canvas, DrawList& list, double now) const;

    Engine& engine;
    std::vector<DrawnPart> parts;   // of the last frame drawn
    std::vector<DrawCommand> drawn; // the last frame's commands the parts point into
    std::vector<Picture> pictures;
};

} // namespace engine
