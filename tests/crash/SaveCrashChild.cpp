// Saves the leaderboard and the game in progress in a tight loop until it is killed. Each
// frame appends one entry to the board (its score is its running number) and keeps a game
// whose day is that number; the store writes both files at the end of the frame, the
// game's away from the frame. Once the store has settled the child reports "N
// MICROSECONDS" (the frame's own time) on standard output, so the parent knows entry N
// and day N were on disk before the kill. The list keeps its last 100 entries, so that
// every write costs the same.
//
// Usage: save_crash_child DATA_DIR

#include "System/ActorSystem/ActorList.h"
#include "System/Data.h"
#include "System/GameInProgress/GameInProgress.h"
#include "System/GameInProgress/SavedGame.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

constexpr size_t Kept = 100;

void Report(int32_t n, long long micros)
{
    const std::string line = std::to_string(n) + " " + std::to_string(micros) + "\n";
    // One write per line: a pipe delivers it whole or not at all.
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line.data(), line.size());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: save_crash_child DATA_DIR\n", stderr);
        return 2;
    }
    engine::SetLogSink([](engine::LogSeverity severity, std::string_view message) {
        if (severity != engine::LogSeverity::Info)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    });
    engine::Engine eng({argv[1], {}, 1});
    engine::World& world = eng.GetWorld();
    engine::GameObject& object = world.CreateObject("Save");
    object.AddComponent<Data>();
    world.Awaken(object);

    auto actors = Data::Get<std::shared_ptr<ActorList>>("SaveActor");
    if (!actors) {
        actors = std::make_shared<ActorList>();
        Data::Set("SaveActor", actors);
    }
    int32_t next = actors->empty() ? 0 : actors->back()->Score + 1;
    for (;; ++next) {
        auto actor = std::make_shared<Actor>();
        actor->Score = next;
        actor->Name = "entry " + std::to_string(next);
        actors->push_back(std::move(actor));
        if (actors->size() > Kept) actors->erase(actors->begin());
        auto game = std::make_shared<SavedGame>();
        game->Day = next;
        Data::Set(GameInProgress::Key, std::move(game));
        Data::NeedSave();
        const auto start = std::chrono::steady_clock::now();
        eng.Step(engine::Time::FrameSeconds);
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
        Data::Settle();
        Report(next, micros);
    }
}
