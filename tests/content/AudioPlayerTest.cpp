/*
 * Drives an AudioPlayer through the world's frame clock and checks when its node is renamed,
 * moved, heard and deactivated. The fixture builds the audio engine before the node and the
 * player; the tests then alternate Play calls with counted frames. Within a test one player is
 * reused, so what an earlier Play left behind carries into the next step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/audio/AudioPlayer.h"
#include "engine/device/Audio.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "support/BakedContentFolder.h"

namespace content::testing {
namespace {

constexpr const char* kClip = "CoinBorn_SE";

/// A player on a node of its own, with the baked sounds under the dummy audio driver.
class AudioPlayers : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its audio starts, so it has to be set before the Audio
        // object is built.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = std::make_unique<engine::Audio>(engine::testing::BakedContentFolder() / "sounds");
        node = engine::Node::Create("player");
        player = &node->Add<AudioPlayer>();
    }
    void TearDown() override {
        audio.reset();
        unsetenv("SDL_AUDIODRIVER");
    }
    /// Frames of the world's clock that `seconds` take, rounded up.
    static int Frames(float seconds) { return static_cast<int>(std::ceil(seconds * 60.0f)); }

    engine::World world;
    std::unique_ptr<engine::Audio> audio;
    engine::Handle<engine::Node> node;
    AudioPlayer* player = nullptr;
};

TEST_F(AudioPlayers, AClipPlaysAtOnceAndItsNodeIsPutAwayAfterItsLength) {
    player->Play(std::nullopt, {1, 2, 3}, 1, false, 0, 0);
    ASSERT_TRUE(player->audioSource) << "the source is made even without a clip";
    EXPECT_EQ(node->Name(), "player");
    EXPECT_EQ(node->Position(), glm::vec3(0));

    player->Play(kClip, {1, 2, 3}, 0.5f, false, 0, 0);
    EXPECT_EQ(node->Name(), kClip);
    EXPECT_EQ(node->Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(player->audioSource->volume, 0.5f);
    EXPECT_TRUE(player->IsPlaying(kClip));
    EXPECT_FALSE(player->IsPlaying("Chicken_main_SE"));
    const float length = player->audioSource->ClipLength();
    ASSERT_GT(length, 0.1f);
    // The checks fall two frames before the clip's end and one frame after it, which leaves room
    // for rounding.
    world.RunFrames(Frames(length) - 2);
    EXPECT_TRUE(node->ActiveSelf());
    world.RunFrames(3);
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_FALSE(player->IsPlaying(kClip));
}

TEST_F(AudioPlayers, ADelayComesFirstAndADurationOrALoopReplacesTheLength) {
    // The fifth argument is the duration and the sixth the delay: 0.5 s is 30 frames of waiting,
    // probed at 28 and 31, then 0.2 s is 12 frames, passed after 13 more.
    player->Play(kClip, {}, 1, false, 0.2f, 0.5f);
    EXPECT_FALSE(player->IsPlaying(kClip));
    world.RunFrames(Frames(0.5f) - 2);
    EXPECT_FALSE(player->IsPlaying(kClip)) << "still waiting";
    world.RunFrames(3);
    EXPECT_TRUE(player->IsPlaying(kClip));
    world.RunFrames(Frames(0.2f) + 1);
    EXPECT_FALSE(node->ActiveSelf()) << "put away after the duration";

    // The duration above left the node inactive, so it is switched on again before the loop
    // starts.
    node->SetActive(true);
    player->Play(kClip, {}, 1, true, 0, 0);
    player->OnAudioSetting(false);
    EXPECT_TRUE(player->audioSource->mute);
    player->OnAudioSetting(true);
    EXPECT_FALSE(player->audioSource->mute);
    world.RunFrames(Frames(player->audioSource->ClipLength()) + 10);
    EXPECT_TRUE(node->ActiveSelf()) << "a loop plays on";
    EXPECT_TRUE(player->IsPlaying(kClip));
}

}  // namespace
}  // namespace content::testing
