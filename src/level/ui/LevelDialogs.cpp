/*
 * Drives the dialogs around a castle level: the start windows with their streak pages, pause and
 * quit, and the two offers to buy a way on when the bar is full or the time is up. Opening a
 * dialog fills its texts and wires its buttons, and closing it removes those listeners again.
 * Purchases and level starts go through a server chain whose follow-up does the local work, while
 * refusals lead through the offer's pages to a fail or result screen. The offers keep their place
 * in closeCount between taps, so it has to start from zero at each opening. Services and scene
 * singletons may be absent, and the helpers at the top supply fallbacks for them.
 */
#include "level/ui/LevelDialogs.h"

#include <algorithm>

#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "level/core/PupeManager.h"
#include "level/core/RockStack.h"
#include "level/play/GameTimer.h"
#include "level/play/MonsterLong.h"
#include "level/play/SceneManger.h"
#include "level/ui/CastleTipControl.h"
#include "level/ui/DaEBottomBtnS.h"
#include "level/ui/GuidePanel.h"
#include "level/ui/LevelUiKit.h"
#include "level/ui/UIManager.h"
#include "shell/modules/CastleModule.h"
#include "shell/modules/DailyGiftPackModule.h"
#include "shell/modules/HundredTreasureModule.h"
#include "shell/modules/LeaderboardModules.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/LimitTimeItemUseModule.h"
#include "shell/modules/SceneModule.h"
#include "shell/modules/SettingModule.h"
#include "shell/modules/SystemUnlockModule.h"
#include "shell/sdk/Analytics.h"
#include "shell/sdk/AndroidManager.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/UIWindow.h"

