/*
 * Connects widget events to labels, so that each interaction leaves a readable trace. Start adds
 * the listeners once, and from then on the callbacks do the work through the captured `this`, so
 * the gallery has to be alive whenever a widget fires.
 */
#include "engine/testing/WidgetGallery.h"

#include "engine/core/TypeRegistry.h"
#include "engine/testing/UIDump.h"
#include "engine/tween/Tween.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(WidgetGallery, [](auto& t) {
    t.Field("button", &WidgetGallery::button)
        .Field("clickCount", &WidgetGallery::clickCount)
        .Field("toggleA", &WidgetGallery::toggleA)
        .Field("toggleB", &WidgetGallery::toggleB)
        .Field("toggleLog", &WidgetGallery::toggleLog)
        .Field("slider", &WidgetGallery::slider)
        .Field("sliderValue", &WidgetGallery::sliderValue)
        .Field("input", &WidgetGallery::input)
        .Field("inputEcho", &WidgetGallery::inputEcho)
        .Field("fadeButton", &WidgetGallery::fadeButton)
        .Field("fadeGroup", &WidgetGallery::fadeGroup)
        .Field("fadeState", &WidgetGallery::fadeState);
});

// Each group is wired only if its widgets are set, so a partly filled gallery still works for the
// rest.
void WidgetGallery::Start()
{
    if (button && clickCount)
        button->OnClick().AddListener(
            [this] { clickCount->SetText("点击 " + std::to_string(++clicks) + " 次"); });
    if (toggleA) toggleA->OnValueChanged().AddListener([this](bool on) { LogToggle("A", on); });
    if (toggleB) toggleB->OnValueChanged().AddListener([this](bool on) { LogToggle("B", on); });
    // FormatNumber writes a value of 3 as "3", where std::to_string would give "3.000000".
    if (slider && sliderValue)
        slider->OnValueChanged().AddListener(
            [this](float v) { sliderValue->SetText("数量 " + FormatNumber(v)); });
    if (input && inputEcho)
        input->OnValueChanged().AddListener(
            [this](const std::string& text) { inputEcho->SetText(text); });
    if (fadeButton && fadeGroup && fadeState)
        fadeButton->OnClick().AddListener([this] {
            // Set before the fade starts; the completion runs later, from the tweener's advance,
            // and replaces it after one second of game time.
            fadeState->SetText("淡出中");
            Tween::Fade(*fadeGroup, 0, 1, [this] { fadeState->SetText("淡出完成"); });
        });
}

// The label itself holds the history: switching A on and then B off leaves "A:on B:off", with no
// leading space for the first entry.
void WidgetGallery::LogToggle(const char* name, bool isOn)
{
    if (!toggleLog) return;
    std::string log = toggleLog->GetText();
    if (!log.empty()) log += " ";
    toggleLog->SetText(log + name + (isOn ? ":on" : ":off"));
}

} // namespace engine
