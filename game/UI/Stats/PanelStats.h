#pragma once

#include "System/UISystem/UIPanel.h"

namespace engine {
class Button;
class Text;
} // namespace engine

// The statistics page, from the title: how many games were finished, the best and the
// average score, all together and by ruleset, as the save store keeps them
// (PanelOver::StatisticsKey).
class PanelStats : public UIPanel {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Stats/PanelStats";
    static constexpr const char* NoneYet = "还没有打完的一局。打完第一局，这里就有数了。";

    void OnOpen(const ::Args& args) override;
    void OnClose() override {}

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    engine::Button* closeButton = nullptr;
    engine::Text* playedText = nullptr;
    engine::Text* bestText = nullptr;
    engine::Text* averageText = nullptr;
    engine::Text* byRulesetText = nullptr;
};
