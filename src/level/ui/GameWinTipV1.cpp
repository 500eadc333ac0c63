/*
 * Runs the screens at the end of a level: the win screen, the new-feature panel, the fail screen,
 * an older win view and a short banner. The win screen reads its opener's record and plays its
 * logo and coins in ShowRoutine. A click then hands over to ProgressSequence, which moves the
 * feature bar and opens the new-feature panel, starts the next level or goes home. The fail screen
 * either asks the server for a new start or reports the loss and leaves. Services are fetched
 * where they are used and checked for null, and button listeners added on opening are removed on
 * closing.
 */
#include "level/ui/GameWinTipV1.h"

#include "content/quality/QualityLevels.h"
#include "content/strings/MutiLanguageManager.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "level/core/PupeManager.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/play/GameTimer.h"
#include "level/play/SceneManger.h"
#include "level/ui/LevelDialogs.h"
#include "level/ui/LevelUiKit.h"
#include "level/ui/PlayerGuideManager.h"
#include "level/ui/UIManager.h"
#include "shell/modules/CastleModule.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/LeaderboardModules.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/PlayerCompetitionModule.h"
#include "shell/modules/PlayerModule.h"
#include "shell/modules/SceneModule.h"
#include "shell/modules/SystemUnlockModule.h"
#include "shell/sdk/Analytics.h"
#include "storage/UserDataManager.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/UIWindow.h"
#include "ui/widgets/NumImgTipCom.h"
#include "ui/widgets/TrellisGraphicPlay.h"
#include "ui/widgets/UIUtils.h"

