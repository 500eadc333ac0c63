#include <gtest/gtest.h>

#include "engine/core/Faults.h"
#include "engine/scene/Node.h"
#include "level/play/SceneManger.h"
#include "level/ui/castleinTop.h"
#include "shell/Game.h"
#include "shell/ShellServices.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/StartedShell.h"
#include "ui/widgets/NumImgTipCom.h"

namespace Tandu::Game {
namespace {

using engine::Handle;
using engine::Node;

/// The level's own star counter over a started shell, whose level record says which level is played.
class StarCounter : public StartedShell {
protected:
    StarCounter() { StartShell(); }
    ~StarCounter() override { ShellServices::Get() = ShellServices{}; }

    /// A counter with its shown object and number, started in a level of the given number beside the scene's
    /// controller.
    StarCollectionShower& Counter(int level) {
        Game::Instance().GetModule<LevelModule>()->levelData.CurLevel = level;
        if (!SceneManger::instance) scene = &Node::Create("LevelPlay")->Add<SceneManger>();
        Handle<Node> node = Node::Create("stars");
        StarCollectionShower& counter = node->Add<StarCollectionShower>();
        counter.showObj = Node::Create("shown", node);
        counter._NumImgTipCom = &Node::Create("number", node)->Add<NumImgTipCom>();
        world.RunFrames(2);
        return counter;
    }

    SceneManger* scene = nullptr;
};

TEST_F(StarCounter, ShowsFromLevelSevenAndCountsTheStarsTheControllerReports) {
    StarCollectionShower& early = Counter(6);
    EXPECT_FALSE(early.showObj->ActiveSelf()) << "below level 7 the counter is hidden";
    EXPECT_EQ(early._NumImgTipCom->curNum, -1) << "and shows nothing";

    StarCollectionShower& shown = Counter(7);
    ASSERT_TRUE(shown.showObj->ActiveSelf());
    EXPECT_EQ(shown._NumImgTipCom->curNum, 0) << "it starts at nothing";
    ASSERT_NE(SceneManger::instance.Get(), nullptr);
    SceneManger::instance->OnPickStarAct.Raise(3);
    EXPECT_EQ(shown._NumImgTipCom->curNum, 3);

    // A counter that has gone hears no more of the controller.
    const int faults = engine::FaultCount();
    engine::DestroyNow(Handle<engine::Object>(&shown.GetNode()));
    SceneManger::instance->OnPickStarAct.Raise(4);
    EXPECT_EQ(engine::FaultCount(), faults);
}

}  // namespace
}  // namespace Tandu::Game
