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
    Data::NeedSave("SaveActor");
}

void ActorSystem::DeleteAll()
{
    Ins->actors->clear();
}

// A long board is only ever shown ten at a time, so the best few are picked in one pass
// instead of sorting a copy of the whole board: a newcomer goes after every kept entry
// with a score at least its own, which keeps equal scores in the order they were saved.
int32_t ActorSystem::PlaceFor(int32_t score, Model::RulesetKind kind)
{
    int32_t place = 1;
    for (const auto& actor : *Ins->actors)
        if (actor->Kind == static_cast<int32_t>(kind) && actor->Score >= score) ++place;
    return place;
}

ActorList ActorSystem::Board(Model::RulesetKind kind)
{
    ActorList board;
    for (const auto& actor : *Ins->actors)
        if (actor->Kind == static_cast<int32_t>(kind)) board.push_back(actor);
    return board;
}

ActorList ActorSystem::GetRank(int32_t num, Model::RulesetKind kind)
{
    assert(num >= 0);
    const ActorList all = Board(kind);
    const size_t count = std::min(all.size(), static_cast<size_t>(std::max(num, 0)));
    if (count > SelectionLimit) return SortedCopy(all, count);
    ActorList best;
    best.reserve(count + 1);
    for (const auto& actor : all) {
        if (best.size() == count && (count == 0 || actor->Score <= best.back()->Score)) continue;
        const auto at = std::upper_bound(
            best.begin(), best.end(), actor->Score,
            [](int32_t score, const std::shared_ptr<Actor>& kept) { return score > kept->Score; });
        best.insert(at, actor);
        if (best.size() > count) best.pop_back();
    }
    return best;
}

// Beyond a few dozen rows inserting into the kept list costs more than one stable sort.
ActorList ActorSystem::SortedCopy(const ActorList& all, size_t count)
{
    ActorList sorted = all;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->Score > b->Score; });
    sorted.resize(count);
    return sorted;
}
