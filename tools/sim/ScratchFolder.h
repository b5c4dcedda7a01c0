#pragma once

#include <filesystem>

// A fresh folder of the process's own under the temporary folder, removed with everything
// in it when the object goes, however its owner's work ends: a simulator whose game cannot
// start, or a test that stops half way, leaves nothing behind. mkdtemp picks a name no one
// holds, so runs side by side never share one and nothing planted there beforehand is
// written through or removed.
class ScratchFolder {
public:
    // `prefix` starts the folder's name ("fortydays-sim-"); throws std::runtime_error when
    // no folder can be made.
    explicit ScratchFolder(const char* prefix);
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};