namespace Tandu::Game {

ENGINE_COMPONENT(NomalChallengeWindow)
ENGINE_COMPONENT(DifficultChallengeWindow)
ENGINE_COMPONENT(winningStreakWindow)
ENGINE_COMPONENT(winningStreakWindowDiff)
ENGINE_COMPONENT(CastlePauseTip)
ENGINE_COMPONENT(QuitCastleTip)
ENGINE_COMPONENT(OutOfSpaceTip)
ENGINE_COMPONENT(TimeOverTip)

namespace {

// Caps both the streak text and the slider. The text is built with a literal "/3", so a new value
// here needs that literal changed too.
constexpr int kStreakMax = 3;
// How far a page of the bar-full offer travels: a waiting page is parked at +720, the current one
// sits at 0, and a dismissed one ends at -720.
constexpr float kPageWidth = 720;
constexpr float kSlideSeconds = 0.5f;
// A window pops in over this time; a guide step over its parts waits for it.
constexpr float kWindowPopSeconds = 0.5f;
constexpr int kMainLineMode = 1;
// Main-line reports pass this in the place where a goose level passes goose::Grade().
constexpr int kCurrentLevel = -1;
constexpr int kGooseKind = 3;

// May return null, so callers test it and choose their own fallback.
LevelModule* Levels() {
    return levelui::Module<LevelModule>();
}

// Returns 0 without the level service, a number that matches none of the guide levels (13, 18 and
// 20).
int CurrentLevel() {
    return Levels() ? Levels()->GetLevelData().CurLevel : 0;
}

// Many of the actions capture the window's this pointer, so a window that wires a button here has
// to unwire it when it closes. An empty handle is skipped.
void Wire(const engine::Handle<UIButton>& button, std::function<void()> action) {
    if (button) button->AddListener([action](UIButton&) { action(); });
}

// Clears the whole listener list of each button, including listeners that were not added through
// Wire.
void Unwire(std::initializer_list<engine::Handle<UIButton>> buttons) {
    for (const auto& button : buttons)
        if (button) button->RemoveAllListeners();
}

// Undoes both halves of a pause: the HUD's pause state and the time warning that was held back
// with it.
void ResumeClock() {
    if (UIManager* hud = UIManager::Get()) hud->TurnPause(false);
    if (SceneManger::instance) SceneManger::instance->PauseTimeWarningBack();
}

// Falls back to the main line when no model manager exists, so the dialogs then take the ordinary
// fail route.
int LevelKind() {
    return PupeManager::instance ? PupeManager::instance->LoadTp : PupeManager::kMainLine;
}

// Does nothing unless both the boss scene manager and its monster exist.
void BossAttacks() {
    if (SceneManagerMonsterL* boss = SceneManagerMonsterL::instance.Get())
        if (boss->_MonsterLong) boss->_MonsterLong->Attack();
}

// The record is attached after the panel's open call returns its data. If that call returns null,
// the step is dropped.
void OpenGuideRecord(guidePanelData record) {
    if (auto* data = levelui::OpenWithRecord(UIPanelName::GuidePanel)) data->userObject = std::move(record);
}

/// A main-line revive was bought from an offer: the warning plays on, the offer goes, and the revive is kept for the
/// quit report and reported with its price.
void Revived(std::string_view offer, int reviveType, int price) {
    if (SceneManger::instance) SceneManger::instance->PauseTimeWarningBack();
    levelui::Close(offer);
    // Stored in the level service so that a later quit report can read it back through
    // getReviveType. The time-up offer passes 1 and the bar-full offer passes 2.
    if (Levels()) Levels()->setReviveType(reviveType);
    Analytics::Inst().Report_game_reborn(
        GameTimer::instance ? GameTimer::instance->GetLast() : 0,
        PupeManager::instance ? PupeManager::instance->getcastleLeftModel() : std::string(), price, kMainLineMode,
        kCurrentLevel);
}

}  // namespace

// The items are captured by value because both lambdas may run after the caller's list is gone. A
// missing level service becomes a rejected promise, so the chain still gets a promise to work
// with.
void StartMainLevel(std::vector<LevelItemIdEnum> items) {
    levelui::ServerChain(
        "StartLevel",
        [items] { return Levels() ? Levels()->StartLevel(items) : engine::Promise<>::Rejected("no level service"); },
        [items] {
            // Sent before the scene module is looked up, so the start is counted even if the jump
            // cannot be made.
            Analytics::Inst().Report_main_page_click("game_start", "");
            SceneModule* scenes = levelui::Module<SceneModule>();
            if (!scenes) return;
            std::vector<int> ids;
            for (LevelItemIdEnum item : items) ids.push_back(static_cast<int>(item));
            // Must be stored before the jump. The quit reports read this list back to tell which
            // items the level was started with.
            scenes->SetLevelStartUseItemTypeList(ids);
            scenes->Jump2Castle();
        });
}

// Gathers the quit report from whichever services exist and puts neutral values in place of the
// others. The type tells the offers apart: the bar-full offer passes 2 and the time-up offer
// passes 3.
void ReportMainLineQuit(int quitType) {
    PupeManager* models = PupeManager::instance.Get();
    GameTimer* clock = levelui::Ptr(GameTimer::instance);
    SceneModule* scenes = levelui::Module<SceneModule>();
    std::vector<::UseItem> used;
    // Each start item is reported with a count of 1, since the stored list holds only item types.
    if (scenes)
        for (int item : scenes->GetLevelStartUseItemTypeList()) used.push_back({item, 1});
    const auto revives = Levels() ? Levels()->getReviveType() : std::array<int, 2>{0, 0};
    // The stored difficulty counts from 0 and the reported one from 1, so a HardLevel of 2 is sent
    // as 3. Without a loaded castle the report says 1.
    const int hard = models && models->castleCache ? models->castleCache->HardLevel + 1 : 1;
    const int left = clock ? clock->GetLast() : 0;
    Analytics::Inst().Report_game_quit(
        quitType, left, hard, clock ? clock->GetCost() : 0, left, models ? static_cast<int>(models->unGoalS.size()) : 0,
        used, 0, {revives[0], revives[1]}, Levels() ? Levels()->GetLevelData().WinsStreaksCount : 0,
        models ? models->getcastleLeftModel() : std::string(), kMainLineMode, kCurrentLevel);
}

// Level-start windows.

std::string_view NomalChallengeWindow::Key() const {
    // The shared open and close code asks for this key instead of naming a window, so the
    // difficult variant can reuse it with its own keys.
    return UIPanelName::NomalChallengeWindow;
}
std::string_view NomalChallengeWindow::StreakKey() const {
    return UIPanelName::winningStreakWindow;
}
std::string_view DifficultChallengeWindow::Key() const {
    return UIPanelName::DifficultChallengeWindow;
}
std::string_view DifficultChallengeWindow::StreakKey() const {
    return UIPanelName::winningStreakWindowDiff;
}

// Wires the buttons first, then fills in level, streak and item states, and starts the guide last.
// The order inside matters for the streak part, where the locked look overwrites values set just
// before it.
void NomalChallengeWindow::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    LimitTimeItemUseModule* buffs = levelui::Module<LimitTimeItemUseModule>();
    levelui::SetActive(doubleBuffObj, buffs && buffs->GetLimitItemTime(LimitTimeItemType::DoubleReward) > 0);
    Wire(playBtn, [this] {
        levelui::PlayBtn();
        std::vector<LevelItemIdEnum> chosen;
        // The selection is read when play is tapped, not when the window opens, so items toggled
        // in between are counted.
        for (const auto& item : startItems)
            if (item && item->isuseState) chosen.push_back(static_cast<LevelItemIdEnum>(item->LevelItemId));
        StartMainLevel(chosen);
    });
    Wire(closeBtn, [this] {
        levelui::PlayBtn();
        levelui::Close(Key());
    });
    Wire(StreakButton(), [this] {
        if (!Difficult()) levelui::PlayBtn();
        levelui::Open(StreakKey());
    });
    for (const auto& item : startItems)
        if (item) item->Init(SpriteAtlas);
    const int level = CurrentLevel();
    levelui::SetText(TitleText, levelui::LocalisedWith("Main_StartBtn", std::to_string(level)));
    // A streak of 5 is cut to 3 and shows "3/3" with a full slider; a streak of 2 shows "2/3" with
    // the slider at about 0.67.
    const int streak = std::min(Levels() ? Levels()->GetLevelData().WinsStreaksCount : 0, kStreakMax);
    levelui::SetText(processText, std::to_string(streak) + "/3");
    if (winComboSlider) winComboSlider->fillAmount(static_cast<float>(streak) / kStreakMax);
    for (const auto& item : startItems)
        if (item) item->ItemRefresh();
    SystemUnlockModule* unlocks = levelui::Module<SystemUnlockModule>();
    if (unlocks && unlocks->IsSystemUnlock(SystemFunction::WinningStreak)) {
        levelui::SetActive(LookShow, false);
        levelui::SetActive(UnlcokShow, true);
        levelui::SetKey(TipTmp, "challenge_winningStreak");
    } else {
        // While the streak feature is locked, the tip names the value that unlocks it, or 0 if its
        // row is missing. The slider is drawn full and the count is blanked, which only holds
        // because this runs after the streak was written above.
        levelui::SetActive(LookShow, true);
        levelui::SetActive(UnlcokShow, false);
        auto row = unlocks ? unlocks->GetSystemUnlockJsonData(SystemFunction::WinningStreak) : nullptr;
        levelui::SetText(TipTmp,
                         levelui::LocalisedWith("SystemFunction_Tip", std::to_string(row ? row->UnlockValue : 0)));
        if (winComboSlider) winComboSlider->fillAmount(1);
        levelui::SetText(processText, "");
    }
    // The difficult window supplies its own version of this step, with a different level and
    // guide.
    GuideStep(level);
}

