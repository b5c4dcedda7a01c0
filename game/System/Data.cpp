#include "System/Data.h"

#include "Model/Game.h"
#include "System/ActorSystem/ActorList.h"
#include "System/Eventer.h"
#include "System/GameInProgress/GameInProgress.h"
#include "System/GameInProgress/SavedGame.h"
#include "System/Log.h"
#include "System/RulesetChoice.h"
#include "System/SaveFile.h"
#include "System/SaveWriter.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

#include <exception>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <system_error>
#include <typeinfo>
#include <utility>
#include <vector>

ENGINE_REGISTER_COMPONENT(Data, ENGINE_NO_PROPERTIES);

namespace {

template <class T> bool Holds(const SaveMap& map, const std::string& key)
{
    const std::any* value = map.Find(key);
    return !value || std::any_cast<T>(value) != nullptr;
}

// A store whose known keys hold the wrong kind of value would fail the first system that
// reads it; such a file is as unusable as one that does not parse.
bool Usable(const SaveMap& map)
{
    const std::shared_ptr<ActorList>* actors = nullptr;
    if (const std::any* value = map.Find("SaveActor")) {
        actors = std::any_cast<std::shared_ptr<ActorList>>(value);
        if (!actors || !*actors) return false;
        for (const auto& actor : **actors)
            if (!actor) return false;
    }
    return Holds<bool>(map, "CloseMusic") && Holds<bool>(map, "CloseSound") &&
           Holds<bool>(map, "CloseVibrate") && Holds<bool>(map, std::string(RulesetChoice::Key));
}

void WarnDroppedGame()
{
    Log::Warning("存档中进行中的游戏无法读取，已丢弃");
}

// The game in progress is worth less than the rest: an entry under its key that is no
// game (an unknown type reads as null) is dropped alone, with a warning.
bool DropUnusableGame(SaveMap& map)
{
    const std::any* value = map.Find(GameInProgress::Key);
    if (!value) return false;
    const auto* saved = std::any_cast<std::shared_ptr<SavedGame>>(value);
    if (saved && *saved) return false;
    const auto* game = std::any_cast<std::shared_ptr<Model::Game>>(value);
    if (game && *game) return false;
    map.Remove(GameInProgress::Key);
    WarnDroppedGame();
    return true;
}

} // namespace

void Data::Awake()
{
    SystemInit(this, "save");
    path = engine::Application::PersistentDataPath() / "save.son";
    gamePath = engine::Application::PersistentDataPath() / "game.son";
    writer = std::make_unique<SaveWriter>();
    engine::Engine::Current().SetDataStored(
        [this](const std::string& failure) { Stored(failure); });
    Load();
}

Data::~Data()
{
    // The writer finishes the game's last write before it goes.
    writer.reset();
    if (engine::Engine::HasCurrent()) engine::Engine::Current().SetDataStored(nullptr);
}

// A change made this frame is written at its end; where the platform stores later, the
// frame drawn before then must not show it as kept.
Data::SaveState Data::State()
{
    if (!Ins) return SaveState::Saved;
    const bool later = engine::Engine::HasCurrent() && engine::Engine::Current().StoresLater();
    if (Ins->awaiting || (Ins->needSave && later)) return SaveState::Saving;
    return Ins->failed ? SaveState::Failed : SaveState::Saved;
}

void Data::EndOfFrame()
{
    // Told at the end of the first frame, not while the store loads: the notice panel
    // opens in that frame and listens from the next.
    if (std::exchange(unsavedRunUntold, false))
        Eventer::Post("AddFlyText", Args{std::string(UnsavedRunNotice)});
    Collect(true);
    if (!needSave) return;
    needSave = false;
    Save(true);
}

void Data::OnApplicationQuit()
{
    quitting = true;
    // Whole at quit, as the store stands: a file removed or emptied behind the store's
    // back (the board cleared in place) is written back.
    boardDirty = true;
    gameDirty = true;
    // A write waiting for the one in flight, and the board letting go of an older save's
    // game that reached its own file only now, take another round; a second failure ends
    // the tries.
    for (int round = 0; round < 3 && (boardDirty || gameDirty); ++round) {
        Save(false);
        writer->Finish();
        Collect(false);
        if (failed && round > 0) break;
    }
}

