/*
 * Drives the castle screen's start button and the level-start dialog behind it. The button first
 * shows the level the player last saw, waits for flying coins and the edge slide-in, then changes
 * to the current level and only then accepts presses. An accepted press saves the data and goes
 * through the build page to open the dialog, whose play button records a pending boss or coin
 * scene and jumps to the level. Button and dialog share the castle module's last/current index
 * pairs: playing sets a pair apart, and the button's next ToEnable reads the difference as a
 * change to animate. Timers are read from the buff manager again each frame.
 */
#include "meta/castle/CastleStart.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "content/config/ConfigManager.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "framework/events/SimpleEventManager.h"
#include "meta/castle/CastleCommon.h"
#include "meta/castle/CastleMenus.h"
#include "meta/castle/CastleViewTipControl.h"
#include "meta/castle/rank/RankMgr.h"
#include "shell/Game.h"
#include "shell/modules/CastleModule.h"
#include "shell/modules/PlayBuffManager.h"
#include "shell/modules/SceneModule.h"
#include "storage/UserDataManager.h"
#include "ui/widgets/UIButton.h"

ENGINE_COMPONENT(CastleStartBtn)
ENGINE_COMPONENT(CastleStartTip)

namespace {

constexpr int kHardLevel = 1;
// From this level index on, a press also needs a nonzero start state from RankMgr.
constexpr int kRankGateIndex = 15;
constexpr double kFingerSeconds = 2.0;
constexpr float kSpeedAfterPress = 3;
constexpr int kCollectorIndex = 7;
constexpr const char* kLevelScene = "CastleIn";
constexpr float kBurstSeconds = 2;
/// The multiplier clock's tick: a quarter turn in five steps once the time left dropped by most of a second.
constexpr float kClockTickDrop = 0.9f;
constexpr int kClockSteps = 5;
constexpr float kClockStepDegrees = 18;
constexpr float kClockStepSeconds = 0.02f;
constexpr float kSquashX = 0.9f;
constexpr float kSquashSeconds = 0.15f;
/// The combine bar fills by this much every step.
constexpr float kFillStep = 0.08f;
constexpr float kFillStepSeconds = 0.02f;
// The combine count that fills the bar; a count of 1 fills a third of it.
constexpr float kCombineFull = 3;
/// The rows of the level-start dialog, by the tool kind their buy-tool tip takes.
constexpr int kRocketRow = -1;
constexpr int kTimeUpRow = 1;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

using Tandu::Game::PlayBuffManager;

/// The first reward multiplier's seconds left, or nothing while none runs.
std::optional<float> RewardSecondsLeft() {
    // An empty result means no multiplier, which is different from one with 0 seconds left: the
    // display loops end on the empty result, not on zero.
    PlayBuffManager* buffs = PlayBuffManager::instance.Get();
    if (!buffs || buffs->playerBuff.rewardMultiXS.empty() || !buffs->playerBuff.rewardMultiXS.front()) return {};
    return buffs->playerBuff.rewardMultiXS.front()->duration;
}

// Start and OnDestroy both build their callback here, so Off names the same button and method that
// On registered.
Qv::RDCenter::MessageCallback GetItemCallback(CastleStartBtn* button) {
    return Qv::RDCenter::MessageCallback::Bind(button, &CastleStartBtn::OnEffect_GetItem);
}

CastleBuilding::UIManager* Manager() {
    return CastleBuilding::UIManager::instance();
}

double RealNow() {
    return engine::World::Current().GetClock().RealTime();
}

}  // namespace

// A level with a monster scene stays pending until curCastleMonsterIndex equals it, which
// ClickPlayDetail brings about. With a monster scene at level 12 and an index of 5 the boss is
// pending; once play stores 12 it no longer is.
bool BossPending(int level) {
    const auto* castle = castle::Castle();
    return castle && level != castle->curCastleMonsterIndex() && ConfigManager::Instance().HadCastleMonsterScene(level);
}

