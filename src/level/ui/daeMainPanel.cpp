/*
 * Runs the goose menu, from the stage with its toys to the panel over it. The scene behaviour
 * projects its anchors to screen points, has toys spawned on the anchors and hands the points to
 * the main panel through a window record. The panel converts them into its own UI space and places
 * avatar heads above them. Toys and heads are revealed by separate routines that wait the same
 * interval between steps. Heads are cloned once and reused on later opens, while button listeners
 * and subscriptions last from open to close.
 */
#include "level/ui/daeMainPanel.h"

#include <random>

#include "content/audio/AudioManager.h"
#include "content/config/ConfigManager.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiSystem.h"
#include "framework/events/MessageName.h"
#include "framework/timer/TimerMgr.h"
#include "level/ui/LevelUiKit.h"
#include "shell/modules/GooseLevelModule.h"
#include "shell/modules/SceneModule.h"
#include "shell/sdk/Analytics.h"
#include "storage/UserDataManager.h"
#include "ui/kit/SimpleTip.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"
#include "ui/widgets/UIUtils.h"

namespace Tandu::Game {

ENGINE_COMPONENT(daeMainUIScene)
ENGINE_COMPONENT(mainChickenModelMgr)
ENGINE_COMPONENT(headItem)
ENGINE_COMPONENT(animConChicken)
ENGINE_COMPONENT(daeMainPanel)
ENGINE_COMPONENT(chickenModelItem)
ENGINE_COMPONENT(instantiateChicken)

namespace {

using Qv::RDCenter::Vista::QvVista;

// Seconds between two reveals, shared by the toys and the heads so that both rows fill at the same
// pace. The named toy also waits this long before it shows.
constexpr float kPopInterval = 0.1f;
// Added to a head's y in its parent's units, so a point that converts to y 100 puts the head at
// 325.
constexpr float kHeadRaise = 225;
// Both bounds can be drawn, as Uniform includes its ends.
constexpr int kWingMinSeconds = 12;
constexpr int kWingMaxSeconds = 16;
constexpr float kToastSeconds = 3;

// One generator serves the toy choice and the wing waits. Its seed is fixed, so a run that makes
// the same draws in the same order gets the same results.
std::mt19937& Draws() {
    static std::mt19937 draws(7);
    return draws;
}

// Both ends are included, and low must not exceed high. A caller that picks an index from a list
// must therefore rule out the empty list first.
int Uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(Draws());
}

}  // namespace

// Scene.

void daeMainUIScene::Start() {
    if (const auto& cards = ConfigManager::Instance().collection_cardLoader.GetAllItems())
        for (const auto& card : *cards)
            if (card) allCard.push_back(*card);
    if (SceneModule* scenes = levelui::Module<SceneModule>()) scenes->SetMainScene(MainSceneType::GooseLevel);
    // ScreenPosList and anchors grow together and skip the same empty entries, so index i means
    // the same anchor in both. Without a camera the points are still added, as zero, to keep the
    // counts equal.
    screenPosAll points;
    std::vector<engine::Handle<engine::Node>> anchors;
    engine::SceneCamera* camera = MainCamera.Get();
    for (const auto& anchor : PosList) {
        if (!anchor) continue;
        points.ScreenPosList.push_back(camera ? glm::vec2(camera->WorldToScreen(anchor->Position())) : glm::vec2(0));
        anchors.push_back(anchor);
    }
    mainChickenModelMgr::Instance().generateAllChickens(anchors);
    UserDataManager& records = UserDataManager::Instance();
    // The toy caught today stands on the centre anchor. PlaceCentreMarker tests the same
    // istodayCatchDae flag and hides its marker in that case.
    if (records.istodayCatchDae() && !records.getDaeCatchToday().empty() && MainCpos)
        mainChickenModelMgr::Instance().nameModelOnPos(MainCpos, records.getDaeCatchToday());
    if (camera && MainCpos) points.MainCpos = glm::vec2(camera->WorldToScreen(MainCpos->Position()));
    levelui::Open(UIPanelName::TopPanel);
    // The bottom bar reads the main scene type as it opens.
    levelui::Open(UIPanelName::BottomPanel);
    // The record key and the stored type must match what daeMainPanel::OnViewOpen asks for. With
    // another type its any_cast gives null and no heads are built.
    if (auto* record = levelui::OpenWithRecord(UIPanelName::DaEMainPanel, "ScreenPosList")) record->userObject = points;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBGM_CheckMain();
}

// Models.

