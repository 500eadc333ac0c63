/*
 * Runs the row of goal icons in a level: it deals them in from the prepared list, counts them
 * down, and closes the gaps as goals finish. A count arrives from the HUD, goes out through the
 * panel's flash event, and each icon takes only those of its own type. At zero an icon reports to
 * the panel, may play its done animation, and leaves the panel; the panel then slides the
 * remaining icons together. A burst effector, woken by the separate virus-egg event, waits for the
 * done animation and then decides how the icon ends, while the number-cut effector only decorates
 * count changes.
 */
#include "level/ui/CastleGoalDisplayer.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "content/quality/FPSManager.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "framework/debug/UILogger.h"
#include "level/core/GoalDisplayInfo.h"
#include "level/core/PupeManager.h"
#include "level/core/Puppet.h"
#include "level/core/RockStack.h"
#include "level/play/PlayerControl.h"
#include "level/play/SceneManger.h"
#include "level/ui/LevelUiKit.h"
#include "level/ui/UIManager.h"
#include "shell/modules/LevelModule.h"
#include "storage/UserDataManager.h"
#include "ui/vista/UIWindow.h"
#include "ui/widgets/NumImgTipCom.h"
#include "ui/widgets/TweenPos.h"
#include "ui/widgets/TweenScale.h"

namespace Tandu::Game {

ENGINE_COMPONENT(CastleGoalDisplayer)
ENGINE_COMPONENT(CastleGoalPuppetIcon)
ENGINE_COMPONENT(GoalPpIconBoomEffector)
ENGINE_COMPONENT(GoalPpIconNumCutEffector)

namespace {

// Used for both the slide and the scale states, so an icon's slide and first scale state last
// equally long.
constexpr float kDealStateSeconds = 0.02f;
constexpr float kResortStep = 0.2f;
constexpr float kResortWait = 0.03f;
constexpr int kBurstFromLevel = 999;
constexpr int kBurstGroups = 3;
constexpr int kVirusEggTarget = 7;
constexpr float kBurstTurn = 3600;
constexpr float kBurstSteps = 35;
constexpr float kBurstStep = 0.02f;
constexpr float kLongestThrowInterval = 0.06f;
constexpr float kThrowDelay = 0.05f;
constexpr int kNoPraise = -1, kGreatPraise = 0, kPerfectPraise = 1;
constexpr int kOutlineFrameFloor = 40;
constexpr float kEffectSeconds = 2;
/// The deal-in grid of a panel without its grid settings.
constexpr glm::vec2 kDefaultCell{110, 120};
constexpr glm::vec2 kDefaultSpacing{8, 8};

// Gives 0 without a level module, which the burst code treats as a low level.
int CurrentLevel() {
    LevelModule* levels = levelui::Module<LevelModule>();
    return levels ? levels->GetLevelData().CurLevel : 0;
}

// The clamp lets the callers' step loops overshoot 1 and still land exactly on the target scale.
void Grow(engine::Node& node, glm::vec3 from, glm::vec3 to, float p) {
    node.SetLocalScale(glm::mix(from, to, std::clamp(p, 0.0f, 1.0f)));
}

}  // namespace

// Panel.

void CastleGoalDisplayer::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    const auto* record = uiWindow()->GetUserData("prepareToShowList", true);
    // The pointer form of any_cast gives null for a value of another type instead of throwing, so
    // a wrong record is treated like a missing one.
    const auto* list = record ? std::any_cast<std::vector<GoalDisplayInfo>>(&record->userObject) : nullptr;
    // Walks from the back, so removing a child does not shift the indices still to be visited.
    for (std::size_t i = GetNode().ChildCount(); i-- > 0;) {
        // Icons of an earlier level go; the icon template and the panel's own backing stay.
        engine::Node& child = GetNode().Child(i);
        if (IsIcon(child)) engine::DestroyNow(engine::Handle<engine::Object>(&child));
    }
    virusBoomCombineGroupCount = 0;
    // The layout group is switched off because the code places the icons itself; its cell size,
    // spacing and padding are still read as settings.
    if (_GridLayoutGroup) _GridLayoutGroup->SetEnabled(false);
    Show(list);
    if (UIManager* hud = UIManager::Get())
        hudListener = hud->goalsDisplayerFlashNumAct.Add(
            *this, [this](const std::string& type, int count) { FlashDisplayNum(type, count); });
}

