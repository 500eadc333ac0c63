/*
 * Plays sounds and music by identifier, subject to two cached switches. Bind comes before Init,
 * which builds the name map, reads the switches and listens for their changes. Effects can go by
 * position in soundEventArray, while music and the overload with a node go through Convert2str and
 * the name map. curBgmusic remembers the track to resume when music is switched on again.
 */
#include "content/audio/AudioManager.h"

#include <stdexcept>

#include "engine/core/Broadcast.h"
#include "engine/device/Audio.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/events/MessageName.h"

ENGINE_COMPONENT(AudioManager)

namespace {

AudioManager* instance = nullptr;
/// Only names with this mark are found by name.
constexpr std::string_view kEventMark = "_SE";

}  // namespace

AudioManager* AudioManager::Instance() {
    return instance;
}

std::vector<std::string> AudioManager::DefaultSoundEvents() {
    std::vector<std::string> events;
    for (int id = 0; id < kAudioEnumCount; ++id) events.push_back(Convert2str(static_cast<AudioEnum>(id)));
    return events;
}

void AudioManager::OnCreate() {
    instance = this;
    // A list that is already filled is kept.
    if (soundEventArray.empty()) soundEventArray = DefaultSoundEvents();
}

void AudioManager::OnDestroy() {
    // A newer manager may have taken the pointer already, and it must then stay.
    if (instance == this) instance = nullptr;
}

void AudioManager::Bind(engine::Audio& audio, const ISoundSwitches& switches) {
    audio_ = &audio;
    switches_ = &switches;
}

void AudioManager::Init() {
    InitDicSoundMap();
    SetMusic();
    SetSound();
    // The switch is read first, because PlayBgMusic does nothing audible while isMusicOn is false.
    engine::Broadcast::Listen<>(MessageName::MN_OpenMusic, *this, [this] {
        SetMusic();
        PlayBgMusic(curBgmusic);
    });
    engine::Broadcast::Listen<>(MessageName::MN_CloseMusic, *this, [this] {
        SetMusic();
        StopAllMusic();
    });
    engine::Broadcast::Listen<>(MessageName::MN_OpenSound, *this, [this] { SetSound(); });
    engine::Broadcast::Listen<>(MessageName::MN_CloseSound, *this, [this] { SetSound(); });
}

void AudioManager::InitDicSoundMap() {
    dicSoundName.clear();
    for (std::size_t i = 0; i < soundEventArray.size(); ++i) {
        const std::string& name = soundEventArray[i];
        // A name such as "get coin SE" lacks the mark, so it can be played by position but is not
        // found by name.
        if (name.find(kEventMark) == std::string::npos) continue;
        if (!dicSoundName.emplace(name, static_cast<int>(i)).second) {
            throw std::invalid_argument("the sound event '" + name + "' stands twice in the event list");
        }
    }
}

void AudioManager::SetMusic() {
    // Without a bound switches object music counts as off.
    isMusicOn = switches_ && switches_->IsMusicOn();
}
void AudioManager::SetSound() {
    isSoundOn = switches_ && switches_->IsSoundOn();
}

// curBgmusic is left as it is, so switching music on can resume the track.
void AudioManager::StopAllMusic() {
    if (audio_) audio_->StopMusic();
}

void AudioManager::PlaySound(AudioEnum ae) {
    if (!isSoundOn || !audio_) return;
    // An identifier without an event plays nothing.
    if (ae < 0 || static_cast<std::size_t>(ae) >= soundEventArray.size()) return;
    const std::string& event = soundEventArray[static_cast<std::size_t>(ae)];
    if (!event.empty()) audio_->Play(event);
}

void AudioManager::PlaySound(AudioEnum ae, const engine::Node&) {
    if (!isSoundOn || !audio_) return;
    if (const std::string* event = GetSoundByName(Convert2str(ae))) audio_->Play(*event);
}

const std::string* AudioManager::GetSoundByName(const std::string& name) const {
    const auto found = dicSoundName.find(name);
    if (found == dicSoundName.end()) return nullptr;
    // The map stores positions, so it must be rebuilt after soundEventArray changes.
    return &soundEventArray.at(static_cast<std::size_t>(found->second));
}

void AudioManager::PlayMusicNamed(AudioEnum ae) {
    if (!isMusicOn || !audio_) return;
    // Music whose event is absent plays nothing, and the music that plays goes on.
    if (const std::string* event = GetSoundByName(Convert2str(ae))) audio_->PlayMusic(*event);
}

void AudioManager::PlayBgm_entryMusic(AudioEnum) {
    if (!isMusicOn) return;
    curBgmusic = BGM_ENTRY;
    PlayMusicNamed(BGM_ENTRY);
}

// The track is recorded even while music is off, so it starts once music is switched on.
void AudioManager::PlayBGM_CheckMain() {
    curBgmusic = CHICKEN_MAIN;
    PlayMusicNamed(CHICKEN_MAIN);
}

void AudioManager::PlayBGM_CheckGame() {
    curBgmusic = CHICKEN_GAME;
    PlayMusicNamed(CHICKEN_GAME);
}

void AudioManager::PlayBgMusic(AudioEnum ae) {
    curBgmusic = ae;
    PlayMusicNamed(ae);
}

SoundEventState AudioManager::GetMusicSoundEventState(AudioEnum ae) const {
    const std::string* event = GetSoundByName(Convert2str(ae));
    if (!event || !audio_) return SoundEventState::NotPlaying;
    // The event may be running as an effect or as the current music, so both are asked.
    const bool playing = audio_->IsPlaying(*event) || audio_->CurrentMusic() == *event;
    return playing ? SoundEventState::Playing : SoundEventState::NotPlaying;
}
