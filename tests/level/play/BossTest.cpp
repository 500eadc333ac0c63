#include <gtest/gtest.h>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Clip.h"
#include "engine/animation/ClipPlayer.h"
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

}  // namespace
}  // namespace Tandu::Game