void CastleGoalDisplayer::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    // Drops every icon's subscription at once, so counts raised after closing reach no icon.
    onPuppetDieFlashAct.Clear();
    if (UIManager* hud = UIManager::Get()) hud->goalsDisplayerFlashNumAct.Remove(hudListener);
    hudListener = 0;
}

// With a null list nothing is dealt and displayDone stays false, so whoever waits for it must not
// count on it for an empty opening.
void CastleGoalDisplayer::Show(const std::vector<GoalDisplayInfo>* list) {
    displayDone = false;
    if (!list) return;
    prepareToShowList = *list;
    // The routine gets its own copy by value, because it lives across frames and must not depend
    // on the caller's list.
    StartRoutine(DealIn(*list));
}

// The template carries the icon component as well, so it has to be excluded by identity.
bool CastleGoalDisplayer::IsIcon(const engine::Node& node) const {
    return &node != iconPrefab.Get() && node.IsAlive() && node.Find<CastleGoalPuppetIcon>();
}

int CastleGoalDisplayer::IconCount() const {
    int count = 0;
    for (std::size_t i = 0; i < GetNode().ChildCount(); ++i)
        if (IsIcon(GetNode().Child(i))) ++count;
    return count;
}

glm::vec2 CastleGoalDisplayer::CellSize() const {
    return _GridLayoutGroup ? _GridLayoutGroup->cellSize : kDefaultCell;
}

glm::vec2 CastleGoalDisplayer::Spacing() const {
    return _GridLayoutGroup ? _GridLayoutGroup->spacing : kDefaultSpacing;
}

float CastleGoalDisplayer::LeftMargin() const {
    return _GridLayoutGroup ? _GridLayoutGroup->padding.left : 0;
}

// Centre of the slot at column `index` and row `colIndex`, with rows growing downwards. With the
// default grid and no padding, index 2 gives x = 55 + 118 * 2 = 291, and row 1 lies 128 below the
// first.
glm::vec3 CastleGoalDisplayer::GetInexPos(int index, int colIndex) const {
    const glm::vec2 cellSize = CellSize(), spacing = Spacing();
    return {LeftMargin() + cellSize.x * 0.5f + (cellSize.x + spacing.x) * static_cast<float>(index),
            row1OriginPos.y - (cellSize.y + spacing.y) * static_cast<float>(colIndex), 0};
}

// Size and position of the backing plate for a given grid. It widens only for columns beyond
// maxCountInRow and grows taller for each row after the first. Half of the growth goes into the
// position, so a plate with a centred pivot keeps its left and top edges: with the default grid,
// two rows add 128 to the height and move it down by 64.
std::pair<glm::vec2, glm::vec2> CastleGoalDisplayer::PlateFor(int columns, int rows) {
    // The plate's original size and position are taken once, before the first change. Every later
    // result starts from them, so repeated deals and resorts do not add up.
    if (!plateTaken_ && plate) {
        plateSize_ = plate->sizeDelta;
        platePosition_ = plate->anchoredPosition;
        plateTaken_ = true;
    }
    const glm::vec2 cellSize = CellSize(), spacing = Spacing();
    const float wider = static_cast<float>(std::max(columns - maxCountInRow, 0)) * (cellSize.x + spacing.x);
    const float taller = static_cast<float>(std::max(rows - 1, 0)) * (cellSize.y + spacing.y);
    return {plateSize_ + glm::vec2(wider, taller), platePosition_ + glm::vec2(wider, -taller) * 0.5f};
}

