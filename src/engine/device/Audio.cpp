/*
 * Plays sound events, voices and music by name through SDL_mixer. Sound and Music load a file at
 * its first use and keep the result until the destructor frees it. Play and PlayVoice draw on the
 * same mixer channels, so each of them also corrects the other's record of who holds a channel. A
 * music change that fades is finished by Update, which has to be called regularly. When no device
 * opens, nothing plays, but volumes, mutes and the wanted music name are still kept.
 */
#include "engine/device/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
// At 44100 samples a second, 1024 samples hold about 23 ms of sound. A larger buffer would delay
// sounds more.
constexpr int kBufferSamples = 1024;
// Enough voices for a burst of pops and clears on top of each other.
constexpr int kMixingChannels = 24;
constexpr int kLoopForever = -1;
constexpr int kAnyChannel = -1;
constexpr float kMillisecondsPerSecond = 1000.0f;
constexpr std::array<const char*, 2> kExtensions = {".wav", ".ogg"};

// Rounds to whole milliseconds: 0.25 gives 250, while a negative time or 0.0004 gives 0, which
// callers take as no fade.
int Milliseconds(float seconds) {
    return static_cast<int>(std::lround(std::max(0.0f, seconds) * kMillisecondsPerSecond));
}

// Names are plain file names: no folders, so that nothing outside the sound folder is read.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos && name != "." && name != "..";
}

// The mixer forgets to close the file when it fails to read one, so the file is ours to open and close.
Mix_Chunk* LoadChunk(const std::filesystem::path& file) {
    SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
    if (source == nullptr) return nullptr;
    // The 0 tells the mixer to leave the source open, since it is closed below in either case.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0);
    SDL_RWclose(source);
    return chunk;
}

}  // namespace

struct Audio::Impl {
    std::filesystem::path folder;
    bool available = false;
    std::unordered_map<std::string, Mix_Chunk*> sounds;  // null for an event without a file
    std::unordered_map<std::string, Mix_Music*> music;
    // Entries may be stale, because a channel can end or be reused. Readers therefore compare the
    // channel's present chunk with the event's own.
    std::unordered_map<std::string, std::vector<int>> channels;  // where each event was last started
    std::unordered_set<std::string> reported;
    // The music that is wanted, which during a fade is not yet the music being heard.
    std::string currentMusic;
    // True while currentMusic waits for the old music to fade out.
    bool musicWaiting = false;
    // Volume and mute are both indexed by AudioGroup and kept apart, so unmuting brings back the
    // volume set before.
    std::array<float, 2> volume = {1.0f, 1.0f};
    std::array<bool, 2> muted = {false, false};
    struct Voice {
        VoiceId id = 0;
        float volume = 1.0f;
    };
    std::unordered_map<int, Voice> voices;  // by channel, while the voice's clip may still be there
    // Counted up before use, so the first voice is 1 and 0 can mean no voice.
    VoiceId lastVoice = 0;

    /// The channel of a voice whose clip is still on it; -1 when it has ended or been replaced.
    int ChannelOf(VoiceId voice) const;
    void ApplyVoiceVolume(int channel, float volume) const;

    std::filesystem::path FileOf(const std::string& name) const;
    Mix_Chunk* Sound(std::string_view name);
    Mix_Music* Music(const std::string& name);
    void ReportOnce(const std::string& what, const std::string& name);
    void StartMusic();
    void ApplyVolume();
    float Effective(AudioGroup group) const {
        auto index = static_cast<std::size_t>(group);
        return muted[index] ? 0.0f : volume[index];
    }
};

