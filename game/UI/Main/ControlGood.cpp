/*
 * Draws one good as a clickable row and lets the same row be used again for another good. Init
 * must come first: it records or restores the prefab's look and sets name, price, number and
 * action. ShowMemory or ShowToday and MarkContraband then add to that look, relying on Init to
 * undo what they did for the previous good.
 */
#include "UI/Main/ControlGood.h"

#include "Util/FitText.h"
#include "Util/Util.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(ControlGood, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> ControlGood::Bindings()
{
    return {
        BindUIAttribute::Field("Name_Text", nameText),
        BindUIAttribute::Field("Price_Text", priceText),
        BindUIAttribute::Field("Num_Text", numText),
        BindUIAttribute::Field("Today_Text", todayText),
        BindUIAttribute::Field("Memory", memory),
        BindUIAttribute::Field("Memory_Mark", memoryMark),
        BindUIAttribute::Field("Contraband_Mark", contrabandMark),
    };
}

void ControlGood::Init(const std::string& goodName, int32_t price, int32_t num,
                       std::function<void()> action)
{
    if (!Util::AllBound(Prefab, {nameText, priceText, numText})) return;
    auto* button = Object().GetComponent<engine::Button>();
    if (!fresh) {
        // Taken before anything is changed, so it holds the prefab's look; later calls restore
        // from it and never take it again.
        fresh = Current();
    } else {
        Restore(*fresh);
        // Without this a reused row would also run the actions of the goods it showed before.
        if (button) button->OnClick().RemoveAllListeners();
    }
    nameText->SetText(goodName);
    FitText::SetNumber(*priceText, price);
    numText->SetText(num != 0 ? std::to_string(num) : "∞");
    if (button) button->OnClick().AddListener(std::move(action));
}

ControlGood::Look ControlGood::Current() const
{
    Look look;
    look.name = nameText->color;
    // A row without an image leaves the background empty, and Restore then skips it.
    if (const auto* image = Object().GetComponent<engine::Image>())
        look.background = image->GetColor();
    if (todayText) look.today = todayText->text;
    if (memory) look.memoryShown = memory->ActiveSelf();
    if (const auto* mark =
            memoryMark ? memoryMark->GetComponent<engine::RectTransform>() : nullptr) {
        look.markMin = mark->AnchorMin();
        look.markMax = mark->AnchorMax();
    }
    if (contrabandMark) look.contraband = contrabandMark->ActiveSelf();
    return look;
}

void ControlGood::Restore(const Look& look)
{
    nameText->color = look.name;
    if (auto* image = Object().GetComponent<engine::Image>(); image && look.background)
        image->SetColor(*look.background);
    if (todayText) todayText->SetText(look.today);
    if (memory) memory->SetActive(look.memoryShown);
    if (auto* mark = memoryMark ? memoryMark->GetComponent<engine::RectTransform>() : nullptr) {
        mark->SetAnchorMin(look.markMin);
        mark->SetAnchorMax(look.markMax);
    }
    if (contrabandMark) contrabandMark->SetActive(look.contraband);
}

namespace {

constexpr const char* Gain = "#1F7A4A";
constexpr const char* Loss = "#A63A25";

std::string Coloured(const char* colour, const std::string& text)
{
    return std::string("<color=") + colour + ">" + text + "</color>";
}

} // namespace

void ControlGood::ShowMemory(int32_t price, std::optional<PriceMemory::Range> seen)
{
    if (!Util::AllBound(Prefab, {todayText, memory, memoryMark})) return;
    // With a single price seen, high equals low and the division below would be by zero. The row
    // then keeps the look Init gave it.
    if (!seen || seen->high <= seen->low) return;
    memory->SetActive(true);
    // The share of the way from lowest to highest: 150 between 100 and 300 gives 50 / 200 = 0.25.
    // The clamp below holds a price outside the range at an end.
    const float at =
        static_cast<float>(price - seen->low) / static_cast<float>(seen->high - seen->low);
    auto* mark = memoryMark->GetComponent<engine::RectTransform>();
    const engine::Vec2 anchor{std::clamp(at, 0.0f, 1.0f), 0.5f};
    // Both anchors go to the same point, so the mark moves along its parent without being
    // stretched.
    mark->SetAnchorMin(anchor);
    mark->SetAnchorMax(anchor);
    // A price strictly between the two writes nothing, so the text stays as Init restored it.
    if (price <= seen->low)
        todayText->SetText(Coloured(Gain, "↓ 见过最低"));
    else if (price >= seen->high)
        todayText->SetText(Coloured(Loss, "↑ 见过最高"));
}

void ControlGood::ShowToday(const Item& item)
{
    if (!Util::AllBound(Prefab, {todayText})) return;
    if (!item.Sellable) {
        todayText->SetText("今天这里不收");
        // These dimmed colours stay until the next Init restores the row.
        nameText->color = engine::Color{110, 99, 88, 255};
        if (auto* image = Object().GetComponent<engine::Image>())
            image->SetColor(engine::Color{246, 239, 230, 255});
        return;
    }
    // Widened before subtracting, so the difference cannot overflow.
    const int64_t per = static_cast<int64_t>(item.Price) - item.Cost;
    // The sign is written apart and the amount made positive: a price of 120 against a cost of 150
    // gives -30, shown as a minus and 30 in the loss colour. Breaking even gets ± and the gain
    // colour.
    const std::string sign = per > 0 ? "+" : per < 0 ? "−" : "±";
    const std::string gain = sign + FitText::Compact(per < 0 ? -per : per);
    // The two wordings differ only in the price, in full or compact; the gain is compact in both.
    FitText::Set(*todayText,
                 "今 ¥" + std::to_string(item.Price) + " " + Coloured(per >= 0 ? Gain : Loss, gain),
                 "今 ¥" + FitText::Compact(item.Price) + " " +
                     Coloured(per >= 0 ? Gain : Loss, gain));
}

void ControlGood::MarkContraband(bool illegal)
{
    if (!Util::AllBound(Prefab, {contrabandMark})) return;
    contrabandMark->SetActive(illegal);
}
