/*
 * Seats picked models in a bar of slots, keeps equal kinds side by side and marks three of a kind
 * for their combine. CollectPuppet hands the work to IsFullAndCollectAction, which edits the entry
 * array and lets RetargetAll send the models to the slots matching their entries. Three records
 * must stay in step: puppetStackArr says who holds which entry, puppetStackSHadCrash who counts
 * toward a full bar, and puppetToBoomList who belongs to a pending triple. A pending triple keeps
 * its entries but no longer counts. Models can also move to temporary stacks and be seated again
 * from there.
 */
#include "level/core/RockStack.h"

#include <algorithm>

#include "content/audio/AudioManager.h"
#include "content/strings/LocalizationStringManager.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "level/core/LevelPeers.h"
#include "level/core/PupeManager.h"
#include "level/core/Puppet.h"
#include "level/core/RockSitUI.h"
#include "ui/kit/SimpleTip.h"

namespace Tandu::Game {

ENGINE_COMPONENT(RockStack)

namespace {

// Step of the curve parameter between neighbouring arc points: 0, 0.2, 0.4 and so on up to 1 gives
// six points, so the half-way index in Start is 6 / 2 = 3.
constexpr float kArcStep = 0.2f;
constexpr float kTempMoveSeconds = 0.65f;

void PlaySound(AudioEnum sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

// Compares what the handles resolve to, so the caller can ask with a plain pointer. Erase below
// matches in the same way and does nothing when the model is not listed.
bool Contains(const std::vector<engine::Handle<Puppet>>& list, const Puppet* puppet) {
    return std::any_of(list.begin(), list.end(), [puppet](const auto& entry) { return entry.Get() == puppet; });
}

void Erase(std::vector<engine::Handle<Puppet>>& list, const Puppet* puppet) {
    std::erase_if(list, [puppet](const auto& entry) { return entry.Get() == puppet; });
}

// Falls back to the main line when there is no manager, which leaves the temporary slots switched
// off in Start.
int LoadTp() {
    PupeManager* manager = PupeManager::instance.Get();
    return manager ? manager->LoadTp : PupeManager::kMainLine;
}

}  // namespace

void RockStack::OnCreate() {
    // One bar at a time may own the static instance. The newcomer is destroyed on the spot, so the
    // function has to return without touching any member afterwards.
    if (RockStack* existing = instance.Get(); existing && existing != this) {
        engine::LogInfo("a second slot bar on {} is removed; the bar is on {}", GetNode().Name(),
                        existing->GetNode().Name());
        engine::DestroyNow(engine::Handle<engine::Object>(this));
        return;
    }
    instance = engine::Handle<RockStack>(this);
    // The bar spans the screen's width: on a narrower screen its slots close up, and their views with them.
    const float ratio = peers::RatioX() / peers::RatioY();
    for (std::size_t i = 0; i < GetNode().ChildCount(); ++i) {
        engine::Node& child = GetNode().Child(i);
        glm::vec3 position = child.LocalPosition();
        // Positions shrink or grow in x only, while a slot view is scaled evenly so that its
        // picture keeps its proportions. The board is stretched in width alone, so its height
        // stays the same on every screen.
        position.x *= ratio;
        child.SetLocalPosition(position);
        if (child.Find<RockSitUI>()) child.SetLocalScale(child.LocalScale() * ratio);
        if (child.Name() == "Board") child.SetLocalScale(child.LocalScale() * glm::vec3(ratio, 1, 1));
    }
}

namespace {

/// Moves the places a slot measured along with the slot itself.
void ShiftSits(const std::vector<engine::Handle<RockSit>>& sits, glm::vec3 step) {
    for (const auto& sit : sits) {
        if (!sit) continue;
        for (glm::vec3& point : sit->curvePosLeft) point += step;
        for (glm::vec3& point : sit->curvePosRight) point += step;
    }
}

/// The views keep the places they measured when the bar came in.
void ShiftViews(engine::Node& under, glm::vec3 step) {
    for (RockSitUI* view : under.FindAllInChildren<RockSitUI>(true)) {
        for (glm::vec3* place :
             {&view->initPos, &view->combineDownPosThis, &view->combineLeftUpPos, &view->combineRightUpPos,
              &view->combineMidUpPos, &view->thisUpPosToThrowBoom, &view->thisRockSitUpPosToThrowBoom}) {
            // Zero marks a place that has not been measured yet. It has to stay zero, or the shift
            // would turn it into a position that looks measured.
            if (*place != glm::vec3(0)) *place += step;
        }
    }
}

}  // namespace

// Moves the bar in depth after its arcs and view places may have been measured: first the node,
// then both sets of stored positions by the same step, so that all three agree.
void RockStack::ShiftDepth(float dz) {
    if (dz == 0) return;
    const glm::vec3 step(0, 0, dz);
    GetNode().SetPosition(GetNode().Position() + step);
    ShiftSits(rockSitS, step);
    ShiftViews(GetNode(), step);
}

// The counterpart of ShiftDepth for the temporary stacks. Their slots are moved one by one and
// their canvas node separately, since this method has no single node to move for both.
void RockStack::ShiftTempDepth(float dz) {
    if (dz == 0) return;
    const glm::vec3 step(0, 0, dz);
    for (const auto& sit : TempRockSitS) {
        if (sit) sit->GetNode().SetPosition(sit->GetNode().Position() + step);
    }
    ShiftSits(TempRockSitS, step);
    if (tempRockStackUI) {
        tempRockStackUI->SetPosition(tempRockStackUI->Position() + step);
        ShiftViews(*tempRockStackUI, step);
    }
}

void RockStack::OnDestroy() {
    // A rejected second bar is destroyed as well; the comparison keeps its end from clearing the
    // instance that belongs to the first.
    if (instance.Get() == this) instance = {};
}

// Samples a quadratic Bezier curve by blending twice: along origin to mid, along mid to end, then
// between those two results. From (0, 0) to (10, 0) with mid (5, 4), t = 0.4 gives a = (2, 1.6)
// and b = (7, 2.4), hence the point (4, 1.92). The curve is pulled toward mid without passing
// through it. The step must be above zero, or the loop never ends.
std::vector<glm::vec3> RockStack::GetACurvePos(glm::vec3 origin, glm::vec3 end, glm::vec3 mid, float step) {
    std::vector<glm::vec3> points;
    for (float t = 0; t <= 1; t += step) {
        const glm::vec3 a = origin + (mid - origin) * t;
        const glm::vec3 b = mid + (end - mid) * t;
        points.push_back(a + (b - a) * t);
    }
    return points;
}

void RockStack::Start() {
    // Links each pair of neighbours and gives both the same control point, so the hop left and the
    // hop right follow one arc in opposite directions. The first slot gets no left arc and the
    // last no right arc. Writing i + 1 < size keeps an empty list from wrapping the unsigned
    // count.
    for (std::size_t i = 0; i + 1 < rockSitS.size(); ++i) {
        RockSit* left = rockSitS[i].Get();
        RockSit* right = rockSitS[i + 1].Get();
        if (!left || !right) continue;
        const glm::vec3 control = (left->Position() + right->Position()) * 0.5f + right->Up() * right->height;
        right->curvePosLeft = GetACurvePos(right->Position(), left->Position(), control, kArcStep);
        right->curvePosLeftCount = static_cast<int>(right->curvePosLeft.size());
        right->curvePosLeftIndexHalf = right->curvePosLeftCount / 2;
        left->curvePosRight = GetACurvePos(left->Position(), right->Position(), control, kArcStep);
        left->curvePosRightCount = static_cast<int>(left->curvePosRight.size());
        left->curvePosRightIndexHalf = left->curvePosRightCount / 2;
        right->leftRockSit = rockSitS[i];
        left->rightRockSit = rockSitS[i + 1];
    }
    const bool goose = LoadTp() == PupeManager::kGoose;
    for (const auto& sit : TempRockSitS) {
        if (!sit) continue;
        // The temporary slots take part in the goose mode only; in other modes they are switched
        // off and their views are not measured.
        sit->GetNode().SetActive(goose);
        if (goose && sit->ownerUI) sit->ownerUI->InitBoomThrowUpPos();
    }
    for (auto& stack : TempPupetStackArr) stack.clear();
    for (const auto& sit : rockSitS) {
        if (sit && sit->ownerUI) sit->ownerUI->InitBoomThrowUpPos();
    }
    hadTriggerComboSystemState = 0;
}

// Seating.

bool RockStack::CollectPuppet(engine::Handle<Puppet> puppet) {
    if (!puppet) return false;
    engine::LogInfo("seat {} {}", puppet->GetNode().Name(), puppet->uniCode);
    if (puppet->locationRock && !puppet->inTempStack) return false;
    if (IsFullAndCollectAction(puppet)) return false;
    PlaySound(peers::IsCardModel(puppet->configID) ? AudioEnum::CHICKEN_SCREAM : AudioEnum::CLICK);
    RockSit* last = rockSitS.size() > 6 ? rockSitS[6].Get() : nullptr;
    // The count is read after seating, so it includes the new model. Six counted models leave one
    // place before the bar is full, hence the warning. Completing a triple lowers the count: with
    // five counted, two of them partners, the third of the kind leaves three, and the blinking
    // stops.
    if (puppetStackSHadCrash.size() == 6) {
        if (last && last->ownerUI) last->ownerUI->Twinkle();
        ShowTip("Chicken_tips_10", 1.5f);
    } else if (last && last->ownerUI) {
        last->ownerUI->StopTwinkle();
    }
    return true;
}

void RockStack::ShowTip(const char* key, float seconds) {
    SimpleTip::ShowTip(LocalizationStringManager::Instance().GetLanguageByKey(key), seconds);
}

void RockStack::RemoveFromTempStack(Puppet& puppet) {
    // The model is erased from every stack, so the caller need not know which one held it. The
    // stacks' canvas node is hidden once the last of them is empty.
    for (auto& stack : TempPupetStackArr) Erase(stack, &puppet);
    puppet.inTempStack = false;
    const bool empty = std::all_of(TempPupetStackArr.begin(), TempPupetStackArr.end(),
                                   [](const auto& stack) { return stack.empty(); });
    if (empty && tempRockStackUI) tempRockStackUI->SetActive(false);
}

// Returns true when the model could not be seated. A second pass happens only after pending
// triples gave up entries; at least one entry is then empty, so that pass always ends with a seat
// and the loop cannot run on.
bool RockStack::IsFullAndCollectAction(engine::Handle<Puppet> puppet) {
    while (true) {
        // Only unmatched models are counted here. Entries held by pending triples may fill the bar
        // too, but those can be freed further down.
        if (puppetStackSHadCrash.size() >= static_cast<std::size_t>(kSlots)) {
            engine::LogInfo("the bar is full: {} is not seated", puppet->uniCode);
            return true;
        }
        if (puppet->inTempStack) {
            // Leaving a temporary stack: the models above sink by one place.
            if (puppet->locationRock) puppet->locationRock->OnPop(puppet);
            RemoveFromTempStack(*puppet);
            puppet->locationRock = {};
        }
        const Puppet* first = nullptr;
        const Puppet* second = nullptr;
        int insertAt = -1;
        for (int i = 0; i < kSlots; ++i) {
            const Puppet* entry = puppetStackArr[i].Get();
            // A partner must be of the same kind and still free: a model already promised to a
            // triple, or with a nonzero beTargetState, would otherwise be matched twice.
            if (!entry || entry->beTargetState != 0 || entry->readyToBoom || entry->typeP != puppet->typeP) continue;
            if (!first) {
                first = entry;
            } else if (!second) {
                second = entry;
            } else {
                engine::LogError("a third partner of {} stands in entry {}", puppet->typeP, i);
                // Two partners should already have become a triple with the newcomer, so a third
                // means the records disagree. The match is dropped and the scan goes on afresh
                // from the next entry.
                first = second = nullptr;
                insertAt = -1;
                if (i == kSlots - 1) break;
                continue;
            }
            // The newcomer goes right behind the last partner found. In the bar A B C, a new A
            // gets index 1 and the result is A A B C.
            insertAt = i + 1;
        }
        if (!first) {
            // With no partner the model takes the first empty entry at the right end. A result of
            // -1 means the bar is full, and control falls through to freeing pending triples.
            const int free = GetFirstNullInOnPuppetStackArr();
            if (free >= 0) {
                puppet->locationRock = rockSitS[free];
                puppet->RotateInSit();
                if (puppetStackArr[free]) engine::LogError("entry {} was taken", free);
                puppetStackArr[free] = puppet;
                puppetStackSHadCrash.push_back(puppet);
                return false;
            }
        } else if (!IsStackArrFull()) {
            puppet->locationRock = rockSitS[std::min(insertAt, kSlots - 1)];
            puppet->RotateInSit();
            InsertStackArr(insertAt, puppet);
            if (second) {
                // The partners stop counting toward a full bar, and the newcomer is never added to
                // the count. All three keep their entries in puppetStackArr, so they still occupy
                // slots while they combine.
                Erase(puppetStackSHadCrash, first);
                Erase(puppetStackSHadCrash, second);
                for (const Puppet* member : {first, second}) const_cast<Puppet*>(member)->readyToBoom = true;
                puppet->readyToBoom = true;
                puppetToBoomList.emplace_back(const_cast<Puppet*>(first));
                puppetToBoomList.emplace_back(const_cast<Puppet*>(second));
                puppetToBoomList.push_back(puppet);
            } else {
                puppetStackSHadCrash.push_back(puppet);
            }
            RetargetAll(true);
            return false;
        }
        // A full bar: pending triples give up their entries, and the rule runs again.
        if (!RemoveReadyToBoomAndReSort()) {
            PlaySound(AudioEnum::TAKE_ERROR);
            return true;
        }
        RetargetAll(true);
    }
}

void RockStack::RetargetAll(bool withDelay) {
    const float frame = engine::World::Current().GetClock().DeltaTime();
    for (int i = 0; i < kSlots; ++i) {
        if (Puppet* puppet = puppetStackArr[i].Get()) {
            // The right end starts first and each entry to its left waits three frames longer, so
            // models make room before those behind them follow. At 60 frames a second entry 6
            // waits 0 seconds and entry 0 waits 3 * 6 / 60 = 0.3.
            const float delay = withDelay ? 3 * frame * static_cast<float>(6 - i) : 0;
            puppet->MoveToTargetRockSit(rockSitS[i], delay);
        }
    }
}

// Closes the gaps without changing the order: A _ _ B C becomes A B C _ _. Only the entries
// change; models start moving when RetargetAll is called afterwards.
void RockStack::PuppetStackArrMoveLeft() {
    for (int j = 0; j < kSlots - 1; ++j) {
        if (puppetStackArr[j]) continue;
        int next = j + 1;
        while (next < kSlots && !puppetStackArr[next]) ++next;
        if (next >= kSlots) return;
        puppetStackArr[j] = puppetStackArr[next];
        puppetStackArr[next] = {};
    }
}

// The caller must make sure that one entry is empty, since the last one is lost when the bar is
// full. The index refers to the bar after its gaps are closed.
void RockStack::InsertStackArr(int index, engine::Handle<Puppet> puppetIn) {
    PuppetStackArrMoveLeft();
    if (puppetStackArr[kSlots - 1]) engine::LogError("the last entry is overwritten");
    // Copying runs from the right so that no entry is overwritten before it has been moved on.
    for (int i = kSlots - 2; i >= index; --i) puppetStackArr[i + 1] = puppetStackArr[i];
    puppetStackArr[std::clamp(index, 0, kSlots - 1)] = puppetIn;
}

// This is more than a query: it packs the bar first, so the index it returns equals the number of
// seated models, or -1 when no entry is empty.
int RockStack::GetFirstNullInOnPuppetStackArr() {
    PuppetStackArrMoveLeft();
    for (int i = 0; i < kSlots; ++i) {
        if (!puppetStackArr[i]) return i;
    }
    return -1;
}

bool RockStack::IsStackArrFull() const {
    return std::all_of(puppetStackArr.begin(), puppetStackArr.end(), [](const auto& entry) { return bool(entry); });
}

int RockStack::SeatedCount() const {
    return static_cast<int>(
        std::count_if(puppetStackArr.begin(), puppetStackArr.end(), [](const auto& entry) { return bool(entry); }));
}

// Frees the entries of pending triples but leaves their models in puppetToBoomList, so the combine
// still knows them. False tells the caller that nothing could be freed.
bool RockStack::RemoveReadyToBoomAndReSort() {
    bool any = false;
    for (auto& entry : puppetStackArr) {
        if (entry && Contains(puppetToBoomList, entry.Get())) {
            entry = {};
            any = true;
        }
    }
    PuppetStackArrMoveLeft();
    return any;
}

// Null arguments match nothing, because empty entries are skipped before the comparison. The
// remaining models are packed but not sent to their new slots here, unlike in PopPuppet.
bool RockStack::Remove3SpecifyInStackArrAndFill(const Puppet* puppet1, const Puppet* puppet2, const Puppet* puppet3) {
    bool any = false;
    for (auto& entry : puppetStackArr) {
        const Puppet* p = entry.Get();
        if (p && (p == puppet1 || p == puppet2 || p == puppet3)) {
            engine::LogInfo("{} leaves the bar", p->uniCode);
            entry = {};
            any = true;
        }
    }
    PuppetStackArrMoveLeft();
    return any;
}

// Removal of single models.

void RockStack::PopPuppet(engine::Handle<Puppet> puppet) {
    if (!puppet || !puppet->inStack) return;
    puppet->inStack = false;
    puppet->boomState = 0;
    puppet->StopMoveToTargetRockSitCor();
    if (puppet->locationRock) puppet->locationRock->OnPop(puppet);
    puppet->locationRock = {};
    puppet->targetRockSit = {};
    for (auto& entry : puppetStackArr) {
        if (entry == puppet) entry = {};
    }
    Erase(puppetStackSHadCrash, puppet.Get());
    PuppetStackArrMoveLeft();
    RetargetAll(false);
}

void RockStack::OnPuppetDie(engine::Handle<Puppet> puppet) {
    // A member of a pending triple keeps its entry when it dies, so the triple's records stay
    // whole.
    if (!puppet || puppet->readyToBoom) return;
    bool found = false;
    for (auto& entry : puppetStackArr) {
        if (entry == puppet) {
            entry = {};
            found = true;
        }
    }
    if (Contains(puppetStackSHadCrash, puppet.Get())) {
        Erase(puppetStackSHadCrash, puppet.Get());
        found = true;
    }
    // The model's own state is reset only if the bar really held it; a model elsewhere keeps its
    // slot and movement untouched.
    if (found) {
        puppet->inStack = false;
        puppet->boomState = 0;
        puppet->StopMoveToTargetRockSitCor();
        if (puppet->locationRock) puppet->locationRock->OnPop(puppet);
        puppet->locationRock = {};
        puppet->targetRockSit = {};
    }
    PuppetStackArrMoveLeft();
    RetargetAll(false);
}

// Looks at both lists because a model leaves puppetStackSHadCrash when its triple forms; either
// list alone would miss some. HadGoalPuppet searches the same pair.
bool RockStack::HadTpPuppet(const std::string& tp) const {
    const auto same = [&tp](const auto& entry) { return entry && entry->typeP == tp; };
    return std::any_of(puppetStackSHadCrash.begin(), puppetStackSHadCrash.end(), same) ||
           std::any_of(puppetToBoomList.begin(), puppetToBoomList.end(), same);
}

bool RockStack::HadGoalPuppet(const Puppet* exceptPp) const {
    const auto goal = [exceptPp](const auto& entry) { return entry && entry.Get() != exceptPp && entry->isGoal; };
    return std::any_of(puppetStackSHadCrash.begin(), puppetStackSHadCrash.end(), goal) ||
           std::any_of(puppetToBoomList.begin(), puppetToBoomList.end(), goal);
}

// Returns the model's place in its stack, counted from 0 at the bottom. A model in no stack also
// yields 0, so only the logged error tells the two cases apart.
int RockStack::getTempSitPPCount(const Puppet& pp) const {
    for (const auto& stack : TempPupetStackArr) {
        for (std::size_t i = 0; i < stack.size(); ++i) {
            if (stack[i].Get() == &pp) return static_cast<int>(i);
        }
    }
    engine::LogError("{} is in no temporary stack", pp.uniCode);
    return 0;
}

// The bar's tools.

void RockStack::MovetempStack(int num) {
    // Entry 0 is taken each time because the bar is packed after every move. The loop ends early
    // when fewer than num models are seated.
    for (int n = 0; n < num && puppetStackArr[0]; ++n) {
        engine::Handle<Puppet> puppet = puppetStackArr[0];
        if (tempRockStackUI) tempRockStackUI->SetActive(true);
        tempMoveState = true;
        puppet->DefaultLayer();
        puppet->inTempStack = true;
        std::size_t target = 0;
        for (std::size_t i = 1; i < TempPupetStackArr.size(); ++i) {
            // Picks the shortest stack, and the leftmost one on a tie, so the stacks grow evenly.
            // With sizes 1, 0, 0 the model goes to index 1.
            if (TempPupetStackArr[i].size() < TempPupetStackArr[target].size()) target = i;
        }
        TempPupetStackArr[target].push_back(puppet);
        Erase(puppetStackSHadCrash, puppet.Get());
        puppetStackArr[0] = {};
        PuppetStackArrMoveLeft();
        // The old slot must be informed before locationRock is pointed at the temporary slot, or
        // the wrong slot would be told.
        if (puppet->locationRock) puppet->locationRock->OnPop(puppet);
        puppet->locationRock = target < TempRockSitS.size() ? TempRockSitS[target] : engine::Handle<RockSit>();
        puppet->targetRockSit = puppet->locationRock;
        puppet->inStack = false;
        puppet->RotateInSit();
    }
    RetargetAll(true);
    StartRoutine(TempMoveReset());
}

// Holds tempMoveState for a fixed time instead of waiting for each model to arrive.
engine::Routine RockStack::TempMoveReset() {
    co_await engine::Seconds(kTempMoveSeconds);
    tempMoveState = false;
}

namespace {

/// The longest run of neighbouring entries with one model id, read from entry 0 to the first empty entry.
int LongestRun(const std::array<engine::Handle<Puppet>, RockStack::kSlots>& bar) {
    int best = 0;
    int run = 0;
    int id = 0;
    for (const auto& entry : bar) {
        if (!entry) break;
        run = (run > 0 && entry->configID == id) ? run + 1 : 1;
        id = entry->configID;
        best = std::max(best, run);
    }
    return best;
}

}  // namespace

bool RockStack::UseMovetempCheck() {
    if (puppetStackSHadCrash.empty()) {
        ShowTip("rockstack_empty_tip", 3);
        return false;
    }
    // Refuses while three equal models stand side by side, so that a triple is not pulled apart.
    // The bar 5 5 5 2 has a run of 3 and is refused; 5 5 2 5 has a run of 2 and passes.
    return LongestRun(puppetStackArr) < 3;
}

bool RockStack::isBooming() const {
    return LongestRun(puppetStackArr) >= 3;
}

// Picks the kind with the most counted models and returns one of them with the number still needed
// for three. For A B B C the result is the first B and 1. On a tie the kind seated earlier wins,
// because only a larger count replaces the choice.
std::optional<std::pair<engine::Handle<Puppet>, int>> RockStack::UseMagnetCheck() {
    if (puppetStackSHadCrash.empty()) {
        ShowTip("rockstack_empty_tip", 3);
        return std::nullopt;
    }
    engine::Handle<Puppet> best;
    int bestCount = 0;
    for (const auto& puppet : puppetStackSHadCrash) {
        if (!puppet) continue;
        const int count =
            static_cast<int>(std::count_if(puppetStackSHadCrash.begin(), puppetStackSHadCrash.end(),
                                           [&](const auto& other) { return other && other->typeP == puppet->typeP; }));
        if (count > bestCount) {
            bestCount = count;
            best = puppet;
        }
    }
    // A pair needs one more model and is always accepted. Without a pair two are needed, and with
    // six counted the first of them would already bring the count to seven, so the tool is refused
    // with a tip.
    if (bestCount > 1 || puppetStackSHadCrash.size() != 6) return std::make_pair(best, 3 - bestCount);
    ShowTip("Chicken_tips_2", 3);
    return std::nullopt;
}

void RockStack::magnetToolPlay(engine::Handle<Puppet> targetPuppet, int maxfind) {
    if (PupeManager* manager = PupeManager::instance.Get())
        manager->FindTargetInGoalsAndModellist(targetPuppet, maxfind);
}

// Empties the bar by giving each counted model the drop point with its own index. Models beyond
// the number of drop points are released without a turn toward one.
void RockStack::Clear() {
    PlaySound(AudioEnum::SPRING);
    const std::vector<engine::Handle<engine::Node>> drops = peers::LiftedDropPoints();
    peers::SetGameWinState(0);
    for (std::size_t i = 0; i < puppetStackSHadCrash.size(); ++i) {
        if (i >= static_cast<std::size_t>(kSlots)) {
            engine::LogError("more than {} models count toward a full bar", kSlots);
            break;
        }
        Puppet* puppet = puppetStackSHadCrash[i].Get();
        if (!puppet) {
            engine::LogInfo("an empty entry counts toward a full bar");
            continue;
        }
        // The turn in the slot is stopped before the new one toward the drop point begins, so that
        // the two do not both steer the model.
        puppet->StopRotateInsitCor();
        if (i < drops.size()) puppet->RotateTo(drops[i], true);
        puppet->StopMoveToTargetRockSitCor();
        if (puppet->locationRock) puppet->locationRock->OnPop(engine::Handle<Puppet>(puppet));
        puppet->locationRock = {};
        puppet->targetRockSit = {};
        puppet->checkOut = false;
    }
    puppetStackSHadCrash.clear();
    // Pending triples are not thrown back: they finish their clear animation where they stand.
    for (auto& entry : puppetStackArr) entry = {};
    isFull = false;
}

}  // namespace Tandu::Game
