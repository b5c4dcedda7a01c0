/*
 * Gives a day a one in eight chance of costing health; a second draw then picks the loss and its
 * report kind together, and RefreshInfo is fired once both are in place.
 */
#include "System/StorySystem/Story/HPStory.h"

#include "Model/Int32Math.h"
#include "Model/Texts.h"
#include "System/Eventer.h"
#include "System/PlayerData.h"
#include "System/StorySystem/StorySystem.h"

#include "engine/core/Random.h"

bool HPStory::Trigger()
{
    return engine::Random::Value() < 0.125f;
}

// Health is written before the report is queued, so at 0 the illness notice takes the
// confirm dialog first.
void HPStory::Effect()
{
    const float v = engine::Random::Value();
    const int32_t h = PlayerData::HP();
    int32_t loss = MostLoss;
    Model::ReportKind kind = Model::ReportKind::HP_BEATEN;
    // A draw of 0.5 fails this test and passes the next, so 2 is lost; from 0.66 up, the starting
    // values stand.
    if (v < 0.33f) {
        loss = 1;
        kind = Model::ReportKind::HP_VEGETABLES;
    } else if (v < 0.66f) {
        loss = 2;
        kind = Model::ReportKind::HP_DRINKING;
    }
    PlayerData::SetHP(WrapSub(h, loss));
    const Model::Report report = Model::Report::Of(kind, 0, loss);
    StorySystem::AddInfo(report, Model::Texts::Sentence(report, ""));
    Eventer::Fire("RefreshInfo", EmptyArgs);
}