// The same rule as BossPending, on the money index and the money scenes.
bool CoinPending(int level) {
    const auto* castle = castle::Castle();
    return castle && level != castle->curCastleMoneyIndex() && ConfigManager::Instance().HadCastleMoneyScene(level);
}

// A hard level wins over a pending boss or coin scene. A level without a row can still be special
// or normal.
CastleStartBtn::Kind CastleStartBtn::KindOf(int level, bool pendingSpecial) {
    const auto* row = ConfigManager::Instance().GetCastleById(level);
    if (row && row->HardLevel == kHardLevel) return Kind::Difficult;
    return pendingSpecial ? Kind::Special : Kind::Normal;
}

// Hours are not wrapped into days: 3725 seconds give 01:02:05 and 90000 give 25:00:00.
std::string CastleStartBtn::RewardTime(float seconds) {
    const float hours = std::floor(seconds / 3600);
    const float minutes = std::floor((seconds - 3600 * hours) / 60);
    const float rest = std::nearbyint(seconds - 3600 * hours - 60 * minutes);
    return fmt::format("{:02}:{:02}:{:02}", static_cast<int>(hours), static_cast<int>(minutes), static_cast<int>(rest));
}

void CastleStartBtn::OnDestroy() {
    Qv::RDCenter::SimpleEventManager::Inst().Off(Qv::RDCenter::MessageType::EFFECT_GETITEM, GetItemCallback(this));
    if (TweenGetItem) TweenGetItem->Kill();
}

// Squashes the button to 0.9 of its width and back in 0.3 seconds. Items can arrive faster than
// that, so the running squash is killed and the scale reset first; otherwise a new one would start
// from a half-squashed button.
void CastleStartBtn::OnEffect_GetItem(const std::any&) {
    if (TweenGetItem) TweenGetItem->Kill();
    engine::Handle<engine::Node> self(&GetNode());
    self->SetLocalScale(glm::vec3(1));
    const auto squashX = [self](float to) {
        // The getter and the setter check the node on each call, since the tween can still run
        // when the node is gone.
        return engine::tweens::To<float>([self] { return self ? self->LocalScale().x : 1.0f; },
                                         [self](const float& x) {
                                             if (self)
                                                 self->SetLocalScale({x, self->LocalScale().y, self->LocalScale().z});
                                         },
                                         to, kSquashSeconds);
    };
    TweenGetItem = engine::tweens::MakeSequence();
    TweenGetItem->Append(squashX(kSquashX)).Append(squashX(1)).SetTarget(engine::Handle<engine::Object>(this));
}

void CastleStartBtn::FlashRewardXState() {
    const bool running = RewardSecondsLeft().has_value();
    castle::SetActive(loopBoomPartical, running);
    castle::SetActive(rewardTimeObj, running);
    castle::SetActive(rewardIcon, running);
    if (running) StartRoutine(FlashRewardTime());
}

engine::Routine CastleStartBtn::FlashRewardTime() {
    // The clock hand has a routine of its own because it pauses between its steps, while the text
    // here refreshes every frame.
    StartRoutine(FlashClockDir());
    while (true) {
        const std::optional<float> left = RewardSecondsLeft();
        if (!left) break;
        if (rewardDurationTxt) rewardDurationTxt->text = RewardTime(*left);
        CastleBuilding::UIManager* manager = Manager();
        const bool dialogUp =
            manager && manager->_CastleViewTipControl && manager->_CastleViewTipControl->AnyTipShowing();
        // The looping effect gives way to an open dialog and to the star-bit state 0. Without a
        // manager neither can be asked, so it shows.
        castle::SetActive(loopBoomPartical, !dialogUp && (!manager || manager->starBitInningState != 0));
        co_await engine::EndOfFrame();
    }
    castle::SetActive(loopBoomPartical, false);
    castle::SetActive(rewardTimeObj, false);
    castle::SetActive(rewardIcon, false);
}