void mainChickenModelMgr::generateAllChickens(std::vector<engine::Handle<engine::Node>> anchors) {
    StartRoutine(RandomModelOnPos(std::move(anchors), kPopInterval));
}

void mainChickenModelMgr::nameModelOnPos(engine::Handle<engine::Node> anchor, const std::string& name) {
    StartRoutine(NamedModelOnPos(anchor, name));
}

// The anchors come by value because the routine goes on after its caller has returned. All toys
// are cloned first, under anchors scaled to zero, and the second loop then reveals them one by
// one.
engine::Routine mainChickenModelMgr::RandomModelOnPos(std::vector<engine::Handle<engine::Node>> anchors, float delay) {
    std::vector<engine::Handle<engine::Node>> made;
    std::vector<engine::Handle<engine::Node>> live;
    for (const auto& model : allChickenModels)
        if (model) live.push_back(model);
    // Uniform would get the range 0 to -1 from an empty list.
    if (live.empty()) co_return;
    for (const auto& anchor : anchors) {
        if (!anchor) continue;
        const auto& pick = live[static_cast<std::size_t>(Uniform(0, static_cast<int>(live.size()) - 1))];
        engine::Handle<engine::Node> copy = engine::Clone(*pick, anchor);
        copy->SetLocalPosition(glm::vec3(0));
        copy->SetLocalRotation(glm::quat(1, 0, 0, 0));
        copy->SetActive(true);
        // Scaling the anchor hides the toy while leaving its node active. The toy's own local
        // scale is not touched.
        anchor->SetLocalScale(0.0f);
        made.push_back(anchor);
    }
    for (const auto& anchor : made) {
        // An anchor can go away during the wait of the previous step, so its handle is tested
        // again here. A lost one ends the whole routine.
        if (!anchor) co_return;
        anchor->SetLocalScale(1.0f);
        co_await engine::Seconds(delay);
    }
}

// The name is a copy, since it is needed for as long as the routine runs. If no template has that
// name, the anchor keeps its scale and nothing is spawned. The search does not stop at the first
// match, so templates sharing a name would each be cloned onto the anchor.
engine::Routine mainChickenModelMgr::NamedModelOnPos(engine::Handle<engine::Node> anchor, std::string name) {
    bool found = false;
    for (const auto& model : allChickenModels) {
        if (!model || model->Name() != name || !anchor) continue;
        engine::Handle<engine::Node> copy = engine::Clone(*model, anchor);
        copy->SetLocalPosition(glm::vec3(0));
        copy->SetActive(true);
        anchor->SetLocalScale(0.0f);
        found = true;
    }
    if (!found) co_return;
    co_await engine::Seconds(kPopInterval);
    if (anchor) anchor->SetLocalScale(1.0f);
}

// Heads and wings.

void headItem::setImage(const std::string& sprite) {
    levelui::SetSprite(headImg, sprite, false);
}

// A player set beforehand is kept; otherwise one is looked for among the children. The wing state
// is added just when it is missing, and the first beat plays at once.
void animConChicken::Start() {
    if (!animator)
        if (auto* player = GetNode().FindInChildren<engine::ClipPlayer>(true))
            animator = engine::Handle<engine::ClipPlayer>(player);
    if (animator && !animator->States().HasState(struggle)) animator->States().AddState(struggle, wingClip);
    waitAndPlay();
}

void animConChicken::OnDestroy() {
    // The toy goes with the menu scene; its next wing beat must not outlive it.
    if (timer_) timer_->Dispose();
    timer_.reset();
}

// Each timer callback calls this method again, which plays the clip and draws a new wait, so the
// beats of several toys drift apart. The callback holds a handle instead of a bare pointer and
// does nothing once the component is gone.
void animConChicken::waitAndPlay() {
    playState(struggle);
    const float seconds = static_cast<float>(Uniform(kWingMinSeconds, kWingMaxSeconds));
    engine::Handle<animConChicken> self(this);
    timer_ = Qv::RDCenter::TimerMgr::Instance().Register(seconds, Qv::RDCenter::ETimerUnitType::Second, 1, false, {},
                                                         [self] {
                                                             if (self) self->waitAndPlay();
                                                         });
}

void animConChicken::playState(const std::string& name) {
    // A hidden toy skips this beat, but waitAndPlay has its next timer registered all the same, so
    // the beats come back after the toy is shown again.
    if (!GetNode().ActiveInTree() || !animator) return;
    animator->EnterState(name);
}

// Panel.

