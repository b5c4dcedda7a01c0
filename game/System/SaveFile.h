#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The bytes of a save file as read: mapped from the file where the system allows, since a
// long leaderboard's save is tens of megabytes that a copy would take as much fresh memory
// for, else copied into memory of its own.
class SaveText {
public:
    SaveText() = default;
    SaveText(const SaveText&) = delete;
    SaveText& operator=(const SaveText&) = delete;
    ~SaveText();

    std::string_view View() const
    {
        return mapped ? std::string_view(static_cast<const char*>(mapped), size) : copy;
    }

private:
    friend class SaveFile;
    void* mapped = nullptr;
    size_t size = 0;
    std::string copy;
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
    static std::string Replace(const std::filesystem::path& file, std::string_view text);
    // The whole of `file`, which must be a regular file of at most MaxBytes.
    static std::string Read(const std::filesystem::path& file, std::string& text);
    // The same, mapped where it can be: what the store reads at start. The view lasts as
    // long as `text`.
    static std::string Read(const std::filesystem::path& file, SaveText& text);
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
