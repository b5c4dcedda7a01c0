#include "System/Data.h"

#include "System/ActorSystem/ActorList.h"
#include "System/Eventer.h"
#include "System/Log.h"
#include "System/SaveFile.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

#include <exception>
#include <system_error>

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
    return Holds<bool>(map, "CloseMusic") && Holds<bool>(map, "CloseSound");
}

} // namespace

void Data::Awake()
{
    SystemInit(this, "save");
    path = engine::Application::PersistentDataPath() / "save.son";
    Load();
}

void Data::EndOfFrame()
{
    if (!needSave) return;
    needSave = false;
    Save(true);
}

void Data::OnApplicationQuit()
{
    Save(false);
}

void Data::Set(const std::string& key, std::any data)
{
    json->Set(key, std::move(data));
    NeedSave();
}

void Data::Remove(const std::string& key)
{
    json->Remove(key);
    NeedSave();
}

void Data::NeedSave()
{
    Ins->needSave = true;
}

// "读档成功" is logged in every case: the store is usable from here on, fresh or not.
void Data::Load()
{
    keepDamagedFile = false;
    // The game holds the data folder alone (engine::DataDirLock), so no other write is in
    // flight and whatever temporary file is there was left by a run killed mid-write.
    SaveFile::RemoveStaleTemps(path);
    std::error_code ec;
    std::shared_ptr<SaveMap> loaded;
    if (std::filesystem::exists(path, ec)) loaded = Read();
    json = loaded ? loaded : std::make_shared<SaveMap>();
    Log::Info(LoadedLine);
}

std::shared_ptr<SaveMap> Data::Read()
{
    std::string text;
    if (const std::string reason = SaveFile::Read(path, text); !reason.empty()) {
        SetAside(reason);
        return nullptr;
    }
    std::shared_ptr<SaveMap> loaded = FromText(text);
    if (!loaded) SetAside(std::string(NotAStore));
    return loaded;
}

std::shared_ptr<SaveMap> Data::FromText(const std::string& text)
{
    std::shared_ptr<SaveMap> loaded;
    try {
        loaded = SonUtility::FromSon<std::shared_ptr<SaveMap>>(text);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
    return loaded && Usable(*loaded) ? loaded : nullptr;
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
    }
}

// A failed write leaves the file behind the store; the next change or the quit writes
// again. The player hears of it once, not at every retry.
void Data::Save(bool tell)
{
    if (keepDamagedFile) return;
    std::string reason;
    std::string text;
    try {
        text = SonUtility::ToSon(json);
    } catch (const std::exception& e) {
        reason = e.what();
    }
    if (reason.empty()) reason = SaveFile::Replace(path, text);
    if (reason.empty()) {
        failureTold = false;
        Log::Info("存档成功");
        return;
    }
    Log::Error("存档失败：" + reason);
    if (failureTold || !tell) return;
    failureTold = true;
    // Posted, not fired: the first write ends the first frame, before the notice panel
    // listens; the next frame's events reach it.
    Eventer::Post("AddFlyText", Args{std::string(FailedNotice)});
}
