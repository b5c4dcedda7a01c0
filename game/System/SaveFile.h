#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The bytes of a save file as read, in memory of their own that is handed over filled in
// one go where the system allows: a long leaderboard's save is tens of megabytes.
class SaveText {
public:
    SaveText() = default;
    SaveText(const SaveText&) = delete;
    SaveText& operator=(const SaveText&) = delete;
    ~SaveText();

    std::string_view View() const { return {data, size}; }

private:
    friend class SaveFile;
    // Room for `bytes` bytes, what was held before dropped.
    char* Room(size_t bytes);
    void Release();

    char* data = nullptr;
    size_t size = 0;
    size_t capacity = 0;
    bool mapped = false;
    // Where no memory of its own can be had.
    std::string copy;
};

// Where SaveFile::Replace puts a text handed over in pieces. After a failed write, or past
// SaveFile::MaxBytes, the pieces are only counted; Replace then reports it.
class SaveSink {
public:
    void Put(std::string_view piece);

private:
    friend class SaveFile;
    explicit SaveSink(int fd) : fd(fd) {}

    int fd;
    std::uintmax_t size = 0;
    int error = 0;
};

// Whole-file reads and crash-safe whole-file replacement for the save store. Each
// operation returns an empty string on success and the reason otherwise.
class SaveFile {
public:
    // The largest save read or written: about a million leaderboard entries, far more
    // games than a player finishes. A larger file is refused unread, before it can cost
    // its size many times over in memory; the store never writes one it would refuse.
    static constexpr std::uintmax_t MaxBytes = std::uintmax_t{64} << 20;

    // Writes `text` to a temporary file beside `file`, syncs it, renames it over `file`
    // and syncs the folder: after a crash at any moment `file` is the old or the new
    // content, whole. On failure the old file is left as it was. The temporary file gets a
    // name of its own each time (`file` + TempMark + a unique part), created exclusively
    // and never through a symlink.
    [[nodiscard]] static std::string Replace(const std::filesystem::path& file,
                                             std::string_view text);
    // The same for a text that `write` hands to the sink piece by piece as it makes it. A
    // text past MaxBytes leaves the old file as it was; an exception from `write` too,
    // passed on once the temporary file is gone.
    [[nodiscard]] static std::string Replace(const std::filesystem::path& file,
                                             const std::function<void(SaveSink&)>& write);
    // Replace without telling the platform that the data folder changed: for a write made
    // off the game's thread, whose end that thread tells (engine::Application::
    // PersistentDataWritten) when `replaced` says the file was renamed into place, even
    // if the folder's sync then failed.
    [[nodiscard]] static std::string ReplaceUntold(const std::filesystem::path& file,
                                                   std::string_view text, bool& replaced);
    [[nodiscard]] static std::string ReplaceUntold(const std::filesystem::path& file,
                                                   const std::function<void(SaveSink&)>& write,
                                                   bool& replaced);
    // The whole of `file`, which must be a regular file of at most MaxBytes, as it was at
    // one moment: a file rewritten in place while it is read (a copy tool writing over it,
    // a backup restored) is read again until it holds still, and refused if it never does.
    // It is read, never mapped: a mapped file cut short under the reader would kill the game.
    [[nodiscard]] static std::string Read(const std::filesystem::path& file, std::string& text);
    // The same into memory of its own: what the store reads at start. The view lasts as long
    // as `text`.
    [[nodiscard]] static std::string Read(const std::filesystem::path& file, SaveText& text);
    // Moves `file` to `to` without losing what was moved there before: each earlier file
    // moves one name on (`to` to `to`.1, `to`.1 to `to`.2, ...) as far as the first free
    // name. When all `kept` names are taken the oldest, the last name's, is dropped and
    // `dropped` is set.
    static std::string MoveAside(const std::filesystem::path& file, const std::filesystem::path& to,
                                 int kept, bool& dropped);
    // The name of the file moved aside `age` moves ago: `to` itself for 0, else `to`.age.
    static std::filesystem::path KeptName(const std::filesystem::path& to, int age);
    // Removes the temporary files a killed run of Replace left beside `file`. Only for the
    // one process that holds the data folder: another's write in flight would go too.
    static void RemoveStaleTemps(const std::filesystem::path& file);

    // What follows the file's name in the names of its temporary files.
    static constexpr const char* TempMark = ".tmp.";
};
