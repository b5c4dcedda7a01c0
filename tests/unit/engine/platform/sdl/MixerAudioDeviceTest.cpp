#include "engine/platform/sdl/MixerAudioDevice.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace engine;
namespace fs = std::filesystem;

// A mono 16-bit tone, so the mixer has something real to decode.
void WriteTone(const fs::path& file, double seconds)
{
    const uint32_t rate = 22050, samples = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))));
}

void Wait(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

class MixerAudioDeviceTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The dummy driver mixes in real time without any sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = fs::temp_directory_path() /
              ("fortydays-mixer-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir / "Music");
        WriteTone(dir / "Music" / "loop.wav", 2);
        WriteTone(dir / "Music" / "click.wav", 0.5);
        engine = std::make_unique<Engine>(EngineOptions{dir, {dir}, 1});
        auto device = std::make_unique<MixerAudioDevice>();
        mixer = device.get();
        engine->SetAudioDevice(std::move(device));
        auto& object = engine->GetWorld().CreateObject("Music");
        source = &object.AddComponent<AudioSource>();
        shots = &object.AddComponent<AudioSource>();
        engine->GetWorld().Awaken(object);
        source->SetLoop(true);
        source->SetClip(AudioSource::LoadClip("Music/loop"));
        click = AudioSource::LoadClip("Music/click");
    }
    void TearDown() override
    {
        engine.reset();
        unsetenv("SDL_AUDIODRIVER");
        fs::remove_all(dir);
    }

    fs::path dir;
    std::unique_ptr<Engine> engine;
    MixerAudioDevice* mixer = nullptr;
    AudioSource* source = nullptr;
    AudioSource* shots = nullptr;
    std::shared_ptr<AudioClip> click;
};

TEST_F(MixerAudioDeviceTest, MutedMusicKeepsPlayingSilentlyAndUnmutingResumesIt)
{
    mixer->Open();
    ASSERT_TRUE(mixer->IsOpen());
    source->SetMute(true);
    source->Play();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    Wait(300);
    source->SetMute(false);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    EXPECT_GE(source->PlaybackTime(), 0.2); // where the track has got to, not its start
}

TEST_F(MixerAudioDeviceTest, PlayingAgainStartsTheTrackOver)
{
    mixer->Open();
    source->Play();
    Wait(300);
    source->Play();
    EXPECT_LT(source->PlaybackTime(), 0.2);
}

TEST_F(MixerAudioDeviceTest, MusicStartedBeforeTheDeviceOpensIsTakenUpWhereTheClockHasGot)
{
    source->Play();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    Wait(300);
    mixer->Open();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_GE(source->PlaybackTime(), 0.25);
}

TEST_F(MixerAudioDeviceTest, EffectsOverlapAndMutedOnesStaySilent)
{
    mixer->Open();
    shots->PlayOneShot(click);
    shots->PlayOneShot(click);
    EXPECT_EQ(Mix_Playing(-1), 2);
    Mix_HaltChannel(-1);
    shots->SetMute(true);
    shots->PlayOneShot(click);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioDeviceTest, MutingASourceSilencesItsEffectsStillSounding)
{
    mixer->Open();
    shots->PlayOneShot(click);
    ASSERT_EQ(Mix_Playing(-1), 1);
    mixer->SetMuted(*shots, true);
    int sounding = 0;
    for (int channel = 0; channel < 16; ++channel) {
        if (!Mix_Playing(channel)) continue;
        ++sounding;
        EXPECT_EQ(Mix_Volume(channel, -1), 0);
    }
    EXPECT_EQ(sounding, 1);
}

TEST_F(MixerAudioDeviceTest, LosingTheDeviceReopensAndTheMusicGoesOn)
{
    mixer->Open();
    source->Play();
    Wait(200);
    SDL_AudioDeviceEvent removed{};
    removed.type = SDL_AUDIODEVICEREMOVED;
    mixer->OnDeviceEvent(removed);
    EXPECT_TRUE(mixer->IsOpen());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_GE(source->PlaybackTime(), 0.15);
}

TEST_F(MixerAudioDeviceTest, WithoutAudioTheGameRunsSilentWithOneWarning)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    const LogSink previous = SetLogSink([&](LogSeverity severity, std::string_view line) {
        if (severity == LogSeverity::Warning) lines.emplace_back(line);
    });
    mixer->Open();
    mixer->Open();
    source->Play();
    shots->PlayOneShot(click);
    SDL_AudioDeviceEvent added{};
    added.type = SDL_AUDIODEVICEADDED;
    mixer->OnDeviceEvent(added);
    SetLogSink(previous);
    EXPECT_FALSE(mixer->IsOpen());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("without sound"), std::string::npos);
    EXPECT_TRUE(source->IsPlaying());
}

} // namespace