// Deals the icons one after another: each starts at the slot of the one before it and slides to
// its own. displayDone turns true only after the last slide has ended.
engine::Routine CastleGoalDisplayer::DealIn(std::vector<GoalDisplayInfo> list) {
    // The level may hand the list over before its icons have loaded: the pictures then come into the model
    // manager's entries in place, and the icons take them from there.
    while (PupeManager::instance && !PupeManager::instance->loadGoalPpIconDone) co_await engine::NextFrame();
    if (PupeManager::instance) {
        for (GoalDisplayInfo& entry : list) {
            for (const GoalDisplayInfo& loaded : PupeManager::instance->goalDisplayInfoS)
                if (entry.sprite.empty() && loaded.puppetType == entry.puppetType) entry.sprite = loaded.sprite;
        }
    }
    // The check on maxCountInRow also guards the division. The row count rounds up: 7 icons at 3
    // in a row give (7 + 2) / 3 = 3 rows.
    if (plate && maxCountInRow > 0) {
        const int count = static_cast<int>(list.size());
        const auto [size, at] = PlateFor(std::min(count, maxCountInRow), (count + maxCountInRow - 1) / maxCountInRow);
        plate->sizeDelta = size;
        plate->anchoredPosition = at;
    }
    const glm::vec2 cellSize = CellSize(), spacing = Spacing();
    const float leftMargin = LeftMargin();
    glm::vec3 cur = row1OriginPos;
    int column = 0, row = 0;
    bool firstInRow = true;
    std::vector<engine::Handle<TweenPos>> moves;
    for (const GoalDisplayInfo& entry : list) {
        if (!iconPrefab) break;
        engine::Handle<engine::Node> copy = engine::Clone(*iconPrefab, engine::Handle<engine::Node>(&GetNode()));
        copy->SetActive(true);
        auto* icon = copy->Find<CastleGoalPuppetIcon>();
        if (!icon) continue;
        icon->Show(entry, *this);
        engine::Handle<CastleGoalPuppetIcon> iconHandle(icon);
        // Captures a handle rather than the raw pointer, so a count raised after the icon is gone
        // does nothing.
        icon->flashListener = onPuppetDieFlashAct.Add(*icon, [iconHandle](const std::string& type, int count) {
            if (iconHandle) iconHandle->FlashNum(type, count);
        });
        if (auto* burst = copy->Find<GoalPpIconBoomEffector>()) burst->Listen(*this);
        // Target positions are slot centres, so the pivot must be centred too.
        if (auto* rect = copy->Find<engine::UiRect>()) rect->pivot = {0.5f, 0.5f};
        // The first icon of a row is placed from the margin, the others one step after their
        // predecessor. With the default grid and no padding that gives 55, 173, 291, the same x
        // values as GetInexPos, so a later resort agrees with the deal.
        const float targetX = firstInRow ? leftMargin + cellSize.x * 0.5f : cur.x + cellSize.x + spacing.x;
        auto* move = copy->Find<TweenPos>();
        auto* scale = copy->Find<TweenScale>();
        if (move) {
            move->stateS = {cur, {targetX, cur.y, 0}};
            move->stateTimeS = {kDealStateSeconds};
            move->Play();
            moves.emplace_back(move);
        } else if (auto* rect = copy->Find<engine::UiRect>()) {
            rect->anchoredPosition = {targetX, cur.y};
        }
        if (scale) {
            // Gives every existing scale state the deal time and makes sure there is at least one
            // entry.
            scale->scaleStateTimeS.assign(std::max<std::size_t>(scale->scaleStateTimeS.size(), 1), kDealStateSeconds);
            scale->Play();
        }
        // The next icon starts from here, and is held back until this one's scale animation has
        // left its first state.
        cur = {targetX, cur.y, 0};
        while (scale && scale->tweening && scale->curState <= 0) co_await engine::NextFrame();
        // A maxCountInRow of 0 is never reached by the counter, so all icons then stay in one row.
        if (++column == maxCountInRow) {
            column = 0;
            firstInRow = true;
            ++row;
            cur = {row1OriginPos.x, row1OriginPos.y - static_cast<float>(row) * (cellSize.y + spacing.y),
                   row1OriginPos.z};
        } else {
            firstInRow = false;
        }
    }
    // Waits for the slides still running; an icon destroyed meanwhile counts as finished, so it
    // cannot hold up the deal.
    for (;;) {
        bool moving = false;
        for (const auto& move : moves)
            if (move && move->tweening) moving = true;
        if (!moving) break;
        co_await engine::NextFrame();
    }
    displayDone = true;
}

void CastleGoalDisplayer::FlashDisplayNum(const std::string& puppetTp, int num) {
    if (onPuppetDieFlashAct.Count() > 0) onPuppetDieFlashAct.Raise(puppetTp, num);
}

