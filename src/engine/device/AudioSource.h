#pragma once

#include <string>

#include "engine/device/Audio.h"
#include "engine/scene/Component.h"

namespace engine {

/// Plays one clip on a voice of its own in the sound group: volume, loop and mute apply to it alone. Without the
/// host's audio it plays nothing. Deactivating or destroying its node stops it.
class AudioSource : public Component {
public:
    /// A sound file's name, as for sound events.
    std::string clip;
    /// 0 to 1, under the sound group's volume.
    float volume = 1;
    bool loop = false;
    bool mute = false;

    ENGINE_DERIVED_FIELDS(Component, clip, volume, loop, mute)

    /// Starts the clip from its beginning, ending what this source played before.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// True while the clip plays, paused or not.
    bool IsPlaying() const;
    /// The clip's length in seconds; 0 for a clip that plays nothing.
    float ClipLength() const;
    /// Change what plays now too.
    void SetVolume(float value);
    void SetMute(bool value);

    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyVolume();

    Audio::VoiceId voice_ = 0;
};

}  // namespace engine