// Tries the extensions in order, so a .wav wins over an .ogg of the same name. An empty path means
// the name is not plain or has no file.
std::filesystem::path Audio::Impl::FileOf(const std::string& name) const {
    if (!IsPlainName(name)) return {};
    for (const char* extension : kExtensions) {
        std::filesystem::path file = folder / (name + extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return {};
}

void Audio::Impl::ReportOnce(const std::string& what, const std::string& name) {
    if (reported.insert(what + "/" + name).second)
        LogWarning("{} \"{}\" plays nothing: no readable file of that name in {}", what, name, folder.string());
}

// A failed load is stored as null too, so a missing sound costs one search of the disk and not one
// per call. A file added later under that name is not noticed.
Mix_Chunk* Audio::Impl::Sound(std::string_view name) {
    std::string key(name);
    auto found = sounds.find(key);
    if (found != sounds.end()) return found->second;
    std::filesystem::path file = FileOf(key);
    Mix_Chunk* chunk = file.empty() ? nullptr : LoadChunk(file);
    if (!file.empty() && chunk == nullptr) LogWarning("cannot read sound {}: {}", file.string(), Mix_GetError());
    if (chunk == nullptr) ReportOnce("sound event", key);
    sounds.emplace(key, chunk);
    return chunk;
}

Mix_Music* Audio::Impl::Music(const std::string& name) {
    auto found = music.find(name);
    if (found != music.end()) return found->second;
    std::filesystem::path file = FileOf(name);
    Mix_Music* loaded = file.empty() ? nullptr : Mix_LoadMUS(file.c_str());
    if (!file.empty() && loaded == nullptr) LogWarning("cannot read music {}: {}", file.string(), Mix_GetError());
    if (loaded == nullptr) ReportOnce("music", name);
    music.emplace(name, loaded);
    return loaded;
}

void Audio::Impl::StartMusic() {
    musicWaiting = false;
    if (!available || currentMusic.empty()) return;
    Mix_Music* loaded = Music(currentMusic);
    // Forgetting the name on failure keeps CurrentMusic from naming music that does not play, and
    // lets PlayMusic accept the same name again.
    if (loaded == nullptr || Mix_PlayMusic(loaded, kLoopForever) != 0) currentMusic.clear();
}

void Audio::Impl::ApplyVolume() {
    if (!available) return;
    // This sets every channel, including those of voices, so the loop below must come after it to
    // put each voice's own volume back.
    Mix_Volume(kAnyChannel, static_cast<int>(std::lround(Effective(AudioGroup::Sound) * MIX_MAX_VOLUME)));
    Mix_VolumeMusic(static_cast<int>(std::lround(Effective(AudioGroup::Music) * MIX_MAX_VOLUME)));
    for (const auto& [channel, voice] : voices) ApplyVoiceVolume(channel, voice.volume);
}

// Entries of ended voices stay in the map until their channel is used again, so a matching id is
// not enough and the mixer is asked as well. A paused channel still counts as playing there.
int Audio::Impl::ChannelOf(VoiceId voice) const {
    if (!available || voice == 0) return -1;
    for (const auto& [channel, held] : voices) {
        if (held.id == voice) return Mix_Playing(channel) ? channel : -1;
    }
    return -1;
}

// Scales the voice's volume by the group's: a group at 0.5 and a voice at 0.5 give 0.25 of 128,
// which is 32.
void Audio::Impl::ApplyVoiceVolume(int channel, float volume) const {
    Mix_Volume(channel, static_cast<int>(std::lround(Effective(AudioGroup::Sound) * volume * MIX_MAX_VOLUME)));
}

namespace {

// The Audio constructed last, not owned; null once that one is destroyed.
Audio* current = nullptr;

// NaN is caught first because clamp would let it through to the rounding, where it has no defined
// result.
float Clamped(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

Audio* Audio::Current() {
    return current;
}

Audio::Audio(std::filesystem::path soundFolder) : impl_(std::make_unique<Impl>()) {
    // Set before the device is tried, so Current also finds an Audio that has no device.
    current = this;
    impl_->folder = std::move(soundFolder);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogInfo("no audio device ({}); playing nothing", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferSamples) != 0) {
        LogInfo("no audio device ({}); playing nothing", Mix_GetError());
        // Undoes the steps that worked. The destructor does no clean-up for an Audio that never
        // became available.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kMixingChannels);
    impl_->available = true;
    impl_->ApplyVolume();
}

Audio::~Audio() {
    // A newer Audio may have taken the place already and must keep it.
    if (current == this) current = nullptr;
    if (!impl_->available) return;
    // Playback stops before the chunks and music are freed, and these are freed before the mixer
    // closes.
    Mix_HaltChannel(kAnyChannel);
    Mix_HaltMusic();
    for (auto& [name, chunk] : impl_->sounds)
        if (chunk) Mix_FreeChunk(chunk);
    for (auto& [name, loaded] : impl_->music)
        if (loaded) Mix_FreeMusic(loaded);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::Available() const {
    return impl_->available;
}

void Audio::Play(std::string_view name) {
    if (!impl_->available) return;
    Mix_Chunk* chunk = impl_->Sound(name);
    if (chunk == nullptr) return;
    int channel = Mix_PlayChannel(kAnyChannel, chunk, 0);
    if (channel < 0) return;  // every voice is busy: a sound too many is simply not heard
    // A channel that a voice had keeps the voice's volume until the event takes it over.
    if (impl_->voices.erase(channel) > 0) impl_->ApplyVoiceVolume(channel, 1.0f);
    std::vector<int>& used = impl_->channels[std::string(name)];
    // Channels that now play something else are no longer this event's.
    std::erase_if(used, [&](int c) { return c == channel || Mix_GetChunk(c) != chunk || !Mix_Playing(c); });
    used.push_back(channel);
}

// The chunk comparison matters: if the event's channel has since been given to another sound, it
// is playing, but not this event.
bool Audio::IsPlaying(std::string_view name) const {
    if (!impl_->available) return false;
    auto sound = impl_->sounds.find(std::string(name));
    auto used = impl_->channels.find(std::string(name));
    if (sound == impl_->sounds.end() || used == impl_->channels.end()) return false;
    return std::any_of(used->second.begin(), used->second.end(),
                       [&](int c) { return Mix_Playing(c) && Mix_GetChunk(c) == sound->second; });
}

void Audio::Stop(std::string_view name) {
    if (!impl_->available) return;
    auto sound = impl_->sounds.find(std::string(name));
    auto used = impl_->channels.find(std::string(name));
    if (sound == impl_->sounds.end() || used == impl_->channels.end()) return;
    // Halts only channels that still hold this event's chunk, so a sound that took one over plays
    // on.
    for (int channel : used->second)
        if (Mix_GetChunk(channel) == sound->second) Mix_HaltChannel(channel);
    used->second.clear();
}

void Audio::PlayMusic(std::string_view name, float fadeSeconds) {
    // Asking for the music already wanted does not restart it.
    if (name == impl_->currentMusic) return;
    impl_->currentMusic = name;
    if (!impl_->available) return;
    if (Mix_PlayingMusic() && Milliseconds(fadeSeconds) > 0) {
        // Mixer would block the caller until a running fade ends, so the new music waits for Update instead.
        if (Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(Milliseconds(fadeSeconds));
        // While a fade runs, further requests only change the name: if B and then C are asked for
        // while A fades out, Update starts C.
        impl_->musicWaiting = true;
        return;
    }
    // Without a fade the old music is halted first, since starting music during a fade-out would
    // block until the fade ends.
    Mix_HaltMusic();
    impl_->StartMusic();
}

void Audio::StopMusic(float fadeSeconds) {
    impl_->currentMusic.clear();
    // Cancels a change still waiting, or Update would go on to handle it after the fade.
    impl_->musicWaiting = false;
    if (!impl_->available || !Mix_PlayingMusic()) return;
    if (Milliseconds(fadeSeconds) > 0) {
        if (Mix_FadingMusic() != MIX_FADING_OUT) Mix_FadeOutMusic(Milliseconds(fadeSeconds));
    } else {
        Mix_HaltMusic();
    }
}

const std::string& Audio::CurrentMusic() const {
    return impl_->currentMusic;
}

void Audio::Update() {
    // Starts the waiting music in the first call after the old one has gone silent.
    if (impl_->available && impl_->musicWaiting && !Mix_PlayingMusic()) impl_->StartMusic();
}

// Answers 0 when nothing was started: no device, no readable file or no free channel.
Audio::VoiceId Audio::PlayVoice(std::string_view name, float volume, bool loop) {
    if (!impl_->available) return 0;
    Mix_Chunk* chunk = impl_->Sound(name);
    if (chunk == nullptr) return 0;
    const int channel = Mix_PlayChannel(kAnyChannel, chunk, loop ? kLoopForever : 0);
    if (channel < 0) return 0;
    const VoiceId voice = ++impl_->lastVoice;
    // Overwrites the entry of an ended voice on this channel, whose id then no longer finds a
    // channel.
    impl_->voices[channel] = {voice, Clamped(volume)};
    impl_->ApplyVoiceVolume(channel, Clamped(volume));
    // The channel now belongs to this voice, not to an event.
    for (auto& [event, used] : impl_->channels) std::erase(used, channel);
    return voice;
}

bool Audio::VoicePlaying(VoiceId voice) const {
    return impl_->ChannelOf(voice) >= 0;
}

bool Audio::VoicePaused(VoiceId voice) const {
    const int channel = impl_->ChannelOf(voice);
    // The channel check comes first because a negative channel would ask the mixer about all
    // channels.
    return channel >= 0 && Mix_Paused(channel) != 0;
}

void Audio::PauseVoice(VoiceId voice, bool paused) {
    const int channel = impl_->ChannelOf(voice);
    if (channel < 0) return;
    if (paused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
}

void Audio::StopVoice(VoiceId voice) {
    const int channel = impl_->ChannelOf(voice);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void Audio::SetVoiceVolume(VoiceId voice, float volume) {
    const int channel = impl_->ChannelOf(voice);
    if (channel < 0) return;
    // Stored as well as applied, so that a later change of the group's volume can be combined with
    // it.
    impl_->voices[channel].volume = Clamped(volume);
    impl_->ApplyVoiceVolume(channel, Clamped(volume));
}

// Loads the clip if needed and divides its length in bytes by the bytes per second of the opened
// device, to whose format the mixer converts clips. In 16-bit stereo a frame has 4 bytes, so
// 176400 bytes at 44100 Hz last 1 second.
float Audio::ClipSeconds(std::string_view name) {
    if (!impl_->available) return 0;
    const Mix_Chunk* chunk = impl_->Sound(name);
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (chunk == nullptr || Mix_QuerySpec(&rate, &format, &channels) == 0 || rate <= 0 || channels <= 0) return 0;
    const auto bytesPerFrame = static_cast<float>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    return static_cast<float>(chunk->alen) / bytesPerFrame / static_cast<float>(rate);
}

void Audio::SetVolume(AudioGroup group, float volume) {
    impl_->volume[static_cast<std::size_t>(group)] = Clamped(volume);
    impl_->ApplyVolume();
}

// Gives the volume as set, even while the group is muted.
float Audio::Volume(AudioGroup group) const {
    return impl_->volume[static_cast<std::size_t>(group)];
}

void Audio::SetMuted(AudioGroup group, bool muted) {
    impl_->muted[static_cast<std::size_t>(group)] = muted;
    // Applied at once, so clips already playing fall silent or return without being restarted.
    impl_->ApplyVolume();
}

bool Audio::Muted(AudioGroup group) const {
    return impl_->muted[static_cast<std::size_t>(group)];
}

}  // namespace engine
