/*
 * Plays generated tones through the audio system on SDL's dummy driver and checks the results both
 * through its own interface and through SDL_mixer's global state. The fixture selects the driver
 * and writes the sound files; a test then makes its own Audio on that folder. Short tones let a
 * test see a sound end, and five-second ones are still playing when it checks. Since the dummy
 * driver runs in real time, the tests sleep or poll with a time limit.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/device/Audio.h"
#include "engine/device/AudioSource.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "support/DrainUntil.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// A mono 16-bit PCM tone of `seconds`.
void WriteTone(const std::filesystem::path& file, float seconds) {
    constexpr std::uint32_t kRate = 22050;
    constexpr float kPitch = 440.0f;
    constexpr float kLoudness = 8000.0f;
    // The cast drops the fraction: 0.15 seconds gives 3307 samples.
    const auto samples = static_cast<std::uint32_t>(seconds * kRate);
    std::ofstream out(file, std::ios::binary);
    // Writes the low bytes first, as WAV requires, whatever the byte order of the machine.
    auto word = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    out << "RIFF";
    // The RIFF size leaves out the first eight bytes of the file: 36 bytes of header remain, plus
    // two for each sample.
    word(36 + samples * 2, 4);
    out << "WAVEfmt ";
    // The length of the format block that follows, up to the data tag.
    word(16, 4);
    word(1, 2);  // PCM
    word(1, 2);  // mono
    word(kRate, 4);
    // Bytes in a second, then bytes in one sample frame, then bits in a sample. All three must
    // agree with 16-bit mono.
    word(kRate * 2, 4);
    word(2, 2);
    word(16, 2);
    out << "data";
    word(samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // The product is already a float when it is divided by the rate, so no integer division
        // flattens the wave.
        auto value = static_cast<std::int16_t>(kLoudness * std::sin(2.0f * 3.14159265f * kPitch * i / kRate));
        word(static_cast<std::uint16_t>(value), 2);
    }
}

// Sound needs a driver; the dummy one plays in real time and is heard by nobody.
struct AudioFixture : ::testing::Test {
    testing::TempFolder folder;

    void SetUp() override {
        // Set before a test makes its Audio, because SDL reads the variable when it opens the
        // device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        WriteTone(folder / "pop.wav", 0.15f);
        WriteTone(folder / "long.wav", 5.0f);
        WriteTone(folder / "theme.wav", 0.1f);
        WriteTone(folder / "boss.wav", 5.0f);
        std::ofstream(folder / "broken.wav") << "not a sound";
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
    // Gives up after three seconds, so a sound that does not end fails the test instead of hanging
    // it.
    static bool WaitUntil(const std::function<bool()>& done) { return testing::DrainUntil(done, 3s); }
};

TEST_F(AudioFixture, PlaysEventsOnceAndKnowsWhileTheyPlay) {
    Audio audio(folder.Path());
    ASSERT_TRUE(audio.Available());
    audio.Play("pop");
    EXPECT_TRUE(audio.IsPlaying("pop"));
    EXPECT_FALSE(audio.IsPlaying("long"));
    EXPECT_TRUE(WaitUntil([&] { return !audio.IsPlaying("pop"); }));

    audio.Play("long");
    audio.Play("pop");
    EXPECT_TRUE(audio.IsPlaying("long"));
    // Stopping one event by name must leave the other one playing.
    audio.Stop("long");
    EXPECT_FALSE(audio.IsPlaying("long"));
    EXPECT_TRUE(audio.IsPlaying("pop"));
}

TEST_F(AudioFixture, AbsentAndBrokenEventsPlayNothingAndLogOnce) {
    Audio audio(folder.Path());
    std::vector<std::string> warnings;
    int listener = AddLogListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    // Three rounds, so that a warning repeated on a later attempt would raise the count.
    for (int i = 0; i < 3; ++i) {
        for (const char* name : {"missing", "broken", "../pop", ""}) {
            audio.Play(name);
            EXPECT_FALSE(audio.IsPlaying(name)) << name;
        }
    }
    audio.PlayMusic("missing");
    // The update after the failed music request must not add a warning of its own.
    audio.Update();
    RemoveLogListener(listener);
    // One line for each absent name, two for the unreadable file (why, and that it is absent), one for the music.
    EXPECT_EQ(warnings.size(), 6u);
    EXPECT_EQ(audio.CurrentMusic(), "");
}

TEST_F(AudioFixture, MusicLoopsAndIsReplacedAfterAFade) {
    Audio audio(folder.Path());
    audio.PlayMusic("theme");
    EXPECT_EQ(audio.CurrentMusic(), "theme");
    EXPECT_TRUE(Mix_PlayingMusic());
    // Three times the length of the theme, so it can only still be playing if it loops.
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(Mix_PlayingMusic()) << "music loops";
    audio.PlayMusic("theme");  // the same music goes on
    EXPECT_NE(Mix_FadingMusic(), MIX_FADING_OUT);

    const auto start = std::chrono::steady_clock::now();
    audio.PlayMusic("boss", 0.2f);
    // The new name is reported at once, although the old music is still fading out at this point.
    EXPECT_EQ(audio.CurrentMusic(), "boss");
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    // Update has to run in each poll for the change of music to go on. The wait ends when music
    // plays with no fade in either direction.
    ASSERT_TRUE(WaitUntil([&] {
        audio.Update();
        return Mix_PlayingMusic() && Mix_FadingMusic() == MIX_NO_FADING;
    }));
    // The limit is a little under the 200 ms fade to allow for coarse timing, but still rules out
    // an immediate switch.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 150ms);

    audio.StopMusic(0.0f);
    EXPECT_EQ(audio.CurrentMusic(), "");
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(AudioFixture, VolumeGroupsAndMuteSwitches) {
    Audio audio(folder.Path());
    audio.SetVolume(AudioGroup::Sound, 0.5f);
    // Above the range on purpose: it is held at 1.
    audio.SetVolume(AudioGroup::Music, 2.0f);
    EXPECT_EQ(audio.Volume(AudioGroup::Sound), 0.5f);
    EXPECT_EQ(audio.Volume(AudioGroup::Music), 1.0f);
    // A volume of -1 only asks, and channel -1 gives the average of all channels. Half of 128 is
    // 64.
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    audio.SetMuted(AudioGroup::Music, true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME / 2);
    audio.SetMuted(AudioGroup::Sound, true);
    EXPECT_EQ(Mix_Volume(-1, -1), 0);
    // Muting keeps the volume to come back to.
    audio.SetMuted(AudioGroup::Sound, false);
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME / 2);
    EXPECT_TRUE(audio.Muted(AudioGroup::Music));
}

/// The first mixer channel that plays, or -1.
int PlayingChannel() {
    // Passing -1 asks for the number of channels without changing it.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        if (Mix_Playing(channel)) return channel;
    }
    return -1;
}

TEST_F(AudioFixture, ASourcePlaysItsClipOnAVoiceOfItsOwn) {
    Audio audio(folder.Path());
    ASSERT_EQ(Audio::Current(), &audio);
    World world;
    Handle<Node> node = Node::Create("player");
    AudioSource& source = node->Add<AudioSource>();
    source.clip = "pop";
    // 3307 samples at 22050 a second are just under 0.15 seconds.
    EXPECT_NEAR(source.ClipLength(), 0.15f, 0.01f);
    source.clip = "missing";
    EXPECT_EQ(source.ClipLength(), 0.0f);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());

    source.clip = "long";
    source.volume = 0.5f;
    audio.SetVolume(AudioGroup::Sound, 0.5f);
    source.Play();
    ASSERT_TRUE(source.IsPlaying());
    // The source's is the only sound playing here, so the first busy channel must be its own. Once
    // the event below starts this would no longer be certain.
    const int channel = PlayingChannel();
    ASSERT_GE(channel, 0);
    // Half the group's volume times half the source's: 128 / 4 = 32.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4) << "its volume under the group's";
    audio.Play("pop");
    EXPECT_TRUE(audio.IsPlaying("pop")) << "events keep to their own channels";
    EXPECT_FALSE(audio.IsPlaying("long")) << "and do not count the source's";
    source.SetMute(true);
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    source.SetMute(false);
    // The source still has its own 0.5, so its channel goes to 64; setting the source to 0.25 then
    // brings it back to 32.
    audio.SetVolume(AudioGroup::Sound, 1.0f);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2) << "a group change keeps the source's share";
    source.SetVolume(0.25f);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);

    source.Pause();
    // A paused source still counts as playing; only Mix_Paused, which counts paused channels when
    // given -1, shows the pause.
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NE(Mix_Paused(-1), 0);
    source.UnPause();
    EXPECT_EQ(Mix_Paused(-1), 0);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());

    source.clip = "pop";
    source.loop = true;
    source.Play();
    // More than twice the clip's length, so a clip played once would have ended.
    std::this_thread::sleep_for(400ms);
    EXPECT_TRUE(source.IsPlaying()) << "a looping clip goes on";
    source.loop = false;
    // Playing again after loop is cleared must replace the looping sound, or the wait below would
    // run out.
    source.Play();
    EXPECT_TRUE(WaitUntil([&] { return !source.IsPlaying(); })) << "once, it ends";
    source.Play();
    node->SetActive(false);
    EXPECT_FALSE(source.IsPlaying()) << "deactivating the node stops it";
}

TEST_F(AudioFixture, WithoutADeviceEverythingIsANoOp) {
    // Replaces the dummy driver from SetUp before Audio is made, so opening the device fails.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Audio audio(folder.Path());
    EXPECT_FALSE(audio.Available());
    audio.Play("pop");
    EXPECT_FALSE(audio.IsPlaying("pop"));
    audio.PlayMusic("theme");
    audio.Update();
    // The music's name and the volume settings are kept even though nothing can play.
    EXPECT_EQ(audio.CurrentMusic(), "theme");
    audio.SetVolume(AudioGroup::Sound, 0.25f);
    audio.SetMuted(AudioGroup::Music, true);
    EXPECT_EQ(audio.Volume(AudioGroup::Sound), 0.25f);
    EXPECT_TRUE(audio.Muted(AudioGroup::Music));
    audio.StopMusic();
}

}  // namespace
}  // namespace engine
