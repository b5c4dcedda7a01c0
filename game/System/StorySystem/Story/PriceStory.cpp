#include "System/StorySystem/Story/PriceStory.h"

#include "Model/Int32Math.h"
#include "System/ItemSystem/ItemSystem.h"
#include "System/StorySystem/StorySystem.h"
#include "Util/Util.h"

#include "engine/core/Random.h"

#include <string>

namespace {

// The new price and the report for the branch `v` falls in.
std::string Apply(Item& good, float v)
{
    const std::string& name = good.Name;
    if (v < 0.1f) {
        good.Price = WrapDiv(good.Price, 3);
        return "市场上堆积了大量的<color=red>" + name + "</color>，商家苦不堪言！";
    }
    if (v < 0.3f) {
        good.Price = WrapDiv(good.Price, 2);
        return "<color=red>" + name + "</color>大降价，快来选购吧。";
    }
    if (v < 0.7f) {
        good.Price = WrapMul(good.Price, 2);
        return "<color=red>" + name + "</color>成为流行，人们争相购买。";
    }
    if (v < 0.9f) {
        good.Price = WrapMul(good.Price, 5);
        return "市场上的<color=red>" + name + "</color>供不应求！";
    }
    good.Price = WrapMul(good.Price, 10);
    return name + "卖疯了，所有人都想要！";
}

} // namespace

bool PriceStory::Trigger()
{
    return engine::Random::Value() < 0.16666667f;
}

// NOTE: the good is drawn from Util's generator before the branch value is drawn from the
// engine's.
void PriceStory::Effect()
{
    const std::shared_ptr<Item> good = Util::PickRandom(ItemSystem::GetSellableItem());
    const float v = engine::Random::Value();
    StorySystem::AddInfo("事件", Apply(*good, v));
}
