#pragma once

// A one-line text input. While focused it shows a caret and the selection, takes typed
// text and keys, and shows the input method's composition in place at the caret until it
// is committed, which is how Chinese is typed. A change of the text is announced only
// when the text really changes; ending the edit (Enter, focus elsewhere) announces the
// final text. The integer content type accepts digits and one leading minus sign; the
// character limit counts characters, not bytes.

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"
#include "engine/ui/UIDrawable.h"

#include <string>
#include <vector>

namespace engine {

enum class ContentType { Standard, IntegerNumber };

class InputField : public Selectable, public UIDrawable {
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    Signal<const std::string&>& OnValueChanged() { return onValueChanged; }
    Signal<const std::string&>& OnEndEdit() { return onEndEdit; }

    bool IsFocused() const { return focused; }
    int Caret() const { return caret; }
    int SelectionStart() const { return std::min(anchor, caret); }
    int SelectionEnd() const { return std::max(anchor, caret); }
    const std::string& Composition() const { return composition; }
    void SelectAll();
    // Where the caret is drawn on the canvas, for the input method's window.
    Rect CaretRect() const;
    void SetContentTypeName(std::string name);

    // Events
    void OnSelect() override;
    void OnDeselect() override;
    void OnSubmit() override;
    bool OnKey(Key key, bool shift, bool control) override;
    void OnTextInput(const std::string& typed) override;
    void OnTextEditing(const std::string& editing, int cursor) override;
    void Draw(UIDrawContext& context) const override;
    bool TakesPointer() const override { return true; }

    std::string placeholder;
    float fontSize = 28;
    Color textColor{50, 50, 50, 255};
    Color placeholderColor{150, 150, 150, 255};
    Color selectionColor{120, 170, 255, 140};
    ContentType contentType = ContentType::Standard;
    int32_t characterLimit = 0; // 0: no limit
    // Shows how many characters are used of the limit ("3/10") at the field's right end,
    // so that the player sees the limit before running into it.
    bool showCount = false;
    float padding = 12;

private:
    std::vector<std::string> Characters() const { return SplitCodePoints(text); }
    bool Accepts(const std::vector<std::string>& kept, int at, const std::string& c) const;
    void Insert(const std::string& c);
    void DeleteSelection(std::vector<std::string>& chars);
    void Store(const std::vector<std::string>& chars);
    void MoveCaret(int to, bool extend);
    std::string Before(int index) const;

    std::string text;
    std::string composition;
    int caret = 0;
    int anchor = 0;
    bool focused = false;
    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;
};

} // namespace engine
