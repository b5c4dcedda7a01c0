/*
 * Fills one journal row with an entry's heading and text, then makes the row tall enough for the
 * text. Init does it all in one call, and the text must be set before FitToBody measures it.
 */
#include "UI/Journal/ControlJournal.h"

#include "Util/Util.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(ControlJournal, ENGINE_NO_PROPERTIES);

std::vector<BindUIAttribute> ControlJournal::Bindings()
{
    return {
        BindUIAttribute::Field("Head_Text", headText),
        BindUIAttribute::Field("Body_Text", bodyText),
    };
}

void ControlJournal::Init(const Journal::Entry& entry)
{
    if (!Util::AllBound(Prefab, {headText, bodyText})) return;
    headText->SetText("第" + std::to_string(entry.day) + "天 · " + entry.title);
    bodyText->SetText(entry.text);
    FitToBody();
}

// The row grows with its text's lines: a phone draws the text larger, and a long entry in
// a wordier language takes more lines than the two the row is drawn for.
void ControlJournal::FitToBody()
{
    auto* row = Object().GetComponent<engine::RectTransform>();
    auto* body = bodyText->Object().GetComponent<engine::RectTransform>();
    if (!row || !body || !engine::Engine::HasCurrent()) return;
    engine::TextMetrics& metrics = engine::Engine::Current().GetMetrics();
    const float size = metrics.Readable(bodyText->fontSize);
    // The body's size delta is added to the row's width, as for a body stretched across its row: a
    // row of 600 and a delta of -40 leave 560 to wrap in.
    const float width = row->SizeDelta().x + body->SizeDelta().x;
    const auto lines = engine::WrapText(
        engine::ParseColorTags(bodyText->ShownText(), bodyText->color, bodyText->richText), size,
        width, metrics);
    const float needed = metrics.LineHeight(size) * static_cast<float>(lines.size());
    // Only ever grows: text that needs 90 in a body of 60 adds 30 to both body and row, and
    // shorter text adds nothing.
    const float grow = std::max(0.0f, needed - body->SizeDelta().y);
    body->SetSizeDelta({body->SizeDelta().x, body->SizeDelta().y + grow});
    row->SetSizeDelta({row->SizeDelta().x, row->SizeDelta().y + grow});
}
