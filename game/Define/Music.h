#pragma once

#include "Util/Loader.h"

#include "engine/audio/AudioClip.h"

#include <memory>

// The background tracks, loaded together the first time any of them is asked for.
class Music {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    static const Clip& Title() { return Clips().title; }
    static const Clip& Main() { return Clips().main; }

private:
    struct Table {
        Clip title = Load("Music/5 - Stellar Drift  (Loop)");
        Clip main = Load("Music/2 - Galactic Odyssey (Loop)");
    };

    static Clip Load(const char* path) { return Loader::LoadRes<engine::AudioClip>(path); }
    static const Table& Clips()
    {
        static const Table table;
        return table;
    }
};