void Data::Settle()
{
    if (!Ins || !Ins->writer) return;
    for (;;) {
        Ins->writer->Finish();
        Ins->Collect(!Ins->quitting);
        if (!std::exchange(Ins->deferred, false)) return;
        Ins->Save(!Ins->quitting);
    }
}

bool Data::InGameFile(const std::string& key)
{
    // The game's story changes with every day played, so it lives with the game: kept
    // beside the board it would rewrite the whole board at every trade.
    return key == GameInProgress::Key || key == GameInProgress::StoryKey;
}

int32_t Data::Scored(const SaveMap& map)
{
    const std::any* value = map.Find(ScoredKey);
    const int32_t* count = value ? std::any_cast<int32_t>(value) : nullptr;
    return count && *count > 0 ? *count : 0;
}

void Data::Set(const std::string& key, std::any data)
{
    json->Set(key, std::move(data));
    Changed(key, false);
}

void Data::Remove(const std::string& key)
{
    json->Remove(key);
    Changed(key, false);
}

void Data::NeedSave()
{
    Ins->needSave = true;
    Ins->boardDirty = true;
    Ins->gameDirty = true;
}

void Data::NeedSave(const std::string& key)
{
    Changed(key, key == "SaveActor");
}

void Data::Changed(const std::string& key, bool score)
{
    Ins->unsaved.insert(key);
    Ins->scoreUntold = Ins->scoreUntold || score;
    // A score is a game scored: the game's file, written after the board, is then behind
    // the board's count until it no longer holds the game.
    if (score) {
        const int32_t count = Scored(*json);
        json->Set(ScoredKey, count == std::numeric_limits<int32_t>::max() ? count : count + 1);
    }
    (InGameFile(key) ? Ins->gameDirty : Ins->boardDirty) = true;
    // An older save's game that is gone (finished, abandoned, unusable) has nothing left
    // to lose: the board lets it go in this frame's write.
    if (Ins->boardHoldsGame && !json->Find(GameInProgress::Key)) {
        Ins->boardHoldsGame = false;
        Ins->boardDirty = true;
    }
    Ins->needSave = true;
}

// The parts of the store the player knows, in the order they matter to them.
std::string Data::FailedNotice(const std::set<std::string>& keys)
{
    const auto has = [&](std::initializer_list<std::string_view> names) {
        for (const std::string_view name : names)
            if (keys.contains(std::string(name))) return true;
        return false;
    };
    std::vector<std::string_view> parts;
    if (has({"SaveActor"})) parts.push_back("成绩");
    if (has({"CloseMusic", "CloseSound", "CloseVibrate", "Language", RulesetChoice::Key}))
        parts.push_back("设置");
    if (has({GameInProgress::Key})) parts.push_back("游戏进度");
    if (parts.empty()) parts.push_back("存档内容");
    std::string named;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) named += i + 1 == parts.size() ? "和" : "、";
        named += parts[i];
    }
    return "存档失败，" + named + "没有保存";
}

// "读档成功" is logged in every case: the store is usable from here on, fresh or not.
void Data::Load()
{
    keepDamagedFile = false;
    unsavedRunUntold = false;
    // The game holds the data folder alone (engine::DataDirLock), so no other write is in
    // flight and whatever temporary file is there was left by a run killed mid-write.
    SaveFile::RemoveStaleTemps(path);
    SaveFile::RemoveStaleTemps(gamePath);
    std::error_code ec;
    std::shared_ptr<SaveMap> loaded;
    bool dropped = false;
    if (std::filesystem::exists(path, ec)) loaded = Read(path, dropped);
    json = loaded ? loaded : std::make_shared<SaveMap>();
    // The file still holds the game that was dropped: the first write takes it out, so
    // that the warning is not given again at every start.
    if (loaded && dropped) boardDirty = true;
    std::shared_ptr<SaveMap> game;
    bool gameDropped = false;
    if (std::filesystem::exists(gamePath, ec)) game = Read(gamePath, gameDropped);
    if (game) {
        // The game's own file is the newer word on the game; a copy still in the board was
        // left by an older save's move cut short.
        for (const char* key : {GameInProgress::Key, GameInProgress::StoryKey})
            if (json->Remove(key)) boardDirty = true;
        if (game->Find(GameInProgress::Key)) {
            if (Scored(*game) < Scored(*json)) {
                Log::Info(ScoredGameDropped);
                gameDirty = true;
            } else {
                for (const char* key : {GameInProgress::Key, GameInProgress::StoryKey})
                    if (const std::any* kept = game->Find(key)) json->Set(key, *kept);
            }
        }
        if (gameDropped) gameDirty = true;
    } else if (json->Find(GameInProgress::Key)) {
        boardHoldsGame = true;
        gameDirty = true;
    }
    needSave = boardDirty || gameDirty;
    Log::Info(LoadedLine);
}

