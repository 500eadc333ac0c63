/*
 * Keeps goalNum, the lists goalS and unGoalS and the per-type tables goalCountDic and
 * unGoalCountDic in step as models are seated, destroyed or brought back. Seating a model lowers
 * its type count but leaves it in its list; its end takes it out of the list and may end the level
 * through CheckWin. Lists and counts change before the win check, the refill and the icon burst,
 * because those read them.
 */
#include <algorithm>

#include "content/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "level/core/CastleSpecEvent.h"
#include "level/core/LevelPeers.h"
#include "level/core/PupeManager.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/core/Puppet.h"
#include "level/core/RockStack.h"

// The live models' lists and counts: every change of a model's place reaches the manager here.
namespace Tandu::Game {

namespace {

constexpr int kWon = 1;

// Also sweeps out handles whose model is already gone.
void Remove(std::vector<engine::Handle<Puppet>>& list, const Puppet& puppet) {
    std::erase_if(list, [&puppet](const auto& entry) { return entry.Get() == &puppet || !entry; });
}

}  // namespace

// A type that reaches zero leaves the table, which is why callers can use contains() to ask
// whether a type is left. For a type not in the table nothing is written, and *remembered keeps
// the caller's starting value: -1 from OnPuppetInStack, 0 from OnPuppetDie.
void PupeManager::CountDown(CountTable& table, const std::string& type, int* remembered) {
    const auto found = table.find(type);
    if (found == table.end()) return;
    const int count = found->second - 1;
    if (remembered) *remembered = count;
    if (count <= 0) {
        table.erase(type);
    } else {
        table[type] = count;
    }
}

void PupeManager::CountUp(CountTable& table, const std::string& type, int* count) {
    const int now = ++table[type];
    if (count) *count = now;
}

void PupeManager::DisplayUpdate(const std::string& type, int count) {
    if (LoadTp == kMainLine || LoadTp == kBoss) peers::GoalCountChanged(type, count);
}

void PupeManager::OnPuppetInStack(Puppet& m) {
    if (m.isGoal) goalNum += m.inTempStack ? 1 : -1;
    int remembered = -1;
    CountDown(m.isGoal ? goalCountDic : unGoalCountDic, m.typeP, &remembered);
    DisplayUpdate(m.typeP, remembered);
}

void PupeManager::OnPuppetBackGameBox(Puppet& m) {
    if (m.isGoal) ++goalNum;
    int count = 0;
    CountUp(m.isGoal ? goalCountDic : unGoalCountDic, m.typeP, &count);
    DisplayUpdate(m.typeP, count);
}

// Does nothing while goals are left or the game state is already kWon, and the bar can hold the
// win back too. With anyKind false, a boss level gets its state set without the GameWin call.
void PupeManager::CheckWin(Puppet& except, bool anyKind) {
    if (goalNum > 0 || peers::GameWinState() == kWon) return;
    const RockStack* bar = RockStack::instance.Get();
    if (bar && bar->HadGoalPuppet(&except)) return;
    if (anyKind || LoadTp == kMainLine || LoadTp == kGoose) {
        engine::LogInfo("every goal of the level is cleared");
        peers::GameWin();
    } else if (LoadTp == kBoss) {
        peers::SetGameWinState(kWon);
    }
}

void PupeManager::OnPuppetBoom(Puppet& m, bool needHidePp) {
    engine::LogInfo("goals left: {}", goalNum);
    if (m.isGoal) {
        Remove(goalS, m);
        // The refill counts goalS, so it has to run after this model has left the list.
        if (LoadTp == kGoose) rechargeModel();
        if (LoadTp != kCoin) CheckWin(m, false);
    } else if (peers::GameWinState() != kWon) {
        Remove(unGoalS, m);
    }
    m.RemovePupeManagerForceAct();
    if (needHidePp) m.SetShown(false);
}

// Call it after CountDown: the burst comes when the type has left the table and the bar has none
// of it. The last argument is true when no goal type is left at all.
void PupeManager::OnPuppetBoomFlashVirusEgg(Puppet& m) {
    if (!m.isGoal || goalCountDic.contains(m.typeP)) return;
    const RockStack* bar = RockStack::instance.Get();
    if (bar && bar->HadTpPuppet(m.typeP)) return;
    peers::GoalIconBurst(m.typeP, 0, goalCountDic.empty());
}

void PupeManager::OnPuppetDie(Puppet& m) {
    engine::LogInfo("goals left: {}", goalNum);
    // A needed model that a tool destroys counts once toward its box, unless it counted when it reached the bar.
    if (csEvent && !m.inStack) csEvent->ChangeGather(m.configID, 1, false, {});
    if (!m.inStack && !m.iningRockSit) {
        if (m.isGoal) {
            --goalNum;
            int remembered = 0;
            CountDown(goalCountDic, m.typeP, &remembered);
            Remove(goalS, m);
            CheckWin(m, true);
            DisplayUpdate(m.typeP, remembered);
            if (LoadTp == kMainLine) OnPuppetBoomFlashVirusEgg(m);
        } else {
            if (peers::GameWinState() != kWon) Remove(unGoalS, m);
            CountDown(unGoalCountDic, m.typeP, nullptr);
        }
        m.RemovePupeManagerForceAct();
        m.SetShown(false);
        return;
    }
    // This path leaves goalNum and the type counts alone: OnPuppetInStack handles them when a
    // model is seated, and a second step down here would count the model twice.
    if (RockStack* bar = RockStack::instance.Get()) bar->OnPuppetDie(engine::Handle<Puppet>(&m));
    OnPuppetBoom(m, true);
    if (LoadTp == kMainLine) OnPuppetBoomFlashVirusEgg(m);
}

// Unlike OnPuppetBackGameBox, this also puts the model back into its list, since its end took it
// out.
void PupeManager::OnPuppetResue(Puppet& m) {
    if (m.isGoal) {
        ++goalNum;
        goalS.emplace_back(&m);
    } else {
        unGoalS.emplace_back(&m);
    }
    CountUp(m.isGoal ? goalCountDic : unGoalCountDic, m.typeP, nullptr);
}

void PupeManager::ReusePuppet(engine::Handle<Puppet> a, engine::Handle<Puppet> b, engine::Handle<Puppet> c) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioEnum::DROP_COIN_LEVEL);
    PuppeBoxScreenFit* box = peers::Box();
    for (const engine::Handle<Puppet>& m : {a, b, c}) {
        if (!m) continue;
        m->SetShown(true);
        // Eligible reads readyToBoom and beTargetState, so without these resets the tools would
        // keep passing the model over.
        m->readyToBoom = false;
        m->inStack = false;
        m->iningRockSit = false;
        m->locationRock = {};
        m->targetRockSit = {};
        m->handling = false;
        m->beTargetState = 0;
        m->boomState = 0;
        m->scaleProcessBoomUpdate = 0;
        m->DefaultLayer();
        if (box) m->SetPosition(box->GetASpherePosOnY(box->yMax - box->yMin - 2));
        m->Setkinematic(false, 1);
        m->SetLocalScale3(m->defaultScale);
    }
    for (const engine::Handle<Puppet>& m : {a, b, c}) {
        if (m) OnPuppetResue(*m);
    }
}

