/*
 * Turns game moments into vibration pulses of fixed length. Both kinds go through Pulse, which
 * does nothing while the switch is off or no engine exists; only "off" is ever stored.
 */
#include "System/Haptics/Haptics.h"

#include "System/Data.h"

#include "engine/core/Engine.h"

// Absent is on: saves from before the switch vibrate.
bool Haptics::Enabled()
{
    return !Data::Get<bool>("CloseVibrate");
}

void Haptics::SetEnabled(bool isOn)
{
    if (isOn)
        Data::Remove("CloseVibrate");
    else
        Data::Set("CloseVibrate", true);
}

void Haptics::Trade()
{
    Pulse(TradeMilliseconds);
}

void Haptics::BadNews()
{
    Pulse(BadNewsMilliseconds);
}

void Haptics::Pulse(int32_t milliseconds)
{
    if (Enabled() && engine::Engine::HasCurrent())
        engine::Engine::Current().GetBackend().Vibrate(milliseconds);
}