namespace Tandu::Game {

ENGINE_COMPONENT(GameWinTipV1)
ENGINE_COMPONENT(NewFeatureTip)
ENGINE_COMPONENT(GameFailTip)
ENGINE_COMPONENT(GameWinTip)
ENGINE_COMPONENT(BeforeWinTip)

namespace {

// The two states written to lastLevelWinState as a result screen opens: 2 by the win screen, 3 by
// the fail screen.
constexpr int kWinScreenState = 2;
constexpr int kFailScreenState = 3;
// Added for a won level on top of the coins PupeManager has already counted; a refused result adds
// none.
constexpr int kWinCoins = 10;
// Both the bar's tween and the wait after it use this length, so the sequence moves on as the bar
// arrives.
constexpr float kBarSeconds = 0.5f;

LevelModule* Levels() {
    return levelui::Module<LevelModule>();
}

SceneModule* Scenes() {
    return levelui::Module<SceneModule>();
}

int CurrentLevel() {
    return Levels() ? Levels()->GetLevelData().CurLevel : 0;
}

void GoHome() {
    if (SceneModule* scenes = Scenes()) scenes->Jump2EntryScene();
}

/// Starts the next level without start items; a refusal returns to the main menu, so the player is not left in a
/// finished level.
void StartNextLevel() {
    // The request is the first step and the scene jump the second, so the castle is not entered
    // before the start has been accepted.
    levelui::ServerChain(
        "next level",
        [] {
            if (!Levels()) return engine::Promise<>::Rejected("no level service");
            return Levels()->StartLevel({}).Catch([](const std::string& message) {
                engine::LogWarning("next level: {}", message);
                GoHome();
                // Thrown again so that the chain still receives a rejected promise; swallowed
                // here, the refusal would count as a success and the jump to the castle would
                // follow.
                throw std::runtime_error(message);
            });
        },
        [] {
            Analytics::Inst().Report_main_page_click("game_start", "");
            if (SceneModule* scenes = Scenes()) {
                // Set empty to match the request above, which carried no start items either.
                scenes->SetLevelStartUseItemTypeList({});
                scenes->Jump2Castle();
            }
        });
}

// Null stands both for a missing service and for no unlock found; the callers treat either as no
// feature to show progress for.
std::shared_ptr<Conf::Function_unlock> UnlockAbove(int level) {
    SystemUnlockModule* unlocks = levelui::Module<SystemUnlockModule>();
    return unlocks ? unlocks->GetCurLevelUnlockId(level) : nullptr;
}

}  // namespace

// Win screen.

void GameWinTipV1::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    CurWin = true;
    hadClick = false;
    if (engine::Image* mask = renderMask.Get()) mask->colour.a = 0;
    if (Levels()) Levels()->lastLevelWinState = kWinScreenState;
    const auto* record = uiWindow()->GetUserData("_", false);
    // The pointer form of any_cast gives null for a record of another type instead of throwing, so
    // a missing and a mismatched record end the same way.
    const gamewinData* given = record ? std::any_cast<gamewinData>(&record->userObject) : nullptr;
    if (!given) return;
    data = *given;
    levelui::SetText(timeLeftTmp, data.leftTimeText);
    levelui::SetActive(logoRoot, true);
    // These parts stay hidden until ShowRoutine brings them in after the fade; the buttons wait
    // longer, for the logo's end.
    levelui::SetActive(midLightObj, false);
    levelui::SetActive(CoinNum, false);
    levelui::SetActive(btnObj, false);
    levelui::SetActive(TopLogo, false);
    // Asked for the level after the won one: with no feature beyond it the progress row is hidden.
    // Otherwise the row shows the won level's own unlock, so a level that completes a feature
    // still shows that feature, and ProgressSequence can fill its bar.
    const auto next = UnlockAbove(data.levelId + 1);
    if (!next) {
        levelui::SetActive(processRoot, false);
    } else if (const auto current = UnlockAbove(data.levelId)) {
        // Icons are numbered from 1 and sprites from 0; an icon of 0 is held at the first sprite,
        // and one past the list leaves the image as it is.
        const std::size_t icon = static_cast<std::size_t>(std::max(current->NewFeatureIcon - 1, 0));
        if (icon < processIconSpriteS.size()) levelui::SetSprite(processIconImg, processIconSpriteS[icon], true);
        levelui::SetActive(processRoot, true);
        if (processLNumCom) processLNumCom->Show(data.levelId);
        if (processRNumCom) processRNumCom->Show(current->UnlockValue);
        // The check keeps the division from a zero. With level 7 won and an unlock at 10, the bar
        // starts at 0.7.
        if (processImg && current->UnlockValue > 0)
            processImg->fillAmount(static_cast<float>(data.levelId) / static_cast<float>(current->UnlockValue));
    }
    if (nextBtn) nextBtn->AddListener([this](UIButton&) { OnClickNextCastle(); });
    if (homeBtn) homeBtn->AddListener([this](UIButton&) { OnClickHome(); });
    StartRoutine(ShowRoutine());
}

