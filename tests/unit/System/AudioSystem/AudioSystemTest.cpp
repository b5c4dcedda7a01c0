/*
 * Drives AudioSystem through a running engine whose audio device records plays, then checks which
 * clip was played, on which source and whether it was muted. The fixture first writes a
 * stand-alone WAV file for each clip path, and a test then calls StartEngine before it touches the
 * audio system or the device. The music and sound switches are checked in the live sources, in the
 * recorded plays and, across a restart, in what was stored.
 */
#include "System/AudioSystem/AudioSystem.h"

#include "Define/ClipPaths.h"
#include "Define/Music.h"
#include "Define/Sound.h"
#include "System/Data.h"
#include "unit/System/ModelFixture.h"

#include "engine/audio/AudioDevice.h"

namespace {

using Kind = engine::RecordingAudioDevice::Kind;

class AudioSystemTest : public ModelFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and the clip files are in place before any test starts
        // the engine. Clip paths carry no extension, so it is added here.
        ModelFixture::SetUp();
        for (std::string_view clip : ClipPaths::All)
            WriteWav(ResourceDir() / (std::string(clip) + ".wav"), 60);
    }

    // A silent PCM file whose header says `seconds` long (8 kHz, 8-bit mono).
    void WriteWav(const fs::path& file, uint32_t seconds)
    {
        // One channel of one byte per sample makes the data size equal to rate times seconds:
        // 480000 bytes for 60 seconds.
        const uint32_t rate = 8000, data = rate * seconds;
        std::vector<uint8_t> bytes;
        // Copies exactly four characters and leaves out the terminating NUL, so a tag must be four
        // long; "fmt " is padded with a space.
        auto text = [&](const char* s) { bytes.insert(bytes.end(), s, s + 4); };
        // WAV numbers are little-endian, so the low byte goes first: 8000 is written as 40 1F 00
        // 00 in hex.
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        auto u16 = [&](uint16_t v) {
            bytes.push_back(static_cast<uint8_t>(v));
            bytes.push_back(static_cast<uint8_t>(v >> 8));
        };
        text("RIFF");
        // The RIFF size counts everything after itself: 4 for WAVE, 24 for the format chunk, 8 for
        // the data header, and the data.
        u32(36 + data);
        text("WAVE");
        text("fmt ");
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        // Bytes per second, equal to the sample rate because a frame is a single byte.
        u32(rate);
        u16(1);
        u16(8);
        text("data");
        // Only the header is written: the size claims the full length, but no samples follow, so
        // the file stays at 44 bytes.
        u32(data);
        WriteFile(file, bytes);
    }

    // The cast is unchecked: it relies on the engine having been started with the recording
    // device.
    engine::RecordingAudioDevice& Device()
    {
        return static_cast<engine::RecordingAudioDevice&>(eng->GetAudio());
    }

    // Needs at least one recorded play, since back() on an empty container is undefined.
    const engine::RecordingAudioDevice::PlayRecord& LastPlay() { return Device().Plays().back(); }
};

TEST_F(AudioSystemTest, AFreshInstallPlaysBoth)
{
    StartEngine();
    EXPECT_FALSE(AudioSystem::Ins->music->Mute());
    EXPECT_FALSE(AudioSystem::Ins->sound->Mute());
    AudioSystem::PlaySound(Sound::SwitchOn());
    EXPECT_EQ(LastPlay().clip, ClipPaths::SwitchOn);
    EXPECT_EQ(LastPlay().source, "Sound");
    EXPECT_EQ(LastPlay().kind, Kind::OneShot);
    EXPECT_FALSE(LastPlay().muted);
}

