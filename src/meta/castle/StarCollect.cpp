/*
 * Runs the star collection's countdowns and lists its rewards. Both tips take the time left from
 * Left when they are switched on and then count down with Tick, without asking the clock again.
 * The information tip counts the rewards that the castle index has reached, clones the rows once
 * and fills them again on later openings. A row picks its picture and sign by reward id and hands
 * the amount to CollectToolShower, whose layout is spread over later frames because it waits for
 * the digits.
 */
#include "meta/castle/StarCollect.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/UiSystem.h"
#include "meta/castle/CastleCommon.h"
#include "meta/castle/CastleMenus.h"
#include "meta/castle/CastleViewTipControl.h"
#include "shell/modules/CastleModule.h"
#include "storage/UserDataManager.h"
#include "ui/widgets/TweenScale.h"

ENGINE_COMPONENT(StartCollectStarTip)
ENGINE_COMPONENT(CollectorStarBit)
ENGINE_COMPONENT(CollectToolShower)
ENGINE_COMPONENT(CollectStarTipItem)
ENGINE_COMPONENT(CollectStarTip)

namespace {

// Together with the hand's seven steps of 0.01 seconds this makes 0.93 + 0.07 = 1 second a tick,
// so a change to one side needs a matching change to the other.
constexpr float kTickPause = 0.93f;
constexpr float kHandStepSeconds = 0.01f;
constexpr int kHandSteps = 7;
// Seven of these steps come to about 90 degrees, a quarter turn of the hand for each tick.
constexpr float kHandStepDegrees = 12.857142f;
constexpr float kInfoTickPause = 0.9f;
constexpr float kIconStartShare = 0.01f;
constexpr float kIconSwellSeconds = 0.1f;
// Differs from both kLocked (-1) and kCollected (0), so a row in this state shows neither the lock
// nor the check.
constexpr int kReached = 1;
constexpr int kLockedState = CollectStarTipItem::kLocked;

void NativeSize(engine::Image& image) {
    if (engine::UiSystem* ui = engine::UiSystem::Current()) image.SetNativeSize(ui->Sprites());
}

// An unknown sprite or a missing UI system counts as 0 wide, so a layout that uses the width adds
// no offset for it.
float TextureWidth(const std::string& sprite) {
    engine::UiSystem* ui = engine::UiSystem::Current();
    const engine::SpriteInfo* info = ui ? ui->Sprites().Find(sprite) : nullptr;
    return info ? info->pixelSize.x : 0.0f;
}

}  // namespace

// An hour after the start, 259,200 - 3,600 = 255,600 seconds are left, which reads as 71 hours.
// Once 72 hours have passed the difference is zero or negative and is held at 0.
long long StartCollectStarTip::Left(long long startTime, long long now) {
    return std::max(0LL, startTime + kCollectionSeconds - now);
}

// The wrap concerns only the reading that the countdown routines carry: the stored start time
// stays as it is, so the next opening shows what Left gives again.
long long StartCollectStarTip::Tick(long long left) {
    return left <= 0 ? kCollectionSeconds : left - 1;
}

void StartCollectStarTip::Start() {
    castle::OnTap(okBtn, *this, [this] { OnClick(); });
}

void StartCollectStarTip::OnEnable() {
    // Reading the clock at each activation takes in the time that passed while the tip was
    // switched off.
    const long long now = engine::World::Current().GetClock().WallClockSeconds();
    const long long left = Left(static_cast<long long>(UserDataManager::Instance().collectionStartTime), now);
    if (timeTxt) timeTxt->text = castle::Hms(left);
    StartRoutine(FlashTimeTxtCor(left));
}

engine::Routine StartCollectStarTip::FlashTimeTxtCor(long long left) {
    float angle = 0;
    while (true) {
        co_await engine::RealSeconds(kTickPause);
        for (int step = 0; step < kHandSteps; ++step) {
            angle -= kHandStepDegrees;
            // Keeps the angle within one turn however long the tip stays open: -372.86 becomes
            // -12.86, which is the same direction.
            if (angle <= -360) angle += 360;
            if (clockDir) clockDir->SetLocalEuler({0, 0, angle});
            co_await engine::RealSeconds(kHandStepSeconds);
        }
        // The reading changes after the hand has finished its quarter turn, not while it moves.
        left = Tick(left);
        if (timeTxt) timeTxt->text = castle::Hms(left);
    }
}