std::string daeMainPanel::CounterText(int limit, int todayWins) {
    // With a limit of 3 and one win this gives "2/3"; with four wins it gives "-1/3", as nothing
    // is clamped.
    return std::to_string(limit - todayWins) + "/" + std::to_string(limit);
}

// Converts into the space of allImagesParent. An empty result means that the UI system or that
// parent is absent, and callers then leave their object where it is.
std::optional<glm::vec2> daeMainPanel::ToLocal(glm::vec2 screen) const {
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!ui || !allImagesParent) return std::nullopt;
    return ui->ScreenToLocal(allImagesParent->GetNode(), screen);
}

void daeMainPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    if (SystemUnlockModule* unlocks = levelui::Module<SystemUnlockModule>())
        systemUnlockInfoDic = unlocks->GetSystemUnlockInfoDic();
    headIdList.clear();
    // The points are taken from the record once and kept in posAll, so later opens work without
    // reading it again.
    if (!posAll)
        if (const auto* record = uiWindow()->GetUserData("ScreenPosList", false))
            if (const auto* points = std::any_cast<screenPosAll>(&record->userObject)) posAll = *points;
    const std::size_t count = posAll ? posAll->ScreenPosList.size() : 0;
    for (std::size_t i = 0; i < count; ++i) headIdList.push_back(ConfigManager::Instance().getRandomHeadId());
    // Heads are built on the first open that has points. An open without them leaves loadDone
    // false, so a later one can still build the heads.
    if (!loadDone && posAll) {
        allHeadImages.clear();
        for (std::size_t i = 0; i < count && headImage; ++i) {
            engine::Handle<engine::Node> head = engine::Clone(*headImage, headImage->ParentHandle());
            levelui::PlaceLocal(*head, glm::vec3(0));
            if (auto* item = head->Find<headItem>()) item->setImage(uiAtlas + "item_" + std::to_string(headIdList[i]));
            if (auto local = ToLocal(posAll->ScreenPosList[i]))
                if (allImagesParent) {
                    // The local point goes through world space because the head hangs under the
                    // template's parent, which need not be allImagesParent.
                    const glm::vec3 world = allImagesParent->GetNode().TransformPoint({*local, 0});
                    const glm::vec3 inParent = head->Parent() ? head->Parent()->InverseTransformPoint(world) : world;
                    levelui::PlaceLocal(*head, {inParent.x, inParent.y + kHeadRaise, 0});
                }
            // Heads start hidden, and showHeadOneByOne turns them on in list order.
            head->SetActive(false);
            allHeadImages.push_back(head);
        }
        PlaceCentreMarker();
        loadDone = true;
        StartRoutine(showHeadOneByOne(kPopInterval));
    } else {
        PlaceCentreMarker();
        for (const auto& head : allHeadImages) levelui::SetActive(head, true);
    }
    // Listeners are added on each open, and OnViewClose takes them off again. The number is the
    // challenge grade, 1 or 2, and the text is the button's name in the click report.
    if (btnDiffLevel) btnDiffLevel->AddListener([this](UIButton&) { StartChallenge(2, "typechallenge"); });
    if (btnLevel) btnLevel->AddListener([this](UIButton&) { StartChallenge(1, "dailychallenge"); });
    if (btnStart)
        btnStart->AddListener([](UIButton&) {
            levelui::PlayBtn();
            if (SceneModule* scenes = levelui::Module<SceneModule>()) scenes->Jump2EntryScene();
        });
    if (btnChicken) btnChicken->AddListener([](UIButton&) { levelui::PlayBtn(); });
    if (DailyGiftPackBtn)
        DailyGiftPackBtn->AddListener([this](UIButton&) {
            levelui::PlayBtn();
            levelui::Close(UIPanelName::VictoryShowPanel);
            // A function without an entry counts as locked, and its tip is then an empty string.
            const auto found = systemUnlockInfoDic.find(SystemFunction::DailyLogin);
            if (found != systemUnlockInfoDic.end() && found->second.IsUnlock)
                levelui::Open(UIPanelName::DailyGiftPackPanel);
            else
                SimpleTip::ShowTip(found != systemUnlockInfoDic.end() ? found->second.UnlcokTip : std::string(),
                                   kToastSeconds);
        });
    if (PublicDataModule* counts = levelui::Module<PublicDataModule>()) {
        const auto global = counts->GetGooseLevelPublicData();
        // Mind the order: index 1 feeds the start count and index 0 the clear count.
        levelui::SetText(StartCountTmp, std::to_string(global[1]));
        levelui::SetText(ClearCountTmp, std::to_string(global[0]));
    }
    ShowDailyCounts();
    // Clearing first keeps a single refresh subscription even if the panel opens twice without a
    // close between.
    subscriptions_.Clear();
    subscriptions_.Listen<>(MessageName::ZeroPointTimeRefreshFinish, [this] { ShowDailyCounts(); });
    levelui::Open(UIPanelName::VictoryShowPanel);
}

