/*
 * Drives the top bar of a level and the small displays that go with it. On opening, the bar
 * chooses its parts by level kind: the main line shows the level title, goose mode a progress
 * slider fed by a broadcast, and the star count waits for an unlock. Progress messages set a
 * target, and the physics step moves the slider towards it. The clock displays read GameTimer in
 * the late update, while other counters are pushed by events or read the scene each frame. The
 * time-up tip plays its own sequence and then destroys its node.
 */
#include "level/ui/castleinTop.h"

#include <algorithm>

#include "engine/core/Broadcast.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/events/MessageName.h"
#include "level/core/PupeManager.h"
#include "level/core/RockStack.h"
#include "level/play/GameTimer.h"
#include "level/play/SceneManger.h"
#include "level/ui/GuidePanel.h"
#include "level/ui/LevelUiKit.h"
#include "level/ui/PlayerGuideManager.h"
#include "level/ui/UIManager.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/SystemUnlockModule.h"
#include "storage/UserDataManager.h"
#include "ui/vista/UIWindow.h"
#include "ui/widgets/NumImgTipCom.h"
#include "ui/widgets/TweenImgCol.h"
#include "ui/widgets/TweenScale.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UISlider.h"

namespace Tandu::Game {

ENGINE_COMPONENT(castleinTop)
ENGINE_COMPONENT(gameTimeUI)
ENGINE_COMPONENT(TimeTxtImgControl)
ENGINE_COMPONENT(TimeUI)
ENGINE_COMPONENT(LevelImgTxt)
ENGINE_COMPONENT(CastleTxt)
ENGINE_COMPONENT(MoneyPickTxt)
ENGINE_COMPONENT(StarCollectionShower)
ENGINE_COMPONENT(TimeUpTipShower)
ENGINE_COMPONENT(ProcessImg)
ENGINE_COMPONENT(MonstPpUIManag)

namespace {

constexpr float kPhysicsStep = 0.02f;
constexpr int kStarsFromLevel = 7;

// Gives 0 when there is no level service, which also keeps the star display below its first level.
int CurrentLevel() {
    LevelModule* levels = levelui::Module<LevelModule>();
    return levels ? levels->GetLevelData().CurLevel : 0;
}

void ShowAll(const std::vector<engine::Handle<engine::Node>>& nodes, bool shown) {
    for (const auto& node : nodes) levelui::SetActive(node, shown);
}

// The first node stands for its whole group, since ShowAll switches the nodes of a group together.
bool FirstActive(const std::vector<engine::Handle<engine::Node>>& nodes) {
    return !nodes.empty() && nodes.front() && nodes.front()->ActiveSelf();
}

/// Shows digit `d` of a sprite table on an image.
void ShowDigit(const engine::Handle<engine::Image>& image, const std::vector<std::string>& sprites, int d) {
    // A digit without a sprite leaves the image as it was, instead of reading past the table.
    if (d < 0 || d >= static_cast<int>(sprites.size())) return;
    levelui::SetActive(image, true);
    levelui::SetSprite(image, sprites[static_cast<std::size_t>(d)], false);
}

/// Fades every colour tween below a node in 1 / speed seconds.
void FadeOut(engine::Node& root, std::vector<engine::Handle<TweenImgCol>>& tweens, float seconds) {
    // The tweens are searched for once and kept in the caller's list; later calls reuse it.
    if (tweens.empty())
        for (auto* tween : root.FindAllInChildren<TweenImgCol>(true)) tweens.emplace_back(tween);
    for (const auto& handle : tweens) {
        TweenImgCol* tween = handle.Get();
        if (!tween) continue;
        // The list needs a first entry before index 0 can be written on the next line.
        if (tween->stateTimeS.empty()) tween->stateTimeS.push_back(seconds);
        tween->stateTimeS[0] = seconds;
        tween->Play();
    }
}

}  // namespace

void castleinTop::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    if (pauseBtn)
        pauseBtn->AddListener([](UIButton&) {
            // Pausing is refused while a guide runs or the rock stack is booming.
            const bool threeSideBySide = RockStack::instance && RockStack::instance->isBooming();
            if (PlayerGuideManager::Instance().guideState || GuidePanel::isguiding || threeSideBySide) return;
            // Once the level is won or lost its own screens lead on: a pause over them would leave no way out.
            if (SceneManger::instance && SceneManger::instance->gameWinState != SceneManger::Playing) return;
            levelui::PlayBtn();
            if (UIManager* hud = UIManager::Get()) hud->ShowPauseTip(true);
        });
    ShowAll(coinShowObj, false);
    ShowAll(starObj, false);
    ShowAll(levelNameObj, true);
    ShowAll(TimeObj, true);
    engine::Handle<castleinTop> self(this);
    // The hook is set only when it is empty, so one that is already in place stays. It outlives
    // this call, hence the handle in place of this.
    if (UIManager* hud = UIManager::Get(); hud && !hud->castleIntopshowCoinAct)
        hud->castleIntopshowCoinAct = [self](int coins) {
            if (self) self->showCoinNum(coins);
        };
    uiWindow()->GetUserData("castleinTopData", true);
    PupeManager* models = PupeManager::instance.Get();
    // A missing PupeManager counts as the main line. The goose branch is therefore entered only
    // with a valid models pointer and may use it without a test.
    const int kind = models ? models->LoadTp : PupeManager::kMainLine;
    if (kind == PupeManager::kMainLine) {
        levelui::SetActive(processSlider, false);
        levelui::SetActive(processTmp, false);
        levelui::SetText(castleName, levelui::LocalisedWith("Main_StartBtn", std::to_string(CurrentLevel())));
    } else if (kind == PupeManager::kGoose) {
        const bool firstRun = models->daeGuideLevel;
        if (firstRun) {
            levelui::SetActive(processSlider, false);
            levelui::SetActive(processTmp, false);
        } else {
            levelui::SetActive(effObj, true);
            levelui::SetActive(processSlider, true);
            levelui::SetActive(processTmp, true);
            // Listened for only when the slider is shown; the first goose run has no progress to
            // follow.
            processListener_ =
                engine::Broadcast::Listen<>(MessageName::MN_ChangeTopProcess, *this, [this] { setProcess(); });
            // The empty bar starts at sliderDefalut and not at 0, the same base that setProcess
            // counts from.
            if (processSlider) processSlider->fillAmount(sliderDefalut);
            levelui::SetText(processTmp, "0%");
        }
        ShowAll(levelNameObj, false);
        if (firstRun || UserDataManager::Instance().ifdaeGuide()) ShowAll(TimeObj, false);
        // The first run has neither clock nor progress: the bar names the mode, so that it is not left empty.
        if (firstRun) {
            ShowAll(levelNameObj, true);
            levelui::SetKey(castleName, "Goose_Mode");
        }
    }
    if (kind != PupeManager::kGoose)
        if (SystemUnlockModule* unlocks = levelui::Module<SystemUnlockModule>();
            unlocks && unlocks->IsSystemUnlock(SystemFunction::StarProgress)) {
            ShowAll(starObj, true);
            showStarNum(0);
        }
}

