#pragma once

#include "System/UISystem/UIPanel.h"

#include "Model/RulesetKind.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

// The daily challenge and the global boards. Shows today's date and the seed of the
// chosen ruleset's challenge (computed here, so it is known offline), today's board or
// the all-time one with the player's place, and what became of the last game sent.
// 开始今日挑战 starts the chosen ruleset's challenge of today, offline as well: its game is
// queued for today's board when it ends.
// Opened with a board name (a string) it shows that board: the game-over screen opens it
// on the board of the game just finished.
class PanelBoard : public UIPanel {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Online/PanelBoard";

    void OnOpen(const ::Args& args) override;
    void OnClose() override {}
    void Update() override;

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    enum class Span { DAILY, ALL_TIME };
    std::string Board() const;
    void Choose(Model::RulesetKind kind, Span span);
    void Show();
    std::string SubmissionLine() const;
    void OnStart();
    void StartDaily();

    engine::Button* closeButton = nullptr;
    engine::Button* classic = nullptr;
    engine::Button* hard = nullptr;
    engine::Button* start = nullptr;
    engine::Button* daily = nullptr;
    engine::Button* allTime = nullptr;
    engine::Button* settings = nullptr;
    engine::Text* dateText = nullptr;
    engine::Text* seedText = nullptr;
    engine::Text* statusText = nullptr;
    engine::Text* mineText = nullptr;
    engine::Text* rowsText = nullptr;

    Model::RulesetKind kind = Model::RulesetKind::CLASSIC;
    Span span = Span::DAILY;
    std::string date;
    uint64_t shown = 0;
};
