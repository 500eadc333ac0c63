#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/audio/AudioManager.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Clip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Broadcast.h"
#include "engine/device/Audio.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "level/play/MonsterLong.h"
#include "level/play/SceneManger.h"
#include "level/ui/castleinTop.h"

namespace Tandu::Game {
namespace {

using engine::Node;

/// A boss with short clips of its own, its hit-point bar and the level's controller that hears of the win.
class Boss : public testing::Test {
protected:
    void TearDown() override { engine::ClipLibrary::Clear(); }
    void SetUp() override {
        engine::ClipLibrary::Add(
            engine::Clip::ParseText(R"({"length": 1, "loop": true, "curves": []})", "test_boss/idle"));
        engine::ClipLibrary::Add(engine::Clip::ParseText(R"({"length": 0.5, "curves": []})", "test_boss/hit"));
        engine::ClipLibrary::Add(engine::Clip::ParseText(R"({"length": 2, "curves": []})", "test_boss/defeat"));
        scene = &Node::Create("LevelPlay")->Add<SceneManger>();
        Node& top = *Node::Create("Top");
        bar = &Node::Create("fill", engine::Handle<Node>(&top))->Add<engine::Image>();
        ProcessImg& hp = top.Add<ProcessImg>();
        hp.hpImg = engine::Handle<engine::Image>(bar);
        top.Add<CastleMonsterUIManager>()._ProcessImgBossHP = engine::Handle<ProcessImg>(&hp);

        Node& node = *Node::Create("Boss");
        clips = &node.Add<engine::ClipPlayer>();
        boss = &node.Add<MonsterLong>();
        boss->animationThis = engine::Handle<engine::ClipPlayer>(clips);
        boss->idleActN = "test_boss/idle";
        boss->underAttackActN = "test_boss/hit";
        boss->deadActN = "test_boss/defeat";
        world.RunSeconds(0.1);
    }

    engine::World world;
    engine::AnimationSystem animation{world};
    SceneManger* scene = nullptr;
    engine::Image* bar = nullptr;
    engine::ClipPlayer* clips = nullptr;
    MonsterLong* boss = nullptr;
};

TEST_F(Boss, LosesItsHitPointsShotByShotAndDiesOnTheLast) {
    boss->Init(10);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    const struct {
        int hp;
        float fill;
        int state;
    } shots[] = {{6, 0.6f, MonsterLong::kAlive}, {2, 0.2f, MonsterLong::kAlive}, {0, 0.0f, MonsterLong::kDead}};
    for (const auto& shot : shots) {
        boss->UnderAttack(4);
        EXPECT_EQ(boss->HP, shot.hp);
        EXPECT_FLOAT_EQ(bar->fillAmount, shot.fill);
        EXPECT_EQ(boss->actState, shot.state);
    }
    EXPECT_EQ(clips->CurrentClip(), "test_boss/defeat");
}

TEST_F(Boss, ADeadBossTakesNoMoreHitsAndDoesNotAttack) {
    boss->Init(4);
    boss->UnderAttack(9);
    EXPECT_EQ(boss->HP, 0);
    world.RunSeconds(0.2);
    boss->UnderAttack(4);
    boss->Attack();
    EXPECT_EQ(boss->HP, 0);
    EXPECT_EQ(clips->CurrentClip(), "test_boss/defeat");
}

TEST_F(Boss, TheLevelIsWonOnlyOnceTheFallIsNearlyOver) {
    boss->Init(4);
    boss->UnderAttack(4);
    // The defeat clip runs 2 s; the win waits until 96 % of it has played.
    world.RunSeconds(1.8);
    EXPECT_EQ(scene->gameWinState, SceneManger::Playing);
    world.RunSeconds(0.3);
    EXPECT_NE(scene->gameWinState, SceneManger::Playing);
}

/// Switches with sound on, as the boss's cries need.
struct SoundOn : ISoundSwitches {
    bool IsSoundOn() const override { return true; }
    bool IsMusicOn() const override { return false; }
};

/// The boss with the game's sound manager over the baked sounds, on a silent device.
class HurtBoss : public Boss {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = std::make_unique<engine::Audio>(std::filesystem::canonical("/proc/self/exe").parent_path() / "content" /
                                                "sounds");
        sounds = &Node::Create("AudioManager")->Add<AudioManager>();
        sounds->Bind(*audio, switches);
        sounds->Init();
        Boss::SetUp();
    }
    void TearDown() override {
        Boss::TearDown();
        engine::Broadcast::Clear();
        unsetenv("SDL_AUDIODRIVER");
    }

    /// The hurt cries playing now.
    std::vector<std::string> Cries() const {
        std::vector<std::string> playing;
        for (const AudioEnum cry : {BEAR_HURT_FIRST, BEAR_HURT_SECOND, BEAR_HURT_THIRD})
            if (audio->IsPlaying(Convert2str(cry))) playing.push_back(Convert2str(cry));
        return playing;
    }

    SoundOn switches;
    std::unique_ptr<engine::Audio> audio;
    AudioManager* sounds = nullptr;
};

TEST_F(HurtBoss, CriesOnceAtATimeAndIsReadyToCryAgainWhenTheCryEnds) {
    boss->Init(20);
    boss->UnderAttack(1);
    ASSERT_EQ(Cries().size(), 1u);
    EXPECT_TRUE(boss->underAttackMusicing);
    const std::string first = Cries().front();

    // Shots that land while the boss cries take hit points but start no second cry.
    world.RunSeconds(0.1);
    boss->UnderAttack(1);
    boss->UnderAttack(1);
    EXPECT_EQ(boss->HP, 17);
    EXPECT_EQ(Cries(), std::vector<std::string>{first});
    EXPECT_TRUE(boss->underAttackMusicing);

    // The routine watches the sound itself: once it has stopped, the flag clears and the next hit cries again.
    audio->Stop(first);
    world.RunSeconds(0.1);
    EXPECT_FALSE(boss->underAttackMusicing);
    boss->UnderAttack(1);
    EXPECT_EQ(Cries().size(), 1u);
    EXPECT_TRUE(boss->underAttackMusicing);
}

}  // namespace
}  // namespace Tandu::Game