engine::Routine CastleStartBtn::FlashClockDir() {
    float z = 0;
    // Holds the time left at the last tick, not at the last frame, so that small drops add up.
    // From 100 seconds, 99.5 turns nothing; at 99 the hand turns and 99 becomes the new mark.
    lastClockDuration = RewardSecondsLeft().value_or(0);
    while (const std::optional<float> left = RewardSecondsLeft()) {
        if (lastClockDuration - *left >= kClockTickDrop) {
            lastClockDuration = *left;
            for (int step = 0; step < kClockSteps; ++step) {
                castle::TurnHand(clockDirTransf, z, kClockStepDegrees);
                co_await engine::RealSeconds(kClockStepSeconds);
            }
        }
        co_await engine::EndOfFrame();
    }
}

void CastleStartBtn::Start() {
    Qv::RDCenter::SimpleEventManager::Inst().On(Qv::RDCenter::MessageType::EFFECT_GETITEM, GetItemCallback(this));
    ToEnable();
    if (engine::Node* self = &GetNode(); auto* button = self->Find<UIButton>()) {
        // The listener holds a handle and checks it at the press, so it does nothing once this
        // component is gone.
        button->AddListener([alive = engine::Handle<CastleStartBtn>(this)](UIButton&) {
            if (auto* start = alive.Get()) start->OnClick();
        });
    }
}

// Runs twice when the level changes, first for the old look and then for the new one, so it sets
// every mark on or off instead of only switching on. A special level shows its mark and no number.
// A difficult level without a picture of its own keeps the normal one.
void CastleStartBtn::Present(int level, Kind kind) {
    if (btnImg) btnImg->sprite = kind == Kind::Difficult && !difficalImg.empty() ? difficalImg : norImg;
    castle::SetActive(diffiCalLVObj, kind == Kind::Difficult);
    castle::SetActive(specialLVObj, kind == Kind::Special);
    castle::SetActive(castleIndexRootDiff, kind == Kind::Difficult);
    castle::SetActive(castleIndexRootNor, kind == Kind::Normal);
    if (kind == Kind::Difficult && castleIndexIconDiff) castleIndexIconDiff->Show(level);
    if (kind == Kind::Normal && castleIndexIconNor) castleIndexIconNor->Show(level);
}

// Presents the level last seen, then starts ShowCor if the level, the money index or the monster
// index has moved since. `showDone` stays false until that animation ends, and OnClick ignores
// presses until then.
void CastleStartBtn::ToEnable() {
    showDone = false;
    // The normal picture is taken once, before Present can swap the sprite; taken later it could
    // be the difficult one.
    if (norImg.empty() && btnImg) norImg = btnImg->sprite;
    FlashRewardXState();
    auto* castle = castle::Castle();
    // Without the castle module there is nothing to present or animate, but the button must still
    // become pressable.
    if (!castle) {
        showDone = true;
        return;
    }
    const int last = castle->lastCastleIndex;
    // Here the old look is wanted, so BossPending would not do: it is already false after play was
    // pressed. Say level 12 has a monster scene and the index was 5: play leaves last 5 and
    // current 12. The pair differs, so the button still appears special, and ShowCor then changes
    // it to the normal number.
    const bool bossPending =
        ConfigManager::Instance().HadCastleMonsterScene(last) &&
        !(castle->curCastleMonsterIndex() >= 1 && castle->lastCastleMonsterIndex == castle->curCastleMonsterIndex());
    const bool coinPending =
        ConfigManager::Instance().HadCastleMoneyScene(last) &&
        !(castle->curCastleMoneyIndex() >= 1 && castle->lastCastleMoneyIndex == castle->curCastleMoneyIndex());
    Present(last, KindOf(last, bossPending || coinPending));

    const int next = castle::CurLevel();
    // Only one change is taken per call: the level before the money index, and that before the
    // monster index. The two index branches set last to current before they start the animation,
    // so it does not play again for the same change.
    if (last != next) return void(StartRoutine(ShowCor()));
    if (castle->lastCastleMoneyIndex != castle->curCastleMoneyIndex()) {
        castle->lastCastleMoneyIndex = castle->curCastleMoneyIndex();
        return void(StartRoutine(ShowCor()));
    }
    if (castle->lastCastleMonsterIndex != castle->curCastleMonsterIndex()) {
        castle->lastCastleMonsterIndex = castle->curCastleMonsterIndex();
        return void(StartRoutine(ShowCor()));
    }
    showDone = true;
}

