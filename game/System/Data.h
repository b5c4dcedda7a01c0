#pragma once

#include "System/BaseSystem.h"
#include "System/SaveWriter.h"

#include "Son/SonScript/SonUtility.h"

#include <any>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// The game's only persistent state: one key-value map, kept in two files of the
// persistent data directory. The game in progress (the value under GameInProgress::Key),
// which changes at every move the player makes, has "game.son" of its own; the rest (the
// leaderboard, the switches), which can be tens of megabytes, is "save.son". Callers
// change the map (or an object held in it, by reference) and mark it dirty; the store
// writes, at most once a frame and at its end, only the files whose keys changed, and
// once more at quit. The game's file is written away from the frame (SaveWriter), so that
// a move never waits for the disk; the board, written only when it changes, is written in
// the frame.
//
// Faults of a naive store mended here. Each file is replaced atomically (a temporary file
// of a fresh name in the same folder, synced, renamed over the old one, the folder
// synced), so a crash leaves the old or the new file whole; a failed write is logged,
// keeps the old file, is told to the player once and is tried again at the next change
// and at quit; where the platform stores the folder after the file is written (a
// browser), only its answer says whether a write lasted (State). A file that exists but
// cannot be used is moved aside to "save.son.bad" (or "game.son.bad") rather than
// silently overwritten by the fresh store; those set aside before move on to
// "save.son.bad.1" and so on, the newest KeptBad kept.
//
// A finished game changes both files: its score joins the board and it leaves the game's
// file. The board counts the games scored on it (ScoredKey) and the game's file records
// the count it was written under; the board is written first, so a game whose file is
// behind the board's count was scored before a kill stopped the second write, and is
// dropped at load rather than offered again. An older save with the game inside
// "save.son" still loads: the game moves to its own file, and leaves the board only once
// that file is written.
class Data : public BaseSystem<Data> {
public:
    static void Set(const std::string& key, std::any data);
    // The value under `key` as a T, or T's default when the key is absent. A value of
    // another type is the caller's mistake (std::bad_any_cast).
    template <class T> static T Get(const std::string& key)
    {
        const std::any* found = json->Find(key);
        return found ? std::any_cast<T>(*found) : T{};
    }
    // Whether `key` holds a T; `value` gets it, or T's default.
    template <class T> static bool TryGet(const std::string& key, T& value)
    {
        const std::any* found = json->Find(key);
        const T* typed = found ? std::any_cast<T>(found) : nullptr;
        value = typed ? *typed : T{};
        return typed != nullptr;
    }
    static void Remove(const std::string& key);
    static void NeedSave();
    // As NeedSave, for a change made in place to the value under `key`: a score added to
    // the leaderboard is one the player must hear of if it is not saved.
    static void NeedSave(const std::string& key);

    static const std::filesystem::path& Path() { return path; }
    static const std::filesystem::path& GamePath() { return gamePath; }
    // Under this key the board counts the games scored on it, and the game's file the
    // count it was written under.
    static constexpr const char* ScoredKey = "ScoredGames";
    // The count `map` holds under ScoredKey; 0 when it holds none.
    static int32_t Scored(const SaveMap& map);
    // Logged when the kept game had been scored already and is dropped.
    static constexpr std::string_view ScoredGameDropped = "进行中的游戏已经计分，不再继续";
    // Waits for the writes handed away from the frame and takes their results. A test
    // that reads the files calls it; the quit does.
    static void Settle();

    // The store `text` holds, read as the load reads a save: parsed, mapped, and refused
    // when a known key holds the wrong kind of value. The reader's messages are logged;
    // none when the text is not a usable store.
    // A kept game that cannot be used is left out with a warning, the rest read as ever;
    // `dropped`, when given, tells whether that happened.
    static std::shared_ptr<SaveMap> FromText(std::string_view text, bool* dropped = nullptr);
    // The warning's start when a save cannot be used, for the reason `why`.
    static std::string UnusableWarning(const std::string& why);
    static constexpr std::string_view NotAStore = "内容不是可用的存档";
    // What the player is told when a write fails, naming what it left unsaved (`keys`,
    // those changed since the last good write): "存档失败，成绩没有保存" for a score,
    // 设置 for the music and sound switches, 游戏进度 for the game in progress.
    static std::string FailedNotice(const std::set<std::string>& keys);
    // What the player is told when a damaged save can be neither read nor moved aside, so
    // that nothing of this run is saved.
    static constexpr std::string_view UnsavedRunNotice = "存档已损坏且无法移开，本次游戏不会保存";
    // How many damaged saves are kept, "save.son.bad" and the numbered ones after it.
    static constexpr int KeptBad = 10;
    // Logged once the store is ready, fresh or read.
    static constexpr std::string_view LoadedLine = "读档成功";

