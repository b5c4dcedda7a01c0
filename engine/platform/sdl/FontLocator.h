#pragma once

#include <filesystem>
#include <stdexcept>

namespace engine {

// A font file and the face inside it (collections such as .ttc hold several).
struct FontFace {
    std::filesystem::path file;
    int index = 0;
};

// No installed font covers Chinese; the message names the package to install.
class FontNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Asks fontconfig for the best font for simplified Chinese. Throws FontNotFound when the
// best match does not actually cover Chinese (fontconfig always returns some font).
FontFace FindChineseFont();

} // namespace engine