// Raises the event that the burst effectors listen to, not the one that changes the numbers. The
// panel passes itself along so that the effector can unsubscribe and keep a handle to it.
void CastleGoalDisplayer::FlashDisplayNumVirusEgg(const std::string& puppetTp, int num, bool lastOne) {
    onPuppetDieDieFlashAct.Raise(puppetTp, num, lastOne, *this);
}

// The first entry is the panel's own node, followed by the active icons, so a result of size 1
// means that no icon is showing.
std::vector<engine::Handle<engine::Node>> CastleGoalDisplayer::getAllChidren() {
    std::vector<engine::Handle<engine::Node>> all{engine::Handle<engine::Node>(&GetNode())};
    for (std::size_t i = 0; i < GetNode().ChildCount(); ++i)
        if (GetNode().Child(i).ActiveInTree() && IsIcon(GetNode().Child(i))) all.emplace_back(&GetNode().Child(i));
    return all;
}

// The index counts all children of the panel, including the template and the backing, so it is not
// the ordinal of an icon.
engine::Handle<CastleGoalPuppetIcon> CastleGoalDisplayer::GetCastleGoalPuppetIcon(int index) {
    if (index < 0 || index >= static_cast<int>(GetNode().ChildCount())) return {};
    return engine::Handle<CastleGoalPuppetIcon>(
        GetNode().Child(static_cast<std::size_t>(index)).Find<CastleGoalPuppetIcon>());
}

// Called by an icon whose count has reached zero, while its node still exists. Unsubscribing first
// keeps further counts from finishing the same icon twice.
void CastleGoalDisplayer::OnIconHide(CastleGoalPuppetIcon& icon) {
    onPuppetDieFlashAct.Remove(icon.flashListener);
    levelui::PlaySound(AudioEnum::GOAL_FINISH);
    // The finishing icon is still counted here, so fewer than two means that nobody is left to
    // move.
    if (IconCount() < 2) return;
    // Two resorts would write the same positions, so the new one replaces the running one and
    // starts from wherever the icons are now.
    if (resortCoring) StopRoutine(resortCoring);
    resortCoring = StartRoutine(Resort(engine::Handle<engine::Node>(&icon.GetNode())));
}

// Moves the remaining icons into consecutive slots of the first row. It waits until the finished
// node is really gone, since otherwise that node would still claim a slot.
engine::Routine CastleGoalDisplayer::Resort(engine::Handle<engine::Node> hidden) {
    while (hidden) co_await engine::NextFrame();
    std::vector<std::pair<engine::Handle<engine::UiRect>, std::pair<glm::vec2, glm::vec2>>> moves;
    int index = 0;
    for (std::size_t i = 0; i < GetNode().ChildCount(); ++i) {
        engine::Node& child = GetNode().Child(i);
        auto* rect = child.Find<engine::UiRect>();
        if (!rect || !IsIcon(child)) continue;
        moves.push_back(
            {engine::Handle<engine::UiRect>(rect), {rect->anchoredPosition, glm::vec2(GetInexPos(index++, 0))}});
    }
    if (moves.empty()) co_return;
    // The plate closes up with the icons into their one row.
    std::pair<glm::vec2, glm::vec2> plateFrom, plateTo;
    if (plate) {
        plateFrom = {plate->sizeDelta, plate->anchoredPosition};
        plateTo = PlateFor(static_cast<int>(moves.size()), 1);
    }
    // Five steps of 0.2 with a 0.03 second wait after each, about 0.15 seconds in all; the last
    // step puts t at 1, so icons and plate end exactly on their targets.
    for (float p = 0; p < 1;) {
        p += kResortStep;
        const float t = std::clamp(p, 0.0f, 1.0f);
        for (auto& [rect, path] : moves)
            if (rect) rect->anchoredPosition = glm::mix(path.first, path.second, t);
        if (plate) {
            plate->sizeDelta = glm::mix(plateFrom.first, plateTo.first, t);
            plate->anchoredPosition = glm::mix(plateFrom.second, plateTo.second, t);
        }
        co_await engine::RealSeconds(kResortWait);
    }
    resortCoring = {};
}

// Icon.