engine::Routine CastleStartBtn::ShowCor() {
    while (true) {
        // The manager is fetched again each frame, because it can disappear while the routine
        // waits. Without one there is nothing to wait for.
        CastleBuilding::UIManager* manager = Manager();
        if (!manager || (!manager->moneyInning && manager->starBitInningState != 0)) break;
        co_await engine::EndOfFrame();
    }
    // The screen's edges slide in first.
    while (true) {
        CastleBuilding::UIManager* manager = Manager();
        if (!manager || !manager->_UIEnterEffectManager || manager->_UIEnterEffectManager->tweenDone) break;
        co_await engine::EndOfFrame();
    }
    if (tweenScale1) {
        // The new look waits until the scale tween stops or reaches state 2, so the change falls
        // within the bounce.
        tweenScale1->Play();
        while (tweenScale1 && tweenScale1->tweening && tweenScale1->curState < 2) co_await engine::EndOfFrame();
    }
    if (bigBoomPartical && loopBoomPartical && loopBoomPartical->Parent()) {
        // A copy is played and the original stays as the template for the next change. It goes
        // under the looping effect's parent so that the same local position puts it in the same
        // place.
        engine::Handle<engine::Node> burst =
            engine::Clone(*bigBoomPartical, engine::Handle<engine::Node>(loopBoomPartical->Parent()));
        burst->SetActive(true);
        castle::PlaceLocal(*burst, loopBoomPartical->LocalPosition());
        // The copy removes itself after two seconds. The handle is checked because the copy may
        // already have gone with its parent.
        engine::tweens::MakeSequence()->AppendInterval(kBurstSeconds).AppendCallback([burst] {
            if (burst) engine::Destroy(engine::Handle<engine::Object>(burst.Get()));
        });
    }
    // The level is read only after the waits, and this time with the plain pending checks, which
    // give the look the button keeps.
    const int level = castle::CurLevel();
    Present(level, KindOf(level, BossPending(level) || CoinPending(level)));
    castle::Play(LEVEL_CHANGE);
    const auto* castle = castle::Castle();
    // True only on the step from index 6 to 7, so the collector's introduction does not come up at
    // other level changes. `showDone` is still false during the extra second, which keeps a press
    // from opening the level-start dialog first.
    if (castle && castle->curCastleIndex() == kCollectorIndex && castle->lastCastleIndex == kCollectorIndex - 1) {
        co_await engine::RealSeconds(1.0f);
        if (Manager() && Manager()->_CastleViewTipControl) Manager()->_CastleViewTipControl->ShowStartCollectStarTip();
        castle::Play(FUNCTION_UNLOCK);
    }
    showDone = true;
}

void CastleStartBtn::OnClick() {
    castle::Play(BTN);
    // The speed-up comes before the `showDone` check on purpose of order: a press during the
    // animation enters no level but still speeds the screen's effects.
    if (CastleBuilding::UIManager* manager = Manager()) manager->speedUIaction = kSpeedAfterPress;
    if (!showDone) return;
    const auto* castle = castle::Castle();
    const int index = castle ? castle->curCastleIndex() : 0;
    // Index 14 passes without asking RankMgr; index 15 passes only while its start state is not 0.
    // A refused press ends in the log line below.
    if (index < kRankGateIndex || RankMgr::Inst().GetShowStartState() != 0) {
        UserDataManager::Instance().SaveData();
        if (CastleBuilding::UIManager* manager = Manager(); manager && manager->_CastleBuildMenuControl)
            manager->_CastleBuildMenuControl->CastleInClick();
        return;
    }
    engine::LogInfo("管卡大于15？Or RankMgr.Inst.GetShowStartState()==0:{}", RankMgr::Inst().GetShowStartState());
}

void CastleStartBtn::OnUpdate() {
    UpdateFinger();
}

