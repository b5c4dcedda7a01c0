#pragma once

#include "System/Journal/Journal.h"
#include "System/UISystem/Control.h"

namespace engine {
class RichText;
class Text;
} // namespace engine

// One row of the journal: "第3天 · 事件" above, the entry's text below.
class ControlJournal : public Control {
public:
    static constexpr std::string_view Prefab = "UIPrefabs/Journal/ControlJournal";

    void Init(const Journal::Entry& entry);

protected:
    std::vector<BindUIAttribute> Bindings() override;

private:
    void FitToBody();

    engine::Text* headText = nullptr;
    engine::RichText* bodyText = nullptr;
};
