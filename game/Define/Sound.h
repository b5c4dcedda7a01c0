#pragma once

#include "Define/ClipPaths.h"
#include "Util/Loader.h"

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string_view>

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
    struct Table {
        Clip switchOff = Load(ClipPaths::SwitchOff);
        Clip switchOn = Load(ClipPaths::SwitchOn);
        Clip metro = Load(ClipPaths::Metro);
        Clip gachaOn = Load(ClipPaths::GachaOn);
        Clip gachaOK = Load(ClipPaths::GachaOK);
        Clip gachaOff = Load(ClipPaths::GachaOff);
        Clip badNews = Load(ClipPaths::BadNews);
        Clip gameOver = Load(ClipPaths::GameOver);
    };

    static Clip Load(std::string_view path) { return Loader::LoadRes<engine::AudioClip>(path); }
    static const Table& Clips()
    {
        static const Table table;
        return table;
    }
};
