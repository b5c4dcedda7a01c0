/*
 * Keeps the text as one UTF-8 string, with caret and anchor counted in code points, and edits it
 * by splitting the string into pieces, changing the pieces and joining them again. Typed text runs
 * through OnTextInput, Insert and Accepts, and keys through OnKey; both end in Store, which
 * announces a real change. Caret and anchor must stay between 0 and the number of pieces, because
 * erase and insert positions are computed from them without a further check. CaretRect and Draw
 * measure the same strings, so the drawn caret and the input method's window agree.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Utf8.h"
#include "engine/text/Localization.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

// The pointer to `interactable` has the type of a Selectable member, so it is cast to an
// InputField member to match the others.
ENGINE_REGISTER_COMPONENT(InputField, [](auto& t) {
    // Going through the setter gives a loaded text the same repair, filtering and length cut as
    // one set from code, and tells no listener.
    t.Setter("text", &InputField::SetTextWithoutNotify)
        .Field("placeholder", &InputField::placeholder)
        .Field("fontSize", &InputField::fontSize)
        .Field("textColor", &InputField::textColor)
        .Field("placeholderColor", &InputField::placeholderColor)
        .Setter("contentType", &InputField::SetContentTypeName)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("showCount", &InputField::showCount)
        .Field("interactable", static_cast<bool InputField::*>(&Selectable::interactable));
});

namespace {

// An end beyond the last piece is cut to the size, and an empty range gives an empty string.
std::string Join(const std::vector<std::string>& chars, size_t from, size_t to)
{
    std::string out;
    for (size_t i = from; i < to && i < chars.size(); ++i)
        out += chars[i];
    return out;
}

// Only one-byte ASCII digits pass; digits of other scripts take several bytes in UTF-8 and fail
// the size test.
bool IsDigit(const std::string& c)
{
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}

} // namespace

void InputField::SetContentTypeName(std::string name)
{
    if (name == "Standard")
        contentType = ContentType::Standard;
    else if (name == "IntegerNumber")
        contentType = ContentType::IntegerNumber;
    else
        throw PropertyError("unknown content type '" + name + "'");
}

// Throws on an unknown name and leaves the current type as it was.
void InputField::SetTextWithoutNotify(std::string value)
{
    std::vector<std::string> chars = SplitCodePoints(Utf8::Repair(value));
    std::erase_if(chars, [](const std::string& c) { return Utf8::IsControl(c); });
    // Cutting whole pieces never splits a character: with a limit of 3, "añbc" becomes "añb",
    // which is four bytes.
    if (characterLimit > 0 && chars.size() > static_cast<size_t>(characterLimit))
        chars.resize(static_cast<size_t>(characterLimit));
    text = Join(chars, 0, chars.size());
    // A shorter text pulls the caret back, from 5 to 3 for three characters, and any selection
    // collapses.
    caret = anchor = std::min(caret, static_cast<int>(chars.size()));
}

// The comparison uses the cleaned text, so a value that differs only in removed control characters
// announces nothing.
void InputField::SetText(std::string value)
{
    const std::string before = text;
    SetTextWithoutNotify(std::move(value));
    if (text != before) onValueChanged.Invoke(text);
}

// With the caret at the end and the anchor at 0, the next typed character replaces the whole text.
void InputField::SelectAll()
{
    anchor = 0;
    caret = static_cast<int>(Characters().size());
}

void InputField::OnSelect()
{
    focused = true;
    SelectAll();
}

// The guard lets each focus end only once. An uncommitted composition is dropped, not inserted.
void InputField::OnDeselect()
{
    if (!focused) return;
    // Cleared before the listeners run, so a listener that causes another deselect returns at the
    // guard.
    focused = false;
    composition.clear();
    anchor = caret;
    onEndEdit.Invoke(text);
}

// Only gives up the selection; the final text is announced in OnDeselect.
void InputField::OnSubmit()
{
    EventSystem::Current().SetSelected(nullptr);
}

// `chars` must be the pieces of the current text. It moves the caret but leaves `text` alone, so
// the caller has to call Store afterwards.
void InputField::DeleteSelection(std::vector<std::string>& chars)
{
    const int from = SelectionStart(), to = SelectionEnd();
    chars.erase(chars.begin() + from, chars.begin() + to);
    caret = anchor = from;
}

// Listeners run inside this call, so callers set caret and anchor to fit the new text first.
void InputField::Store(const std::vector<std::string>& chars)
{
    const std::string before = text;
    text = Join(chars, 0, chars.size());
    if (text != before) onValueChanged.Invoke(text);
}

// `kept` is the text without the selection, so typing over a selection works in a full field: with
// limit 3 and "b" selected in "abc", two pieces remain and one more fits.
bool InputField::Accepts(const std::vector<std::string>& kept, int at, const std::string& c) const
{
    // A field is one line of text to show and to store; a line break, a tab or an escape
    // would end up in a save and, from there, in a terminal.
    if (Utf8::IsControl(c)) return false;
    if (characterLimit > 0 && kept.size() >= static_cast<size_t>(characterLimit)) return false;
    if (contentType == ContentType::IntegerNumber) {
        // A digit may not go in front of the minus: at position 0 of "-5", a 7 would give "7-5".
        if (IsDigit(c)) return !(at == 0 && !kept.empty() && kept[0] == "-");
        return c == "-" && at == 0 && (kept.empty() || kept[0] != "-");
    }
    return true;
}

void InputField::Insert(const std::string& c)
{
    std::vector<std::string> chars = Characters();
    // The trial copy lets a refused character leave both the text and the selection untouched.
    std::vector<std::string> kept = chars;
    kept.erase(kept.begin() + SelectionStart(), kept.begin() + SelectionEnd());
    if (!Accepts(kept, SelectionStart(), c)) return;
    DeleteSelection(chars);
    // DeleteSelection has just moved the caret to the start of the removed range, so it is the
    // right insertion point.
    chars.insert(chars.begin() + caret, c);
    caret = anchor = caret + 1;
    Store(chars);
}

// Each piece is judged alone, so "1a2" sent to an integer field adds "12", with a change announced
// for each accepted piece.
void InputField::OnTextInput(const std::string& typed)
{
    if (!focused || !IsInteractable()) return;
    composition.clear();
    // Bytes that are no UTF-8 would join other pieces into one character once stored, and
    // the caret, counted in pieces, would point past the text.
    for (const std::string& c : SplitCodePoints(Utf8::Repair(typed)))
        Insert(c);
}

// Each call replaces the whole composition, which stays apart from `text` and raises no change.
void InputField::OnTextEditing(const std::string& editing, int)
{
    if (focused) composition = Utf8::Repair(editing);
}

// Leaving the anchor behind is what makes or extends a selection.
void InputField::MoveCaret(int to, bool extend)
{
    caret = std::clamp(to, 0, static_cast<int>(Characters().size()));
    if (!extend) anchor = caret;
}

bool InputField::OnKey(Key key, bool shift, bool control)
{
    // During a composition the keys are left to the input method; false means the key was not
    // used.
    if (!focused || !composition.empty()) return false;
    std::vector<std::string> chars = Characters();
    const int size = static_cast<int>(chars.size());
    const bool selection = anchor != caret;
    switch (key) {
    case Key::Backspace:
    case Key::Delete:
        if (!selection) {
            const int at = key == Key::Backspace ? caret - 1 : caret;
            if (at < 0 || at >= size) return true;
            // Selects the one character to remove, so both keys share the deletion below:
            // Backspace at caret 3 selects from 2 to 3.
            anchor = at, caret = at + 1;
        }
        DeleteSelection(chars);
        Store(chars);
        return true;
    case Key::Left:
        // Without Shift, an arrow first collapses a selection to its near edge instead of moving
        // one step.
        MoveCaret(selection && !shift ? SelectionStart() : caret - 1, shift);
        return true;
    case Key::Right:
        MoveCaret(selection && !shift ? SelectionEnd() : caret + 1, shift);
        return true;
    case Key::Home: MoveCaret(0, shift); return true;
    case Key::End: MoveCaret(size, shift); return true;
    case Key::A:
        if (!control) return false;
        SelectAll();
        return true;
    default: return false;
    }
}

std::string InputField::Before(int index) const
{
    const auto chars = Characters();
    return Join(chars, 0, static_cast<size_t>(index));
}

Rect InputField::CaretRect() const
{
    const Rect r = RectTransform::ScreenRect(Object());
    TextMetrics& metrics = Engine::Current().GetMetrics();
    const float size = metrics.Readable(fontSize);
    const float h = metrics.LineHeight(size);
    const float x = r.x + padding + metrics.Width(Before(caret) + composition, size);
    return {x, r.y + (r.h - h) / 2, 2, h};
}

void InputField::Draw(UIDrawContext& context) const
{
    const Rect box{context.rect.x + padding, context.rect.y, context.rect.w - 2 * padding,
                   context.rect.h};
    TextMetrics& m = context.metrics;
    DrawList& out = context.list;
    const float size = m.Readable(fontSize);
    const float lineH = m.LineHeight(size);
    const float top = box.y + (box.h - lineH) / 2;
    // Text wider than the field is cut at its rectangle; the matching pop ends this method.
    out.Add(PushClipCommand{context.rect});
    if (text.empty() && composition.empty()) {
        if (!placeholder.empty())
            out.Add(TextCommand{{box.x, top},
                                Engine::Current().Service<Localization>().Shown(placeholder),
                                size,
                                context.Fade(placeholderColor)});
    } else {
        if (focused && anchor != caret) {
            const float x0 = m.Width(Before(SelectionStart()), size);
            const float x1 = m.Width(Before(SelectionEnd()), size);
            out.Add(
                FillRectCommand{{box.x + x0, top, x1 - x0, lineH}, context.Fade(selectionColor)});
        }
        const std::string head = Before(caret);
        // `head` is an exact prefix of `text`, so its byte length is the place to cut, and the
        // composition is drawn between the two parts.
        const std::string tail = text.substr(head.size());
        const float headW = m.Width(head, size), compW = m.Width(composition, size);
        const Color c = context.Fade(textColor);
        out.Add(TextCommand{{box.x, top}, head, size, c});
        if (!composition.empty()) {
            out.Add(TextCommand{{box.x + headW, top}, composition, size, c});
            out.Add(FillRectCommand{{box.x + headW, top + lineH - 3, compW, 2}, c});
        }
        out.Add(TextCommand{{box.x + headW + compW, top}, tail, size, c});
    }
    if (showCount && characterLimit > 0) {
        const std::string count =
            std::to_string(Characters().size()) + "/" + std::to_string(characterLimit);
        const float countSize = m.Readable(fontSize * 0.75f);
        const float x = box.x + box.w - m.Width(count, countSize);
        const float y = box.y + (box.h - m.LineHeight(countSize)) / 2;
        out.Add(TextCommand{{x, y}, count, countSize, context.Fade(placeholderColor)});
    }
    if (focused) {
        const float x = box.x + m.Width(Before(caret) + composition, size);
        out.Add(FillRectCommand{{x, top, 2, lineH}, context.Fade(textColor)});
    }
    out.Add(PopClipCommand{});
}

} // namespace engine
