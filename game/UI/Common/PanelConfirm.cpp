#include "UI/Common/PanelConfirm.h"

#include "Define/Sound.h"
#include "System/AudioSystem/AudioSystem.h"
#include "System/Haptics/Haptics.h"
#include "System/ItemSystem/ItemSystem.h"
#include "System/PlayerData.h"
#include "System/StorySystem/StorySystem.h"
#include "System/UISystem/UISystem.h"
#include "UI/Common/ReportDelta.h"
#include "UI/Main/PanelMain.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

ENGINE_REGISTER_COMPONENT(PanelConfirm, ENGINE_NO_PROPERTIES);

namespace {

template <class T> const T* Element(const Args& args, size_t index)
{
    return index < args.size() ? std::any_cast<T>(&args[index]) : nullptr;
}

// The card's rows from the top, in canvas units: the header, the gap above the delta or
// the text, the delta with its gap, and below the text the gap, the buttons and the margin.
constexpr float HeaderHeight = 96;
constexpr float TopGap = 32;
constexpr float DeltaHeight = 72;
constexpr float DeltaGap = 16;
constexpr float BottomPart = 40 + 96 + 36;
constexpr float ButtonGap = 16;
// A one-line notice still reads as a card; the longest help text stays on the screen.
constexpr float MinHeight = 360;
constexpr float MaxHeight = 1160;

// The name of the game's good with `id`, for a price event's change.
std::string GoodName(int32_t id)
{
    for (const auto& item : ItemSystem::Items())
        if (item->Id == id) return item->Name;
    return std::to_string(id);
}

} // namespace

void PanelConfirm::OnOpen(const ::Args& args)
{
    Bind(args);
    ShowDayAndDelta();
    FitToText();
    PlaceButtons();
}

// NOTE: a resource that lacks one of the bound children leaves that field none; the
// dialog then skips that widget rather than failing on it.
void PanelConfirm::Bind(const ::Args& args)
{
    auto state = std::make_shared<OkState>(OkState{this, {}});
    if (closeButton)
        closeButton->OnClick().AddListener([state] {
            AudioSystem::PlaySound(Sound::SwitchOff());
            UISystem::CloseUIPanel(state->panel->PanelPath());
        });
    const auto* title = Element<std::string>(args, 0);
    const auto* content = Element<std::string>(args, 1);
    if (!title || !content) return;
    if (titleText) titleText->SetText(*title);
    if (contentText) contentText->SetText(*content);
    const auto* ok = Element<ClickAction>(args, 2);
    if (!ok) return;
    state->okAction = *ok;
    if (okButton)
        okButton->OnClick().AddListener([state] {
            AudioSystem::PlaySound(Sound::SwitchOn());
            UISystem::CloseUIPanel(state->panel->PanelPath());
            if (state->okAction) state->okAction();
        });
    if (cancelButton) cancelButton->Object().SetActive(args.size() >= 4);
    if (args.size() < 4) return;
    if (const auto* label = Element<std::string>(args, 4); label && okButton)
        if (auto* caption = okButton->Object().GetComponentInChildren<engine::Text>())
            caption->SetText(*label);
    const auto* cancel = Element<ClickAction>(args, 3);
    if (!cancel || !cancelButton) return;
    auto cancelState = std::make_shared<CancelState>(CancelState{*cancel, state});
    cancelButton->OnClick().AddListener([cancelState] {
        AudioSystem::PlaySound(Sound::SwitchOff());
        UISystem::CloseUIPanel(cancelState->ok->panel->PanelPath());
        if (cancelState->cancelAction) cancelState->cancelAction();
    });
}

// Only over the main screen is there a day to name; the title screen's warning has none.
void PanelConfirm::ShowDayAndDelta()
{
    if (dayText) {
        const bool inGame = UISystem::GetOpenPanel(PanelMain::Prefab) != nullptr;
        dayText->Object().SetActive(inGame);
        dayText->SetText("第" + std::to_string(PlayerData::Day()) + "天");
    }
    if (!deltaText) return;
    std::optional<ReportDelta> delta;
    if (const Model::Report* report = StorySystem::ReportOf(this))
        delta = ReportDelta::Of(*report, GoodName(report->Good));
    deltaText->Object().SetActive(delta.has_value());
    deltaText->SetText(delta ? delta->Coloured() : "");
    if (delta && delta->tone == ReportDelta::Tone::BAD) {
        AudioSystem::PlaySound(Sound::BadNews());
        Haptics::BadNews();
    }
}

// The content box is pinned below the header (and the delta), as tall as its wrapped
// lines; the window grows or shrinks around it, the buttons staying at its bottom edge.
void PanelConfirm::FitToText()
{
    if (!window || !contentText) return;
    auto* box = contentText->Object().GetComponent<engine::RectTransform>();
    if (!box) return;
    const float width = window->Size().x + box->SizeDelta().x;
    engine::TextMetrics& metrics = engine::Engine::Current().GetMetrics();
    const auto lines = engine::WrapText(
        engine::ParseColorTags(contentText->ShownText(), contentText->color, contentText->richText),
        metrics.Readable(contentText->fontSize), width, metrics);
    const float textHeight = metrics.LineHeight(metrics.Readable(contentText->fontSize)) *
                             static_cast<float>(std::max<size_t>(1, lines.size()));
    const bool withDelta = deltaText && deltaText->Object().ActiveSelf();
    const float top = HeaderHeight + TopGap + (withDelta ? DeltaHeight + DeltaGap : 0);
    const float height = std::clamp(top + textHeight + BottomPart, MinHeight, MaxHeight);
    window->SetSizeDelta({window->SizeDelta().x, height});
    box->SetAnchorMin({0, 1});
    box->SetAnchorMax({1, 1});
    box->SetPivot({0.5f, 1});
    box->SetAnchoredPosition({0, -top});
    box->SetSizeDelta({box->SizeDelta().x, height - top - BottomPart});
}

// With a cancel button the two share the row, cancel on the left; OK alone takes it whole.
void PanelConfirm::PlaceButtons()
{
    if (!okButton) return;
    auto* row = okButton->Object().Parent();
    auto* rowRect = row ? row->GetComponent<engine::RectTransform>() : nullptr;
    auto* okRect = okButton->Object().GetComponent<engine::RectTransform>();
    if (!rowRect || !okRect || !window) return;
    const float inner = window->Size().x + rowRect->SizeDelta().x;
    const bool pair = cancelButton && cancelButton->Object().ActiveSelf();
    const float each = pair ? (inner - ButtonGap) / 2 : inner;
    okRect->SetSizeDelta({each, okRect->SizeDelta().y});
    if (pair)
        if (auto* cancelRect = cancelButton->Object().GetComponent<engine::RectTransform>())
            cancelRect->SetSizeDelta({each, cancelRect->SizeDelta().y});
}
