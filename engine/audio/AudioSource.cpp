/*
 * Passes each source's play, mute, volume and stop requests to the engine's audio device, and
 * measures a clip's length from its file as it is loaded. The source keeps loop, mute and volume
 * itself, so values set before a play take effect when it starts. The recording device at the end
 * makes no sound: it logs plays and works out positions from the engine clock and those lengths.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource, [](auto& t) {
    t.Setter("loop", &AudioSource::SetLoop)
        .Setter("mute", &AudioSource::SetMute)
        .Setter("volume", &AudioSource::SetVolume);
});

namespace {

// Length of a PCM WAV file from its header; 0 when it is not one we understand.
double WavLength(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    char header[44] = {};
    if (!in.read(header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0) return 0;
    auto u32 = [&](int at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<uint8_t>(header[at + i]);
        return v;
    };
    const uint32_t byteRate = u32(28);
    // Data size over bytes per second: 441000 bytes at 176400 a second last 2.5 s. A zero rate
    // gives 0 instead of a division by zero.
    return byteRate ? static_cast<double>(u32(40)) / byteRate : 0;
}

uint64_t LittleEndian(const char* bytes, int count)
{
    uint64_t v = 0;
    for (int i = count - 1; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(bytes[i]);
    return v;
}

// Length of an Ogg Vorbis file without decoding it: the first page's identification
// header gives the rate and the last page's granule position the number of samples.
// 0 when it is not one we understand.
double OggLength(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string head(256, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    if (head.size() < 28 || head.compare(0, 4, "OggS") != 0) return 0;
    // The page header is 27 bytes plus a segment table whose length is in byte 26, so a single
    // segment puts the packet at 28.
    const size_t packet = 27 + static_cast<uint8_t>(head[26]);
    if (head.size() < packet + 16 || head.compare(packet, 7, "\x01vorbis") != 0) return 0;
    const uint64_t rate = LittleEndian(head.data() + packet + 12, 4);
    // A file shorter than the 256 bytes asked for leaves the stream failed, and the seeks below
    // would then fail too.
    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // An Ogg page is at most 65307 bytes, so the last 64 KiB hold the start of the final page.
    const std::streamoff tailSize = std::min<std::streamoff>(size, 65536);
    std::string tail(static_cast<size_t>(tailSize), '\0');
    in.seekg(size - tailSize);
    if (!rate || !in.read(tail.data(), tailSize)) return 0;
    const size_t last = tail.rfind("OggS");
    if (last == std::string::npos || last + 14 > tail.size()) return 0;
    // The position sits 6 bytes into the page: 132300 samples at 44100 Hz are 3 s.
    return static_cast<double>(LittleEndian(tail.data() + last + 6, 8)) / static_cast<double>(rate);
}

} // namespace

std::shared_ptr<AudioClip> AudioSource::LoadClip(std::string_view path)
{
    const auto file = Engine::Current().GetResources().Find(path, {".ogg", ".wav"});
    if (!file) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::string(path);
    clip->file = *file;
    clip->lengthSeconds = file->extension() == ".ogg" ? OggLength(*file) : WavLength(*file);
    return clip;
}

void AudioSource::SetMute(bool value)
{
    mute = value;
    if (playing && Engine::HasCurrent()) Engine::Current().GetAudio().SetMuted(*this, mute);
}

void AudioSource::SetVolume(float value)
{
    // std::clamp would let NaN through, so a value that is not finite becomes full volume; 1.5
    // becomes 1 and -0.5 becomes 0.
    volume = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f;
    // Sent even when playing is false, because one-shots do not set that flag and may still be
    // sounding.
    if (Engine::HasCurrent()) Engine::Current().GetAudio().SetVolume(*this, volume);
}

void AudioSource::Play()
{
    if (!clip) return;
    playing = true;
    Engine::Current().GetAudio().Play(*this, *clip, loop, mute);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot)
{
    if (shot) Engine::Current().GetAudio().PlayOneShot(*this, *shot, mute);
}

void AudioSource::Stop()
{
    playing = false;
    Engine::Current().GetAudio().Stop(*this);
}

double AudioSource::PlaybackTime() const
{
    return playing ? Engine::Current().GetAudio().Position(*this) : 0;
}

void AudioSource::OnDestroy()
{
    if (Engine::HasCurrent()) Engine::Current().GetAudio().Forget(*this);
}

void RecordingAudioDevice::Play(AudioSource& source, const AudioClip& clip, bool loop, bool muted)
{
    plays.push_back({clip.path, source.Object().Name(), muted, Kind::Start, source.Volume()});
    // Drops the earlier voice so that a source has at most one, as Position stops at the first
    // match.
    Forget(source);
    voices.push_back({&source, Engine::Current().GetTime().NowSeconds(), clip.lengthSeconds, loop});
}

void RecordingAudioDevice::PlayOneShot(AudioSource& source, const AudioClip& clip, bool muted)
{
    plays.push_back({clip.path, source.Object().Name(), muted, Kind::OneShot, source.Volume()});
}

void RecordingAudioDevice::SetVolume(AudioSource&, float) {}

// Muting leaves the voice alone, so its position keeps advancing in silence.
void RecordingAudioDevice::SetMuted(AudioSource&, bool) {}

void RecordingAudioDevice::Stop(AudioSource& source)
{
    Forget(source);
}

double RecordingAudioDevice::Position(const AudioSource& source)
{
    for (const Voice& v : voices) {
        if (v.source != &source) continue;
        const double t = Engine::Current().GetTime().NowSeconds() - v.startedAt;
        if (v.length <= 0) return t;
        // With a 3 s clip, 7 s after the start a loop is at 1 s and a single play stays at 3 s.
        return v.loop ? std::fmod(t, v.length) : std::min(t, v.length);
    }
    return 0;
}

void RecordingAudioDevice::Forget(AudioSource& source)
{
    std::erase_if(voices, [&](const Voice& v) { return v.source == &source; });
}

} // namespace engine