// Waits for the spring fade, then brings in the coins and the logo. The routine does not wait for
// the logo: its star sounds and the buttons come from callbacks while the clip plays.
engine::Routine GameWinTipV1::ShowRoutine() {
    while (_SpringFadeUIRoot && !_SpringFadeUIRoot->isDone) co_await engine::NextFrame();
    levelui::SetActive(midLightObj, true);
    int total = kWinCoins;
    if (Levels() && Levels()->lastResultRefused) {
        // The server never counted this level, so it granted no coins: the screen and the menu's coin flight show
        // what the player really has.
        total = 0;
    } else {
        if (PupeManager* models = PupeManager::instance.Get()) {
            // The sum is written back, so the bonus is counted once per run of this routine. With
            // 25 coins collected, the count becomes 35 and the screen shows "+35"; without a
            // PupeManager it shows "+10".
            models->coinInCount += kWinCoins;
            total = models->coinInCount;
        }
        if (ItemModule* items = levelui::Module<ItemModule>()) items->AddModelFlyDic(ModelType::LevelCoin, total);
    }
    levelui::SetActive(CoinNum, true);
    levelui::SetText(CoinNum, "+" + std::to_string(total));
    // The logo's callbacks hold a handle and test it, because they may fire after this view is
    // gone.
    engine::Handle<GameWinTipV1> self(this);
    if (engine::Node* logo = logoTrellis.Get()) {
        logo->SetActive(true);
        if (auto* play = logo->FindInChildren<TrellisGraphicPlay>(true)) {
            // Both callbacks are set before Play, so that an event at the very start of the clip
            // is not missed.
            play->onEvent = [self](const std::string&, const engine::ClipEvent& event) {
                if (self) self->OnTrellisEvent(event.name);
            };
            // The buttons come when the logo has played to its end.
            play->onPlayDone = [self] {
                if (self) levelui::SetActive(self->btnObj, true);
            };
            play->Play(true);
        } else {
            // With no animation there is no onPlayDone, so the buttons must be shown at once or
            // the player could not leave the screen.
            levelui::SetActive(btnObj, true);
        }
    } else {
        levelui::SetActive(btnObj, true);
    }
    if (engine::Node* top = TopLogo.Get()) {
        top->SetActive(true);
        // Runs on real time, so a paused or slowed game clock does not hold it up.
        engine::tweens::PunchScale(engine::Handle<engine::Node>(top), glm::vec3(1.05f), 0.3f, 1, 1)->SetRealTime(true);
    }
    co_await engine::NextFrame();
    levelui::SetActive(logoRoot, false);
}

void GameWinTipV1::OnTrellisEvent(const std::string& name) {
    if (name == "se1") levelui::PlaySound(AudioEnum::STAR1);
    if (name == "se2") levelui::PlaySound(AudioEnum::STAR2);
    // The third star ends the handling of events: the callback is dropped and the fireworks start
    // with it.
    if (name == "se3") {
        levelui::PlaySound(AudioEnum::STAR3);
        if (logoTrellis)
            if (auto* play = logoTrellis->FindInChildren<TrellisGraphicPlay>(true)) play->onEvent = {};
        for (const auto& firework : liHuaParticleS) levelui::SetActive(firework, true);
    }
}

void GameWinTipV1::OnClickHome() {
    // One flag serves both buttons, so a second click on either cannot start the sequence twice.
    // It is cleared as the view opens and closes.
    if (hadClick) return;
    hadClick = true;
    levelui::PlayBtn();
    if (SceneModule* scenes = Scenes()) scenes->nextSceneN = std::string(ConstVariant::lookDevScene);
    StartRoutine(ProgressSequence());
}

void GameWinTipV1::OnClickNextCastle() {
    if (hadClick) return;
    hadClick = true;
    levelui::PlayBtn();
    // A goose level has its own castle scene; without a PupeManager the ordinary one is taken.
    const bool goose = PupeManager::instance && PupeManager::instance->LoadTp == PupeManager::kGoose;
    if (SceneModule* scenes = Scenes())
        scenes->nextSceneN = std::string(goose ? ConstVariant::castleDaEInSceneN : ConstVariant::castleInSceneN);
    StartRoutine(ProgressSequence());
}

