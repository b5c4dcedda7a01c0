#include "System/ActorSystem/ActorSystem.h"

#include "System/Data.h"

#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cassert>

ENGINE_REGISTER_COMPONENT(ActorSystem, ENGINE_NO_PROPERTIES);

void ActorSystem::Awake()
{
    SystemInit(this, "actor");
}

// On the first run there is no list yet; storing the new one marks the store dirty, so
// the file exists after the first frame.
void ActorSystem::Start()
{
    actors = Data::Get<std::shared_ptr<ActorList>>("SaveActor");
    if (!actors) {
        actors = std::make_shared<ActorList>();
        Data::Set("SaveActor", actors);
    }
}

void ActorSystem::Save(std::shared_ptr<Actor> actor)
{
    Ins->actors->push_back(std::move(actor));
    Data::NeedSave();
}

void ActorSystem::DeleteAll()
{
    Ins->actors->clear();
}

ActorList ActorSystem::GetRank(int32_t num)
{
    assert(num >= 0);
    ActorList sorted = *Ins->actors;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->Score > b->Score; });
    sorted.resize(std::min(sorted.size(), static_cast<size_t>(std::max(num, 0))));
    return sorted;
}
