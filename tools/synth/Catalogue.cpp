/*
 * Ties the game's clip paths to the functions that make their sound, with a flag that is true for
 * the two music tracks and for MovementDeepLoop. It stores function pointers, so listing the
 * entries renders nothing.
 */
#include "synth/Catalogue.h"

#include "Define/ClipPaths.h"

#include "synth/Effects.h"
#include "synth/Tracks.h"

namespace synth::Catalogue {

// The list is built on the first call and then shared, so the returned reference stays good for
// later callers.
const std::vector<ClipEntry>& Entries()
{
    // The paths are the game's own (ClipPaths); each one has exactly one clip here.
    static const std::vector<ClipEntry> entries = {
        {ClipPaths::TitleMusic, &Tracks::StellarDrift, true},
        {ClipPaths::MainMusic, &Tracks::GalacticOdyssey, true},
        {ClipPaths::SwitchOff, &Effects::SwitchOff, false},
        {ClipPaths::SwitchOn, &Effects::SwitchOn, false},
        {ClipPaths::Metro, &Effects::WetSwitch, false},
        {ClipPaths::GachaOn, &Effects::JumpGlideUp, false},
        {ClipPaths::GachaOK, &Effects::CoinTwoNote, false},
        {ClipPaths::GachaOff, &Effects::MovementDeepLoop, true},
        {ClipPaths::BadNews, &Effects::BadNewsTwoNoteDown, false},
        {ClipPaths::GameOver, &Effects::GameOverFallingPhrase, false},
    };
    return entries;
}

} // namespace synth::Catalogue
