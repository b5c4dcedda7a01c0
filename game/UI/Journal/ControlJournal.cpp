/*
 * Fills a row from one journal entry: the day and title are joined into the head, and the entry's
 * text goes into the body as it is.
 */
#include "UI/Journal/ControlJournal.h"

#include "Util/Util.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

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
    // Both texts are needed, so a row lacking either is left as the prefab has it.
    if (!Util::AllBound(Prefab, {headText, bodyText})) return;
    headText->SetText("第" + std::to_string(entry.day) + "天 · " + entry.title);
    bodyText->SetText(entry.text);
}