void CastleGoalPuppetIcon::Show(const GoalDisplayInfo& info, CastleGoalDisplayer& panel) {
    if (NumImgTipCom* number = _NumImgTipCom.Get())
        number->Show(info.num);
    else
        levelui::SetText(text, std::to_string(info.num));
    levelui::SetSprite(image, info.sprite, false);
    controlor = engine::Handle<CastleGoalDisplayer>(&panel);
    showType = info.puppetType;
}

// Takes a new remaining count. Above zero it only updates the number; at zero it tells the panel
// and starts the icon's ending, whose form depends on the number component, doneObj and
// needShowDone.
void CastleGoalPuppetIcon::FlashNum(const std::string& tp, int num) {
    if (tp != showType) return;
    // Raised before the number changes, and also at zero; the flag is false then, so the effector
    // skips its scale pulse for a finished goal.
    onFlashNum.Raise(num > 0);
    if (NumImgTipCom* number = _NumImgTipCom.Get()) {
        if (num > 0) {
            number->Show(num);
            return;
        }
        if (needShowDone) StartRoutine(ShowDoneCor());
        number->GetNode().SetActive(false);
        if (controlor) controlor->OnIconHide(*this);
        return;
    }
    if (num > 0) {
        levelui::SetText(text, std::to_string(num));
        return;
    }
    if (controlor) controlor->OnIconHide(*this);
    if (doneObj) {
        if (needShowDone) {
            levelui::SetActive(doneObj, true);
            StartRoutine(ShowDoneCor());
        }
        levelui::SetActive(text, false);
    } else {
        // Without a done mark there is nothing to animate, so the icon goes at once, and the
        // resort queued by OnIconHide can proceed.
        GetNode().SetActive(false);
        engine::Destroy(engine::Handle<engine::Object>(&GetNode()));
    }
}

// The done animation: grow to 1.2 times the size, bring the done mark to its scale, punch, pause,
// shrink to 0.4 of the current size, then play the cut effect at the mark. It ends by setting
// showDoneEnd, and destroys the icon unless a burst effector has taken over.
engine::Routine CastleGoalPuppetIcon::ShowDoneCor() {
    engine::Node& node = GetNode();
    const glm::vec3 s = node.LocalScale();
    for (float p = 0; p <= 1;) {
        p += 0.1f;
        Grow(node, s, 1.2f * s, p);
        co_await engine::NextFrame();
    }
    if (doneObj) {
        doneObj->SetActive(true);
        const glm::vec3 from = doneObj->LocalScale();
        for (float p = 0; p <= 1;) {
            // Steps of 0.08 overshoot on the thirteenth, at 1.04, which Grow clamps to 1.
            p += 0.08f;
            if (doneObj) Grow(*doneObj, from, glm::vec3(0.3f, 0.3f, 1), p);
            co_await engine::NextFrame();
        }
    }
    engine::tweens::PunchScale(engine::Handle<engine::Node>(&node), -0.2f * node.LocalScale(), 0.3f, 1, 0);
    // The pause lets the punch play out before the scale is read again as the start of the shrink.
    co_await engine::Seconds(0.6f);
    const glm::vec3 s2 = node.LocalScale();
    for (float p = 0; p <= 1;) {
        p += 0.1f;
        Grow(node, s2, 0.4f * s2, p);
        co_await engine::NextFrame();
    }
    SceneManger* scene = levelui::Ptr(SceneManger::instance);
    if (scene && scene->puppetIconNumCutEffectPrefab && doneObj) {
        engine::Handle<engine::Node> burst = engine::Clone(*scene->puppetIconNumCutEffectPrefab, {});
        burst->SetPosition(doneObj->Position());
        burst->SetActive(true);
        scene->ReturnToPool(*scene->puppetIconNumCutEffectPrefab, burst, kEffectSeconds);
    }
    co_await engine::NextFrame();
    levelui::SetActive(doneObj, false);
    // Releases the wait in Burst, so it has to come after the last use of the done mark above.
    showDoneEnd = true;
    // A burst effector that has begun ends the icon itself, after its shrink or its burst.
    if (auto* effector = GetNode().Find<GoalPpIconBoomEffector>(); effector && effector->started) co_return;
    engine::Destroy(engine::Handle<engine::Object>(&GetNode()));
}

// Burst effector.

