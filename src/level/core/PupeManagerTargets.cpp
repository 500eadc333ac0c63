/*
 * Chooses the models that tools act on and moves the pile as a whole. The group searches work on
 * copies of goalS and unGoalS, or on lists the caller passes in, and prefer groups with no model
 * seated in the bar. The magnet search also reaches into the goose list for models not made yet,
 * so it shares the list's cursor with the pile code. Sweeping, fading and rearranging run as
 * routines over several frames, during which models or the trigger can disappear.
 */
#include <algorithm>

#include "content/config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "level/core/LevelPeers.h"
#include "level/core/PupeManager.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/core/Puppet.h"
#include "level/core/PuppetTrigger.h"
#include "level/core/RockStack.h"

// Tool targets picked from the live lists, and the pushes that move the whole pile.
namespace Tandu::Game {

namespace {

// Models of one type are matched in threes; the searches below stop adding to a group at this
// size.
constexpr std::size_t kGroup = 3;
using PuppetList = PupeManager::PuppetList;

bool AnySeated(const PuppetList& group) {
    return std::any_of(group.begin(), group.end(), [](const auto& p) { return p && p->inStack; });
}

void Append(PuppetList& to, const PuppetList& from) {
    to.insert(to.end(), from.begin(), from.end());
}

/// One group of the first eligible model's type, moved out of the working list.
PuppetList TakeGroup(PuppetList& working) {
    PuppetList group;
    std::string type;
    // The index stands still after an erase, because the next entry has moved into its place.
    // Entries that do not fit stay in the working list, and the group may end up with fewer than
    // three.
    for (std::size_t i = 0; i < working.size() && group.size() < kGroup;) {
        Puppet* p = working[i].Get();
        if (p && PupeManager::Eligible(*p) && (group.empty() || p->typeP == type)) {
            if (group.empty()) type = p->typeP;
            group.push_back(working[i]);
            working.erase(working.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return group;
}

}  // namespace

// Tools pass over models that are about to burst or are already a target. A seat in the bar does
// not matter here; the searches test that separately.
bool PupeManager::Eligible(const Puppet& puppet) {
    return !puppet.readyToBoom && puppet.beTargetState <= 0;
}

// Takes groups off the list until one has no seated model. The first seated group is kept as a
// fallback for when the list runs out. Lists passed in are changed: the working list loses the
// groups taken, so a second call with the same list goes on from there. With null arguments it
// works on local copies, and the manager's lists stay as they are.
PuppetList PupeManager::OneGroupSearch(bool goal, PuppetList* fallback, PuppetList* working) {
    PuppetList ownFallback;
    PuppetList ownWorking = goal ? goalS : unGoalS;
    PuppetList& back = fallback ? *fallback : ownFallback;
    PuppetList& list = working ? *working : ownWorking;
    while (true) {
        // A group that does not end the search has at least one model, so the list shrinks on each
        // further round and the loop ends.
        PuppetList group = TakeGroup(list);
        if (!AnySeated(group)) return group;
        if (back.empty()) back = group;
        if (list.empty()) {
            if (back.empty()) engine::LogInfo("目标玩偶为空，算法有误");
            return back;
        }
    }
}

PuppetList PupeManager::Get1GroupGoal(PuppetList* inStackPuppetS1, PuppetList* targetS) {
    return OneGroupSearch(true, inStackPuppetS1, targetS);
}

PuppetList PupeManager::Get1GroupUnGoal(PuppetList* inStackPuppetS1, PuppetList* targetS) {
    return OneGroupSearch(false, inStackPuppetS1, targetS);
}

// Fills two groups of different types in one scan: types x, x, y, x, y, y give a = x, x, x and b =
// y, y, y. A seated group is dropped from the working list, with the first one kept in s1 or s2 as
// a fallback, and the scan is repeated on the rest.
PuppetList PupeManager::Get2GroupUngoal(PuppetList* inStackPuppetS1, PuppetList* inStackPuppetS2, PuppetList* targetS) {
    PuppetList ownS1, ownS2;
    PuppetList ownWorking = unGoalS;
    PuppetList& s1 = inStackPuppetS1 ? *inStackPuppetS1 : ownS1;
    PuppetList& s2 = inStackPuppetS2 ? *inStackPuppetS2 : ownS2;
    PuppetList& working = targetS ? *targetS : ownWorking;
    while (true) {
        PuppetList a, b;
        std::string typeA, typeB;
        for (std::size_t i = 0; i < working.size();) {
            Puppet* p = working[i].Get();
            bool joined = false;
            if (p && Eligible(*p)) {
                if (a.empty() || p->typeP == typeA) {
                    if (a.size() < kGroup) {
                        if (a.empty()) typeA = p->typeP;
                        a.push_back(working[i]);
                        joined = true;
                    } else if (b.size() >= kGroup) {
                        break;
                    }
                } else if (b.size() < kGroup && (b.empty() || p->typeP == typeB)) {
                    if (b.empty()) typeB = p->typeP;
                    b.push_back(working[i]);
                    joined = true;
                } else if (b.size() >= kGroup && a.size() >= kGroup) {
                    break;
                }
            }
            if (joined) {
                working.erase(working.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        const bool aSeated = AnySeated(a);
        const bool bSeated = AnySeated(b);
        if (aSeated) {
            if (s1.empty()) s1 = a;
        } else {
            // An unseated group goes back to the end of the list, so it can be paired again if the
            // other group was seated. This also happens when the pair is returned, so a list
            // passed in still holds the returned models.
            Append(working, a);
        }
        if (bSeated) {
            if (s2.empty()) s2 = b;
        } else {
            Append(working, b);
        }
        if (!aSeated && !bSeated) {
            PuppetList result = a;
            Append(result, b);
            // With just one type found, a remembered seated group fills the other half if there is
            // one.
            if (a.empty() != b.empty()) Append(result, !s1.empty() ? s1 : s2);
            return result;
        }
        if (!working.empty()) continue;
        PuppetList result;
        if (s1.empty() && s2.empty()) {
            engine::LogInfo("算法有误");
            return result;
        }
        // The list has run out, so the remembered seated groups are handed back as the last
        // resort.
        Append(result, s1);
        Append(result, s2);
        if (s1.empty() != s2.empty()) {
            if (!aSeated) {
                Append(result, a);
            } else if (!bSeated) {
                Append(result, b);
            }
        }
        return result;
    }
}

// The given model comes first and is not tested with Eligible; the others must pass. The result is
// shorter than three when the list has too few of the type.
PuppetList PupeManager::Get1GroupPuppet(engine::Handle<Puppet> m) {
    PuppetList result;
    if (!m) return result;
    result.push_back(m);
    for (const auto& other : m->isGoal ? goalS : unGoalS) {
        if (result.size() >= kGroup) break;
        if (other && other != m && Eligible(*other) && other->typeP == m->typeP) result.push_back(other);
    }
    return result;
}

// Picks the type with the highest count, and goals win a tie: 6 against 6 takes the goal type, 7
// non-goals against 6 goals take the other. The type's count is erased, so the next call finds
// another type and later CountDown calls for it do nothing. The models themselves stay in their
// lists.
PuppetList PupeManager::GetMostTpPuppetS() {
    const auto most = [](const CountTable& table) {
        std::pair<std::string, int> best{"", 0};
        for (const auto& [type, count] : table) {
            if (best.first.empty() || count > best.second) best = {type, count};
        }
        return best;
    };
    const auto [goalType, goalCount] = most(goalCountDic);
    const auto [otherType, otherCount] = most(unGoalCountDic);
    const bool takeOther = !otherType.empty() && (goalType.empty() || otherCount > goalCount);
    const std::string type = takeOther ? otherType : goalType;
    PuppetList result;
    if (type.empty()) return result;
    for (const auto& p : takeOther ? unGoalS : goalS) {
        if (p && Eligible(*p) && p->typeP == type) result.push_back(p);
    }
    (takeOther ? unGoalCountDic : goalCountDic).erase(type);
    return result;
}

// Draws random types and takes three models of each until groupCount groups are made or neither
// side can go on. A goalRatio of 0.3 takes the goal side in about three draws of ten while both
// sides are open. Each round makes a group, drops a goal type or closes a side, so the loop ends.
// The same type can be drawn again and then holds six models or more.
tsl::ordered_map<std::string, PuppetList> PupeManager::GetGroupPuppet(int groupCount, float goalRatio) {
    tsl::ordered_map<std::string, PuppetList> result;
    if (groupCount <= 0) return result;
    bool goalDone = false;
    bool otherDone = false;
    bool goalClosed = false;
    int made = 0;
    // Goal types that cannot give a whole group now: a draw among them would only fail again.
    std::vector<std::string> goalDropped;
    engine::Random& random = engine::World::Current().GetRandom();
    while (made < groupCount) {
        bool goalSide;
        if (goalDone || goalClosed || goalS.size() < kGroup) {
            if (otherDone || unGoalS.size() < kGroup) break;
            goalSide = false;
        } else if (otherDone || unGoalS.size() < kGroup) {
            goalSide = true;
        } else {
            goalSide = random.Value() <= goalRatio;
        }
        const CountTable& table = goalSide ? goalCountDic : unGoalCountDic;
        std::vector<std::string> candidates;
        for (const auto& [type, count] : table) {
            if (goalSide && std::find(goalDropped.begin(), goalDropped.end(), type) != goalDropped.end()) continue;
            const auto have = result.find(type);
            // Compares what the result already holds with the type's count, so a type that is used
            // up is not drawn again.
            const int held = have == result.end() ? 0 : static_cast<int>(have->second.size());
            if (held < count) candidates.push_back(type);
        }
        if (candidates.empty()) {
            (goalSide ? goalDone : otherDone) = true;
            continue;
        }
        const std::string type =
            candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
        PuppetList& list = result[type];
        std::size_t added = 0;
        for (const auto& p : goalSide ? goalS : unGoalS) {
            if (added >= kGroup) break;
            if (p && Eligible(*p) && p->typeP == type && std::find(list.begin(), list.end(), p) == list.end()) {
                list.push_back(p);
                ++added;
            }
        }
        if (goalSide) {
            if (added == kGroup) {
                ++made;
                // A ratio above 1 makes the first draw a goal whenever goals are available, and
                // this then limits the result to that one goal group.
                if (goalRatio > 1) goalClosed = true;
            } else {
                // Takes back just this round's models: a list holding 3 that gained 2 returns to
                // 3, and a list left empty loses its entry.
                list.resize(list.size() - added);
                if (list.empty()) result.erase(type);
                goalDropped.push_back(type);
                if (added == 0) goalDone = true;
            }
        } else if (added == kGroup) {
            ++made;
        } else {
            if (list.empty()) result.erase(type);
            otherDone = true;
        }
    }
    return result;
}

// Looks in three places in turn until findNum models are collected: the pile, the goose entries
// not yet made, and the temporary stacks. A model counts when CollectPuppet accepts it.
void PupeManager::FindTargetInGoalsAndModellist(engine::Handle<Puppet> stackPuppet, int findNum) {
    if (!stackPuppet) return;
    RockStack* bar = RockStack::instance.Get();
    if (!bar) return;
    const int id = stackPuppet->configID;
    int taken = 0;
    // Loops over a copy, so the walk stays valid if collecting a model changes goalS.
    for (const auto& p : PuppetList(goalS)) {
        if (taken >= findNum) return;
        if (p && p->configID == id && !p->locationRock && !p->inTempStack && p != stackPuppet) {
            if (bar->CollectPuppet(p)) ++taken;
        }
    }
    // Models not yet in the pile; while the first pile still grows it owns the positions below where it began.
    const int from = gooseFirstPileGrowing_ ? gooseFirstPileEnd_ : castleDaEModelIndex;
    PuppeBoxScreenFit* box = peers::Box();
    for (int i = std::max(from, 0); i < static_cast<int>(castleDaEmodelList.size()) && taken < findNum;) {
        if (castleDaEmodelList[static_cast<std::size_t>(i)] != id) {
            ++i;
            continue;
        }
        const std::string name = GetPuppetPrefabByN(ConfigManager::Instance().GetPrefabNameById(id));
        ++goalCountDic[name];
        engine::Handle<Puppet> made =
            CreatePuppet(name, id, box ? box->GetASpherePosOnY(0.2f) : glm::vec3(0, 2, 0), true);
        ++puppetInstantiateCount;
        // Erasing the entry keeps a refill from making the same model again. The next entry moves
        // to index i, so i stays as it is; the cursor needs no change because i is never below it
        // once the first pile is done.
        castleDaEmodelList.erase(castleDaEmodelList.begin() + i);
        if (made) {
            made->uniCode = std::to_string(i);
            if (bar->CollectPuppet(made)) ++taken;
        }
    }
    for (auto& stack : bar->TempPupetStackArr) {
        for (const auto& p : PuppetList(stack)) {
            if (taken >= findNum) return;
            if (p && p->configID == id && bar->CollectPuppet(p)) ++taken;
        }
    }
    if (taken < findNum) engine::LogInfo("the magnet found {} of {} models", taken, findNum);
}

// The list is shared because the result arrives frames later, when the caller's own scope may have
// ended.
void PupeManager::Get1GroupPuppetToper(std::shared_ptr<PuppetList> resPp) {
    StartRoutine(Get1GroupPuppetToperCor(resPp));
}

// Lowers the trigger through the pile one unit at a time, from the top to the box floor, until it
// has three of a type. With the top at 4.5 and the floor at 0 it sweeps five slices, the last from
// 0.5 to -0.5. What was found is appended to resPp at the end, even if it is fewer than three.
engine::Routine PupeManager::Get1GroupPuppetToperCor(std::shared_ptr<PuppetList> resPp) {
    PuppetList res;
    float y = peers::PileTop();
    PuppeBoxScreenFit* box = peers::Box();
    PuppetTrigger* trigger = peers::SweepTrigger();
    const float floor = box && box->boxBottom ? box->boxBottom->Position().y : 0;
    while (trigger) {
        if (y <= floor) break;
        trigger->SetUp();
        const glm::vec3 at = trigger->GetNode().Position();
        const glm::vec3 start(at.x, y, at.z);
        const glm::vec3 end(at.x, y - 1, at.z);
        y -= 1;
        float progress = 0;
        // Three frames per slice: progress becomes 0.5, 1.0 and 1.5, and the clamp holds the
        // trigger at the lower end for the third.
        while (progress <= 1) {
            progress += 0.5f;
            trigger->GetNode().SetPosition(start + (end - start) * std::min(progress, 1.0f));
            co_await engine::NextFrame();
            // The trigger may be gone after the wait, so it is fetched again before it is touched.
            trigger = peers::SweepTrigger();
            if (!trigger) break;
        }
        if (!trigger) break;
        if (const PuppetList* group = trigger->GetMostPuppet()) {
            if (group->size() >= kGroup) {
                // A full group from one slice replaces a partial one found higher up. Smaller
                // finds are joined only when their type matches the one already held.
                res.assign(group->begin(), group->begin() + kGroup);
            } else if (res.empty()) {
                res = *group;
            } else if (res.front() && group->front() && res.front()->typeP == group->front()->typeP) {
                if (res.size() == 1) {
                    res.push_back(group->front());
                    if (group->size() == 2) res.push_back((*group)[1]);
                } else if (res.size() == 2) {
                    res.push_back(group->front());
                }
            }
        }
        if (res.size() >= kGroup) break;
    }
    if (resPp) Append(*resPp, res);
    if (trigger) trigger->Reset();
}

void PupeManager::Tornado() {
    PuppeBoxScreenFit* box = peers::Box();
    // The upper end is exclusive, so the force is 2, 3 or 4.
    const float force = static_cast<float>(engine::World::Current().GetRandom().Range(2, 5));
    const glm::vec3 centre = box && box->boxBottom ? box->boxBottom->Position() : glm::vec3(0);
    explosionForceAct.Raise(force, centre, box ? box->areaXZMin : 0);
}

// tornadoTime is read anew each frame, so adding to it while this runs makes the fade last longer;
// tornadoCoring is true for as long as it runs.
engine::Routine PupeManager::TornadoFade() {
    tornadoCoring = true;
    while (tornadoTime > 0) {
        tornadoTime -= engine::World::Current().GetClock().DeltaTime();
        co_await engine::NextFrame();
    }
    tornadoCoring = false;
}

PuppetList PupeManager::sortPuppetsByY() const {
    PuppetList sorted;
    for (const auto& p : goalS) {
        if (p) sorted.push_back(p);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->Position().y > b->Position().y; });
    return sorted;
}

// Pushes the highest goal models first, at most shakeNum of them; non-goal models are not in the
// sorted list.
void PupeManager::shakePhone(glm::vec3 force, int shakeNum) {
    engine::LogInfo("开始摇晃");
    const PuppetList sorted = sortPuppetsByY();
    for (std::size_t i = 0; i < sorted.size() && static_cast<int>(i) < shakeNum; ++i)
        sorted[i]->PhoneShakepuppet(force);
}

void PupeManager::ForceAtPos(glm::vec3 force, glm::vec3 pos) {
    if (impulseForceOnPosAct.Count() > 0) impulseForceOnPosAct.Raise(force, pos);
}

void PupeManager::ExplosionForce(float force, glm::vec3 pos, float radius) {
    if (explosionForceAct.Count() > 0) explosionForceAct.Raise(force, pos, radius);
}

void PupeManager::DaEfanTool(float /*value*/) {
    StartRoutine(DaEfan());
}

// Shares out the places the goal models already hold, so that three of a kind come to lie on top.
// Models in the bar or the temporary stacks are left out. Without three of a kind the models keep
// their list order and still move to the sorted places.
engine::Routine PupeManager::DaEfan() {
    PuppetList models;
    std::vector<glm::vec3> places;
    for (const auto& p : goalS) {
        if (p && !p->locationRock && !p->inTempStack) {
            models.push_back(p);
            places.push_back(p->Position());
        }
    }
    std::stable_sort(places.begin(), places.end(), [](glm::vec3 a, glm::vec3 b) { return a.y > b.y; });
    std::map<int, std::vector<std::size_t>> byId;
    for (std::size_t i = 0; i < models.size(); ++i) {
        auto& group = byId[models[i]->configID];
        group.push_back(i);
        if (group.size() == kGroup) {
            // Brings the three to the front, where the highest places are. The indices in group
            // rise, so a swap never moves a member that is still to come: for 1, 4, 6 the swaps
            // are 0 with 1, 1 with 4 and 2 with 6.
            for (std::size_t k = 0; k < kGroup; ++k) std::swap(models[k], models[group[k]]);
            engine::LogInfo("成功找到3个相同模型");
            break;
        }
    }
    for (std::size_t i = 0; i < models.size(); ++i) {
        // One model moves per frame, so a handle may have emptied since the list was made; its
        // place is then left unused.
        if (models[i]) models[i]->SetPosition(places[i]);
        co_await engine::EndOfFrame();
    }
}

}  // namespace Tandu::Game
