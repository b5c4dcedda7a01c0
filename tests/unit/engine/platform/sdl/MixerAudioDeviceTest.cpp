/*
 * Plays sound through a MixerAudioDevice with its clock moved by hand, and checks the result by
 * reading the mix back. The fixture writes two wave files to a temporary folder, builds an engine
 * on it, hands over the device and puts two sources on one object: one for looping music, one for
 * effects. A test opens the device, starts a sound, moves time with Wait, then looks at the voices
 * through Of or at PlaybackTime. The fixture leaves the device closed, so a test can also start
 * music first or make the opening fail.
 */
#include "engine/platform/sdl/MixerAudioDevice.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine;
namespace fs = std::filesystem;

// A mono 16-bit tone, so the mixer has something real to decode.
void WriteTone(const fs::path& file, double seconds)
{
    // The cast drops a fraction of a sample: 0.5 s gives 11025 samples.
    const uint32_t rate = 22050, samples = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    // Bytes go out as they lie in memory, so RIFF's little-endian fields rely on a little-endian
    // host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out the 8 bytes up to and including itself. For 0.5 s it is 36 + 11025
    // * 2 = 22086.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The format block's own length. Its fields depend on each other: bytes per second and bytes
    // per frame both follow from one channel of 16 bits, so a change to either must reach all of
    // them.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // A step of 0.06 radians per sample is about 211 Hz at this rate, and a peak of 8000 stays
    // well inside the 16-bit range.
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.06))));
}

class MixerAudioDeviceTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The dummy driver mixes in real time without any sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The random number keeps tests that run at the same time out of each other's folders.
        dir = fs::temp_directory_path() /
              ("fortydays-mixer-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir / "Music");
        // The times expected in the tests rest on these two lengths.
        WriteTone(dir / "Music" / "loop.wav", 2);
        WriteTone(dir / "Music" / "click.wav", 0.5);
        engine = std::make_unique<Engine>(EngineOptions{dir, {dir}, 1});
        // The test moves the device's clock and mix itself (Wait): nothing depends on how
        // fast the machine runs the audio thread.
        auto device = std::make_unique<MixerAudioDevice>(MixerAudioDevice::ManualClock{});
        // Taken before the move, which leaves device empty.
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
        // The engine goes first, and the device and sources with it, while the driver setting and
        // the files they were set up with still exist.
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

    // Dividing by 1000.0 keeps the fraction: 300 becomes 0.3, where whole numbers would give 0.
    void Wait(int ms) { mixer->Advance(ms / 1000.0); }

    // Picks voices by the address of their source. The result is a snapshot, so it has to be asked
    // for again after each change.
    std::vector<MixerAudioDevice::Sounding> Of(const AudioSource* of) const
    {
        std::vector<MixerAudioDevice::Sounding> out;
        for (const auto& voice : mixer->Mix())
            if (voice.source == of) out.push_back(voice);
        return out;
    }
};

TEST_F(MixerAudioDeviceTest, MutedMusicKeepsPlayingSilentlyAndUnmutingResumesIt)
{
    mixer->Open();
    ASSERT_TRUE(mixer->IsOpen());
    source->SetMute(true);
    source->Play();
    // Asserted rather than expected, because the next lines index the first voice.
    ASSERT_EQ(Of(source).size(), 1u);
    EXPECT_TRUE(Of(source)[0].streamed);
    EXPECT_TRUE(Of(source)[0].silent);
    Wait(300);
    source->SetMute(false);
    ASSERT_EQ(Of(source).size(), 1u);
    EXPECT_FALSE(Of(source)[0].silent);
    EXPECT_NEAR(source->PlaybackTime(), 0.3, 1e-6); // where the track has got to
}

