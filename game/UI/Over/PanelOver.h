#pragma once

#include "System/UISystem/UIPanel.h"

#include <string>

namespace engine {
class Button;
class InputField;
class LineChart;
class RichText;
class Text;
} // namespace engine

// The end of a game: the player types a name, and OK records the final score under it. A
// blank name is refused: the field is emptied and shows BlankNameHint.
// Above the name, a results card says what the score is and what it is made of, how many
// days were played and which place the score would take on the leaderboard.
class PanelOver : public UIPanel {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Over/PanelOver";
    static constexpr const char* BlankNameHint = "名字不能为空，请输入名字";
    // Where every stored score is summed by ruleset (Model::Statistics in its text form).
    static constexpr const char* StatisticsKey = "Statistics";

    void OnOpen(const ::Args& args) override;
    void OnClose() override;

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    void OnOK();
    void ShowShare();
    // The lines of the score shared.
    static std::string ShareText();
    // OK's width less the card's, alone in its row.
    static constexpr float FullRowInset = -96;
    void ShowResults();
    void ShowStory();
    static void Count(int32_t score);

    engine::Button* back = nullptr;
    engine::Button* ok = nullptr;
    engine::Button* share = nullptr;
    engine::InputField* nameInput = nullptr;

    // Beyond the bound widgets above: the results card.
    engine::Text* scoreText = nullptr;
    engine::Text* daysText = nullptr;
    engine::Text* cashText = nullptr;
    engine::Text* goodsText = nullptr;
    engine::Text* debtText = nullptr;
    engine::Text* placeText = nullptr;
    engine::Text* reasonText = nullptr;
    engine::RichText* bestTradeText = nullptr;
    engine::RichText* interestText = nullptr;
    engine::LineChart* worthChart = nullptr;
};