// Runs after either button: refreshes the events, advances the bar by one level, then leaves by
// one of three ways, which are the new-feature panel, the next level or the main menu.
engine::Routine GameWinTipV1::ProgressSequence() {
    // The sync is not awaited: the bar moves on while it runs, and a failure is only logged. Its
    // callback uses services alone and no member of this view, which may be closed by then.
    if (PlayerModule* player = levelui::Module<PlayerModule>())
        player->TimeServerSync()
            .Then([] {
                // The events' rival details, which a level may have moved on.
                if (auto* hundredfold = levelui::Module<HundredfoldCollectionModule>())
                    hundredfold->CheckHundredfoldCollectionDetails();
                if (auto* flowerRank = levelui::Module<FlowerRankModule>()) flowerRank->CheckFlowerRankDetails();
                if (auto* race = levelui::Module<PlayerCompetitionModule>()) {
                    race->CheckPlayerCompetitionDetails();
                    race->SetPlayerCompetitionRecordListData();
                }
            })
            .Catch([](const std::string& message) { engine::LogError("time sync: {}", message); });
    // This view is named in the call because the rest of the sequence still runs on it and
    // animates its bar.
    UIUtils::CloseAllViewAtLayer("Normal", {std::string(UIPanelName::GameWinTipV1)});
    co_await engine::NextFrame();
    QualityLevels::SetQualityLevel(2);
    const int next = data.levelId + 1;
    const auto ahead = UnlockAbove(next);
    // With no feature ahead there is no bar to move, so the player goes straight home, whatever
    // the level.
    if (!ahead) {
        GoHome();
        co_return;
    }
    const auto old = UnlockAbove(data.levelId);
    int featureIcon = -1;
    float target = 1;
    // The same unlock for both levels means it is still ahead, and the bar moves one level: with
    // an unlock at 10 and level 7 won, it goes to 8 / 10 = 0.8. A different one means the won
    // level has reached the old unlock, so the bar fills to 1 and that feature's panel follows.
    if (old && old->ID == ahead->ID) {
        target = ahead->UnlockValue > 0 ? static_cast<float>(next) / static_cast<float>(ahead->UnlockValue) : 1;
    } else if (old) {
        // Turned into an index from 0. An icon of 0 gives -1, which skips the new-feature panel
        // below.
        featureIcon = old->NewFeatureIcon - 1;
    }
    co_await engine::NextFrame();
    if (UIMaskSlider* bar = processImg.Get()) {
        // The tween itself runs from 0 to 1 and is mapped onto the bar: from 0.7 to 0.8, its
        // halfway point shows 0.75.
        const float from = bar->fillAmount();
        engine::Handle<UIMaskSlider> slider(bar);
        auto tween = engine::tweens::To<float>([] { return 0.0f; },
                                               [slider, from, target](const float& t) {
                                                   if (slider) slider->fillAmount(from + (target - from) * t);
                                               },
                                               1.0f, kBarSeconds);
        tween->SetRealTime(true);
        co_await engine::RealSeconds(kBarSeconds);
    }
    if (processLNumCom) processLNumCom->Show(next);
    co_await engine::RealSeconds(0.1f);
    if (featureIcon >= 0) {
        // The panel takes the icon's index from "index" and the text key from "_", both written
        // here as it is opened.
        if (auto* index = levelui::OpenWithRecord(UIPanelName::newFeatureTip, "index")) index->userID = featureIcon;
        if (auto* desc = levelui::Record(UIPanelName::newFeatureTip, "_"))
            desc->userString = old ? old->desc : std::nullopt;
        levelui::Close(UIPanelName::GameWinTipV1);
        co_return;
    }
    // The closing comes after the last use of this view's members; what follows needs only free
    // functions and a constant.
    levelui::Close(UIPanelName::GameWinTipV1);
    // Early levels lead straight into the next one: a current level of 10 still does, 11 goes to
    // the main menu. NewFeatureTip::onclick applies the same limit.
    if (CurrentLevel() <= kDirectNextUpTo)
        StartNextLevel();
    else
        GoHome();
}

void GameWinTipV1::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    // Cleared with the screen, so that one refused result does not take the coins from the next
    // win.
    if (Levels()) Levels()->lastResultRefused = false;
    if (logoTrellis) {
        // The logo's callbacks are taken off before its node is hidden, so a clip cut short cannot
        // bring up the buttons of a closed screen.
        if (auto* play = logoTrellis->FindInChildren<TrellisGraphicPlay>(true)) {
            play->onEvent = {};
            play->onPlayDone = {};
        }
        logoTrellis->SetActive(false);
    }
    if (_SpringFadeUIRoot) _SpringFadeUIRoot->Reset();
    levelui::SetActive(TopLogo, false);
    hadClick = false;
    for (const auto& button : {nextBtn, homeBtn})
        if (button) button->RemoveAllListeners();
}

