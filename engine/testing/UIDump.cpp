/*
 * Prints an object tree as text that scripts can compare. DumpTree writes one line for an object,
 * then calls itself for the children in order. For each component it takes the type name from
 * ComponentKind and the state from Values, which sends strings through Quote and floats through
 * FormatNumber. Nothing is kept between calls.
 */
#include "engine/testing/UIDump.h"

#include "engine/core/Portable.h"
#include "engine/core/Utf8.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBase.h"
#include "engine/ui/Toggle.h"

#include <charconv>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace engine {
namespace {

// Quotes and backslashes are escaped first, so the control characters Printable writes out
// (\n, \x1B, …) read back unambiguously.
std::string Quote(const std::string& text)
{
    std::string escaped;
    // Going byte by byte does not split UTF-8 characters, because neither '"' nor '\' occurs
    // inside a multi-byte sequence.
    for (char c : text) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return "\"" + Utf8::Printable(escaped) + "\"";
}

std::string Values(const Component& c)
{
    // The first matching cast decides, so the order of these tests is part of the output format.
    // The Selectable test comes last and is reached only by components that matched none of the
    // widget types above it.
    if (const auto* text = dynamic_cast<const TextBase*>(&c)) {
        // What the player reads, where the language shows it otherwise than the source.
        const std::string shown = text->ShownText();
        return " text=" + Quote(text->GetText()) +
               (shown == text->GetText() ? "" : " shown=" + Quote(shown));
    }
    if (const auto* field = dynamic_cast<const InputField*>(&c)) {
        std::string out = " text=" + Quote(field->GetText());
        if (field->IsFocused()) out += " focused";
        if (!field->Composition().empty()) out += " composing=" + Quote(field->Composition());
        return out;
    }
    if (const auto* toggle = dynamic_cast<const Toggle*>(&c))
        return std::string(" isOn=") + (toggle->IsOn() ? "true" : "false");
    if (const auto* slider = dynamic_cast<const Slider*>(&c))
        return " value=" + FormatNumber(slider->Value()) +
               " range=" + FormatNumber(slider->MinValue()) + ".." +
               FormatNumber(slider->MaxValue());
    if (const auto* group = dynamic_cast<const OpacityGroup*>(&c))
        return " alpha=" + FormatNumber(group->Alpha());
    if (const auto* selectable = dynamic_cast<const Selectable*>(&c))
        return selectable->Interactable() ? "" : " interactable=false";
    return "";
}

} // namespace

std::string FormatNumber(float v)
{
    char buffer[32];
    const auto result = ToChars(buffer, buffer + sizeof buffer, v);
    // The text ends at result.ptr; the buffer is not read as a null-terminated string.
    return std::string(buffer, result.ptr);
}

std::string ComponentKind(const Component& component)
{
    // typeid on a reference to a polymorphic object gives its real type, not Component.
    const char* mangled = typeid(component).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it has to be released with free, not delete.
    // If it fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void DumpTree(const GameObject& root, std::ostream& out, int depth)
{
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << root.Name() << " ["
        << (root.ActiveInHierarchy() ? "on" : "off") << "]";
    // Values are collected aside so that all kinds come before all values on the line.
    std::string values;
    for (const auto& c : root.Components()) {
        // The rectangle at the end of the line already stands for this component.
        if (dynamic_cast<const RectTransform*>(c.get())) continue;
        out << ' ' << ComponentKind(*c);
        values += Values(*c);
    }
    const Rect r = RectTransform::ScreenRect(root);
    out << values << " @" << FormatNumber(r.x) << ',' << FormatNumber(r.y) << ' '
        << FormatNumber(r.w) << 'x' << FormatNumber(r.h) << '\n';
    // Children of an inactive object are written too, marked by their own state.
    for (int i = 0; i < root.ChildCount(); ++i)
        DumpTree(*root.GetChild(i), out, depth + 1);
}

} // namespace engine