void CastleStartBtn::UpdateFinger() {
    if (!finger) return;
    CastleBuilding::UIManager* manager = Manager();
    const bool dialogUp = manager && manager->_CastleViewTipControl && manager->_CastleViewTipControl->AnyTipShowing();
    // While the button animates or a dialog is up, presses are not read here and the finger keeps
    // the state it has.
    if (!showDone || dialogUp) return;
    // A press hides the finger and restarts the two-second wait; it comes back once that long has
    // passed without another press.
    if (engine::Input::Get().PressedThisFrame()) {
        lastClick = RealNow();
        finger->SetActive(false);
    } else if (RealNow() - lastClick >= kFingerSeconds) {
        finger->SetActive(true);
    }
}

// ---- the level-start dialog

void CastleStartTip::Start() {
    castle::OnTap(playBtn, *this, [this] { ClickPlay(); });
    castle::OnTap(closeBtn, *this, [this] { CloseClick(); });
    castle::OnTap(infoBtn, *this, [this] { ShowCombineInfo(kind); });
    castle::OnTap(rocketBKOrigin, *this, [this] { OnToolBKClick(kRocketRow); });
    castle::OnTap(timeUpBKOrigin, *this, [this] { OnToolBKClick(kTimeUpRow); });
}

// Empty for an unknown tool kind, without the buff manager, or without such a buff, so callers
// must not take a value for granted.
std::optional<float> CastleStartTip::FreeToolSecondsLeft(int tp) {
    using Tandu::Game::PlayerBuff;
    const PlayBuffManager* buffs = PlayBuffManager::instance.Get();
    if (!buffs || (tp != kRocketRow && tp != kTimeUpRow)) return {};
    const auto buff =
        buffs->GetBuff(tp == kRocketRow ? PlayerBuff::TheFreeTp::rocketStart : PlayerBuff::TheFreeTp::timeUp);
    if (!buff) return {};
    return buff->duration;
}

void CastleStartTip::ClickPlusTool(int tp) {
    // The reference needs a handle for any `tp`, so `playBtn` fills in for an unknown kind; the
    // next line returns before it is used.
    const engine::Handle<engine::Node>& plus = tp == kTimeUpRow ? timeUpPlus : tp == kRocketRow ? rocketPlus : playBtn;
    if (tp != kTimeUpRow && tp != kRocketRow) return;
    // The plus is hidden while the free tool runs, so a tap on the row then opens no buy dialog.
    if (!plus || !plus->ActiveInTree()) return;
    auto* manager = Manager();
    if (!manager || !manager->_CastleViewTipControl) return;
    manager->_CastleViewTipControl->ShowBuyToolTip(tp);
    GetNode().SetActive(false);
}

void CastleStartTip::OnToolBKClick(int tp) {
    // With the plus hidden this call does nothing, and the tap only reaches ClickCheck.
    ClickPlusTool(tp);
    ClickCheck(tp);
}

// Lights the effect once the dialog has finished springing in, or at once if it has no spring
// root.
engine::Routine CastleStartTip::LightAfterShow() {
    const engine::Handle<SpringFadeUIRoot> show = _SpringFadeUIRoot;
    const auto showing = [show] { return show && !show->isDone; };
    while (showing()) co_await engine::NextFrame();
    castle::SetActive(lightPartical, true);
}

// Puts the light out so that the next opening starts dark: LightAfterShow lights it late, and the
// boss branch of OnEnable does not light it at all.
void CastleStartTip::OnDisable() {
    castle::SetActive(lightPartical, false);
}

void CastleStartTip::ShowToolRows() {
    for (const int tp : {kRocketRow, kTimeUpRow}) {
        const bool rocket = tp == kRocketRow;
        const std::optional<float> left = FreeToolSecondsLeft(tp);
        // A buff that is present with no time left counts as not running, so its row offers the
        // tool for coins again.
        const bool running = left && *left > 0;
        // A row offers its tool for coins, or shows the free tool running with its time.
        castle::SetActive(rocket ? rocketBKOrigin : timeUpBKOrigin, true);
        castle::SetActive(rocket ? rocketBKCheck : timeUpBKCheck, false);
        castle::SetActive(rocket ? rocketCheck : timeUpCheck, false);
        castle::SetActive(rocket ? rocketPlus : timeUpPlus, !running);
        castle::SetActive(rocket ? rocketUnlimit : timeUpUnLimit, running);
        ComTimeHMS* clock = (rocket ? rocketComTimeHMS : timeUpComTimeHMS).Get();
        if (clock) clock->GetNode().SetActive(running);
        if (running) StartRoutine(ShowComTimeHMSR(tp));
    }
}