void NomalChallengeWindow::GuideStep(int level) {
    if (level == 13 || level == 18) StartRoutine(SettledGuide(level));
}

// Positions are read after the wait, when the pop-in is over; read earlier, they could catch the
// parts in mid-animation. The handles are tested after the wait as well, and closing the window
// stops the routine.
engine::Routine NomalChallengeWindow::SettledGuide(int level) {
    co_await engine::RealSeconds(kWindowPopSeconds);
    if (level == 13 && guideShape && guideTextPos) {
        // Level 13 puts a spotlight and a text bubble over a part of the window, and a tap outside
        // may dismiss it. The size stays zero if the shape has no UiRect.
        guidePanelData step;
        step.couldClickOutside = true;
        step.bkText = "Guide_15";
        step.isMultiLauguage = true;
        step.bktextPos = guideTextPos->Position();
        step.uiPos = guideShape->GetNode().Position();
        if (auto* rect = guideShape->GetNode().Find<engine::UiRect>()) step.size = rect->sizeDelta;
        OpenGuideRecord(std::move(step));
    } else if (level == 18 && TipBtn) {
        // Level 18 points hole and finger at the same button. This step does not allow closing by
        // an outside tap; the streak window closes the guide when it opens.
        guidePanelData step;
        step.uiPos = TipBtn->GetNode().Position();
        step.fingerPos = TipBtn->GetNode().Position();
        step.sprite = maskWinngstreakBtn;
        step.fingerEase = {0, -25};
        OpenGuideRecord(std::move(step));
    }
}

