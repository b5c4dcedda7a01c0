#pragma once

#include "Model/RulesetKind.h"
#include "System/UISystem/UIPanel.h"

#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

// The first screen and the one a game returns to: title music and the ways out, with
// 继续游戏 on top while a game is in progress.
class PanelTitle : public UIPanel {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Title/PanelTitle";

    void OnOpen(const ::Args& args) override;
    void OnClose() override;
    UILayer GetLayer() override { return UILayer::STATIC; }

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    void OnNewGame();
    void StartNewGame();
    void OnContinue();
    // The kept game's day and net worth, for 继续游戏; empty without one.
    static std::string KeptSummary();
    // The switch's words for `kind` chosen: 玩法：经典（点按换成进阶）.
    static std::string RulesetLabel(Model::RulesetKind kind);
    void ShowRuleset();

    engine::Button* continueGame = nullptr;
    engine::Text* continueSummary = nullptr;
    engine::Button* newGame = nullptr;
    engine::Button* daily = nullptr;
    engine::Button* rank = nullptr;
    // Beyond the title's own buttons: the statistics page.
    engine::Button* stats = nullptr;
    engine::Button* options = nullptr;
    engine::Button* exit = nullptr;
    engine::Button* test = nullptr;
    engine::Button* ruleset = nullptr;
};
