#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Promise.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiCanvas.h"
#include "framework/base/StageSingleton.h"

namespace Tandu::Game {

class Puppet;
class PickInfo;

/// The in-level player guide: decides on each level entry which guide step runs, keeps the guide's progress and the
/// busy flag that keeps the HUD's buttons quiet while a level is entered, and checks the guided picks.
class PlayerGuideManager : public Qv::RDCenter::StageSingleton<PlayerGuideManager> {
public:
    /// The level's guide has finished.
    static constexpr std::int32_t kDone = 999;
    static constexpr const char* guideOverlayLayer = "OpaqueAfterUI";

    std::int32_t state = 0;
    std::int32_t moneyState = 0;
    std::vector<engine::Handle<Puppet>> puppetSOnUnPick;
    bool hasUnPickList = false;
    engine::Handle<PickInfo> specialObjSOnUnPick;
    std::vector<engine::Handle<Puppet>> puppetSMoney2Pick;
    bool hasMoney2PickList = false;
    engine::Handle<Puppet> mostMidPp;
    engine::Handle<PickInfo> mostMidObj;
    engine::Handle<engine::Node> castleGoalDisplayerInitParent;
    engine::Handle<engine::Node> magicToolSInitParent;
    std::function<void()> onGuideDone;
    /// The guide is busy entering a level or between the two steps of level 1.
    bool guideState = false;
    bool ignoreLogin = true;
    engine::Handle<PickInfo> rocketPicked;
    std::vector<engine::Handle<PickInfo>> starPickInfoList;
    std::function<void()> OnSceneLoaded;

    void Startup() override;
    /// Gives the scene service its roads into the guide: busy before "CastleIn" loads, the decision after it.
    static void InstallRoads();
    void Init() override;
    void guidestateRESET() { guideState = true; }
    void guidestateUNLOCK() { guideState = false; }
    engine::Promise<> loadGuideLogic(const std::string& sceneName);
    void OnSceneLoad(const std::string& sceneName);
    bool IsInGuide() const;
    /// Whether the level clock stands still for the guide: while a step shows, and between level 1's two steps,
    /// which follow one another without the player's help.
    static bool HoldsLevelClock();
    bool IsSelectRight(const Puppet& puppet) const;
    bool IsPickAndRight(Puppet& puppet);
    bool IsPickAndRight(PickInfo& pick);
    bool IsPickAndRightStar(PickInfo& pick);
    bool IsPickAndRightMoney(Puppet& puppet);

    // Steps; each returns the routine that the manager runs.
    engine::Routine Guide1();
    engine::Routine Guide2(engine::Handle<Puppet> triggerPuppet);
    engine::Routine Guide4();
    engine::Routine Guide5();
    engine::Routine Guide6();
    engine::Routine Guide7();
    engine::Routine guide_hammer();
    engine::Routine guide_star();
    engine::Routine guide_modelRocket();
    engine::Routine dae_Guide1();
    engine::Routine dae_Guide2(engine::Handle<Puppet> triggerPuppet);
    // Steps that no level entry starts.
    engine::Routine Guide3();
    void Guide8();
    engine::Routine Guide8_1Cor();
    engine::Routine Guide9();
    engine::Routine Guide10Cor();
    void Guide10Click();
    engine::Routine GuideMoney();
    engine::Routine guide_Keybox();
    /// Ends the goal step: its icon goes back into the goal display and the lifted toys not taken drop back into
    /// the pile.
    void EndGoalStep();

private:
    engine::Routine LoadCor();
    engine::Routine onSceneLoad(std::string sceneName, engine::Promise<> done);
    engine::Routine delayUnlockState();
    engine::Routine ToolStep(int tool);
    engine::Routine PickupStep(bool star);
    /// The goal icon lifted by the goal step, and the canvas that lifts it.
    engine::Handle<engine::Node> liftedGoalIcon_;
    engine::Handle<engine::UiCanvas> liftedGoalIconCanvas_;
    /// The star-bit collector's click that the star-bit step listens to.
    std::uint64_t collectorClick_ = 0;

    /// The running step, ended when the next level is entered.
    engine::RoutineId step_;
    /// The level scene whose clock waits for the next step to show.
    static inline engine::Handle<engine::Node> clockHeldIn_;
};

}  // namespace Tandu::Game
