#pragma once

#include <cstdint>

// The moments a player should feel in the hand on a phone: money changing hands and a
// day's bad news. The switch in the settings turns it off; it is kept with the sound
// switches. A device without a vibration motor (the desktop) feels nothing.
class Haptics {
public:
    static bool Enabled();
    static void SetEnabled(bool isOn);
    static void Trade();
    static void BadNews();

    static constexpr int32_t TradeMilliseconds = 20;
    static constexpr int32_t BadNewsMilliseconds = 120;

private:
    static void Pulse(int32_t milliseconds);
};
