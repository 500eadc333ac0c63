/*
 * Forwards playback calls to the current host's audio through one stored voice id, and does
 * nothing audible when there is no host audio. Starting a clip replaces the id and stopping clears
 * it, so pause, volume and mute calls reach only the clip started last.
 */
#include "engine/device/AudioSource.h"

#include "engine/scene/ComponentTypes.h"

namespace engine {

ENGINE_COMPONENT(AudioSource)

void AudioSource::Play() {
    Audio* audio = Audio::Current();
    if (!audio) return;
    audio->StopVoice(voice_);
    // A muted source still starts its clip, at volume 0, so unmuting midway makes it heard from
    // where it has got to.
    voice_ = audio->PlayVoice(clip, mute ? 0.0f : volume, loop);
}

void AudioSource::Stop() {
    if (Audio* audio = Audio::Current()) audio->StopVoice(voice_);
    voice_ = 0;
}

void AudioSource::Pause() {
    if (Audio* audio = Audio::Current()) audio->PauseVoice(voice_, true);
}

void AudioSource::UnPause() {
    if (Audio* audio = Audio::Current()) audio->PauseVoice(voice_, false);
}

bool AudioSource::IsPlaying() const {
    const Audio* audio = Audio::Current();
    return audio && audio->VoicePlaying(voice_);
}

float AudioSource::ClipLength() const {
    Audio* audio = Audio::Current();
    return audio ? audio->ClipSeconds(clip) : 0.0f;
}

void AudioSource::SetVolume(float value) {
    // Stored even when nothing plays, so the next start picks it up.
    volume = value;
    ApplyVolume();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    ApplyVolume();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::ApplyVolume() {
    if (Audio* audio = Audio::Current()) audio->SetVoiceVolume(voice_, mute ? 0.0f : volume);
}

}  // namespace engine
