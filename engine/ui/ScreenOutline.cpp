/*
 * Lists what a screen currently shows as flat items with a role, name, rectangle and state, and
 * can write that list as JSON. Of brings the layout up to date, then Walk goes down the tree,
 * handing each rectangle to the children; a control becomes one item and ends its branch, while
 * other objects add their own text and are searched further. Json only formats what Of returns.
 */
#include "engine/ui/ScreenOutline.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBase.h"
#include "engine/ui/Toggle.h"

#include <cstdio>

namespace engine {
namespace {

// The object's path with each step's place among its siblings: rows made from one
// prefab share their names.
std::string Path(const GameObject& object)
{
    // Built from the object up to the root, each step put in front, giving for example
    // "Canvas#0/List#1/Row#3". A root gets index 0. The indexes depend on sibling order, so a key
    // changes when siblings are added before it or reordered.
    std::string path;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        int index = 0;
        if (const GameObject* parent = o->Parent())
            for (int i = 0; i < parent->ChildCount(); ++i)
                if (parent->GetChild(i) == o) index = i;
        path = o->Name() + "#" + std::to_string(index) + (path.empty() ? "" : "/" + path);
    }
    return path;
}

// What the texts under `object` say, in order, shown ones only.
void Texts(const GameObject& object, std::string& out)
{
    // An inactive or fully transparent object ends the search of its branch, since its opacity
    // also applies to everything below.
    if (!object.ActiveSelf() || OpacityGroup::EffectiveAlpha(object) <= 0) return;
    for (auto [component, text] : object.ComponentsOf<TextBase>()) {
        const std::string plain = StripColorTags(text->GetText());
        if (plain.empty()) continue;
        if (!out.empty()) out += ' ';
        out += plain;
    }
    for (int i = 0; i < object.ChildCount(); ++i)
        Texts(*object.GetChild(i), out);
}

// An effective opacity of 0 anywhere up the tree hides the object, as does a rectangle without
// area.
bool Shown(const GameObject& object, const Rect& rect)
{
    return rect.w > 0 && rect.h > 0 && OpacityGroup::EffectiveAlpha(object) > 0;
}

void Walk(const GameObject& object, const Rect& parentRect, std::vector<OutlineItem>& out)
{
    if (!object.ActiveSelf()) return;
    const Rect rect = RectTransform::ScreenRectIn(object, parentRect);
    // An object whose control is disabled as a component is treated like a plain one, so its texts
    // and children are still listed. A control that is merely not interactable stays an item with
    // `enabled` false.
    if (const auto* control = object.GetComponent<Selectable>(); control && control->Enabled()) {
        // A hidden control takes its whole subtree out of the list.
        if (!Shown(object, rect)) return;
        OutlineItem item;
        item.key = Path(object);
        item.rect = rect;
        item.enabled = control->IsInteractable();
        Texts(object, item.name);
        if (const auto* toggle = dynamic_cast<const Toggle*>(control)) {
            item.role = OutlineItem::Role::Switch;
            item.on = toggle->IsOn();
        } else if (const auto* slider = dynamic_cast<const Slider*>(control)) {
            item.role = OutlineItem::Role::Slider;
            item.value = slider->Value();
            item.min = slider->MinValue();
            item.max = slider->MaxValue();
        } else if (const auto* field = dynamic_cast<const InputField*>(control)) {
            item.role = OutlineItem::Role::TextField;
            // Replaces the name gathered from the child texts: a field is known by its content, or
            // by its placeholder while empty.
            item.name = field->GetText().empty() ? field->placeholder : field->GetText();
        } else {
            item.role = OutlineItem::Role::Button;
        }
        out.push_back(std::move(item));
        return; // a control's own texts are its name
    }
    std::string own;
    for (auto [component, text] : object.ComponentsOf<TextBase>()) {
        const std::string plain = StripColorTags(text->GetText());
        if (!plain.empty()) own += (own.empty() ? "" : " ") + plain;
    }
    // A text without area is left out, but its children are still visited, as they may have a size
    // of their own.
    if (!own.empty() && Shown(object, rect)) {
        OutlineItem item;
        item.key = Path(object);
        item.name = own;
        item.rect = rect;
        out.push_back(std::move(item));
    }
    for (int i = 0; i < object.ChildCount(); ++i)
        Walk(*object.GetChild(i), rect, out);
}

void Quoted(const std::string& text, std::string& out)
{
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // The escape takes six characters and the closing null, so eight bytes are enough.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

void Number(float value, std::string& out)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    out += buffer;
}

// Plain text leaves the switch and shares the final return, which also catches a value outside the
// enumeration.
const char* RoleName(OutlineItem::Role role)
{
    switch (role) {
    case OutlineItem::Role::Button: return "button";
    case OutlineItem::Role::Switch: return "switch";
    case OutlineItem::Role::Slider: return "slider";
    case OutlineItem::Role::TextField: return "textbox";
    case OutlineItem::Role::Text: break;
    }
    return "text";
}

} // namespace

std::vector<OutlineItem> ScreenOutline::Of(EventSystem& events)
{
    // Must come first, because the rectangles read below depend on where the layout groups have
    // put their children.
    events.Layout();
    std::vector<OutlineItem> out;
    // While there is a focus root, only its subtree is listed and the rest of the screen is left
    // out. The walk needs the rectangle of its parent, or the canvas if it has none.
    if (GameObject* top = events.FocusRoot())
        Walk(*top, top->Parent() ? RectTransform::ScreenRect(*top->Parent()) : events.CanvasRect(),
             out);
    else
        for (GameObject* canvas : events.Canvases())
            Walk(*canvas, events.CanvasRect(), out);
    return out;
}

std::string ScreenOutline::Json(EventSystem& events)
{
    std::string out = R"({"dialog":)";
    out += events.FocusRoot() ? "true" : "false";
    out += R"(,"items":[)";
    bool first = true;
    for (const OutlineItem& item : Of(events)) {
        if (!first) out += ',';
        first = false;
        out += R"({"role":")";
        out += RoleName(item.role);
        out += R"(","key":)";
        Quoted(item.key, out);
        out += R"(,"name":)";
        Quoted(item.name, out);
        // All items carry the same keys whatever their role, so a reader should use `role` to tell
        // whether value, min and max mean anything.
        const std::pair<const char*, float> numbers[] = {
            {"x", item.rect.x},    {"y", item.rect.y}, {"w", item.rect.w}, {"h", item.rect.h},
            {"value", item.value}, {"min", item.min},  {"max", item.max}};
        for (const auto& [name, value] : numbers) {
            out += R"(,")";
            out += name;
            out += R"(":)";
            Number(value, out);
        }
        out += R"(,"enabled":)";
        out += item.enabled ? "true" : "false";
        out += R"(,"on":)";
        out += item.on ? "true" : "false";
        out += '}';
    }
    out += "]}";
    return out;
}

} // namespace engine