std::shared_ptr<SaveMap> Data::Read(const std::filesystem::path& file, bool& dropped)
{
    std::shared_ptr<SaveMap> loaded;
    {
        SaveText text;
        if (const std::string reason = SaveFile::Read(file, text); !reason.empty()) {
            SetAside(file, reason);
            return nullptr;
        }
        loaded = FromText(text.View(), &dropped);
    }
    if (!loaded) SetAside(file, std::string(NotAStore));
    return loaded;
}

std::shared_ptr<SaveMap> Data::FromText(std::string_view text, bool* dropped)
{
    bool droppedGame = false;
    std::shared_ptr<SaveMap> loaded;
    try {
        // One damaged game must not cost the leaderboard: the rest is read without it.
        bool leftOut = false;
        std::any value = SonUtility::ReadLeavingOut(text, GameInProgress::Key,
                                                    typeid(std::shared_ptr<SaveMap>), leftOut);
        if (auto* map = std::any_cast<std::shared_ptr<SaveMap>>(&value); map && *map) {
            loaded = std::move(*map);
            if (leftOut) {
                droppedGame = true;
                WarnDroppedGame();
            }
        }
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
    if (loaded && DropUnusableGame(*loaded)) droppedGame = true;
    if (!loaded || !Usable(*loaded)) return nullptr;
    if (dropped) *dropped = droppedGame;
    return loaded;
}

std::string Data::UnusableWarning(const std::string& why)
{
    return "存档无法使用（" + why + "）";
}

// The fresh store would overwrite the file at the first write; keep it for the player.
void Data::SetAside(const std::filesystem::path& file, const std::string& why)
{
    const std::string fresh = file == gamePath ? "进行中的游戏已丢弃" : "使用新存档";
    std::filesystem::path bad = file;
    bad += ".bad";
    bool dropped = false;
    const std::string reason = SaveFile::MoveAside(file, bad, KeptBad, dropped);
    if (reason.empty()) {
        const std::string oldest =
            dropped
                ? "，最旧的 " + SaveFile::KeptName(bad, KeptBad - 1).filename().string() + " 已删除"
                : "";
        Log::Warning(UnusableWarning(why) + "，已移至 " + bad.filename().string() + oldest + "，" +
                     fresh);
    } else {
        keepDamagedFile = true;
        Log::Warning(UnusableWarning(why) + "，也无法移开（" + reason + "），" + fresh +
                     "，本次不写入存档");
        unsavedRunUntold = true;
    }
}

std::shared_ptr<SaveMap> Data::BoardMap() const
{
    auto map = std::make_shared<SaveMap>();
    for (const auto& [key, value] : *json)
        if (boardHoldsGame || !InGameFile(key)) map->Set(key, value);
    return map;
}

std::shared_ptr<SaveMap> Data::GameMap() const
{
    auto map = std::make_shared<SaveMap>();
    map->Set(ScoredKey, Scored(*json));
    for (const auto& [key, value] : *json)
        if (InGameFile(key)) map->Set(key, value);
    return map;
}

std::optional<std::string> Data::TextOf(const std::shared_ptr<SaveMap>& map, bool tell)
{
    try {
        return SonUtility::ToSon(map);
    } catch (const std::exception& e) {
        Failed(e.what(), tell);
        return std::nullopt;
    }
}

// A failed write leaves the file behind the store; the next change or the quit writes
// again. The player hears of it once, not at every retry, and again when a retry fails
// with more unsaved than was told (a new score above all).
void Data::Save(bool tell)
{
    if (keepDamagedFile) {
        SetState(true, false);
        return;
    }
    if (boardDirty) {
        // The next write of the board waits for the one in flight, and the game's with it.
        if (boardTicket != 0) {
            deferred = true;
            return;
        }
        auto text = TextOf(BoardMap(), tell);
        if (!text) return;
        boardDirty = false;
        boardTicket = handedLast = writer->Hand(path, std::move(*text));
    }
    if (gameDirty) {
        auto text = TextOf(GameMap(), tell);
        if (!text) return;
        gameDirty = false;
        // Written alone, the game's file could say its game was scored beside a board
        // without the score: it is written only once the board's write has succeeded.
        gameTicket = handedLast = writer->Hand(gamePath, std::move(*text), boardTicket);
    }
    // Made at once where there are no threads.
    Collect(tell);
}

void Data::Collect(bool tell)
{
    if (!writer) return;
    for (SaveWriter::Done& done : writer->TakeDone()) {
        if (done.replaced) engine::Application::PersistentDataWritten();
        collected = done.ticket;
        const bool board = done.file == path;
        if (board && done.ticket == boardTicket) boardTicket = 0;
        if (done.skipped) {
            // The board's failure is told already; the game's file is written after the
            // board's next write.
            gameDirty = true;
        } else if (!done.reason.empty()) {
            // Written again with the next change, or at quit.
            (board ? boardDirty : gameDirty) = true;
            Failed(done.reason, tell);
        } else if (board) {
            Written(false);
        } else {
            if (boardHoldsGame) {
                // The older save's game is in its own file now, as new as the board's copy
                // or newer: the board lets it go.
                boardHoldsGame = false;
                boardDirty = true;
                needSave = true;
            }
            if (done.ticket == gameTicket && !gameDirty) Written(true);
        }
        // What waited for the board's write is written now, whether that one succeeded
        // or not: every change has its own try.
        if (board && std::exchange(deferred, false)) needSave = true;
    }
}

void Data::Written(bool gameFile)
{
    std::set<std::string> keys;
    for (const std::string& key : unsaved)
        if (InGameFile(key) == gameFile) keys.insert(key);
    // The file is written, but a browser keeps it only once the platform says so; what it
    // holds is what the answer will be about.
    if (engine::Engine::HasCurrent() && engine::Engine::Current().StoresLater()) {
        handed.insert(keys.begin(), keys.end());
        SetState(failed, true);
        return;
    }
    for (const std::string& key : keys)
        unsaved.erase(key);
    if (!boardDirty && !gameDirty && !writer->Busy() && collected == handedLast) Kept();
}

// The answer covers every write handed over before it; one made since is asked again.
void Data::Stored(const std::string& failure)
{
    if (!failure.empty()) {
        Failed(failure, !quitting);
        return;
    }
    for (const std::string& key : handed)
        unsaved.erase(key);
    handed.clear();
    Kept();
}

void Data::Kept()
{
    scoreUntold = false;
    told.clear();
    SetState(false, false);
    Log::Info("存档成功");
}

void Data::Failed(const std::string& reason, bool tell)
{
    Log::Error("存档失败：" + reason);
    SetState(true, false);
    if (!tell) return;
    const std::string notice = FailedNotice(unsaved);
    if (notice == told && !scoreUntold) return;
    told = notice;
    scoreUntold = false;
    // Posted, not fired: the first write ends the first frame, before the notice panel
    // listens; the next frame's events reach it.
    Eventer::Post("AddFlyText", Args{notice});
}

void Data::SetState(bool nowFailed, bool nowAwaiting)
{
    const SaveState before = State();
    failed = nowFailed;
    awaiting = nowAwaiting;
    if (State() != before && Eventer::Ins) Eventer::Post(std::string(StateChanged), {});
}