// New feature.

void NewFeatureTip::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    showDone = false;
    const auto* index = uiWindow()->GetUserData("index", false);
    const int at = index ? index->userID : 0;
    // An index outside the list keeps the sprite the image already has.
    if (at >= 0 && at < static_cast<int>(Features.size()))
        levelui::SetSprite(featureImage, Features[static_cast<std::size_t>(at)], true);
    const auto* desc = uiWindow()->GetUserData("_", false);
    // The description is a language key and is optional: with none, or an empty one, the text is
    // hidden rather than left with that of an earlier feature.
    if (desc && desc->userString && !desc->userString->empty()) {
        levelui::SetActive(this->desc, true);
        levelui::SetKey(this->desc, *desc->userString);
    } else {
        levelui::SetActive(this->desc, false);
    }
    levelui::PlaySound(AudioEnum::NEW_FEATURES);
    if (okBtn) okBtn->AddListener([this](UIButton&) { onclick(); });
    StartRoutine(ShowLight());
}

// The light waits for the spring fade to finish; showDone then marks the panel as fully shown.
engine::Routine NewFeatureTip::ShowLight() {
    while (_SpringFadeUIRoot && !_SpringFadeUIRoot->isDone) co_await engine::NextFrame();
    levelui::SetActive(lightParticle, true);
    showDone = true;
}

void NewFeatureTip::onclick() {
    levelui::PlayBtn();
    if (CurrentLevel() > GameWinTipV1::kDirectNextUpTo)
        GoHome();
    else
        StartNextLevel();
}

void NewFeatureTip::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    if (okBtn) okBtn->RemoveAllListeners();
    if (_SpringFadeUIRoot) _SpringFadeUIRoot->Reset();
}

// Fail screen.

void GameFailTip::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    // The flags for a finished load and a finished screen fit are cleared here, before either
    // button can lead to another scene.
    if (PupeManager::instance) PupeManager::instance->loadDone = false;
    if (SceneManger::instance && SceneManger::instance->puppeBoxScreenFit)
        SceneManger::instance->puppeBoxScreenFit->fitDone = false;
    if (Levels()) Levels()->lastLevelWinState = kFailScreenState;
    if (AgainBtn) AgainBtn->AddListener([this](UIButton&) { Again(); });
    if (CloseBtn) CloseBtn->AddListener([this](UIButton&) { Close(); });
    for (const auto& item : startItems)
        if (item) {
            item->Init(SpriteAtlas);
            item->ItemRefresh();
        }
}

// Asks the server for a new start with the ticked items and loads the scene again once it is
// granted. The choice and the level's kind are read now and captured by value, since the answer
// may come after this panel has closed.
void GameFailTip::Again() {
    levelui::Close(UIPanelName::castleinTop);
    levelui::PlayBtn();
    std::vector<LevelItemIdEnum> chosen;
    for (const auto& item : startItems)
        if (item && item->isuseState) chosen.push_back(static_cast<LevelItemIdEnum>(item->LevelItemId));
    const int kind = PupeManager::instance ? PupeManager::instance->LoadTp : PupeManager::kMainLine;
    levelui::ServerChain(
        "GameFailTip.again",
        [chosen] { return Levels() ? Levels()->StartLevel(chosen) : engine::Promise<>::Rejected("no level service"); },
        [chosen, kind] {
            SceneModule* scenes = Scenes();
            if (!scenes) return;
            // The scene service takes plain numbers, so the accepted items are converted before
            // the load that will use them.
            std::vector<int> ids;
            for (LevelItemIdEnum item : chosen) ids.push_back(static_cast<int>(item));
            scenes->SetLevelStartUseItemTypeList(ids);
            // The pause is lifted only in this step, so a refused start leaves the game as it was.
            if (UIManager* hud = UIManager::Get()) hud->TurnPause(false);
            UserDataManager::Instance().failureInCastleCount += 1;
            // One load of the level kind's scene; the guide decides on the level once it has loaded.
            static const std::string_view kScenes[] = {ConstVariant::castleInSceneN, ConstVariant::castleInMoneySceneN,
                                                       ConstVariant::castleInMonsterSceneN,
                                                       ConstVariant::castleDaEInSceneN};
            if (kind == PupeManager::kMainLine) levelui::Close(UIPanelName::CastleGoalDisplayer);
            // The level kind is the index into the table, so the table's order must follow
            // PupeManager's kinds. The clamp keeps the index inside it: a kind of 5 would load the
            // last scene.
            const std::string scene(kScenes[std::clamp(kind, 0, 3)]);
            scenes->LoadSceneAsync(scene, [scene] { PlayerGuideManager::Instance().loadGuideLogic(scene); });
        });
}