void castleinTop::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    if (pauseBtn) pauseBtn->RemoveAllListeners();
    engine::Broadcast::Remove(MessageName::MN_ChangeTopProcess, processListener_);
    processListener_ = 0;
    ShowAll(coinShowObj, false);
    // Ends a slide that is still under way, so that it does not go on when the bar is opened
    // again.
    moveT_ = -1;
}

void castleinTop::showStarNum(int num) {
    levelui::SetText(starNum, std::to_string(num));
}

// The coin count takes the place of the level name. The groups are switched only if they still
// need it, so repeated calls merely change the number.
void castleinTop::showCoinNum(int num) {
    if (!FirstActive(coinShowObj)) ShowAll(coinShowObj, true);
    if (FirstActive(levelNameObj)) ShowAll(levelNameObj, false);
    levelui::SetText(coinNum, std::to_string(num));
}

// Maps 0 to 100 percent onto the range from sliderDefalut to 1: with a sliderDefalut of 0.1, 50
// percent gives 0.55. The slide starts from the present fill, so a new value during a move goes on
// from there without a jump.
void castleinTop::setProcess() {
    const int a = PupeManager::instance ? PupeManager::instance->getDaeCastleProcess() : 0;
    levelui::SetText(processTmp, std::to_string(a) + "%");
    moveTo_ = sliderDefalut + static_cast<float>(a) / 100.0f * (1 - sliderDefalut);
    moveFrom_ = processSlider ? processSlider->fillAmount() : 0;
    moveT_ = 0;
}

