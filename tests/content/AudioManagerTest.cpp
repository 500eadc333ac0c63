/*
 * Checks that sound identifiers agree with the baked events, and that AudioManager plays effects
 * and music according to two switches. SetUp creates the audio device over the baked sounds, adds
 * the manager to a node and binds both together with the switches; a test then calls Init itself.
 * To flip a switch, a test changes the field and then broadcasts the matching message. What sounds
 * is read from the audio device, what was asked for from the manager.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "content/audio/AudioManager.h"
#include "engine/core/Broadcast.h"
#include "engine/core/Faults.h"
#include "engine/device/Audio.h"
#include "engine/fields/Json.h"
#include "engine/scene/World.h"
#include "support/BakedContentFolder.h"

namespace content::testing {
namespace {

std::filesystem::path BakedSounds() {
    return engine::testing::BakedContentFolder() / "sounds";
}

/// Switches that a test flips.
struct Switches : ISoundSwitches {
    bool sound = true;
    bool music = true;
    bool IsSoundOn() const override { return sound; }
    bool IsMusicOn() const override { return music; }
};

class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetFaults();
        // Has to be set before the audio device is created, because SDL reads it when it opens its
        // audio. The dummy driver needs no sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = std::make_unique<engine::Audio>(BakedSounds());
        node = engine::Node::Create("AudioManager");
        manager = &node->Add<AudioManager>();
        manager->Bind(*audio, switches);
    }
    void TearDown() override {
        // Listeners are held outside the fixture, so they are dropped before the next test
        // registers its own.
        engine::Broadcast::Clear();
        unsetenv("SDL_AUDIODRIVER");
        EXPECT_EQ(engine::FaultCount(), 0);
    }

    engine::World world;
    Switches switches;
    std::unique_ptr<engine::Audio> audio;
    engine::Handle<engine::Node> node;
    AudioManager* manager = nullptr;
};

TEST(SoundEvents, EveryIdentifierHasItsBakedEvent) {
    std::ifstream file(BakedSounds() / "events.json");
    const engine::Json events = engine::Json::Parse(std::string(std::istreambuf_iterator<char>(file), {}));
    // Equal counts come first: the loop below only visits baked events and would not notice an
    // identifier without one.
    ASSERT_EQ(events.Items().size(), static_cast<std::size_t>(kAudioEnumCount));
    for (const engine::Json& event : events.Items()) {
        const auto ae = static_cast<AudioEnum>(event["value"].AsInteger());
        EXPECT_EQ(Convert2str(ae), event["event"].AsText()) << event["id"].AsText();
        EXPECT_TRUE(std::filesystem::exists(BakedSounds() / (Convert2str(ae) + ".wav"))) << Convert2str(ae);
    }
    EXPECT_EQ(Convert2str(BEAR_ATTACK_BELLOW), "bear_attack_bellow_SE");
    // The event name is not spelled like the identifier, so it cannot be derived from it.
    EXPECT_EQ(Convert2str(CREATE_HAMMER), "crate_hammer_SE");
    // One past the last identifier and one below the first give an empty name.
    EXPECT_EQ(Convert2str(static_cast<AudioEnum>(kAudioEnumCount)), "");
    EXPECT_EQ(Convert2str(static_cast<AudioEnum>(-1)), "");
}

TEST_F(Sounds, EffectsPlayByIdentifierUnderTheSoundSwitch) {
    manager->Init();
    EXPECT_EQ(AudioManager::Instance(), manager);
    manager->PlaySound(BTN);
    EXPECT_TRUE(audio->IsPlaying("btn_SE"));
    EXPECT_EQ(manager->GetMusicSoundEventState(BTN), SoundEventState::Playing);

    // The effect list is read by position, so an event without the name mark still plays.
    manager->PlaySound(BUILD_FINISH);
    EXPECT_TRUE(audio->IsPlaying("build finish SE"));
    manager->PlaySound(static_cast<AudioEnum>(kAudioEnumCount));  // Nothing to play, and no fault.

    switches.sound = false;
    engine::Broadcast::Send("MN_CloseSound");
    EXPECT_FALSE(manager->isSoundOn);
    manager->PlaySound(CLICK);
    EXPECT_FALSE(audio->IsPlaying("click_SE"));
    EXPECT_EQ(manager->GetMusicSoundEventState(BTN), SoundEventState::Playing) << "the switch does not hide the state";
}

TEST_F(Sounds, MusicFollowsTheScreenAndTheMusicSwitch) {
    switches.music = false;
    manager->Init();
    manager->PlayBgm_entryMusic(BGM);
    manager->PlayBGM_CheckGame();
    // Of the two requests made in silence the later one is remembered, and switching music on
    // starts that one.
    EXPECT_EQ(manager->curBgmusic, CHICKEN_GAME) << "music calls record the screen's music while music is off";
    EXPECT_EQ(audio->CurrentMusic(), "");

    switches.music = true;
    engine::Broadcast::Send("MN_OpenMusic");
    EXPECT_EQ(audio->CurrentMusic(), "Chicken_gaming_SE");

    manager->PlayBgMusic(BUILD_FINISH);
    // The request is recorded although nothing new starts, so curBgmusic and the music heard can
    // differ.
    EXPECT_EQ(manager->curBgmusic, BUILD_FINISH);
    EXPECT_EQ(audio->CurrentMusic(), "Chicken_gaming_SE") << "an event that is not found by name plays nothing";
    manager->PlayBGM_CheckMain();
    EXPECT_EQ(audio->CurrentMusic(), "Chicken_main_SE");

    switches.music = false;
    engine::Broadcast::Send("MN_CloseMusic");
    EXPECT_EQ(audio->CurrentMusic(), "");
}

TEST_F(Sounds, ARepeatedEventNameStopsInit) {
    // Init is not called in SetUp, so the list can be changed first. The second entry now repeats
    // the first one's name, which Init refuses with an exception and not with a counted fault.
    manager->soundEventArray[1] = manager->soundEventArray[0];
    EXPECT_THROW(manager->Init(), std::invalid_argument);
}

}  // namespace
}  // namespace content::testing
