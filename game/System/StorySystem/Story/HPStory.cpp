#include "System/StorySystem/Story/HPStory.h"

#include "System/Eventer.h"
#include "System/Int32Math.h"
#include "System/PlayerData.h"
#include "System/StorySystem/StorySystem.h"

#include "engine/core/Random.h"

#include <string>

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
    std::string report = "走在街上被人错当成卖假货的，挨了一顿揍，健康下降<color=red>5</color>点。";
    if (v < 0.33f) {
        loss = 1;
        report = "最近没有吃蔬菜，健康下降了<color=red>1</color>点。";
    } else if (v < 0.66f) {
        loss = 2;
        report = "晚上被狐朋狗友拉去喝酒，健康下降<color=red>2</color>点。";
    }
    PlayerData::SetHP(WrapSub(h, loss));
    StorySystem::AddInfo("事件", report);
    Eventer::Fire("RefreshInfo", EmptyArgs);
}
