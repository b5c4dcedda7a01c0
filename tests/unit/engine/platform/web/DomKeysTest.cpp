/*
 * Checks how a browser's key events become the engine's keys, first from the code alone and then
 * from the code together with the key name. Both tests walk a table and print the failing row, and
 * a failure does not stop the rows after it.
 */
#include "engine/platform/web/DomKeys.h"

#include <gtest/gtest.h>

namespace {

using engine::Key;

TEST(DomKeysTest, CodesNameThePhysicalKeys)
{
    struct Case {
        const char* code;
        Key key;
    };
    // The near misses fix the exact form: one capital letter after Key and one digit after Digit,
    // with case counting throughout. Digit10 must not pass as Digit1, nor Keya as A.
    const Case cases[] = {
        {"KeyA", Key::A},
        {"KeyQ", Key::Q},
        {"KeyZ", Key::Z},
        {"Digit0", Key::Digit0},
        {"Digit1", Key::Digit1},
        {"Digit9", Key::Digit9},
        {"Enter", Key::Return},
        {"NumpadEnter", Key::Return},
        {"Escape", Key::Escape},
        {"Backspace", Key::Backspace},
        {"Delete", Key::Delete},
        {"Tab", Key::Tab},
        {"Space", Key::Space},
        {"ArrowLeft", Key::Left},
        {"ArrowDown", Key::Down},
        {"Home", Key::Home},
        {"End", Key::End},
        {"PageUp", Key::PageUp},
        {"PageDown", Key::PageDown},
        {"ControlLeft", Key::LeftControl},
        {"ControlRight", Key::RightControl},
        {"ShiftLeft", Key::LeftShift},
        {"AltRight", Key::RightAlt},
        {"F11", Key::F11},
        {"BrowserBack", Key::Back},
        // Not keys the game knows, or not codes at all.
        {"", Key::Unknown},
        {"Key", Key::Unknown},
        {"Keya", Key::Unknown},
        {"KeyAB", Key::Unknown},
        {"Digit", Key::Unknown},
        {"Digit10", Key::Unknown},
        {"Numpad1", Key::Unknown},
        {"F1", Key::Unknown},
        {"a", Key::Unknown},
        {"enter", Key::Unknown},
        {"MetaLeft", Key::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.key, engine::KeyFromDomCode(c.code)) << c.code;
}

TEST(DomKeysTest, WithoutACodeOnlyEditingKeysAreTakenFromTheKeyName)
{
    struct Case {
        const char* code;
        const char* key;
        Key expected;
    };
    // The key name is looked at only when the code is empty. MetaLeft with Enter shows the strict
    // side of this: a code that is present but not mapped gives Unknown and does not fall back to
    // the name.
    const Case cases[] = {
        {"", "Enter", Key::Return},
        {"", "Backspace", Key::Backspace},
        {"", "ArrowLeft", Key::Left},
        {"", "Escape", Key::Escape},
        // A typed letter or an input method's key comes as text, not as a key.
        {"", "a", Key::Unknown},
        {"", "Unidentified", Key::Unknown},
        {"", "Process", Key::Unknown},
        // A code, where there is one, names the key whatever the layout calls it.
        {"KeyQ", "a", Key::Q},
        {"Enter", "Unidentified", Key::Return},
        {"MetaLeft", "Enter", Key::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, engine::KeyFromDomEvent(c.code, c.key)) << c.code << "/" << c.key;
}

} // namespace