void DifficultChallengeWindow::GuideStep(int level) {
    if (level == 20) StartRoutine(DelayedGuide());
}

// Level 20 uses no spotlight position: it lists the title and difficulty tag parts to be shown
// above the dim, and a tap outside may close it.
engine::Routine DifficultChallengeWindow::DelayedGuide() {
    // The same half second as kWindowPopSeconds, so a change to the pop-in time concerns this wait
    // too.
    co_await engine::RealSeconds(0.5f);
    guidePanelData step;
    step.uiObjs = {titleBk};
    // TitleText is a text component, so its node is what goes into the list, and only if the
    // handle is set.
    if (TitleText) step.uiObjs.emplace_back(&TitleText->GetNode());
    step.uiObjs.push_back(difficultTagBk);
    step.uiObjs.push_back(difficultTagText);
    step.isMultiLauguage = true;
    step.couldClickOutside = true;
    step.bkText = "Guide_18";
    OpenGuideRecord(std::move(step));
}

void NomalChallengeWindow::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    // The delayed guide of level 20 ends with its window.
    StopAllRoutines();
    // The play, close and streak actions hold this window's pointer, so they must not outlive its
    // time on screen.
    Unwire({playBtn, closeBtn, StreakButton()});
    for (const auto& item : startItems)
        if (item) item->RemoveListener();
}

std::string_view winningStreakWindow::Key() const {
    return UIPanelName::winningStreakWindow;
}
std::string_view winningStreakWindowDiff::Key() const {
    return UIPanelName::winningStreakWindowDiff;
}

void winningStreakWindow::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    // The level 18 guide sits over the button that leads here and cannot be tapped away, so it is
    // taken down now.
    if (GuidePanel::isguiding) levelui::Close(UIPanelName::GuidePanel);
    Wire(PlayBtn, [] {
        levelui::PlayBtn();
        // Starts with an empty item list: items ticked in the level-start window are not carried
        // over from this page.
        StartMainLevel({});
    });
    Wire(CloseBtn, [this] { levelui::Close(Key()); });
}

void winningStreakWindow::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    Unwire({PlayBtn, CloseBtn});
}

// Pause and quit.

void CastlePauseTip::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    Wire(ContinueBtn, [] {
        levelui::PlayBtn();
        if (UIManager* hud = UIManager::Get()) hud->TurnPause(false);
        levelui::Close(UIPanelName::CastlePauseTip);
        if (SceneManger::instance) SceneManger::instance->PauseTimeWarningBack();
    });
    // Leaves the pause in place, because the quit dialog takes over and lifts it only if the
    // player chooses to continue there.
    Wire(SurrenderBtn, [] {
        levelui::PlayBtn();
        levelui::Open(UIPanelName::QuitCastleTip);
        levelui::Close(UIPanelName::CastlePauseTip);
    });
    // One handler serves both the on and the off button. The module changes its state first, and
    // the looks are then read back from it, so the refresh has to come last.
    auto music = [this] {
        levelui::PlayBtn();
        if (SettingModule* settings = levelui::Module<SettingModule>()) settings->RefreshMusicState();
        RefreshLooks();
    };
    auto sound = [this] {
        levelui::PlayBtn();
        if (SettingModule* settings = levelui::Module<SettingModule>()) settings->RefreshSoundState();
        RefreshLooks();
    };
    auto vibration = [this] {
        levelui::PlayBtn();
        if (AndroidManager* bridge = AndroidManager::instance()) bridge->PingPangTrembleState();
        vibrationRefresh();
    };
    Wire(MusicOnBtn, music);
    Wire(MusicOffBtn, music);
    Wire(SoundOnBtn, sound);
    Wire(SoundOffBtn, sound);
    Wire(VibrationOnBtn, vibration);
    Wire(VibrationOffBtn, vibration);
    RefreshLooks();
    const bool goose = LevelKind() == kGooseKind;
    levelui::SetActive(GooseProcess, goose);
    if (goose) levelui::SetText(Process, goose::Progress());
    SettingModule* settings = levelui::Module<SettingModule>();
    // Music and sound are sent as 1 for on and 2 for off; a missing settings module is sent as 2.
    Analytics::Inst().Report_setting_page_view(1, settings && settings->IsMusicOn() ? 1 : 2,
                                               settings && settings->IsSoundOn() ? 1 : 2, 2);
}