void StartCollectStarTip::OnClick() {
    auto* manager = CastleBuilding::UIManager::instance();
    // The mask goes first: the level start that follows shows its own dialog over it.
    if (manager && manager->_CastleViewTipControl) manager->_CastleViewTipControl->TurnMask(false);
    if (manager && manager->_CastleBuildMenuControl) manager->_CastleBuildMenuControl->CastleInClick();
    GetNode().SetActive(false);
}

void CollectorStarBit::Start() {
    // The added actions run before the tip opens, and the tip opens even when there are none.
    castle::OnTap(engine::Handle<engine::Node>(&GetNode()), *this, [this] {
        OnClick();
        // The collector leads to what the collection gives.
        auto* manager = CastleBuilding::UIManager::instance();
        if (manager && manager->_CastleViewTipControl) manager->_CastleViewTipControl->ShowCollectStarTip();
    });
}

void CollectorStarBit::OnClick() {
    // Taken first: an action may add another.
    const auto actions = onClickAct;
    // Walking the copy keeps the loop valid if an action grows the list; the newcomer runs from
    // the next click on. The list isn't cleared here, so its actions run again at later clicks.
    for (const auto& action : actions)
        if (action) action();
}

engine::Routine CollectorStarBit::FlashTimeTxtCor(float) {
    co_await engine::RealSeconds(kTickPause);
}

engine::Routine CollectorStarBit::ShowStarBitInUI() {
    co_await engine::EndOfFrame();
}

engine::Routine CollectorStarBit::ShowStarBitUIInUICor(engine::Handle<engine::Node>, int, float, float,
                                                       std::function<void()>) {
    co_await engine::EndOfFrame();
}

engine::Routine CollectorStarBit::ShowFillAmountCor() {
    co_await engine::EndOfFrame();
}

void CollectorStarBit::RewardCor(const std::any&, const std::function<void()>& onDone) {
    if (onDone) onDone();
}

engine::Routine CollectorStarBit::ShowRewardIcon() {
    if (!curRewardIconObj) co_return;
    // The current scale is the tween's target, so it has to be read before the next line shrinks
    // the icon. A scale of 1 starts at 0.01 and swells back to 1.
    const glm::vec3 scale = curRewardIconObj->LocalScale();
    curRewardIconObj->SetLocalScale(scale * kIconStartShare);
    auto* swell = curRewardIconObj->Find<TweenScale1>();
    if (!swell) swell = &curRewardIconObj->Add<TweenScale1>();
    swell->scaleStateS = {scale * kIconStartShare, scale};
    swell->scaleStateTimeS = {kIconSwellSeconds};
    swell->Play();
    const engine::Handle<TweenScale1> tween(swell);
    // With two states the last index is 1, so the wait ends when curState gets there. It also ends
    // if the tween goes away, which is why a handle is held across the frames.
    const auto swelling = [tween] {
        return tween && tween->curState < static_cast<int>(tween->scaleStateS.size()) - 1;
    };
    while (swelling()) co_await engine::EndOfFrame();
}

// ---- amounts

void CollectToolShower::Lead(const std::string& sprite, int num) {
    if (!_NumImgTipCom) return;
    if (!imgNumImgTipCom)
        imgNumImgTipCom = engine::Handle<engine::Image>(_NumImgTipCom->GetNode().Find<engine::Image>());
    if (!rectNumImgTipCom)
        rectNumImgTipCom = engine::Handle<engine::UiRect>(_NumImgTipCom->GetNode().Find<engine::UiRect>());
    // An empty sprite name leaves the sign that the image already has.
    if (imgNumImgTipCom && !sprite.empty()) {
        imgNumImgTipCom->sprite = sprite;
        NativeSize(*imgNumImgTipCom);
    }
    _NumImgTipCom->Show(num);
}

void CollectToolShower::ShowPlus(int num) {
    Lead(plusTex, num);
    castle::SetActive(minTexTransf, false);
    StartRoutine(PaddingLeftCor(false));
}

// Unlike ShowPlus, this leaves the minutes sign to the routine, which switches it on after the
// digits are drawn.
void CollectToolShower::ShowUnlimit(int num) {
    Lead(unlimitTex, num);
    StartRoutine(PaddingLeftCor(true));
}