engine::Routine CastleStartTip::ShowComTimeHMSR(int tp) {
    const bool rocket = tp == kRocketRow;
    while (true) {
        const float left = FreeToolSecondsLeft(tp).value_or(0);
        ComTimeHMS* clock = (rocket ? rocketComTimeHMS : timeUpComTimeHMS).Get();
        // ShowToolRows starts this routine only for a running tool, so this branch means that the
        // time ran out while the dialog was open. The row then changes to its checked look, not
        // back to the plus.
        if (left <= 0) {
            castle::SetActive(rocket ? rocketUnlimit : timeUpUnLimit, false);
            if (clock) clock->GetNode().SetActive(false);
            castle::SetActive(rocket ? rocketPlus : timeUpPlus, false);
            castle::SetActive(rocket ? rocketBKOrigin : timeUpBKOrigin, false);
            castle::SetActive(rocket ? rocketBKCheck : timeUpBKCheck, true);
            castle::SetActive(rocket ? rocketCheck : timeUpCheck, true);
            if (!rocket && numImgTipComTimeUp) numImgTipComTimeUp->GetNode().SetActive(false);
            co_return;
        }
        if (clock) {
            // Cut to whole seconds before splitting: 3725.8 shows as 1, 2 and 5.
            const int seconds = static_cast<int>(left);
            clock->Show(seconds / kSecondsPerHour, seconds % kSecondsPerHour / kSecondsPerMinute,
                        seconds % kSecondsPerMinute);
        }
        co_await engine::EndOfFrame();
    }
}

void CastleStartTip::ShowCombine(int level) {
    const bool open = level > kLockedUpToLevel;
    castle::SetActive(lockProcess, !open);
    castle::SetActive(processImgRoot, open);
    castle::SetActive(lockRewardIcon, !open);
    if (!open) return;
    const auto* castle = castle::Castle();
    // Without the castle module the count is -1, which the icon choice below treats like 0.
    const int count = castle ? castle->castleCombineCount : -1;
    if (count >= -1 && count <= 3) {
        // The icon is one ahead of the count up to the third: 0 gives icon 1, 1 gives icon 2, and
        // 2 and 3 both give icon 3. A count outside -1 to 3 leaves the icons as they are.
        const int shown = count <= 0 ? 1 : (count == 1 ? 2 : 3);
        castle::SetActive(combineIcon1, shown == 1);
        castle::SetActive(combineIcon2, shown == 2);
        castle::SetActive(combineIcon3, shown == 3);
    }
    // A negative count must become 0 before it is used as an index, since the cast would turn it
    // into a huge number.
    const std::size_t number = static_cast<std::size_t>(std::max(count, 0));
    if (processNumImg && number < processNumSpriteS.size()) {
        processNumImg->sprite = processNumSpriteS[number];
        if (engine::UiSystem* ui = engine::UiSystem::Current()) processNumImg->SetNativeSize(ui->Sprites());
    }
    StartRoutine(FillCombine(count));
}

engine::Routine CastleStartTip::FillCombine(int count) {
    auto* castle = castle::Castle();
    float value = castle ? castle->castleCombineCountCache : 0.0f;
    while (value <= static_cast<float>(count)) {
        if (processImg) processImg->fillAmount = value / kCombineFull;
        co_await engine::RealSeconds(kFillStepSeconds);
        value += kFillStep;
    }
    // The steps rarely land on the count exactly, so the end value is set outright.
    if (processImg) processImg->fillAmount = static_cast<float>(count) / kCombineFull;
    // Stored only at the end, in the castle module, so the next opening starts from here; a fill
    // cut short is replayed from the old value.
    if (castle) castle->castleCombineCountCache = static_cast<float>(count);
}

