#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/audio/AudioEnum.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Audio;
}

/// The player's two sound switches, as the settings keep them.
class ISoundSwitches {
public:
    virtual ~ISoundSwitches() = default;
    virtual bool IsSoundOn() const = 0;
    virtual bool IsMusicOn() const = 0;
};

/// The play state of a sound event.
enum class SoundEventState { NotPlaying = 0, Delayed = 1, Playing = 2, Paused = 3 };

/// The game's one front end for sound effects and background music: plays sound events by identifier under the
/// player's switches.
class AudioManager : public engine::Behaviour {
public:
    /// Position i holds the event of identifier i.
    std::vector<std::string> soundEventArray;
    AudioEnum curBgmusic = BGM_ENTRY;
    bool isSoundOn = false;
    bool isMusicOn = false;
    std::map<std::string, int, std::less<>> dicSoundName;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, soundEventArray)

    static AudioManager* Instance();

    /// The events of every identifier, in identifier order.
    static std::vector<std::string> DefaultSoundEvents();

    /// Where events play, and the switches; both must outlive the manager.
    void Bind(engine::Audio& audio, const ISoundSwitches& switches);
    /// Builds the name map, reads both switches and follows their changes. Throws on a repeated event name.
    void Init();
    void SetMusic();
    void SetSound();
    void StopAllMusic();
    void StopAllSound() {}

    void PlaySound(AudioEnum ae);
    void PlaySound(AudioEnum ae, const engine::Node& owner);
    void PlayBgm_entryMusic(AudioEnum ae);
    void PlayBGM_CheckMain();
    void PlayBGM_CheckGame();
    void PlayBgMusic(AudioEnum ae);
    SoundEventState GetMusicSoundEventState(AudioEnum ae) const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void InitDicSoundMap();
    /// The event name when it is in the name map; null otherwise.
    const std::string* GetSoundByName(const std::string& name) const;
    void PlayMusicNamed(AudioEnum ae);

    engine::Audio* audio_ = nullptr;
    const ISoundSwitches* switches_ = nullptr;
};