// Works in stages over several frames: wait for the digits, bring in the minutes sign if asked,
// wait for the row layout to appear on the image, then set its padding. Both waits test a handle,
// so they end if the object goes away.
engine::Routine CollectToolShower::PaddingLeftCor(bool needMTransf) {
    const engine::Handle<NumImgTipCom> digits = _NumImgTipCom;
    const auto drawing = [digits] { return digits && !digits->showDone; };
    while (drawing()) co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    if (needMTransf && minTexTransf) {
        // The minutes sign follows the digits.
        minTexTransf->SetActive(true);
        if (minTexImg) NativeSize(*minTexImg);
        minTexTransf->SetAsLastSibling();
    }
    co_await engine::EndOfFrame();
    const engine::Handle<engine::Image> lead = imgNumImgTipCom;
    const auto noLayout = [lead] { return lead && !lead->GetNode().Find<engine::RowLayout>(); };
    while (noLayout()) co_await engine::EndOfFrame();
    // The wait above also ends when the image is missing, and the lines below dereference it.
    if (!lead) co_return;
    // The digits start after the leading sign.
    lead->GetNode().Find<engine::RowLayout>()->padding.left = TextureWidth(lead->sprite);
    if (minTexImg && rectNumImgTipCom) rectNumImgTipCom->anchoredPosition.x -= TextureWidth(minTexImg->sprite) / 2;
}

// ---- reward rows

CollectStarTipItem::RewardLook CollectStarTipItem::LookOf(int idReward) {
    using Amount = RewardLook::Amount;
    // The first value is an index into rewardImgSpriteS. Ids 4 and 11 share picture 2, and ids 5
    // and 12 share picture 3; only the way the amount reads tells them apart.
    switch (idReward) {
        case 1:
            return {0, Amount::Plus};
        case 2:
            return {1, Amount::Plus};
        // Same result as an unknown id: with -1 and None the row keeps the picture it has and
        // draws no amount.
        case 3:
            return {-1, Amount::None};
        case 4:
            return {2, Amount::Plus};
        case 5:
            return {3, Amount::Plus};
        case 6:
            return {4, Amount::Plus};
        case 7:
            return {5, Amount::Plus};
        case 8:
            return {6, Amount::Plus};
        case 9:
            return {7, Amount::Plus};
        case 10:
            return {8, Amount::Unlimited};
        case 11:
            return {2, Amount::Unlimited};
        case 12:
            return {3, Amount::Unlimited};
        case 13:
            return {9, Amount::Unlimited};
        default:
            return {};
    }
}

void CollectStarTipItem::Init(int lvId, int idReward, int doneState, int numReward) {
    const bool locked = doneState == kLocked;
    const auto badge = [this](std::size_t at) {
        if (iconImgL && at < iconLSpriteS.size()) iconImgL->sprite = iconLSpriteS[at];
    };
    // Green and purple numbers take turns. The other one is hidden explicitly because a row is
    // filled again on later openings and may have changed from locked to reached.
    const auto number = [lvId](const engine::Handle<NumImgTipCom>& shown, const engine::Handle<NumImgTipCom>& hidden) {
        if (hidden) hidden->GetNode().SetActive(false);
        if (shown) {
            shown->GetNode().SetActive(true);
            shown->Show(lvId);
        }
    };
    castle::SetActive(lockObj, locked);
    castle::SetActive(checkObj, doneState == kCollected);
    badge(locked ? 1 : 0);
    if (locked) {
        number(iconLNumComPurple, iconLNumComGreen);
    } else {
        number(iconLNumComGreen, iconLNumComPurple);
    }
    // A collected row hides its reward picture and stops here, so no amount is drawn.
    if (doneState == kCollected) {
        if (rewardIconImg) rewardIconImg->GetNode().SetActive(false);
        return;
    }
    const RewardLook look = LookOf(idReward);
    if (rewardIconImg && look.sprite >= 0 && static_cast<std::size_t>(look.sprite) < rewardImgSpriteS.size())
        rewardIconImg->sprite = rewardImgSpriteS[static_cast<std::size_t>(look.sprite)];
    if (_CollectToolShower) {
        if (look.amount == RewardLook::Amount::Plus) _CollectToolShower->ShowPlus(numReward);
        if (look.amount == RewardLook::Amount::Unlimited) _CollectToolShower->ShowUnlimit(numReward);
    }
    // Has to follow the sprite change above, so that the size is taken from the new picture.
    if (rewardIconImg) NativeSize(*rewardIconImg);
}

// ---- the information tip

int CollectStarTip::DoneState(int lvId, int castleIndex) {
    // The level itself counts as reached: at castle index 3, level 3 is reached and level 4 is
    // locked.
    return lvId <= castleIndex ? kReached : CollectStarTipItem::kLocked;
}