void GoalPpIconBoomEffector::OnCreate() {
    if (auto* icon = GetNode().Find<CastleGoalPuppetIcon>())
        thisCastleGoalPuppetIcon = engine::Handle<CastleGoalPuppetIcon>(icon);
}

void GoalPpIconBoomEffector::Listen(CastleGoalDisplayer& panel) {
    engine::Handle<GoalPpIconBoomEffector> self(this);
    listener_ = panel.onPuppetDieDieFlashAct.Add(
        *this, [self](const std::string& tp, int num, bool lastOne, CastleGoalDisplayer& from) {
            if (self) self->OnFlash0Num(tp, num, lastOne, from);
        });
}

// Starts the burst for the matching goal type. Unsubscribing first means it starts only once, and
// `started` hands the destruction of the node over from ShowDoneCor to this effector.
void GoalPpIconBoomEffector::OnFlash0Num(const std::string& tp, int /*num*/, bool lastOne, CastleGoalDisplayer& panel) {
    if (!thisCastleGoalPuppetIcon || thisCastleGoalPuppetIcon->showType != tp) return;
    panel.onPuppetDieDieFlashAct.Remove(listener_);
    castleGoalDisplayer = engine::Handle<CastleGoalDisplayer>(&panel);
    levelui::SetActive(doneObj, false);
    started = true;
    StartRoutine(Burst(lastOne));
}

// Waits for the icon's done animation, then either shrinks the icon away or goes on to Spin. The
// wait ends only through showDoneEnd or the loss of the icon, so the done animation has to be
// running for the same goal.
engine::Routine GoalPpIconBoomEffector::Burst(bool lastOne) {
    co_await engine::NextFrame();
    while (thisCastleGoalPuppetIcon && !thisCastleGoalPuppetIcon->showDoneEnd) co_await engine::NextFrame();
    PupeManager* models = PupeManager::instance.Get();
    const bool boxEmpty = models && models->IsGoalPuppetEmpty() && models->IsUnGoalPuppetEmpty() &&
                          RockStack::instance && RockStack::instance->puppetStackSHadCrash.empty();
    const int level = CurrentLevel();
    engine::Node& node = GetNode();
    // The plain ending applies below level 999, for the last goal, with an empty box, or without a
    // model manager. That last case also matters to Spin, which dereferences the manager without a
    // check of its own.
    if (level < kBurstFromLevel || lastOne || boxEmpty || !models) {
        const glm::vec3 s = node.LocalScale();
        // Seven steps, the last at p = 0.91, which leaves about a tenth of the size when the node
        // is destroyed.
        for (float p = 0.13f; p <= 1; p += 0.13f) {
            Grow(node, s, 0.01f * s, p);
            co_await engine::NextFrame();
        }
        engine::Destroy(engine::Handle<engine::Object>(&node));
        co_return;
    }
    co_await Spin(lastOne);
}

// Both bounds are inclusive; the ratio is passed on to the model manager when Spin asks for its
// groups.
float GoalPpIconBoomEffector::GoalRatio(int level) {
    if (level <= kFewGoalsUpTo) return kFewGoalsRatio;
    if (level <= kSomeGoalsUpTo) return kSomeGoalsRatio;
    return kManyGoalsRatio;
}

