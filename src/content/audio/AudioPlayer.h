#pragma once

#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/device/AudioSource.h"
#include "engine/scene/Behaviour.h"

/// Plays one clip at a place through an audio source of its own node, then puts the node away.
class AudioPlayer : public engine::Behaviour {
public:
    /// Made on the first play when the node has none.
    engine::Handle<engine::AudioSource> audioSource;

    /// Names the node after the clip and moves it to `pos`; after `delay` real seconds plays the clip. A clip that
    /// does not loop deactivates the node after `duration` real seconds, or the clip's length when that is 0. No clip
    /// plays nothing.
    void Play(const std::optional<std::string>& clip, glm::vec3 pos, float volume, bool loop, float duration,
              float delay);
    /// True while the source plays the clip of that name.
    bool IsPlaying(const std::string& clipN) const;
    /// Sound switched on or off.
    void OnAudioSetting(bool val);

private:
    engine::Routine PlayLater(float delay, bool loop, float duration);
    engine::Routine PutAway(float duration);
};