void CollectStarTip::Start() {
    castle::OnTap(closeBtn, *this, [this] { OnClickClose(); });
}

void CollectStarTip::OnEnable() {
    const long long now = engine::World::Current().GetClock().WallClockSeconds();
    const long long left =
        StartCollectStarTip::Left(static_cast<long long>(UserDataManager::Instance().collectionStartTime), now);
    if (residueTimeTxt) residueTimeTxt->text = castle::Hms(left);
    if (scrollViewThis) scrollViewThis->SetNormalizedPosition({0, 1});
    StartRoutine(InitCor());
    // Passing the seconds as a float loses nothing in the normal range: 259,200 is far below
    // 16,777,216, up to which a float holds whole numbers exactly.
    StartRoutine(FlashTimeTxtCor(static_cast<float>(left)));
    StartRoutine(TwinkleCor());
}

void CollectStarTip::OnDisable() {
    // Switched off here so that the next opening starts dark and TwinkleCor can bring the light up
    // again.
    castle::SetActive(lightPartical, false);
}

void CollectStarTip::OnClickClose() {
    CloseCastleTip(GetNode());
}

engine::Routine CollectStarTip::FlashTimeTxtCor(float timeIn) {
    auto left = static_cast<long long>(timeIn);
    while (true) {
        co_await engine::RealSeconds(kInfoTickPause);
        left = StartCollectStarTip::Tick(left);
        if (residueTimeTxt) residueTimeTxt->text = castle::Hms(left);
    }
}

engine::Routine CollectStarTip::InitCor() {
    // The rows lay out their digits once they have started, which happens after the tip is switched on.
    co_await engine::EndOfFrame();
    const auto* castle = castle::Castle();
    const int index = castle ? castle->curCastleIndex() : 0;
    int reached = 0;
    for (const CollectStarReward& reward : rewards) reached += DoneState(reward.lvId, index) != kLockedState;
    if (processCurNum) processCurNum->Show(reached);
    if (processAllNum) processAllNum->Show(static_cast<int>(rewards.size()));
    // With rewards at levels 2, 4, 6 and 8 and castle index 3, one of four is reached and the
    // share is 0.25. On a bar 400 wide the marker then goes to 400 * (0.25 - 0.5) = -100, measured
    // from the middle. An empty list gives 0 instead of dividing by zero.
    const float share = rewards.empty() ? 0.0f : static_cast<float>(reached) / static_cast<float>(rewards.size());
    if (processImg) processImg->fillAmount = share;
    // The marker sits where the fill ends.
    if (movePosFillProcess && processImg)
        if (auto* bar = processImg->GetNode().Find<engine::UiRect>(); bar && movePosFillProcess->Find<engine::UiRect>())
            movePosFillProcess->Find<engine::UiRect>()->anchoredPosition.x = bar->Size().x * (share - 0.5f);
    if (!itemPrefab || !contentRect) co_return;
    // This routine runs at each activation, so without the flag another set of rows would be added
    // each time.
    if (!inited) {
        for (std::size_t i = 0; i < rewards.size(); ++i) engine::Clone(*itemPrefab, contentRect)->SetActive(true);
        // The content gets the height of all its rows, so that they can be scrolled through: 10
        // rows of 144.4 make 1,444.
        if (auto* rect = contentRect->Find<engine::UiRect>())
            rect->sizeDelta.y = itemY * static_cast<float>(rewards.size());
        inited = true;
    }
    // Rows and rewards are paired by position, so contentRect's children must stay in the order of
    // the rewards. The second bound covers a content with fewer children than rewards.
    for (std::size_t i = 0; i < rewards.size() && i < contentRect->ChildCount(); ++i) {
        auto* row = contentRect->Child(i).Find<CollectStarTipItem>();
        const CollectStarReward& reward = rewards[i];
        if (row) row->Init(reward.lvId, reward.idReward, DoneState(reward.lvId, index), reward.numReward);
    }
}

engine::Routine CollectStarTip::TwinkleCor() {
    // The light comes up behind the star once the tip has sprung in.
    const engine::Handle<SpringFadeUIRoot> show = _SpringFadeUIRoot;
    // Without a show animation this is false at once, and the light comes on after the single
    // frame's wait.
    const auto showing = [show] { return show && !show->isDone; };
    co_await engine::EndOfFrame();
    while (showing()) co_await engine::NextFrame();
    castle::SetActive(lightPartical, true);
}
