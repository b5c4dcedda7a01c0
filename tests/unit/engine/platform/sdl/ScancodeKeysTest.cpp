/*
 * Checks KeyFromScancode against a table of SDL scancodes and expected keys, including scancodes
 * that must give Unknown.
 */
#include "engine/platform/sdl/ScancodeKeys.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::Key;
using engine::KeyFromScancode;

struct Mapping {
    SDL_Scancode scancode;
    Key key;
};

// Test names and failures show the case, not its bytes.
void PrintTo(const Mapping& c, std::ostream* os)
{
    *os << "scancode " << static_cast<int>(c.scancode);
}

// Each row becomes a test of its own, so a wrong one fails by itself and the others still run.
class ScancodeKeys : public testing::TestWithParam<Mapping> {};

TEST_P(ScancodeKeys, MapToTheKeyAtThatPlace)
{
    EXPECT_EQ(KeyFromScancode(GetParam().scancode), GetParam().key);
}

// Letters and digits are sampled at the ends of their ranges, where an offset would go wrong
// first. Both Enter keys give Return, and F1 shows that a real scancode may still be Unknown
// although F11 is mapped.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, ScancodeKeys,
    testing::Values(
        Mapping{SDL_SCANCODE_A, Key::A}, Mapping{SDL_SCANCODE_Q, Key::Q},
        Mapping{SDL_SCANCODE_T, Key::T}, Mapping{SDL_SCANCODE_Z, Key::Z},
        // SDL's digit row runs 1..9 then 0.
        Mapping{SDL_SCANCODE_1, Key::Digit1}, Mapping{SDL_SCANCODE_9, Key::Digit9},
        Mapping{SDL_SCANCODE_0, Key::Digit0}, Mapping{SDL_SCANCODE_LCTRL, Key::LeftControl},
        Mapping{SDL_SCANCODE_RCTRL, Key::RightControl}, Mapping{SDL_SCANCODE_RETURN, Key::Return},
        Mapping{SDL_SCANCODE_KP_ENTER, Key::Return}, Mapping{SDL_SCANCODE_TAB, Key::Tab},
        Mapping{SDL_SCANCODE_F11, Key::F11}, Mapping{SDL_SCANCODE_F1, Key::Unknown},
        Mapping{SDL_SCANCODE_PAGEUP, Key::PageUp}, Mapping{SDL_SCANCODE_PAGEDOWN, Key::PageDown},
        Mapping{SDL_SCANCODE_AC_BACK, Key::Back}, Mapping{SDL_SCANCODE_UNKNOWN, Key::Unknown}));

} // namespace