void daeMainPanel::ShowDailyCounts() {
    ConfigManager& config = ConfigManager::Instance();
    if (GooseLevelModule* gooseLevels = levelui::Module<GooseLevelModule>()) {
        levelui::SetText(NormalChallengeCountTmp, CounterText(config.GooseNormalLevelDailyCount,
                                                              gooseLevels->GetGooseLevelData(1).TodayWinCount));
        levelui::SetText(DifficultyChallengeCountTmp, CounterText(config.GooseDifficultyLevelDailyCount,
                                                                  gooseLevels->GetGooseLevelData(2).TodayWinCount));
    }
}

// The marker stands at the centre until today's goose is caught, then hides. Without points it is
// shown where it already is.
void daeMainPanel::PlaceCentreMarker() {
    if (UserDataManager::Instance().istodayCatchDae()) {
        levelui::SetActive(mainCselectObj, false);
        return;
    }
    levelui::SetActive(mainCselectObj, true);
    if (!posAll || !mainCselectObj || !allImagesParent) return;
    if (auto local = ToLocal(posAll->MainCpos)) {
        const glm::vec3 world = allImagesParent->GetNode().TransformPoint({*local, 0});
        engine::Node* parent = mainCselectObj->Parent();
        const glm::vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
        levelui::PlaceLocal(*mainCselectObj, {inParent.x, inParent.y, 0});
    }
}

// Closing the panel hides the heads but keeps their nodes, so the list this walks is not emptied
// by OnViewClose.
engine::Routine daeMainPanel::showHeadOneByOne(float delay) {
    for (const auto& head : allHeadImages) {
        levelui::SetActive(head, true);
        co_await engine::Seconds(delay);
    }
}

// The click is reported before the start check, so refused attempts are counted too. A refusal
// shows a tip and sends nothing to the server.
void daeMainPanel::StartChallenge(int grade, const std::string& buttonName) {
    levelui::PlayBtn();
    Analytics::Inst().Report_main_page_click(buttonName, "");
    GooseLevelModule* gooseLevels = levelui::Module<GooseLevelModule>();
    if (!gooseLevels) return;
    if (!gooseLevels->IsStartGooseLevel(grade)) {
        SimpleTip::ShowTip(levelui::Localised("Chicken_tips_11"), kToastSeconds);
        return;
    }
    // Both steps capture the grade alone and look their modules up again, so neither relies on
    // this panel still being there. If the goose module has gone by then, the first step rejects
    // its promise.
    levelui::ServerChain(
        "daeMainPanel.challenge",
        [grade] {
            GooseLevelModule* again = levelui::Module<GooseLevelModule>();
            return again ? again->StartGooseLevel(grade) : engine::Promise<>::Rejected("no goose service");
        },
        [grade] {
            if (SceneModule* scenes = levelui::Module<SceneModule>()) {
                // The model is set before the jump so that it is in place when the castle scene is
                // requested. The cast needs the enum's values to agree with the grades 1 and 2.
                scenes->SetGooseLevelModel(static_cast<GooseLevelModel>(grade));
                scenes->Jump2Castle_daE();
            }
        });
}

// Kind 1 punches the start button and kind 2 the grade 1 button; other values do nothing.
void daeMainPanel::TweenDither(int kind) {
    if (kind == 1 && btnStart) UIUtils::PunchScale(btnStart->GetNode());
    if (kind == 2 && btnLevel) UIUtils::PunchScale(btnLevel->GetNode());
}

void daeMainPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    subscriptions_.Clear();
    // The heads are hidden, not destroyed, since the next open shows the same nodes again while
    // loadDone is set.
    for (const auto& head : allHeadImages) levelui::SetActive(head, false);
    headIdList.clear();
    for (const auto& button : {btnStart, btnLevel, btnChicken, btnDiffLevel, DailyGiftPackBtn})
        if (button) button->RemoveAllListeners();
}

void chickenModelItem::init(const engine::SceneCamera& /*camera*/) {
    Position = GetNode().Position();
}

}  // namespace Tandu::Game