// Shows exactly one button of each on/off pair and greys the icon when the setting is off. Without
// the settings module, music and sound are drawn as on.
void CastlePauseTip::RefreshLooks() {
    SettingModule* settings = levelui::Module<SettingModule>();
    const bool musicOn = !settings || settings->IsMusicOn();
    const bool soundOn = !settings || settings->IsSoundOn();
    levelui::SetActive(MusicOnBtn, musicOn);
    levelui::SetActive(MusicOffBtn, !musicOn);
    levelui::SetActive(SoundOnBtn, soundOn);
    levelui::SetActive(SoundOffBtn, !soundOn);
    if (MusicImage) MusicImage->grey = !musicOn;
    if (SoundImage) SoundImage->grey = !soundOn;
    vibrationRefresh();
}

// Kept apart from the music and sound looks because its state comes from the Android bridge, not
// from the settings module.
void CastlePauseTip::vibrationRefresh() {
    // Without the bridge the phone vibrates, as it starts.
    const AndroidManager* bridge = AndroidManager::instance();
    const bool on = !bridge || bridge->trembleState;
    levelui::SetActive(VibrationOnBtn, on);
    levelui::SetActive(VibrationOffBtn, !on);
    if (VibrationImage) VibrationImage->grey = !on;
}

void CastlePauseTip::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    Unwire(
        {ContinueBtn, SurrenderBtn, VibrationOnBtn, VibrationOffBtn, MusicOnBtn, MusicOffBtn, SoundOnBtn, SoundOffBtn});
    // Read at closing time, so the report carries the final settings whether the player continued
    // or surrendered.
    SettingModule* settings = levelui::Module<SettingModule>();
    Analytics::Inst().Report_setting_confirm(settings && settings->IsMusicOn() ? 1 : 2,
                                             settings && settings->IsSoundOn() ? 1 : 2, 2);
}

void QuitCastleTip::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    Wire(ContinueBtn, [] {
        levelui::PlayBtn();
        levelui::Close(UIPanelName::QuitCastleTip);
        ResumeClock();
    });
    Wire(QuitBtn, [] {
        levelui::PlayBtn();
        // Main-line and boss levels go to the fail screen, with the scene marked as quit. Only
        // goose levels go on to the report and result dialog below.
        if (LevelKind() != kGooseKind) {
            levelui::Open(UIPanelName::GameFailTip);
            levelui::Close(UIPanelName::QuitCastleTip);
            if (SceneManger::instance) SceneManger::instance->gameWinState = SceneManger::Quit;
            return;
        }
        PupeManager* models = PupeManager::instance.Get();
        GameTimer* clock = levelui::Ptr(GameTimer::instance);
        SceneModule* scenes = levelui::Module<SceneModule>();
        std::vector<::UseItem> used;
        if (scenes)
            for (int item : scenes->GetLevelStartUseItemTypeList()) used.push_back({item, 1});
        const auto revives = Levels() ? Levels()->getReviveType() : std::array<int, 2>{0, 0};
        const int left = clock ? clock->GetLast() : 0;
        // A goose level has no main-line row: its own difficulty is reported.
        Analytics::Inst().Report_game_quit(
            4, left, models ? models->daedifficultLevel : 1, clock ? clock->GetCost() : 0, left,
            models ? static_cast<int>(models->unGoalS.size()) : 0, used, 0, {revives[0], revives[1]},
            Levels() ? Levels()->GetLevelData().WinsStreaksCount : 0, goose::Progress(), kMainLineMode, goose::Grade());
        levelui::Close(UIPanelName::QuitCastleTip);
        // The goose result dialog gets its outcome through the record named "isSuccess", here with
        // 0 as its value.
        if (auto* record = levelui::OpenWithRecord(UIPanelName::DaEendTip, "isSuccess")) record->userID = 0;
    });
}

