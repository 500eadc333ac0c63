#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <numeric>

#include <fmt/format.h>

#include "PlayedGame.h"
#include "app/Connect.h"
#include "app/Launch.h"
#include "app/StartGame.h"
#include "drive/Driver.h"
#include "drive/LevelDrive.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/core/Random.h"
#include "engine/device/Host.h"
#include "engine/input/Input.h"
#include "engine/net/NetActivity.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/World.h"
#include "level/core/CastleSpecEvent.h"
#include "level/core/LevelPeers.h"
#include "level/core/PupeManager.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/core/Puppet.h"
#include "level/core/RockStack.h"
#include "level/play/LevelLinks.h"
#include "level/play/PlayerControl.h"
#include "level/play/SceneManger.h"
#include "level/ui/UIManager.h"
#include "shell/Game.h"
#include "shell/modules/SceneModule.h"
#include "standin/server/StandInServer.h"
#include "storage/LocalStore.h"
#include "support/TempFolder.h"
#include "ui/dev/GmPanel.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"

namespace Tandu::Game {
namespace {

using engine::Handle;

struct Case {
    const char* name;
    bool goose;
    int level;
    std::uint64_t seed;
};

/// Where every model of a level is at one frame.
struct Books {
    int pile = 0;
    int bar = 0;
    int stacks = 0;
    int boxes = 0;
    int refill = 0;
    int cleared = 0;
    int Sum() const { return pile + bar + stacks + boxes + refill + cleared; }
};

std::ostream& operator<<(std::ostream& out, const Books& b) {
    return out << "pile " << b.pile << ", bar " << b.bar << ", stacks " << b.stacks << ", boxes " << b.boxes
               << ", refill " << b.refill << ", cleared " << b.cleared;
}

bool Listed(const PupeManager& models, const Puppet& model) {
    for (const auto* list : {&models.goalS, &models.unGoalS}) {
        for (const auto& entry : *list) {
            if (entry.Get() == &model) return true;
        }
    }
    return false;
}

/// A level chosen on the developer panel and played fast at random, taps and tools mixed, while its books are
/// kept: every model the level has is in the pile, the bar, a temporary stack, a closed box or the refill list, or
/// it has been cleared.
class ModelBooks : public PlayedGame {
protected:
    void SetUp() override { Start("DevPanel", 1, true); }

    /// Forces the level on the developer panel and starts it as the panel's button does.
    void StartLevel(const Case& c) {
        for (int frame = 0; frame < 600 && !GmPanel::Present(); ++frame) driver->Frames(1);
        GmPanel* panel = GmPanel::Present();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->isGm);
        auto* scenes = LevelLinks::Module<SceneModule>();
        ASSERT_NE(scenes, nullptr);
        const Handle<PupeManager> old = PupeManager::instance;
        host->GetWorld().GetRandom().Seed(c.seed);
        seen.clear();
        outsideFrames.clear();
        destroyed = 0;
        if (c.goose) {
            panel->DaeLevelIndex = c.level;
            scenes->Jump2Castle_daE();
            ASSERT_TRUE(driver->Run("until scene CastleIn_daE")["ok"].AsBool());
        } else {
            panel->levelIndex = c.level;
            scenes->Jump2Castle();
            ASSERT_TRUE(driver->Run("until scene CastleIn")["ok"].AsBool());
        }
        // The old level's manager goes with its scene; the new one loads its own pile.
        for (int frame = 0; frame < 1200 && !(PupeManager::instance && PupeManager::instance != old &&
                                              PupeManager::instance->loadDone &&
                                              PupeManager::instance->LoadTp == (c.goose ? PupeManager::kGoose : 0) &&
                                              (c.goose || PupeManager::instance->castleCache->LevelID == c.level));
             ++frame)
            driver->Frames(1);
        ASSERT_TRUE(PupeManager::instance && PupeManager::instance->loadDone);
    }

