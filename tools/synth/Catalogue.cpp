/*
 * Binds each resource path to the function that renders its clip and to a flag saying whether the
 * clip loops; rendering happens only when a caller invokes the stored function.
 */
#include "synth/Catalogue.h"

#include "synth/Effects.h"
#include "synth/Tracks.h"

namespace synth::Catalogue {

// The list is built on the first call and shared by later ones, so the returned reference stays
// valid. Paths are string views, so a new entry needs a literal or other text that lives as long
// as the list.
const std::vector<ClipEntry>& Entries()
{
    // NOTE: the title track's name has two spaces before the parenthesis; the game looks it
    // up by that exact name.
    static const std::vector<ClipEntry> entries = {
        {"Music/5 - Stellar Drift  (Loop)", &Tracks::StellarDrift, true},
        {"Music/2 - Galactic Odyssey (Loop)", &Tracks::GalacticOdyssey, true},
        {"Sounds/BUTTON_Plastic_Light_Switch_Off_mono", &Effects::SwitchOff, false},
        {"Sounds/BUTTON_Plastic_Light_Switch_On_mono", &Effects::SwitchOn, false},
        {"Sounds/UI_Switch_Wet_stereo", &Effects::WetSwitch, false},
        {"Sounds/8BIT_RETRO_Jump_Glide_Up_Bright_Quick_mono", &Effects::JumpGlideUp, false},
        {"Sounds/8BIT_RETRO_Coin_Collect_Two_Note_Twinkle_mono", &Effects::CoinTwoNote, false},
        {"Sounds/8BIT_RETRO_Movement_Effect_Deep_loop_mono", &Effects::MovementDeepLoop, true},
        {"Sounds/8BIT_RETRO_Bad_News_Two_Note_Down_mono", &Effects::BadNewsTwoNoteDown, false},
        {"Sounds/8BIT_RETRO_Game_Over_Falling_Phrase_mono", &Effects::GameOverFallingPhrase, false},
    };
    return entries;
}

} // namespace synth::Catalogue
