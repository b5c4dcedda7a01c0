/*
 * Hands audio calls over to the page's Module.fortydaysAudio and keeps no playback state on the
 * C++ side. Every call names its source by the same number, so a volume, mute or stop reaches what
 * an earlier play started under it.
 */
#include "engine/platform/web/WebAudioDevice.h"

#include <emscripten.h>

#include <cstdint>

// A source is known to the page by its address, which is stable while it lives.
// clang-format off
EM_JS(void, fd_audio_play, (uintptr_t source, const char* file, int loop, int muted), {
    Module.fortydaysAudio.play(source, UTF8ToString(file), !!loop, !!muted);
});
EM_JS(void, fd_audio_shot, (uintptr_t source, const char* file, int muted), {
    Module.fortydaysAudio.shot(source, UTF8ToString(file), !!muted);
});
EM_JS(void, fd_audio_mute, (uintptr_t source, int muted), {
    Module.fortydaysAudio.mute(source, !!muted);
});
EM_JS(void, fd_audio_volume, (uintptr_t source, double volume), {
    Module.fortydaysAudio.volume(source, volume);
});
EM_JS(void, fd_audio_stop, (uintptr_t source), { Module.fortydaysAudio.stop(source); });
EM_JS(double, fd_audio_position, (uintptr_t source), {
    return Module.fortydaysAudio.position(source);
});
// clang-format on

namespace engine {
namespace {

// Nothing is read through the number; it only has to differ between sources alive at the same
// time.
uintptr_t Id(const AudioSource& source)
{
    return reinterpret_cast<uintptr_t>(&source);
}

} // namespace

void WebAudioDevice::Play(AudioSource& source, const AudioClip& clip, bool loop, bool muted)
{
    // UTF8ToString copies the path into a JavaScript string during the call, so the page holds no
    // pointer into the clip.
    fd_audio_play(Id(source), clip.file.c_str(), loop, muted);
}

void WebAudioDevice::PlayOneShot(AudioSource& source, const AudioClip& clip, bool muted)
{
    fd_audio_shot(Id(source), clip.file.c_str(), muted);
}

void WebAudioDevice::SetMuted(AudioSource& source, bool muted)
{
    fd_audio_mute(Id(source), muted);
}

void WebAudioDevice::SetVolume(AudioSource& source, float volume)
{
    fd_audio_volume(Id(source), volume);
}

void WebAudioDevice::Stop(AudioSource& source)
{
    fd_audio_stop(Id(source));
}

double WebAudioDevice::Position(const AudioSource& source)
{
    return fd_audio_position(Id(source));
}

// Has to come before the source's memory is reused: a new source at the same address would have
// the same number, and sound still playing under it would pass for its own.
void WebAudioDevice::Forget(AudioSource& source)
{
    fd_audio_stop(Id(source));
}

} // namespace engine
