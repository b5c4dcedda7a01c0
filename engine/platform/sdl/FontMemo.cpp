/*
 * Caches the result of a font lookup between runs as a path plus a stamp of the font file. Open
 * runs Recall and OpenRecalled first, and reaches FindChineseFont only when either gives nothing.
 * The stamp comes from StampOf both when writing and when checking, so the two can be compared
 * field by field.
 */
#include "engine/platform/sdl/FontMemo.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/SmallFile.h"

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

namespace engine {

namespace {

// What identifies a font file's content well enough: replacing or rewriting it changes
// the modification time, and almost always the size.
struct Stamp {
    int64_t size = -1;
    int64_t seconds = 0;
    int64_t nanoseconds = 0;

    bool operator==(const Stamp&) const = default;
};

// A font's path and its stamp; a path is at most a few thousand bytes.
constexpr size_t MaxFileBytes = 8192;

std::optional<Stamp> StampOf(const std::filesystem::path& font)
{
    struct stat info {};
    // stat follows symbolic links, so the stamp is that of the link's target; a directory or
    // device gets none.
    if (::stat(font.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return Stamp{static_cast<int64_t>(info.st_size), static_cast<int64_t>(info.st_mtim.tv_sec),
                 static_cast<int64_t>(info.st_mtim.tv_nsec)};
}

} // namespace

std::optional<FontFace> FontMemo::Recall() const
{
    const std::optional<std::string> text = ReadSmallFile(file, MaxFileBytes);
    if (!text) return {};
    std::istringstream in(*text);
    std::string font;
    // The path takes the whole first line, so spaces in it survive; the four numbers after it are
    // split at whitespace.
    if (!std::getline(in, font) || font.empty()) return {};
    FontFace face{font, 0};
    Stamp remembered;
    if (!(in >> face.index >> remembered.size >> remembered.seconds >> remembered.nanoseconds))
        return {};
    const auto now = StampOf(face.file);
    // Any difference counts, even an older time: a remembered size of 5000 against 5001 now gives
    // none.
    if (!now || *now != remembered || face.index < 0) return {};
    return face;
}

void FontMemo::Remember(const FontFace& face) const
{
    const auto stamp = StampOf(face.file);
    // Without a stamp nothing is written, and an earlier memo stays as it was.
    if (!stamp) return;
    std::ostringstream out;
    out << face.file.string() << '\n'
        << face.index << ' ' << stamp->size << ' ' << stamp->seconds << ' ' << stamp->nanoseconds
        << '\n';
    if (const std::string reason = ReplaceSmallFile(file, out.str()); !reason.empty())
        LogWarning("cannot remember the font in " + file.string() + ": " + reason);
}

void FontMemo::Forget() const
{
    // With an error code the removal does not throw, and a memo that is already gone is no error.
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

std::unique_ptr<FontLibrary> FontMemo::OpenRecalled(const FontFace& recalled) const
{
    try {
        // The FontLibrary constructor opens the face, so a bad one throws here; exceptions other
        // than FontNotFound pass through to the caller.
        return std::make_unique<FontLibrary>(recalled);
    } catch (const FontNotFound& e) {
        LogWarning(std::string(e.what()) + "; the font remembered in " + file.string() +
                   " is forgotten and looked up again");
        Forget();
        return nullptr;
    }
}

std::unique_ptr<FontLibrary> FontMemo::Open() const
{
    if (const auto recalled = Recall())
        if (auto fonts = OpenRecalled(*recalled)) return fonts;
    const FontFace face = FindChineseFont();
    // Opened before it is remembered, so a face that throws here never reaches the memo.
    auto fonts = std::make_unique<FontLibrary>(face);
    Remember(face);
    return fonts;
}

} // namespace engine