// Moves the slider to its target in 25 steps of 0.04, half a second of physics time. A negative
// moveT_ means that nothing moves. The end is noticed one step late, so the full bar is drawn
// before the effect is hidden.
void castleinTop::OnPhysicsStep() {
    if (moveT_ < 0 || !processSlider) return;
    if (moveT_ >= 1) {
        // The move ended on the step before.
        moveT_ = -1;
        if (moveTo_ >= 1) levelui::SetActive(effObj, false);
        return;
    }
    moveT_ += 2 * kPhysicsStep;
    processSlider->fillAmount(moveFrom_ + std::clamp(moveT_, 0.0f, 1.0f) * (moveTo_ - moveFrom_));
}

// Counters.

std::string gameTimeUI::Format(int minutes, int seconds) {
    return std::to_string(minutes) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

void gameTimeUI::Start() {
    // A text bound beforehand wins; otherwise the one on the same node is used.
    if (!thistext)
        if (auto* text = GetNode().Find<engine::Text>()) thistext = engine::Handle<engine::Text>(text);
}

// The clock moves in the frame's update turn and its routines: the counters show it afterwards, never a second behind.
void gameTimeUI::OnLateUpdate() {
    GameTimer* clock = levelui::Ptr(GameTimer::instance);
    // A clock that is off leaves the last time on show.
    if (!clock || !clock->isOn) return;
    levelui::SetText(thistext, Format(clock->gameMinute, clock->gameSecond));
}

void TimeTxtImgControl::OnLateUpdate() {
    GameTimer* clock = levelui::Ptr(GameTimer::instance);
    UIManager* hud = UIManager::Get();
    if (!clock || !clock->isOn || !hud) return;
    // Two digits of minutes show up to 99.
    const int m = std::clamp(clock->gameMinute, 0, 99), s = std::clamp(clock->gameSecond, 0, 59);
    // Four images take one digit each: 12 minutes and 7 seconds become 1, 2, 0 and 7. The sprites
    // belong to the HUD, which is why the method gives up without one.
    ShowDigit(minute10, hud->spriteNumsTime, m / 10);
    ShowDigit(minute01, hud->spriteNumsTime, m % 10);
    ShowDigit(sec10, hud->spriteNumsTime, s / 10);
    ShowDigit(sec01, hud->spriteNumsTime, s % 10);
}

void TimeUI::OnLateUpdate() {
    GameTimer* clock = levelui::Ptr(GameTimer::instance);
    if (!clock || !clock->isOn || !processImg) return;
    processImg->fillAmount = clock->GetRatio();
}

void LevelImgTxt::Start() {
    ShowLevel(CurrentLevel());
}

void LevelImgTxt::OnEnable() {
    // A panel that is shown again in a later level shows that level.
    ShowLevel(CurrentLevel());
}

void LevelImgTxt::ShowLevel(int n) {
    // Three digits show levels up to 999.
    n = std::clamp(n, 0, 999);
    // Splits the number into hundreds, tens and units. Level 305 gives 3, 0 and 5 and keeps its
    // middle zero; level 42 hides the hundreds, and level 7 hides the tens too.
    const int h = n / 100, r = n - 100 * h, t = r / 10, u = r - 10 * t;
    if (n > 99) {
        ShowDigit(image100, spriteNumsLV, h);
        ShowDigit(image010, spriteNumsLV, t);
    } else {
        levelui::SetActive(image100, false);
        if (r > 9)
            ShowDigit(image010, spriteNumsLV, t);
        else
            levelui::SetActive(image010, false);
    }
    ShowDigit(image001, spriteNumsLV, u);
}

void CastleTxt::Start() {
    Show();
}

void CastleTxt::OnEnable() {
    // A panel that is shown again in a later level shows that level.
    Show();
}

void CastleTxt::Show() {
    // Looked up here and not in Start alone, because OnEnable calls this method as well and must
    // not depend on Start having run.
    if (!text)
        if (auto* own = GetNode().Find<engine::Text>()) text = engine::Handle<engine::Text>(own);
    // "Level 7" in English, and the same words as the top bar's title in every other language.
    levelui::SetText(text, levelui::LocalisedWith("Main_StartBtn", std::to_string(CurrentLevel())));
}

// Reads the picked coins every frame, so it needs no event. Without a scene it shows 0, and
// without the image counter it falls back to plain text such as "+12".
void MoneyPickTxt::OnUpdate() {
    const int coins = SceneManger::instance ? SceneManger::instance->moneyCountPicked : 0;
    if (NumImgTipCom* number = _NumImgTipCom.Get())
        number->Show(coins);
    else
        levelui::SetText(text, "+" + std::to_string(coins));
}

void StarCollectionShower::Start() {
    // Level 6 hides the stars and level 7 is the first to show them. The early return also leaves
    // the pick event without a listener.
    if (CurrentLevel() < kStarsFromLevel) {
        levelui::SetActive(showObj, false);
        return;
    }
    levelui::SetActive(showObj, true);
    NumImgTipCom* number = _NumImgTipCom.Get();
    if (!number) return;
    // Shows zero at once, since the event speaks only when a star is picked.
    number->Show(0);
    engine::Handle<NumImgTipCom> shown(number);
    if (SceneManger::instance)
        SceneManger::instance->OnPickStarAct.Add(*number, [shown](std::int32_t stars) {
            if (shown) shown->Show(stars);
        });
}

// The number is set before the routine starts, because Float waits for it to be drawn and then
// uses its width.
void TimeUpTipShower::Show(int num) {
    if (NumImgTipCom* number = _NumImgTipCom.Get()) number->Show(num);
    StartRoutine(Float());
}

// Waits for the number, places the seconds image after it, lets the scale tween play, then fades
// and rises together. The node is destroyed at the end, so callers must not keep it for another
// tip.
engine::Routine TimeUpTipShower::Float() {
    if (!inited) {
        originPos = GetNode().Position();
        // The rise is 100 units in the node's own scale: at a scale of 0.5 it covers 50 world
        // units.
        destPos = originPos + glm::vec3(0, 100, 0) * GetNode().LossyScale().y;
        inited = true;
    } else {
        levelui::PlaceWorld(GetNode(), originPos);
    }
    while (_NumImgTipCom && !_NumImgTipCom->showDone) co_await engine::NextFrame();
    if (secImgRect && _NumImgTipCom) {
        glm::vec3 at = secImgRect->LocalPosition();
        // The width is known only after the number has been drawn, so this must follow the wait
        // above.
        at.x += _NumImgTipCom->widthAllWord;
        levelui::PlaceLocal(*secImgRect, at);
    }
    constexpr float speed = 5;
    if (_TweenScale) _TweenScale->Play();
    while (_TweenScale && _TweenScale->curState < 2 && _TweenScale->tweening) co_await engine::NextFrame();
    co_await engine::RealSeconds(0.25f);
    // The fade takes 1 / 5, or 0.2 seconds. It runs beside the rise below, which counts frames:
    // 0.1 of the way each, about ten in all.
    FadeOut(GetNode(), _TweenImgCols, 1 / speed);
    co_await engine::NextFrame();
    for (float p = 0; p < 1;) {
        p += speed * 0.02f;
        levelui::PlaceWorld(GetNode(), glm::mix(originPos, destPos, std::clamp(p, 0.0f, 1.0f)));
        co_await engine::NextFrame();
    }
    engine::Destroy(engine::Handle<engine::Object>(&GetNode()));
}

void ProcessImg::Flash(float process) {
    if (hpImg) hpImg->fillAmount = process;
}

void ProcessImg::FlashHP(int hpCur, int hpInit) {
    // An hpInit of -1 leaves the starting value on show and changes the current one alone.
    if (hpInit != -1)
        if (NumImgTipCom* init = hpInitCom.Get()) init->Show(hpInit);
    if (NumImgTipCom* cur = hpCurCom.Get()) cur->Show(hpCur);
}

// The first one created stays bound. A later one removes just its own component, and its node
// lives on.
void MonstPpUIManag::OnCreate() {
    if (MonstPpUIManag* bound = instance.Get(); bound && bound != this) {
        engine::LogWarning("MonstPpUIManag: {} is bound, {} removes itself", bound->GetNode().Name(), GetNode().Name());
        engine::Destroy(engine::Handle<engine::Object>(this));
        return;
    }
    instance = engine::Handle<MonstPpUIManag>(this);
}

void MonstPpUIManag::OnDestroy() {
    // Only the bound one clears the handle; a duplicate that removes itself must not unbind the
    // one in use.
    if (instance.Get() == this) instance = {};
}

}  // namespace Tandu::Game