    // Whether what the player has done is on lasting storage. Saving: a change waits for
    // the platform to store it (the browser writes IndexedDB after the file, and only its
    // answer counts). Failed: the last write failed and is being tried again. The game's
    // file, written away from the frame, shows only when its write fails: what the player
    // is shown as kept is the board (a score's row).
    enum class SaveState { Saved, Saving, Failed };
    static SaveState State();
    // Posted whenever State() changes.
    static constexpr std::string_view StateChanged = "SaveStateChanged";

    void Awake() override;
    void EndOfFrame() override;
    void OnApplicationQuit() override;
    ~Data() override;

private:
    void Load();
    // `tell`: a failure may be shown to the player (not at quit, with no screen left).
    void Save(bool tell);
    // The map `file` holds, or null after it has been set aside. `dropped` is set when a
    // kept game that cannot be used was left out.
    static std::shared_ptr<SaveMap> Read(const std::filesystem::path& file, bool& dropped);
    static void SetAside(const std::filesystem::path& file, const std::string& why);
    static bool InGameFile(const std::string& key);
    // What each file holds now.
    std::shared_ptr<SaveMap> BoardMap() const;
    std::shared_ptr<SaveMap> GameMap() const;
    // `map`'s Son text, or none after telling the failure when it cannot be made.
    std::optional<std::string> TextOf(const std::shared_ptr<SaveMap>& map, bool tell);
    // Takes the results of the game's writes finished since the last call.
    void Collect(bool tell);
    // A file was written: `keys`' changes last, or are handed to a platform that stores later.
    void Written(bool gameFile);
    // The platform's answer for the writes handed to it (engine::Engine::DataStored).
    void Stored(const std::string& failure);
    void Kept();
    void Failed(const std::string& reason, bool tell);
    void SetState(bool nowFailed, bool nowAwaiting);

    static inline std::shared_ptr<SaveMap> json = std::make_shared<SaveMap>();
    static inline std::filesystem::path path;
    static inline std::filesystem::path gamePath;
    // Set when a damaged save could be neither read nor moved aside: this run then keeps
    // its changes in memory rather than write over the only copy of the player's file.
    static inline bool keepDamagedFile = false;
    // Set with keepDamagedFile, until the player has been told.
    static inline bool unsavedRunUntold = false;

    // Notes a change to `key`; `score` when it adds a score.
    static void Changed(const std::string& key, bool score);

    bool needSave = false;
    // Which files hold less than the map.
    bool boardDirty = false;
    bool gameDirty = false;
    // An older save's game is in the board alone until its own file is written.
    bool boardHoldsGame = false;
    std::unique_ptr<SaveWriter> writer;
    // The ticket of the newest write of the game's file.
    uint64_t gameTicket = 0;
    // The board's write in flight, 0 when none: the next waits for it, so that the
    // board is never written out of order and the game's file never ahead of it.
    uint64_t boardTicket = 0;
    // The newest ticket handed over, and the newest whose outcome has been taken: the
    // store is kept only once both files' writes are in.
    uint64_t handedLast = 0;
    uint64_t collected = 0;
    // A write waits for the board's in flight; it is made as soon as that is done.
    bool deferred = false;
    // The keys changed since the last good write, and whether a score is among them that
    // the player has not yet been told is unsaved.
    std::set<std::string> unsaved;
    bool scoreUntold = false;
    // What the last notice named; a failure that leaves nothing more unsaved is not told
    // again, one that adds to it (a game over after a failed switch) is.
    std::string told;
    // The keys of the last write handed to a platform that stores later.
    std::set<std::string> handed;
    bool failed = false;
    // A write was handed to a platform that stores later, and it has not answered yet.
    bool awaiting = false;
    bool quitting = false;
};
