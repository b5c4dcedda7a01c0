#pragma once

#include "UI/Guide/GuideSteps.h"

#include "System/UISystem/UIPanel.h"

#include "engine/core/Math.h"

#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

// The first game's guide over the main screen: the screen dimmed but for the part a step
// is about, ringed, and a card beside it with the step's sentence, 跳过 (its close button,
// Escape) and 下一步 (its OK button, Enter). It opens by itself in a player's first game
// and is asked for again from the settings; done once finished or skipped, which the save
// keeps.
class PanelGuide : public UIPanel {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Guide/PanelGuide";
    // Whether the guide was finished or skipped (a bool in the save store).
    static constexpr const char* DoneKey = "GuideDone";
    // Whether the guide is to open on the main screen once no dialog is up.
    static constexpr const char* AskedKey = "GuideAsked";
    // The game setting under which a run has the guide open by itself in a first game:
    // "guide=first-game", given by the window and the browser, where a person plays, and
    // by a headless run only when asked for (--guide). Without it the guide opens only on
    // demand, so that scripts and bots drive the game they expect.
    static constexpr std::string_view Setting = "guide";
    static constexpr std::string_view FirstGameValue = "first-game";

    static bool Done();
    static void Ask();
    // A first game: the guide never finished or skipped, and no game scored on this
    // device yet (a player who has finished games is no newcomer, whatever the save says
    // of the guide).
    static bool FirstGame();
    // Whether this run opens the guide by itself in a first game (Setting).
    static bool OpensByItself();
    // Opens the guide over the main screen, when asked for or in a first game of a run
    // that opens it by itself, once nothing else is in the way.
    static void OpenIfAsked();

    void OnOpen(const ::Args& args) override;
    void OnClose() override {}

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    void Show(size_t step);
    void Next();
    void Finish();
    // The part of the main screen named `target`, in canvas coordinates; none when the
    // main screen is not open or has no such part.
    static std::optional<engine::Rect> TargetRect(const std::string& target);
    static void Place(engine::GameObject& object, const engine::Rect& rect);

    engine::Button* closeButton = nullptr;
    engine::Button* okButton = nullptr;
    engine::Text* stepText = nullptr;
    engine::Text* guideText = nullptr;
    engine::Text* okLabel = nullptr;
    engine::GameObject* dimTop = nullptr;
    engine::GameObject* dimBottom = nullptr;
    engine::GameObject* dimLeft = nullptr;
    engine::GameObject* dimRight = nullptr;
    engine::GameObject* ringTop = nullptr;
    engine::GameObject* ringBottom = nullptr;
    engine::GameObject* ringLeft = nullptr;
    engine::GameObject* ringRight = nullptr;
    engine::GameObject* card = nullptr;
    std::vector<GuideStep> steps;
    size_t at = 0;
};