void QuitCastleTip::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    Unwire({ContinueBtn, QuitBtn});
}

// Bar-full offer.

engine::Handle<engine::UiRect> OutOfSpaceTip::GetRectTansformBySystemFunction(int function) const {
    // Maps an entry of lst to its page: -1 is the clear offer itself, 0 the mall page, and the
    // others are SystemFunction values. The cases are written as plain numbers, so they must match
    // what OnViewOpen pushes. An unknown number gives an empty handle, which PlayTween ignores.
    switch (function) {
        case -1:
            return ClearRectTransform;
        case 0:
            return MallRectTransform;
        case 5:
            return StarProgressRectTransform;
        case 10:
            return WinningStreakRectTransform;
        case 12:
            return HundredTreasureRectTransform;
        case 14:
            return HundredfoldCollectionRectTransform;
        default:
            return {};
    }
}

void OutOfSpaceTip::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    // The first clear in a level uses one shop item and later ones another, which may carry a
    // different price. Without the level service it counts as the first.
    const bool firstClear = !Levels() || Levels()->GetLevelData().ClearCount == 0;
    levelItemIdEnum = firstClear ? LevelItemIdEnum::LevelClear : LevelItemIdEnum::LevelClear2;
    auto row = Levels() ? Levels()->GetShopCoins(levelItemIdEnum) : nullptr;
    price_ = row ? row->NeedCoins : 0;
    levelui::SetText(PriceTmp, std::to_string(price_));
    Wire(BuyBtn, [this] { Buy(); });
    Wire(CloseBtn, [this] { Close(); });
    // Puts the pages back to their starting places, since an earlier opening may have left them
    // slid aside: the clear page in the centre, the others hidden one page width to the right.
    if (ClearRectTransform) {
        ClearRectTransform->anchoredPosition = {0, 0};
        ClearRectTransform->GetNode().SetActive(true);
    }
    for (int function : {0, 5, 10, 12, 14})
        if (auto page = GetRectTansformBySystemFunction(function)) {
            page->anchoredPosition = {kPageWidth, 0};
            page->GetNode().SetActive(false);
        }
    levelui::SetActive(TweenMask, false);
    // Index in lst of the page now on show. The list begins with the clear and mall pages, so even
    // with no event running the first refusal slides to the mall page and the second one leaves.
    closeCount = 0;
    lst = {-1, 0};
    SystemUnlockModule* unlocks = levelui::Module<SystemUnlockModule>();
    const auto open = [unlocks](SystemFunction function) { return unlocks && unlocks->IsSystemUnlock(function); };
    // Each running event the player would lose ground in gets its page, in this order.
    constexpr int kEventRunning = 2;
    const auto* stars = levelui::Module<StarProgressModule>();
    if (open(SystemFunction::StarProgress) && stars && stars->GetStarProgressState() == kEventRunning)
        lst.push_back(static_cast<int>(SystemFunction::StarProgress));
    const int streak = Levels() ? Levels()->GetWinningStreakCount() : 0;
    if (open(SystemFunction::WinningStreak) && streak >= 1) {
        lst.push_back(10);
        if (!WinningStreakSprite.empty()) {
            // A streak of 1 takes sprite 0, and with three sprites a streak of 5 takes sprite 2.
            // The test for at least 1 above keeps the index from going below zero.
            const std::size_t at =
                static_cast<std::size_t>(std::min<int>(streak, static_cast<int>(WinningStreakSprite.size())) - 1);
            levelui::SetSprite(WinningStreakIamge, WinningStreakSprite[at], true);
        }
    }
    const auto* treasure = levelui::Module<HundredTreasureModule>();
    if (open(SystemFunction::HundredTreasure) && treasure && treasure->GetHundredTreasureState() == kEventRunning)
        lst.push_back(static_cast<int>(SystemFunction::HundredTreasure));
    const auto* hundredfold = levelui::Module<HundredfoldCollectionModule>();
    if (open(SystemFunction::HundredfoldCollection) && hundredfold &&
        hundredfold->GetHundredfoldCollectionState() == kEventRunning)
        lst.push_back(static_cast<int>(SystemFunction::HundredfoldCollection));
}