engine::Routine CastleStartTip::FlashRewardX() {
    while (const std::optional<float> left = RewardSecondsLeft()) {
        if (textRewardXDuration) textRewardXDuration->text = CastleStartBtn::RewardTime(*left);
        co_await engine::EndOfFrame();
    }
    castle::SetActive(rewardXObjRoot, false);
}

void CastleStartTip::OnEnable() {
    const int level = castle::CurLevel();
    // Must run before the boss branch below, which hides again the combine and lock icons that
    // this call may have shown.
    ShowCombine(level);
    ShowToolRows();
    castle::SetActive(rewardXObjRoot, RewardSecondsLeft().has_value());
    if (RewardSecondsLeft()) StartRoutine(FlashRewardX());
    // The boss is asked before the coin scene, in the same order as in ClickPlayDetail, so a level
    // with both shows the one that play will record.
    if (BossPending(level)) {
        castle::SetActive(castleIndexRoot, false);
        castle::SetActive(bearBossMark, true);
        castle::SetActive(specialLVImg, true);
        castle::SetActive(combineIcon1, false);
        castle::SetActive(combineIcon2, false);
        castle::SetActive(combineIcon3, false);
        castle::SetActive(lockRewardIcon, false);
    } else if (CoinPending(level)) {
        castle::SetActive(castleIndexRoot, false);
        castle::SetActive(bearBossMark, false);
        castle::SetActive(specialLVImg, true);
        StartRoutine(LightAfterShow());
    } else {
        castle::SetActive(castleIndexRoot, true);
        castle::SetActive(bearBossMark, false);
        castle::SetActive(specialLVImg, false);
        StartRoutine(ShowLevel(level));
        StartRoutine(LightAfterShow());
    }
}

engine::Routine CastleStartTip::ShowLevel(int level) {
    // The digits lay themselves out once they have started, which happens after this dialog is switched on.
    co_await engine::NextFrame();
    if (castleIndexShower) castleIndexShower->Show(level);
}

void CastleStartTip::ClickPlay() {
    // Lets one press through. A second run could find the boss already recorded and go on to mark
    // the same level's coin scene as taken too.
    if (hadClickPlay) return;
    hadClickPlay = true;
    ClickPlayDetail();
}

void CastleStartTip::ClickPlayDetail() {
    auto* castle = castle::Castle();
    const int level = castle::CurLevel();
    // Checked before any index is written, so a refused level leaves the castle module unchanged.
    if (!ConfigManager::Instance().GetCastleById(level)) {
        // A level the tables do not hold cannot be played: the dialog stays, and a later press may try again.
        engine::LogError("管卡配置表读取有误: {}", level);
        hadClickPlay = false;
        return;
    }
    if (castle && castle->curCastleDaeIndex() != -1) {
        if (BossPending(level)) {
            // The old value must be saved before the new one overwrites it: the difference between
            // the two is what makes ToEnable animate the change later.
            castle->lastCastleMonsterIndex = castle->curCastleMonsterIndex();
            castle->curCastleMonsterIndex(level);
        } else if (CoinPending(level)) {
            castle->lastCastleMoneyIndex = castle->curCastleMoneyIndex();
            castle->curCastleMoneyIndex(level);
        }
    }
    auto* scenes = Tandu::Game::Game::Inst().GetModule<Tandu::Game::SceneModule>();
    if (!scenes) return engine::LogError("the scene module is not there");
    scenes->nextSceneN = kLevelScene;
    scenes->Jump2Castle();
}

void CastleStartTip::CloseClick() {
    CloseCastleTip(GetNode());
}

void CastleStartTip::ShowCombineInfo(int tp) {
    GetNode().SetActive(false);
    if (auto* manager = Manager(); manager && manager->_CastleViewTipControl)
        manager->_CastleViewTipControl->ShowCaslteCombineInfo(tp);
}
