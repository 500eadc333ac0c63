#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// The two volume groups: one-shot sound events and the music channel.
enum class AudioGroup { Sound, Music };

/// Sound events and one looping music channel, played from WAV or OGG files named after them in one folder.
/// Without an audio device everything is accepted and nothing is heard.
class Audio {
public:
    static constexpr float kDefaultFadeSeconds = 0.5f;

    explicit Audio(std::filesystem::path soundFolder);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// The audio of the running host; null when there is none.
    static Audio* Current();

    /// False when there is no audio device.
    bool Available() const;

    /// Plays event `name` ("pop" plays pop.wav or pop.ogg) once. An event without a file plays nothing and is
    /// logged the first time.
    void Play(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    void Stop(std::string_view name);

    /// Loops music `name`, fading out what plays now first. The same music again keeps playing.
    void PlayMusic(std::string_view name, float fadeSeconds = kDefaultFadeSeconds);
    void StopMusic(float fadeSeconds = kDefaultFadeSeconds);
    /// The music that plays, or will once the fade ends; empty when none.
    const std::string& CurrentMusic() const;

    /// 0 (silent) to 1 (full); values outside are clamped.
    void SetVolume(AudioGroup group, float volume);
    float Volume(AudioGroup group) const;
    void SetMuted(AudioGroup group, bool muted);
    bool Muted(AudioGroup group) const;

    /// A clip started for one player on a channel of the sound group. It has a volume of its own under the group's,
    /// and only the voice that started a channel's clip reaches it. Zero is none.
    using VoiceId = std::uint64_t;
    /// Starts clip `name` (a sound file, as for events) at `volume` (0 to 1), looping or once; 0 when it plays
    /// nothing.
    VoiceId PlayVoice(std::string_view name, float volume, bool loop);
    /// True while the clip plays, paused or not.
    bool VoicePlaying(VoiceId voice) const;
    bool VoicePaused(VoiceId voice) const;
    void PauseVoice(VoiceId voice, bool paused);
    void StopVoice(VoiceId voice);
    void SetVoiceVolume(VoiceId voice, float volume);
    /// The clip's length in seconds; 0 for a clip that plays nothing.
    float ClipSeconds(std::string_view name);

    /// Starts music that was waiting for a fade to end. Called once a frame.
    void Update();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