// Slides a page from where it stands to x by blending with t from 0 to 1. From 720 to 0, a t of
// 0.25 puts it at 540. The height is kept.
void OutOfSpaceTip::PlayTween(engine::Handle<engine::UiRect> page, float x) {
    if (!page) return;
    page->GetNode().SetActive(true);
    const glm::vec2 from = page->anchoredPosition;
    // The callbacks hold handles rather than this, and test them at each use, so a page that goes
    // away during the slide is simply skipped.
    engine::Handle<engine::UiRect> rect = page;
    engine::Handle<engine::Node> mask = TweenMask;
    auto tween = engine::tweens::To<float>([] { return 0.0f; },
                                           [rect, from, x](const float& t) {
                                               if (rect) rect->anchoredPosition = {from.x + (x - from.x) * t, from.y};
                                           },
                                           1.0f, kSlideSeconds);
    tween->SetRealTime(true);
    // Both pages of a change run this with equal duration, and whichever ends first lowers the
    // mask.
    tween->OnComplete([mask] {
        if (mask) mask->SetActive(false);
    });
}

void OutOfSpaceTip::Buy() {
    levelui::PlayBtn();
    // Item and price are copied now, so the report gives the price that was on show at the tap,
    // and the follow-up does not need the dialog to exist still.
    const LevelItemIdEnum item = levelItemIdEnum;
    const int price = price_;
    levelui::ServerChain(
        "OutOfSpaceTip.Buy",
        [item] { return Levels() ? Levels()->LevelBuy(item) : engine::Promise<>::Rejected("no level service"); },
        [price] {
            // The full bar is what ended play, so it is emptied before the revive is recorded and
            // the offer closes.
            if (RockStack::instance) RockStack::instance->Clear();
            Revived(UIPanelName::OutOfSpaceTip, 2, price);
        });
}

void OutOfSpaceTip::Close() {
    levelui::PlayBtn();
    // True while pages remain. With lst holding {-1, 0, 10}, closeCount 0 and 1 each slide to the
    // next page, and at 2 the sizes match and the refusal counts. The check also keeps the
    // closeCount + 1 index below inside the list.
    if (static_cast<int>(lst.size()) != closeCount + 1) {
        levelui::SetActive(TweenMask, true);
        PlayTween(GetRectTansformBySystemFunction(lst[static_cast<std::size_t>(closeCount)]), -kPageWidth);
        PlayTween(GetRectTansformBySystemFunction(lst[static_cast<std::size_t>(closeCount) + 1]), 0);
        ++closeCount;
        return;
    }
    const int kind = LevelKind();
    if (kind == kGooseKind) return;
    if (kind == PupeManager::kBoss) {
        // The offer steps aside for the boss's attack, which leads to the fail screen.
        levelui::Close(UIPanelName::OutOfSpaceTip);
        BossAttacks();
        return;
    }
    // A main-line refusal is reported here, before the offer gives way to the fail screen.
    ReportMainLineQuit(2);
    levelui::Close(UIPanelName::OutOfSpaceTip);
    levelui::Open(UIPanelName::GameFailTip);
}

void OutOfSpaceTip::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    Unwire({BuyBtn, CloseBtn});
}

// Time-up offer.

void TimeOverTip::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    // Uses the same ClearCount as the bar-full offer, so a clear already counted there also moves
    // this offer to the second revive item.
    const bool firstRevive = !Levels() || Levels()->GetLevelData().ClearCount == 0;
    levelGoldId = firstRevive ? LevelItemIdEnum::LevelRevive : LevelItemIdEnum::LevelRevive2;
    auto row = Levels() ? Levels()->GetShopCoins(levelGoldId) : nullptr;
    price_ = row ? row->NeedCoins : 0;
    levelui::SetText(priceText, std::to_string(price_));
    // Every opening starts at the first page.
    closeCount = 0;
    Wire(playBtn, [this] { OnPlayClick(); });
    Wire(closeBtn, [this] { OnCloseClick(); });
}