// The settings' volume reaches the music already playing, and every shot started after.
TEST_F(MixerAudioDeviceTest, AVolumeReachesWhatIsSoundingAndWhatStartsLater)
{
    mixer->Open();
    source->Play();
    source->SetVolume(0.25f);
    ASSERT_EQ(Of(source).size(), 1u);
    EXPECT_FLOAT_EQ(Of(source)[0].volume, 0.25f);
    shots->SetVolume(0.5f);
    shots->PlayOneShot(click);
    ASSERT_EQ(Of(shots).size(), 1u);
    EXPECT_FLOAT_EQ(Of(shots)[0].volume, 0.5f);
    // Set while the music sounds, and checked again after a new Play, so a fresh voice must get
    // the limited volume too.
    source->SetVolume(3.0f); // out of range: kept to the clip as it is
    EXPECT_FLOAT_EQ(Of(source)[0].volume, 1.0f);
    source->Play();
    EXPECT_FLOAT_EQ(Of(source)[0].volume, 1.0f);
}

TEST_F(MixerAudioDeviceTest, PlayingAgainStartsTheTrackOver)
{
    mixer->Open();
    source->Play();
    Wait(300);
    source->Play();
    EXPECT_NEAR(source->PlaybackTime(), 0, 1e-6);
    EXPECT_EQ(Of(source).size(), 1u) << "the first voice gave way";
}

TEST_F(MixerAudioDeviceTest, LoopingMusicPlaysOnPastItsEnd)
{
    mixer->Open();
    source->Play();
    Wait(2400); // the loop is 2 s long
    EXPECT_EQ(Of(source).size(), 1u);
    // 2.4 s into a 2 s loop is 0.4 s into the second round: the time is counted within the clip.
    EXPECT_NEAR(source->PlaybackTime(), 0.4, 1e-6);
}

TEST_F(MixerAudioDeviceTest, MusicStartedBeforeTheDeviceOpensIsTakenUpWhereTheClockHasGot)
{
    source->Play();
    EXPECT_TRUE(mixer->Mix().empty());
    Wait(300);
    // Opening has to make the voice that Play could not, and place it at 0.3 s instead of at the
    // start.
    mixer->Open();
    EXPECT_EQ(Of(source).size(), 1u);
    EXPECT_NEAR(source->PlaybackTime(), 0.3, 1e-6);
}

TEST_F(MixerAudioDeviceTest, EffectsOverlapEndAndMutedOnesStaySilent)
{
    mixer->Open();
    shots->PlayOneShot(click);
    shots->PlayOneShot(click);
    EXPECT_EQ(Of(shots).size(), 2u);
    shots->SetMute(true);
    // A shot fired while muted adds no voice, yet the two already in the mix stay there.
    shots->PlayOneShot(click);
    EXPECT_EQ(Of(shots).size(), 2u);
    Wait(400); // the click is 0.5 s long
    EXPECT_EQ(Of(shots).size(), 2u);
    // The shots stand at 0.4 s before this step and would be at 0.6 s after it, past their end.
    Wait(200);
    EXPECT_TRUE(Of(shots).empty());
}

TEST_F(MixerAudioDeviceTest, MutingASourceSilencesItsEffectsStillSounding)
{
    mixer->Open();
    shots->PlayOneShot(click);
    ASSERT_EQ(Of(shots).size(), 1u);
    // The device is told directly here, not through the source. The voice stays in the mix and is
    // only marked silent.
    mixer->SetMuted(*shots, true);
    ASSERT_EQ(Of(shots).size(), 1u);
    EXPECT_TRUE(Of(shots)[0].silent);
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
    EXPECT_EQ(Of(source).size(), 1u);
    EXPECT_NEAR(source->PlaybackTime(), 0.2, 1e-6);
}

TEST_F(MixerAudioDeviceTest, WithoutAudioTheGameRunsSilentWithOneWarning)
{
    // Replaces the fixture's dummy driver, and must do so before the first Open.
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
    // The sink holds a reference to lines, so the former one is put back before lines goes out of
    // scope.
    SetLogSink(previous);
    EXPECT_FALSE(mixer->IsOpen());
    // Two openings, two sounds and a device event lead to one warning in all.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("without sound"), std::string::npos);
    EXPECT_TRUE(source->IsPlaying());
}

} // namespace
