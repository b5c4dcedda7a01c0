/*
 * Fires events at the root scope, either at once or through a queue that Update empties on a later
 * pass. Post needs a living instance, since the queue belongs to it; Fire does not.
 */
#include "System/Eventer.h"

#include "System/Scope.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(Eventer, ENGINE_NO_PROPERTIES);

void Eventer::Fire(const std::string& eventName, const Args& args)
{
    Scope::Main()->Fire(eventName, args);
}

void Eventer::Post(std::string eventName, Args args)
{
    Ins->postList.emplace_back(std::move(eventName), std::move(args));
}

void Eventer::Awake()
{
    Ins = this;
}

Eventer::~Eventer()
{
    if (Ins == this) Ins = nullptr;
}

void Eventer::Update()
{
    if (!Ins || Ins->postList.empty()) return;
    // Posts made while delivering wait for the next frame instead of growing the list
    // under the walk.
    std::vector<std::pair<std::string, Args>> delivering;
    delivering.swap(Ins->postList);
    try {
        for (const auto& [name, args] : delivering)
            Fire(name, args);
    } catch (...) {
        // Posts made during the failed pass go behind the batch being put back, so posting order
        // holds for the next try.
        delivering.insert(delivering.end(), std::make_move_iterator(Ins->postList.begin()),
                          std::make_move_iterator(Ins->postList.end()));
        Ins->postList.swap(delivering);
        throw;
    }
}