TEST_F(AudioSystemTest, SwitchingEffectsOffClicksInaudiblyAndOnAudibly)
{
    StartEngine();
    // The settings screen switches first, then plays the click for the new state.
    AudioSystem::SetSound(false);
    AudioSystem::PlaySound(Sound::SwitchOff());
    EXPECT_EQ(LastPlay().clip, ClipPaths::SwitchOff);
    EXPECT_TRUE(LastPlay().muted);
    // The stored key has the opposite sense to the switch: off stores CloseSound as true, and on
    // removes the key instead of storing false.
    EXPECT_TRUE(Data::Get<bool>("CloseSound"));
    AudioSystem::SetSound(true);
    AudioSystem::PlaySound(Sound::SwitchOn());
    EXPECT_EQ(LastPlay().clip, ClipPaths::SwitchOn);
    EXPECT_FALSE(LastPlay().muted);
    bool present = true;
    EXPECT_FALSE(Data::TryGet("CloseSound", present));
}

TEST_F(AudioSystemTest, MusicSwitchedOffAndOnKeepsItsPlace)
{
    StartEngine();
    AudioSystem::PlayMusic(Music::Main());
    EXPECT_EQ(LastPlay().clip, ClipPaths::MainMusic);
    EXPECT_EQ(LastPlay().source, "Music");
    EXPECT_EQ(LastPlay().kind, Kind::Start);
    for (int i = 0; i < 120; ++i)
        Frame();
    // Counted before the switching, so a play issued by either SetMusic call would raise the
    // number.
    const size_t plays = Device().Plays().size();
    AudioSystem::SetMusic(false);
    EXPECT_TRUE(AudioSystem::Ins->music->Mute());
    Frame();
    AudioSystem::SetMusic(true);
    EXPECT_FALSE(AudioSystem::Ins->music->Mute());
    EXPECT_EQ(Device().Plays().size(), plays) << "switching does not restart the track";
    EXPECT_GT(AudioSystem::Ins->music->PlaybackTime(), 1.9);
}

TEST_F(AudioSystemTest, PlayingMusicAgainStartsFromTheBeginning)
{
    StartEngine();
    AudioSystem::PlayMusic(Music::Title());
    for (int i = 0; i < 60; ++i)
        Frame();
    AudioSystem::PlayMusic(Music::Title());
    // The same track played twice must give two recorded plays and a time back near zero, not
    // carry on from the first.
    EXPECT_EQ(Device().Plays().size(), 2u);
    EXPECT_LT(AudioSystem::Ins->music->PlaybackTime(), 0.01);
}

TEST_F(AudioSystemTest, SwitchesAreStoredAndMuteFromTheFirstFrameOfTheNextRun)
{
    StartEngine();
    AudioSystem::SetMusic(false);
    Frame();
    // Stopping and starting again means that the muted state below can only come from what was
    // stored, not from memory held by the first run.
    StopEngine();
    StartEngine();
    EXPECT_TRUE(AudioSystem::Ins->music->Mute());
    EXPECT_FALSE(AudioSystem::Ins->sound->Mute());
    AudioSystem::PlayMusic(Music::Title());
    EXPECT_TRUE(LastPlay().muted);
}

TEST_F(AudioSystemTest, TheEffectsTableLoadsEveryClipInOrder)
{
    StartEngine();
    const std::vector<std::pair<const Sound::Clip*, std::string_view>> clips{
        {&Sound::SwitchOff(), ClipPaths::SwitchOff}, {&Sound::SwitchOn(), ClipPaths::SwitchOn},
        {&Sound::Metro(), ClipPaths::Metro},         {&Sound::GachaOn(), ClipPaths::GachaOn},
        {&Sound::GachaOK(), ClipPaths::GachaOK},     {&Sound::GachaOff(), ClipPaths::GachaOff},
        {&Sound::BadNews(), ClipPaths::BadNews},     {&Sound::GameOver(), ClipPaths::GameOver},
        {&Music::Title(), ClipPaths::TitleMusic},
    };
    for (const auto& [clip, path] : clips) {
        // The clip must be loaded before its path is read. Comparing paths as well catches a table
        // with its entries swapped, where each clip would still be loaded.
        ASSERT_TRUE(*clip) << path;
        EXPECT_EQ((*clip)->path, path);
    }
}

} // namespace