    /// The level's whole count of models, as its configuration gives it.
    static int Total() {
        const PupeManager& models = *PupeManager::instance;
        if (models.LoadTp == PupeManager::kGoose) return static_cast<int>(models.castleDaEmodelList.size());
        const Conf::Castle& row = *models.castleCache;
        const auto sum = [](const Conf::IntList& list) {
            return list ? std::accumulate(list->begin(), list->end(), 0) : 0;
        };
        const int boxes = models.csEvent ? static_cast<int>(models.csEvent->lstBoxContain.size()) : 0;
        return sum(row.GoalNum) + sum(row.UngoalNum) + boxes;
    }

    /// Takes in the models made since the last frame and sorts every one by where it is.
    Books Count() {
        PupeManager& models = *PupeManager::instance;
        Books books;
        std::erase_if(seen, [this](const Handle<Puppet>& model) {
            if (model) return false;
            ++destroyed;
            return true;
        });
        for (Puppet* model : engine::World::Current().FindAll<Puppet>()) {
            if (std::none_of(seen.begin(), seen.end(), [model](const auto& s) { return s.Get() == model; }))
                seen.emplace_back(model);
        }
        books.cleared = destroyed;
        for (const Handle<Puppet>& handle : seen) {
            Puppet& model = *handle;
            if (!model.Shown()) {
                ++books.cleared;
            } else if (model.configID == models.woodBoxId || model.configID == models.secureBoxId ||
                       model.configID == models.tigerBoxId) {
                // A closed box stands in the pile but is no model of it.
                ++books.boxes;
            } else if (model.inTempStack) {
                ++books.stacks;
            } else if (model.inStack || model.iningRockSit) {
                ++books.bar;
            } else {
                ++books.pile;
                EXPECT_TRUE(Listed(models, model)) << model.typeP << " lies in the pile but the level lost it";
                // A goose level's funnel keeps its pile by its own bounds, as the game's check does.
                const puppePipeScreenFit* funnel =
                    SceneManger::instance ? SceneManger::instance->puppePipeScreenFit.Get() : nullptr;
                const glm::vec3 at = model.GetNode().Position();
                const bool outside = models.LoadTp == PupeManager::kGoose && models.WallMode == 2 && funnel
                                         ? funnel->pipeCheckOut(at)
                                         : LevelLinks::OutsideBox(at);
                int& frames = outsideFrames[handle.Get()];
                frames = outside ? frames + 1 : 0;
                // The periodic check puts a stray model back well within this.
                EXPECT_LT(frames, 5 * 60) << model.typeP << " stays outside the box";
            }
        }
        if (models.csEvent) {
            for (const auto& box : models.csEvent->lstBoxContain) {
                for (const BoxContainItem& item : box->lstItems) books.boxes += item.Num;
                books.boxes -= box->madeOut;
            }
        }
        if (models.LoadTp == PupeManager::kGoose) {
            const int size = static_cast<int>(models.castleDaEmodelList.size());
            const int index = models.castleDaEModelIndex;
            books.refill = models.GooseFirstPileGrowing() ? (index + 1) + (size - models.GooseFirstPileEnd())
                                                          : size - std::min(index, size);
        }
        return books;
    }

    /// The full bar's revive, as its offer gives it once bought: the main line throws the bar back into the pile,
    /// the goose moves three models out to the stacks.
    static void Revive() {
        RockStack& bar = *RockStack::instance;
        SceneManger& controller = *SceneManger::instance;
        if (PupeManager::instance->LoadTp == PupeManager::kGoose) {
            bar.MovetempStack(3);
            controller.gameWinState = SceneManger::Playing;
            Qv::RDCenter::Vista::QvVista::ClosePanelUIWindow(std::string(UIPanelName::daeFuhuo));
        } else {
            bar.Clear();
            Qv::RDCenter::Vista::QvVista::ClosePanelUIWindow(std::string(UIPanelName::OutOfSpaceTip));
        }
        controller.PauseTimeWarningBack();
    }