// Turns the icon for ten full rounds while it throws the chosen models one by one, then ends with
// a final effect. Picking is paused for the duration, so every exit has to resume it before the
// node is destroyed.
engine::Routine GoalPpIconBoomEffector::Spin(bool /*lastOne*/) {
    engine::Node& node = GetNode();
    PupeManager& models = *PupeManager::instance;
    SceneManger* scene = levelui::Ptr(SceneManger::instance);
    PlayerControl* picking = levelui::Ptr(PlayerControl::instance);
    rotateBoomDone = false;
    if (picking) picking->PauseShowPickOrNot(true);
    // Read before the loop below raises the counter, so only goals completed by an earlier burst
    // count here. If a burst takes the last 3 models of a goal, the counter becomes 1; the next
    // burst then sees the flag, ends with the higher praise and brings the counter back to 0.
    const bool isCombine = castleGoalDisplayer && castleGoalDisplayer->virusBoomCombineGroupCount > 0;

    // Up to three triples leave the box at the icon's burst; a triple that takes all of a goal's rest completes
    // that goal too, and its own burst ends with the higher praise.
    std::vector<engine::Handle<Puppet>> throws;
    for (auto& [type, group] : models.GetGroupPuppet(kBurstGroups, GoalRatio(CurrentLevel()))) {
        const auto left = models.goalCountDic.find(type);
        if (left != models.goalCountDic.end() && static_cast<int>(group.size()) >= left->second && castleGoalDisplayer)
            ++castleGoalDisplayer->virusBoomCombineGroupCount;
        for (const auto& model : group) {
            if (!model) continue;
            model->beTargetState = kVirusEggTarget;
            throws.push_back(model);
        }
    }
    // With nothing to throw, the icon shrinks away as in Burst, but picking has to be resumed
    // first.
    if (throws.empty()) {
        const glm::vec3 s = node.LocalScale();
        for (float p = 0.13f; p <= 1; p += 0.13f) {
            Grow(node, s, 0.01f * s, p);
            co_await engine::NextFrame();
        }
        if (picking) picking->PauseShowPickOrNot(false);
        engine::Destroy(engine::Handle<engine::Object>(&node));
        co_return;
    }

    const glm::vec3 pos = node.Position();
    std::vector<engine::Handle<engine::Node>> spins;
    if (scene)
        for (const auto& prefab :
             {scene->goalPpIconBoomPrefab, scene->goalPpIconBoom1Prefab, scene->goalPpIconBoom2Prefab})
            if (prefab) {
                engine::Handle<engine::Node> spin = engine::Clone(*prefab, {});
                spin->SetPosition(pos);
                spin->SetActive(true);
                spins.push_back(spin);
            }

    // 3600 / 35 is about 102.9 degrees per step.
    constexpr float kTurnPerStep = kBurstTurn / kBurstSteps;
    // The formula gives 0.07, so the cap of 0.06 applies. The clock gains 0.02 per step, which
    // makes a throw possible at steps 4, 7, 10 and so on: 11 throws within 35 steps, enough for
    // the nine models of three triples.
    const float throwInterval = std::min(kBurstStep * kBurstSteps / 10.0f, kLongestThrowInterval);
    float intervalClock = 0;
    float turned = 0;
    std::size_t thrown = 0;
    eularCache = glm::degrees(glm::eulerAngles(node.LocalRotation()));
    // Read once, so the kind of done mark cannot change in the middle of the turn.
    const bool won = scene && scene->gameWinState == SceneManger::Won;
    while (turned < kBurstTurn) {
        turned += kTurnPerStep;
        eularCache.y += kTurnPerStep;
        // One subtraction is enough, since a step is far less than a full round.
        if (eularCache.y >= 360) eularCache.y -= 360;
        // The done mark shows only while the icon faces away. Starting from 0, the angles run
        // 102.9 and 205.7 (shown), then 308.6 and 51.4 (hidden).
        const bool backSide = eularCache.y > 90 && eularCache.y < 270;
        levelui::SetActive(doneObjOnLastOne, backSide && won);
        levelui::SetActive(doneObj, backSide && !won);
        node.SetLocalEuler(eularCache);
        if (intervalClock >= throwInterval) {
            if (thrown < throws.size() && scene) {
                // Only the last model carries praise, so a burst is praised once however many
                // models it throws.
                const bool last = thrown + 1 == throws.size();
                int praise = kNoPraise;
                if (last && isCombine) {
                    praise = kPerfectPraise;
                    if (castleGoalDisplayer) --castleGoalDisplayer->virusBoomCombineGroupCount;
                } else if (last) {
                    praise = kGreatPraise;
                }
                // The delay grows with the index, 0 for the first model, 0.05 for the second and
                // 0.1 for the third, on top of the spacing between the throws.
                scene->Throw1Boom2Puppet(throws[thrown], pos, engine::Handle<GoalPpIconBoomEffector>(this),
                                         kThrowDelay * static_cast<float>(thrown), praise);
                levelui::PlaySound(AudioEnum::CARD_RAY);
                ++thrown;
            }
            intervalClock = 0;
        }
        intervalClock += kBurstStep;
        co_await engine::RealSeconds(kBurstStep);
        // A burst that drags the frame rate down turns the picked models' outlines off for good.
        UserDataManager& records = UserDataManager::Instance();
        // Only state 0 is switched, so any other stored value stays as it is, and after the change
        // to -1 this branch does not run again.
        if (records.equitShapeLineState == 0 && FPSManager::instance &&
            FPSManager::instance->curFrame <= kOutlineFrameFloor) {
            records.equitShapeLineState = -1;
            if (PupeManager* still = PupeManager::instance.Get()) still->hadShapeLine = false;
        }
    }
    // Reached with models left over when there is no scene or the turn ends before the list does.
    if (thrown < throws.size()) {
        const std::string line = std::to_string(throws.size()) + ":彩蛋射击数量不一致index:" + std::to_string(thrown);
        engine::LogWarning("{}", line);
        if (Qv::RDCenter::UILogger::Instance()) Qv::RDCenter::UILogger::Instance()->Log(line);
    }
    rotateBoomDone = true;
    for (auto& spin : spins)
        if (spin) engine::Destroy(engine::Handle<engine::Object>(spin.Get()));
    // The final effect is not a child of the icon, so it outlives the node and is handed to the
    // pool after its two seconds.
    if (scene && scene->goalPpIconBoom3Prefab) {
        engine::Handle<engine::Node> boom = engine::Clone(*scene->goalPpIconBoom3Prefab, {});
        boom->SetPosition(pos);
        boom->SetActive(true);
        scene->ReturnToPool(*scene->goalPpIconBoom3Prefab, boom, kEffectSeconds);
    }
    if (picking) picking->PauseShowPickOrNot(false);
    // Comes last because this routine and its effector belong to the node being destroyed.
    engine::Destroy(engine::Handle<engine::Object>(&node));
}