void PupeManager::OnPuppetFallDone() {
    ++puppetFallDoneCount;
    if (puppetFallDoneCount == puppetInstantiateCount) puppetFallDone = true;
    if (puppetFallDoneCount > puppetInstantiateCount) engine::LogInfo("more toys landed than were made");
}

std::vector<engine::Handle<Puppet>> PupeManager::GetTheTypePuppetS(const std::string& type) const {
    std::vector<engine::Handle<Puppet>> found;
    const std::vector<engine::Handle<Puppet>>* list = nullptr;
    // The table picks the list, goals first, so a type whose count is erased gives an empty result
    // even while seated models of it are still listed.
    if (goalCountDic.contains(type)) {
        list = &goalS;
    } else if (unGoalCountDic.contains(type)) {
        list = &unGoalS;
    }
    if (!list) {
        engine::LogInfo("GetTheTypePuppetS目标类型玩偶不存在 {}", type);
        return found;
    }
    for (const auto& puppet : *list) {
        if (puppet && puppet->typeP == type) found.push_back(puppet);
    }
    return found;
}

std::string PupeManager::get1GoalPpType() const {
    for (const auto& puppet : goalS) {
        if (puppet) return puppet->typeP;
    }
    return {};
}

int PupeManager::getDaeCastleProcess() const {
    if (maxGoalNum == 0) return 0;
    // Multiplying before dividing keeps the percentage: with maxGoalNum 30 and goalNum 20 this is
    // 10 * 100 / 30 = 33.
    return (maxGoalNum - goalNum) * 100 / maxGoalNum;
}

std::string PupeManager::getcastleLeftModel() const {
    return std::to_string(getDaeCastleProcess()) + "%";
}

}  // namespace Tandu::Game
