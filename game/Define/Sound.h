/*
 * Gives callers one shared set of effect clips. Each public accessor goes through Clips() and
 * returns a reference into its single table, so asking again loads nothing and yields the same
 * shared_ptr.
 */
#pragma once

#include "Util/Loader.h"

#include "engine/audio/AudioClip.h"

#include <memory>

// The sound effects, loaded together, in this order, the first time any is asked for.
class Sound {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    static const Clip& SwitchOff() { return Clips().switchOff; }
    static const Clip& SwitchOn() { return Clips().switchOn; }
    static const Clip& Metro() { return Clips().metro; }
    static const Clip& GachaOn() { return Clips().gachaOn; }
    static const Clip& GachaOK() { return Clips().gachaOK; }
    static const Clip& GachaOff() { return Clips().gachaOff; }
    // The cue of a report that hurts the player, and of the game's end.
    static const Clip& BadNews() { return Clips().badNews; }
    static const Clip& GameOver() { return Clips().gameOver; }

private:
    // Members initialise in declaration order, so moving a line changes the load order. A new
    // effect needs a field here and an accessor above.
    struct Table {
        Clip switchOff = Load("Sounds/BUTTON_Plastic_Light_Switch_Off_mono");
        Clip switchOn = Load("Sounds/BUTTON_Plastic_Light_Switch_On_mono");
        Clip metro = Load("Sounds/UI_Switch_Wet_stereo");
        Clip gachaOn = Load("Sounds/8BIT_RETRO_Jump_Glide_Up_Bright_Quick_mono");
        Clip gachaOK = Load("Sounds/8BIT_RETRO_Coin_Collect_Two_Note_Twinkle_mono");
        Clip gachaOff = Load("Sounds/8BIT_RETRO_Movement_Effect_Deep_loop_mono");
        Clip badNews = Load("Sounds/8BIT_RETRO_Bad_News_Two_Note_Down_mono");
        Clip gameOver = Load("Sounds/8BIT_RETRO_Game_Over_Falling_Phrase_mono");
    };

    static Clip Load(const char* path) { return Loader::LoadRes<engine::AudioClip>(path); }
    static const Table& Clips()
    {
        // The language makes this initialisation run once even if several threads arrive together.
        // Should a load throw, the table stays unbuilt and the next call starts again from the
        // first clip.
        static const Table table;
        return table;
    }
};
