#include "System/StorySystem/Story/PriceStory.h"

#include "Model/Int32Math.h"
#include "Model/Texts.h"
#include "System/ItemSystem/ItemSystem.h"
#include "System/StorySystem/StorySystem.h"
#include "Util/Util.h"

#include "engine/core/Random.h"

namespace {

using Model::ReportKind;

// The new price and the report's kind for the branch `v` falls in.
ReportKind Apply(Item& good, float v)
{
    if (v < 0.1f) {
        good.Price = WrapDiv(good.Price, 3);
        return ReportKind::PRICE_GLUT;
    }
    if (v < 0.3f) {
        good.Price = WrapDiv(good.Price, 2);
        return ReportKind::PRICE_SALE;
    }
    if (v < 0.7f) {
        good.Price = WrapMul(good.Price, 2);
        return ReportKind::PRICE_FASHION;
    }
    if (v < 0.9f) {
        good.Price = WrapMul(good.Price, 5);
        return ReportKind::PRICE_SHORTAGE;
    }
    good.Price = WrapMul(good.Price, 10);
    return ReportKind::PRICE_CRAZE;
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
    const Model::Report report = Model::Report::Of(Apply(*good, v), good->Id, 0);
    StorySystem::AddInfo(report, Model::Texts::Sentence(report, good->Name));
}
