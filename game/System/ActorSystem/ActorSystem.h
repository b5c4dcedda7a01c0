#pragma once

#include "System/ActorSystem/ActorList.h"
#include "System/BaseSystem.h"

#include "Model/RulesetKind.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The leaderboard: every finished game's score under the name typed for it and the ruleset
// it was played by, kept in the save store under "SaveActor". Each ruleset has its own
// board: a score is ranked only among the scores of its ruleset.
class ActorSystem : public BaseSystem<ActorSystem> {
public:
    // Appends the entry and marks the store dirty, so it is written at the end of the frame.
    static void Save(std::shared_ptr<Actor> actor);
    // Empties the stored list in place; it reaches the file with the store's next write.
    static void DeleteAll();
    // The best `num` entries, best first; equal scores keep the order they were saved in.
    static ActorList GetRank(int32_t num, Model::RulesetKind kind = Model::RulesetKind::CLASSIC);
    // The 1-based place a new entry with `score` would take if saved now: after every
    // entry with the same or a higher score, as saving later ranks it below them.
    static int32_t PlaceFor(int32_t score, Model::RulesetKind kind = Model::RulesetKind::CLASSIC);

    void Awake() override;
    void Start() override;

private:
    static constexpr size_t SelectionLimit = 64;

    static ActorList SortedCopy(const ActorList& all, size_t count);
    // The entries of `kind`'s board, in the order they were saved.
    static ActorList Board(Model::RulesetKind kind);

    std::shared_ptr<ActorList> actors;
};