// Reports the loss and goes home. The time left is read before the request, and is 0 without a
// timer.
void GameFailTip::Close() {
    levelui::PlayBtn();
    engine::World::Current().GetClock().SetTimeScale(1);
    const int left = GameTimer::instance ? GameTimer::instance->GetLast() : 0;
    SceneModule* scenes = Scenes();
    if (!scenes) return;
    scenes->showWaitting()
        .Then([left] {
            return Levels() ? Levels()->LevelResult(false, left, 0, false)
                            : engine::Promise<>::Rejected("no level service");
        })
        .Catch([](const std::string& message) { engine::LogWarning("GameFailTip.close: {}", message); })
        .Finally([] {
            if (SceneModule* again = Scenes()) {
                again->hideWaitting();
                again->failureInCastleCount = 0;
            }
            if (UIManager* hud = UIManager::Get()) hud->TurnPause(false);
            if (CastleModule* castles = levelui::Module<CastleModule>()) castles->castleFail();
            GoHome();
        });
}

void GameFailTip::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    // The same quality level is set on the win screen's way out, in ProgressSequence.
    QualityLevels::SetQualityLevel(2);
    for (const auto& item : startItems)
        if (item) item->RemoveListener();
    for (const auto& button : {AgainBtn, CloseBtn})
        if (button) button->RemoveAllListeners();
}

// The older win view.

namespace {

/// The clip a graphic plays in the current language: its language's entry, else the graphic's own first clip.
std::string ClipFor(const engine::ClipPlayer* graphic, const std::vector<std::string>& byLanguage) {
    const int language = MutiLanguageManager::Instance().curLanguegeIndex;
    // An index below 0 or past the list, and an empty entry, all fall back to the graphic's own
    // clip. With entries for languages 0 and 1, language 4 takes the fallback.
    if (language >= 0 && language < static_cast<int>(byLanguage.size()) && !byLanguage[language].empty())
        return byLanguage[language];
    return graphic && !graphic->clips.empty() ? graphic->clips.front() : std::string();
}

// Gives 0 for a missing graphic or clip, which shrinks the waits in Show instead of stopping the
// sequence.
float LengthOf(const engine::ClipPlayer* graphic, const std::string& clip) {
    return graphic && !clip.empty() ? graphic->LengthOf(clip) : 0;
}

void Enable(engine::ClipPlayer* graphic, bool enabled) {
    if (graphic) TrellisGraphicPlay::SetGraphicEnabled(*graphic, enabled);
}

}  // namespace

// Starts the view afresh each time it is shown: graphics stopped, button hidden, and a routine
// still running stopped first, so that two never drive the same graphics.
void GameWinTip::OnEnable() {
    for (engine::ClipPlayer* graphic : {wellDoneA.Get(), wellDoneB.Get(), iconGraphic.Get()})
        if (graphic) graphic->Stop();
    levelui::SetActive(continueBtn, false);
    clickState = 0;
    // A press already down as the view shows is not a press on it.
    wasDown_ = engine::Input::Get().PointerDown();
    if (showing_) StopRoutine(showing_);
    showing_ = StartRoutine(Show());
}

