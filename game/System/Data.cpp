#include "System/Data.h"

#include "Model/Game.h"
#include "System/ActorSystem/ActorList.h"
#include "System/Eventer.h"
#include "System/GameInProgress/GameInProgress.h"
#include "System/GameInProgress/SavedGame.h"
#include "System/Log.h"
#include "System/SaveFile.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

#include <exception>
#include <initializer_list>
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
           Holds<bool>(map, "CloseVibrate");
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
    engine::Engine::Current().SetDataStored(
        [this](const std::string& failure) { Stored(failure); });
    Load();
}

Data::~Data()
{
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
    if (!needSave) return;
    needSave = false;
    Save(true);
}

void Data::OnApplicationQuit()
{
    quitting = true;
    Save(false);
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
}

void Data::NeedSave(const std::string& key)
{
    Changed(key, key == "SaveActor");
}

void Data::Changed(const std::string& key, bool score)
{
    Ins->unsaved.insert(key);
    Ins->scoreUntold = Ins->scoreUntold || score;
    NeedSave();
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
    if (has({"CloseMusic", "CloseSound", "CloseVibrate", "Language"})) parts.push_back("设置");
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
    std::error_code ec;
    std::shared_ptr<SaveMap> loaded;
    bool dropped = false;
    if (std::filesystem::exists(path, ec)) loaded = Read(dropped);
    json = loaded ? loaded : std::make_shared<SaveMap>();
    // The file still holds the game that was dropped: the first write takes it out, so
    // that the warning is not given again at every start.
    if (loaded && dropped && Ins) NeedSave();
    Log::Info(LoadedLine);
}

std::shared_ptr<SaveMap> Data::Read(bool& dropped)
{
    std::shared_ptr<SaveMap> loaded;
    {
        SaveText text;
        if (const std::string reason = SaveFile::Read(path, text); !reason.empty()) {
            SetAside(reason);
            return nullptr;
        }
        loaded = FromText(text.View(), &dropped);
    }
    if (!loaded) SetAside(std::string(NotAStore));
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
void Data::SetAside(const std::string& why)
{
    std::filesystem::path bad = path;
    bad += ".bad";
    bool dropped = false;
    const std::string reason = SaveFile::MoveAside(path, bad, KeptBad, dropped);
    if (reason.empty()) {
        const std::string oldest =
            dropped
                ? "，最旧的 " + SaveFile::KeptName(bad, KeptBad - 1).filename().string() + " 已删除"
                : "";
        Log::Warning(UnusableWarning(why) + "，已移至 " + bad.filename().string() + oldest +
                     "，使用新存档");
    } else {
        keepDamagedFile = true;
        Log::Warning(UnusableWarning(why) + "，也无法移开（" + reason +
                     "），使用新存档，本次不写入存档");
        unsavedRunUntold = true;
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
    std::string reason;
    try {
        reason = SaveFile::Replace(path, [](SaveSink& sink) {
            SonUtility::WriteSon(json, [&sink](std::string_view piece) { sink.Put(piece); });
        });
    } catch (const std::exception& e) {
        reason = e.what();
    }
    if (!reason.empty()) {
        Failed(reason, tell);
        return;
    }
    // The file is written, but a browser keeps it only once the platform says so; what it
    // holds is what the answer will be about.
    if (engine::Engine::HasCurrent() && engine::Engine::Current().StoresLater()) {
        handed = unsaved;
        SetState(failed, true);
        return;
    }
    unsaved.clear();
    Kept();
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
