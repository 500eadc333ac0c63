/*
 * Plays a clip in two chained routines: Play sets up the source and starts PlayLater, which waits
 * and starts the sound, then hands a clip that does not loop to PutAway to deactivate the node.
 */
#include "content/audio/AudioPlayer.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"

ENGINE_COMPONENT(AudioPlayer)

void AudioPlayer::Play(const std::optional<std::string>& clip, glm::vec3 pos, float volume, bool loop, float duration,
                       float delay) {
    if (!audioSource) audioSource = engine::Handle<engine::AudioSource>(&GetNode().Add<engine::AudioSource>());
    if (!clip) return;
    GetNode().SetName(*clip);
    audioSource->clip = *clip;
    audioSource->loop = loop;
    audioSource->SetVolume(volume);
    GetNode().SetPosition(pos);
    StartRoutine(PlayLater(delay, loop, duration));
}

bool AudioPlayer::IsPlaying(const std::string& clipN) const {
    return audioSource && audioSource->IsPlaying() && audioSource->clip == clipN;
}

void AudioPlayer::OnAudioSetting(bool val) {
    if (audioSource) audioSource->SetMute(!val);
}

engine::Routine AudioPlayer::PlayLater(float delay, bool loop, float duration) {
    if (delay > 0) co_await engine::RealSeconds(delay);
    // The handle is tested again because the source may have gone during the wait.
    if (!audioSource) co_return;
    audioSource->Play();
    if (!loop) StartRoutine(PutAway(duration));
}

engine::Routine AudioPlayer::PutAway(float duration) {
    // A duration of 0 or below falls back to the clip's length, or to no wait without a source.
    const float wait = duration > 0 ? duration : (audioSource ? audioSource->ClipLength() : 0.0f);
    co_await engine::RealSeconds(wait);
    GetNode().SetActive(false);
}