    /// One random tool of the level's kind, started as its button starts it.
    void UseTool(engine::Random& random, bool goose) {
        SceneManger& controller = *SceneManger::instance;
        UIManager* hud = UIManager::Get();
        if (!hud) return;
        if (goose) {
            RockStack& bar = *RockStack::instance;
            switch (random.Range(0, 3)) {
                case 0:
                    if (bar.UseMovetempCheck()) bar.MovetempStack(3);
                    break;
                case 1:
                    if (auto found = bar.UseMagnetCheck(); found && found->first)
                        bar.magnetToolPlay(found->first, found->second);
                    break;
                default:
                    if (!controller.fanTooling) hud->TornadoBtn();
                    break;
            }
            return;
        }
        switch (random.Range(0, 6)) {
            case 0:
                hud->SpecRockAct(glm::vec3(0, 2, 0));
                break;
            case 1:
                if (!controller.springTooling) hud->Spring({});
                break;
            case 2:
                hud->TornadoBtn();
                break;
            case 3:
                hud->MagicBar();
                break;
            case 4:
                if (!controller.magicBarTooling) {
                    controller.magicBarTooling = true;
                    controller.VirusEggAct();
                }
                break;
            default:
                controller.PickPuppetRocket(glm::vec3(0, 2, 0));
                break;
        }
    }

    /// Plays one level at random for a while and checks its books at every frame.
    void Play(const Case& c) {
        StartLevel(c);
        if (HasFatalFailure()) return;
        const int total = Total();
        ASSERT_GT(total, 0);
        engine::Random random;
        random.Seed(c.seed);
        constexpr int kFrames = 45 * 60;
        int nextAct = 30;
        int revives = 0;
        int acts = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            const Books books = Count();
            ASSERT_EQ(books.Sum(), total) << "frame " << frame << ": " << books;
            if (SceneManger::instance->gameWinState == SceneManger::LostFullBar && revives < 10) {
                Revive();
                ++revives;
            } else if (SceneManger::instance->gameWinState != SceneManger::Playing) {
                break;
            }
            if (frame == nextAct) {
                nextAct += random.Range(6, 20);
                if (random.Range(0, 5) == 0) {
                    UseTool(random, c.goose);
                } else if (auto reachable = level->ReachableModels(); !reachable.empty()) {
                    // Mostly what the bar already holds, as a player completes triples, so that clears come fast.
                    std::vector<drive::LevelDrive::Reachable> matching;
                    for (const auto& model : reachable) {
                        for (const auto& seated : RockStack::instance->puppetStackSHadCrash) {
                            if (seated && seated->typeP == model.type) {
                                matching.push_back(model);
                                break;
                            }
                        }
                    }
                    if (!matching.empty() && random.Range(0, 4) != 0) reachable = matching;
                    const auto& pick =
                        reachable[static_cast<std::size_t>(random.Range(0, static_cast<int>(reachable.size())))];
                    driver->Touch(pick.point.x, pick.point.y);
                }
                ++acts;
            }
            driver->Frames(1);
        }
        // Random play either wins, tools help it there, or keeps the level going through its revives.
        const int outcome = SceneManger::instance->gameWinState;
        EXPECT_TRUE(acts > 50 || outcome == SceneManger::Won)
            << acts << " acts, then the level ended with outcome " << outcome << " after " << revives << " revives";
        std::cout << c.name << ", seed " << c.seed << ": " << acts << " acts, " << revives << " revives, outcome "
                  << outcome << "; " << Count() << '\n';
        const Books last = Count();
        // The play moved models about: some were cleared, or at the least some went to the bar.
        EXPECT_GT(last.cleared + last.bar + last.stacks, 0) << last;
    }

    std::vector<Handle<Puppet>> seen;
    std::map<const Puppet*, int> outsideFrames;
    int destroyed = 0;
};

TEST_F(ModelBooks, EveryModelIsAccountedForAtEveryFrameOfFastRandomPlayWithTools) {
    // One game plays them all, one level after another, as a player who starts level after level does.
    const Case cases[] = {{"wood boxes", false, 14, 3},     {"wood boxes", false, 14, 8},
                          {"coffer", false, 15, 5},         {"goose in the box", true, 1, 4},
                          {"goose in the box", true, 1, 9}, {"goose in the funnel", true, 2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(c.seed));
        Play(c);
        if (HasFatalFailure()) return;
    }
}