void TimeOverTip::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    Unwire({playBtn, closeBtn});
    closeCount = 0;
}

void TimeOverTip::OnPlayClick() {
    levelui::PlayBtn();
    const LevelItemIdEnum item = levelGoldId;
    const int price = price_;
    // The reply may come after the dialog is gone, so the follow-up holds a handle and tests it
    // before touching closeCount.
    engine::Handle<TimeOverTip> self(this);
    levelui::ServerChain(
        "TimeOverTip.Buy",
        [item] { return Levels() ? Levels()->LevelBuy(item) : engine::Promise<>::Rejected("no level service"); },
        [self, price] {
            // The timer is restarted before Revived runs, so the time left in the revive report is
            // read from the new run of the clock.
            if (GameTimer::instance) GameTimer::instance->GameStart(1, 0, 0);
            if (self) self->closeCount = 0;
            if (UIManager* hud = UIManager::Get()) hud->ShowTimeUpNumTip(60);
            Revived(UIPanelName::TimeOverTip, 1, price);
        });
}

// Each tap moves one step through the pages, and the last one gives up the level. With combined
// castles the steps are 0, 1, 2, 3, so the fourth tap leaves; without any, step 2 is skipped and
// the third tap leaves.
void TimeOverTip::OnCloseClick() {
    levelui::PlayBtn();
    const int before = closeCount++;
    // Sends on a page that has already moved once: it takes over the first page's end points, and
    // actDone is cleared before Move starts it again.
    auto adopt = [this](UIMoveLeftActor* page) {
        if (!page || !moveLeftActor1) return;
        page->rightP = moveLeftActor1->rightP;
        page->leftP = moveLeftActor1->leftP;
        page->actDone = false;
        page->Move();
    };
    auto move = [](const engine::Handle<UIMoveLeftActor>& page) {
        if (page) {
            page->GetNode().SetActive(true);
            page->Move();
        }
    };
    CastleModule* castles = levelui::Module<CastleModule>();
    const int combine = castles ? castles->castleCombineCount : 0;
    switch (before) {
        case 0:
            move(moveLeftActor1);
            move(moveLeftActor2);
            return;
        case 1:
            if (combine >= 1) {
                adopt(moveLeftActor2.Get());
                // Picks a picture by the number of combined castles: 1 takes the first, and with
                // four pictures a count of 7 takes the last. This branch requires a count of at
                // least 1, so the index cannot be negative.
                if (!castleCombineSpriteS.empty())
                    levelui::SetSprite(castleCombineImg,
                                       castleCombineSpriteS[static_cast<std::size_t>(
                                           std::min<int>(combine, static_cast<int>(castleCombineSpriteS.size())) - 1)],
                                       true);
                move(moveLeftActor3);
            } else {
                // Jumps over step 2, which would send away the castle page that was never brought
                // in; the next tap then falls to the default case.
                closeCount = 3;
                adopt(moveLeftActor2.Get());
                move(moveLeftActor4);
            }
            return;
        case 2:
            adopt(moveLeftActor3.Get());
            move(moveLeftActor4);
            return;
        default:
            break;
    }
    // The pages are used up, so the count returns to zero and the level kind decides what follows:
    // a resend prompt for goose levels, the boss's attack, or the fail screen.
    closeCount = 0;
    const int kind = LevelKind();
    if (kind == kGooseKind) {
        if (UIManager* hud = UIManager::Get())
            if (hud->_CastleTipControl) hud->_CastleTipControl->showDaEResend(0);
    } else if (kind == PupeManager::kBoss) {
        BossAttacks();
    } else {
        levelui::Open(UIPanelName::GameFailTip);
    }
    ReportMainLineQuit(3);
    levelui::Close(UIPanelName::TimeOverTip);
}

}  // namespace Tandu::Game
