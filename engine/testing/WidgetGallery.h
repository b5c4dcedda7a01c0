#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <string>

namespace engine {

// Wires the widget test resource (UIPrefabs/Test/WidgetGallery) so that every widget's
// effect shows in a text a script can check: clicks are counted, toggle changes logged
// in the order they are announced, the slider's and the input's values echoed, and the
// fade button fades a group out and reports when the fade has completed.
class WidgetGallery : public Component {
public:
    void Start() override;

    Button* button = nullptr;
    Text* clickCount = nullptr;
    Toggle* toggleA = nullptr;
    Toggle* toggleB = nullptr;
    Text* toggleLog = nullptr;
    Slider* slider = nullptr;
    Text* sliderValue = nullptr;
    InputField* input = nullptr;
    Text* inputEcho = nullptr;
    Button* fadeButton = nullptr;
    OpacityGroup* fadeGroup = nullptr;
    Text* fadeState = nullptr;

private:
    void LogToggle(const char* name, bool isOn);

    int clicks = 0;
};

} // namespace engine