TEST_F(ModelBooks, AGooseBoxRisesSoThatItsTemporaryStacksStandClearOfItsNearWallAndItsBoundsFollowItsWalls) {
    StartLevel({"goose in the box", true, 1, 4});
    if (HasFatalFailure()) return;
    PuppeBoxScreenFit& box = *SceneManger::instance->puppeBoxScreenFit;
    ASSERT_TRUE(box.liftedForStacks);
    // A toy is judged to have left exactly where the walls stand, not by the places the scene first gave them.
    EXPECT_FLOAT_EQ(box.xMincol, box.boxLeft->Position().x);
    EXPECT_FLOAT_EQ(box.xMaxcol, box.boxRight->Position().x);
    EXPECT_FLOAT_EQ(box.zMincol, box.boxDown->Position().z);
    EXPECT_FLOAT_EQ(box.zMaxcol, box.boxUp->Position().z);
    const glm::vec3 beyondNearWall = box.boxUp->Position() + glm::vec3(0, 0, 0.3f);
    EXPECT_TRUE(box.isposOutofBox(beyondNearWall));

    // On screen the stacks' board begins below the near wall's rim and ends above the slot bar.
    const engine::SceneCamera& camera = *PlayerControl::instance->cam;
    engine::Node& board = *RockStack::instance->tempRockStackUI->FindChild("Back");
    const float boardTop = camera.WorldToScreen(board.TransformPoint({0, 1, 0})).y;
    const float boardBottom = camera.WorldToScreen(board.TransformPoint({0, -1, 0})).y;
    const engine::Node& wall = *box.boxUp;
    const glm::vec3 rim = wall.Position() + glm::vec3(0, wall.LossyScale().y / 2, wall.LossyScale().z / 2);
    EXPECT_GT(std::min(boardTop, boardBottom), camera.WorldToScreen(rim).y);
    const engine::Node& bar = *RockStack::instance->GetNode().FindChild("Board");
    const glm::vec3 barEdge = bar.Position() - glm::vec3(0, 0, bar.LossyScale().z / 2);
    EXPECT_LT(std::max(boardTop, boardBottom), camera.WorldToScreen(barEdge).y);
}

TEST_F(ModelBooks, AToyWaitingInATemporaryStackIsPickedBackByATouchOrByADragOntoIt) {
    StartLevel({"goose in the box", true, 1, 4});
    if (HasFatalFailure()) return;
    driver->Frames(4 * 60);
    RockStack& bar = *RockStack::instance;
    const auto seated = [&bar] { return static_cast<int>(bar.puppetStackSHadCrash.size()); };
    const drive::LevelDrive::Reachable first = level->ReachableModels().at(0);
    driver->Touch(first.point.x, first.point.y);
    driver->Frames(90);
    ASSERT_EQ(seated(), 1);
    for (const bool drag : {false, true}) {
        SCOPED_TRACE(drag ? "a drag" : "a touch");
        bar.MovetempStack(1);
        driver->Frames(90);
        ASSERT_TRUE(first.model && first.model->inTempStack);
        ASSERT_EQ(seated(), 0);
        const glm::vec3 waiting = PlayerControl::instance->cam->WorldToScreen(first.model->GetNode().Position());
        const glm::vec2 to(std::round(waiting.x), std::round(waiting.y));
        if (drag) {
            // A finger that comes sideways from the empty stack beside it and lets go on it.
            ASSERT_TRUE(driver->Run(fmt::format("drag {} {} {} {}", to.x + 60, to.y, to.x, to.y))["ok"].AsBool());
        } else {
            driver->Touch(to.x, to.y);
        }
        driver->Frames(120);
        EXPECT_EQ(seated(), 1);
        EXPECT_FALSE(first.model->inTempStack);
        EXPECT_TRUE(first.model->inStack);
    }
}

}  // namespace
}  // namespace Tandu::Game