void GameWinTip::OnDisable() {
    if (showing_) StopRoutine(showing_);
    showing_ = {};
}

// Plays three overlapping stages: B first, the icon after 30% of B's clip, then A in place of B
// after 30% of the icon's clip. With clips of 2 seconds, the icon comes at 0.6 s and A at 1.2 s.
engine::Routine GameWinTip::Show() {
    const std::string clipA = ClipFor(wellDoneA.Get(), wellDoneASkeletons);
    const std::string clipB = ClipFor(wellDoneB.Get(), wellDoneBSkeletons);
    const std::string clipIcon = ClipFor(iconGraphic.Get(), iconSkeletons);
    levelui::PlaySound(AudioEnum::VICTORY);
    Enable(wellDoneA.Get(), false);
    Enable(iconGraphic.Get(), false);
    Enable(wellDoneB.Get(), true);
    if (wellDoneB && !clipB.empty()) wellDoneB->Play(clipB);
    co_await engine::Seconds(0.3f * LengthOf(wellDoneB.Get(), clipB));
    Enable(iconGraphic.Get(), true);
    if (iconGraphic && !clipIcon.empty()) iconGraphic->Play(clipIcon);
    co_await engine::Seconds(0.3f * LengthOf(iconGraphic.Get(), clipIcon));
    Enable(wellDoneB.Get(), false);
    Enable(wellDoneA.Get(), true);
    if (wellDoneA && !clipA.empty()) wellDoneA->Play(clipA);
    // The 0.7 s held back is spent by the two waits below (0.1 + 0.6), so the icon's idle clip
    // starts as A ends. For A of 2 s, the button shows at 1.3 s, presses count from 1.4 s and the
    // idle starts at 2 s. A clip under 0.7 s gives no wait here.
    co_await engine::Seconds(std::max(0.0f, LengthOf(wellDoneA.Get(), clipA) - 0.7f));
    levelui::SetActive(continueBtn, true);
    co_await engine::Seconds(0.1f);
    clickState = 1;
    co_await engine::Seconds(0.6f);
    if (iconGraphic && !iconIdle.empty()) iconGraphic->Play(iconIdle);
}

void GameWinTip::OnUpdate() {
    const bool down = engine::Input::Get().PointerDown();
    const bool pressed = down && !wasDown_;
    // Stored before the state is checked, so a press begun while the graphics play and held past
    // their end does not count; the player must let go and press again.
    wasDown_ = down;
    if (clickState != 1 || !pressed) return;
    CloseClick();
    // State 2 accepts no further presses, so the castle index moves on once while the scene loads.
    clickState = 2;
}

void GameWinTip::CloseClick() {
    // Only a main-line level moves the castle index on; the scene is loaded for the other kinds
    // too.
    if (PupeManager::instance && PupeManager::instance->LoadTp == PupeManager::kMainLine)
        if (CastleModule* castles = levelui::Module<CastleModule>()) castles->CastleIndexUp();
    if (SceneModule* scenes = levelui::Module<SceneModule>())
        scenes->LoadSceneAsync(std::string(ConstVariant::lookDevScene));
}

// The "all clear" banner.

void BeforeWinTip::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    engine::ClipPlayer* graphic = skeleton.Get();
    if (!graphic) return;
    // A listener left from an earlier opening is removed first, so at most one is attached; 0 in
    // completed_ means none.
    if (completed_) graphic->completed.Remove(completed_);
    completed_ = graphic->completed.Add(*this, [](const std::string&) { levelui::Close(UIPanelName::beforewinTip); });
    graphic->Play(inClip);
}

void BeforeWinTip::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    // Taken off at closing, so that the graphic's later completions do not try to close the panel
    // again.
    if (engine::ClipPlayer* graphic = skeleton.Get(); graphic && completed_) graphic->completed.Remove(completed_);
    completed_ = 0;
}

}  // namespace Tandu::Game
