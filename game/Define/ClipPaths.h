#pragma once

// The one list of the game's audio files, by the resource path the game loads each from
// (no extension). The synthesiser renders one clip for each (tools/synth/Catalogue.cpp,
// checked by test), and the build reads this file for the list of files it makes (each
// line `inline constexpr std::string_view NAME = "PATH";` below is one clip, in order).

#include <array>
#include <string_view>

namespace ClipPaths {

// NOTE: the title track's name has two spaces before the parenthesis.
inline constexpr std::string_view TitleMusic = "Music/5 - Stellar Drift  (Loop)";
inline constexpr std::string_view MainMusic = "Music/2 - Galactic Odyssey (Loop)";
inline constexpr std::string_view SwitchOff = "Sounds/BUTTON_Plastic_Light_Switch_Off_mono";
inline constexpr std::string_view SwitchOn = "Sounds/BUTTON_Plastic_Light_Switch_On_mono";
inline constexpr std::string_view Metro = "Sounds/UI_Switch_Wet_stereo";
inline constexpr std::string_view GachaOn = "Sounds/8BIT_RETRO_Jump_Glide_Up_Bright_Quick_mono";
inline constexpr std::string_view GachaOK = "Sounds/8BIT_RETRO_Coin_Collect_Two_Note_Twinkle_mono";
inline constexpr std::string_view GachaOff = "Sounds/8BIT_RETRO_Movement_Effect_Deep_loop_mono";
inline constexpr std::string_view BadNews = "Sounds/8BIT_RETRO_Bad_News_Two_Note_Down_mono";
inline constexpr std::string_view GameOver = "Sounds/8BIT_RETRO_Game_Over_Falling_Phrase_mono";

inline constexpr std::array All = {TitleMusic, MainMusic, SwitchOff, SwitchOn, Metro,
                                   GachaOn,    GachaOK,   GachaOff,  BadNews,  GameOver};

} // namespace ClipPaths
