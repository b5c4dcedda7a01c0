#pragma once

#include "Define/ClipPaths.h"
#include "Util/Loader.h"

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string_view>

// The background tracks, loaded together the first time any of them is asked for.
class Music {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    static const Clip& Title() { return Clips().title; }
    static const Clip& Main() { return Clips().main; }

private:
    struct Table {
        Clip title = Load(ClipPaths::TitleMusic);
        Clip main = Load(ClipPaths::MainMusic);
    };

    static Clip Load(std::string_view path) { return Loader::LoadRes<engine::AudioClip>(path); }
    static const Table& Clips()
    {
        static const Table table;
        return table;
    }
};