// Number-cut effector.

void GoalPpIconNumCutEffector::OnCreate() {
    if (auto* icon = GetNode().Find<CastleGoalPuppetIcon>()) {
        thisCastleGoalPuppetIcon = engine::Handle<CastleGoalPuppetIcon>(icon);
        engine::Handle<GoalPpIconNumCutEffector> self(this);
        // The handle makes a count raised after this effector is gone harmless.
        icon->onFlashNum.Add(*this, [self](bool changeScale) {
            if (self) self->OnFlash(changeScale);
        });
    }
    if (auto* scale = GetNode().Find<TweenScale>()) tweenScale = engine::Handle<TweenScale>(scale);
}

// Plays the cut effect at the number and, for a count above zero, a short scale pulse.
void GoalPpIconNumCutEffector::OnFlash(bool changeScale) {
    CastleGoalPuppetIcon* icon = thisCastleGoalPuppetIcon.Get();
    if (!icon) return;
    // The anchor is looked up at the first flash and then kept; the image number takes precedence
    // over the text, as in the icon's Show.
    if (!anchorPosTransf) {
        if (icon->_NumImgTipCom)
            anchorPosTransf = engine::Handle<engine::Node>(&icon->_NumImgTipCom->GetNode());
        else if (icon->text)
            anchorPosTransf = engine::Handle<engine::Node>(&icon->text->GetNode());
    }
    PupeManager* models = PupeManager::instance.Get();
    // Without a model manager the level counts as main line, so the effect still plays.
    const int kind = models ? models->LoadTp : PupeManager::kMainLine;
    SceneManger* scene = levelui::Ptr(SceneManger::instance);
    if ((kind == PupeManager::kMainLine || kind == PupeManager::kBoss) && scene &&
        scene->puppetIconNumCutEffectPrefab && anchorPosTransf) {
        engine::Handle<engine::Node> cut = scene->TakeFromPool(*scene->puppetIconNumCutEffectPrefab, {});
        cut->SetPosition(anchorPosTransf->Position());
        scene->ReturnToPool(*scene->puppetIconNumCutEffectPrefab, cut, kEffectSeconds);
    }
    if (changeScale && tweenScale) {
        // A pulse from 1 to 1.1 and back, 0.1 seconds each way; it sets its states anew each time
        // because the deal-in uses the same component with its own times.
        tweenScale->scaleStateS = {1, 1.1f, 1};
        tweenScale->scaleStateTimeS = {0.1f, 0.1f};
        tweenScale->Play();
    }
}

}  // namespace Tandu::Game
