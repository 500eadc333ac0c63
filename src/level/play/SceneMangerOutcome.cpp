// The level controller's outcome: win, fail, the goose win and tutorial end, and the combo rewards.

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "content/assets/AssetLoaderUtil.h"
#include "content/config/ConfigManager.h"
#include "content/render/SelectionManage.h"
#include "content/strings/LocalizationStringManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "framework/debug/ADebug.h"
#include "level/core/PupeManager.h"
#include "level/core/Puppet.h"
#include "level/play/GameTimer.h"
#include "level/play/LevelLinks.h"
#include "level/play/PlayerControl.h"
#include "level/play/Rocket.h"
#include "level/play/SceneManger.h"
#include "level/play/chickenMgr.h"
#include "level/ui/CastleGoalDisplayer.h"
#include "level/ui/CastleTipControl.h"
#include "level/ui/ComboTipShowManager.h"
#include "level/ui/GameWinTipV1.h"
#include "level/ui/UIManager.h"
#include "level/ui/castleinTop.h"
#include "shell/Game.h"
#include "shell/modules/CastleModule.h"
#include "shell/modules/GooseLevelModule.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/SceneModule.h"
#include "shell/sdk/Analytics.h"
#include "storage/UserDataManager.h"
#include "ui/kit/SimpleTip.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

namespace Tandu::Game {

using Qv::RDCenter::ADebug;
using Qv::RDCenter::Vista::QvVista;
using Qv::RDCenter::Vista::UIWindow;

namespace {
constexpr float kBeforeWinSeconds = 1;
constexpr float kMarkerSeconds = 0.4f;
constexpr float kMarkerDepth = 3;
constexpr std::int32_t kGooseTimeRevive = 51;
constexpr std::int32_t kGooseBarRevive = 52;
constexpr std::int32_t kQuitWon = 1;
constexpr std::int32_t kMainLineMode = 1;
constexpr std::int32_t kGooseGuideMode = 4;

// Looked up on every call instead of being kept, because the manager can go away while a routine
// waits. The result may be null, so callers test it before use.
PupeManager* Models() {
    return PupeManager::instance.Get();
}

template <class T>
T* Module() {
    return LevelLinks::Module<T>();
}

std::string Key(std::string_view key) {
    return std::string(key);
}

// The offset follows the model's own up axis, so the point stays on a tilted model's top side. An
// upright model at height 1 with a half height of 0.5 gives a point at height 1.5.
glm::vec3 TopPoint(const Puppet& model) {
    const engine::Node& node = model.GetNode();
    return node.Position() + node.Up() * model.bounds.extents.y;
}

// Each start item becomes its own entry with a count of 1, so an item listed twice gives two
// entries, not one with a count of 2. Without the scene module the list is empty.
std::vector<::UseItem> UsedItems() {
    std::vector<::UseItem> used;
    if (auto* scenes = Module<SceneModule>()) {
        for (int item : scenes->levelStartUseItemTypeList) used.push_back({item, 1});
    }
    return used;
}

/// Where a combo bar mark shows, as a world point three units in front of the level camera.
glm::vec3 MarkInWorld(engine::Handle<engine::Node> mark) {
    engine::SceneCamera* camera = PlayerControl::instance ? PlayerControl::instance->cam.Get() : nullptr;
    auto* ui = engine::UiSystem::Current();
    // With no camera, UI or mark the result is the world origin, and a flyer placed there starts
    // from that point.
    if (!camera || !ui || !mark) return glm::vec3(0);
    const glm::vec2 screen = ui->LocalToScreen(*mark, glm::vec2(0));
    const engine::Ray ray = camera->ScreenRay(screen);
    const glm::vec3 forward = camera->GetNode().Forward();
    const float along = glm::dot(ray.direction, forward);
    // A ray almost parallel to the plane never meets it, and dividing by this value would send the
    // point off to a huge distance.
    if (std::abs(along) < 1e-6f) return ray.origin;
    // Meets the screen ray with a plane, so the 3 units are measured along the camera's forward
    // axis and not along the ray. For a ray that starts at the camera with a dot product of 0.6, t
    // is 3 / 0.6 = 5: the point is 5 away but 3 deep.
    const float t = (kMarkerDepth - glm::dot(ray.origin - camera->GetNode().Position(), forward)) / along;
    return ray.origin + ray.direction * t;
}
}  // namespace

void SceneManger::WinTipsAway() {
    // A revive offer may be up over the level: a win settles it, so the offer must not stay to charge for a revive.
    UIManager* hud = UIManager::instance.Get();
    if (hud && hud->_CastleTipControl) {
        if (hud->_CastleTipControl->stackFullObj) hud->_CastleTipControl->stackFullObj->SetActive(false);
        if (hud->_CastleTipControl->timeOverObj) hud->_CastleTipControl->timeOverObj->SetActive(false);
    }
    // Covers the panels that GameFail opens in both kinds of level. Each is looked up first, so
    // only one that is present gets closed.
    for (std::string_view panel :
         {UIPanelName::OutOfSpaceTip, UIPanelName::TimeOverTip, UIPanelName::daeFuhuo, UIPanelName::DaEendTip}) {
        if (QvVista::GetPanelUIWindow(Key(panel))) QvVista::ClosePanelUIWindow(Key(panel));
    }
}

void SceneManger::GameWin() {
    // Must come before the assignment below, which overwrites the loss that this test reads.
    if (gameWinState == LostOnTime || gameWinState == LostFullBar) WinTipsAway();
    // The outcome changes at once, while the routine may wait many frames before a window shows.
    // Code that reads the state in between already sees a win.
    gameWinState = Won;
    StartRoutine(GameWinCor());
    if (auto* castles = Module<CastleModule>()) castles->ResetCastleFail();
}

// Waits out the goal icons, then the praise tip, and only then picks the path. A tip that appears
// while icons still show is therefore waited for too. Goose levels go on in DaeWin; others play
// the clear effect, send the report and open a result window from the manager's callback.
engine::Routine SceneManger::GameWinCor() {
    auto goalsShowing = [] { return LevelLinks::GoalIconsShowing(); };
    while (goalsShowing()) co_await engine::EndOfFrame();
    auto praising = [this] { return flatteryBox && flatteryBox->ActiveInTree(); };
    while (praising()) co_await engine::EndOfFrame();

    PupeManager* models = Models();
    // Leaves before the clear sound, the effect and the report below, since DaeWin does its own
    // saving and reporting.
    if (models && models->LoadTp == LevelLinks::Goose) {
        DaeWin();
        co_return;
    }
    LevelLinks::PlaySound(LEVEL_CLEAR);
    if (beforeWinObj) beforeWinObj->SetActive(true);
    QvVista::ClosePanelUIWindow(Key(UIPanelName::castleinBottom));
    co_await engine::Seconds(kBeforeWinSeconds);
    if (beforeWinObj) beforeWinObj->SetActive(false);
    if (chickenMgr::Inst) UserDataManager::Instance().saveDaeCatchToday(chickenMgr::Inst->gethighestQModel());
    std::string leftTimeText;
    // The shown time is taken from the top bar itself. The text stays empty when the window is
    // absent, has another view type or has no time label, and the clock then supplies it.
    if (auto* window = QvVista::GetPanelUIWindow(Key(UIPanelName::castleinTop))) {
        auto* top = dynamic_cast<castleinTop*>(window->viewBehaviour());
        if (top && top->leftTime) leftTimeText = top->leftTime->text;
    }
    // Fetched again because the manager may have gone during the one-second wait.
    models = Models();
    const GameTimer* clock = GameTimer::instance.Get();
    // Coin and boss levels have no top bar: their clock says the time left.
    if (leftTimeText.empty() && clock) leftTimeText = gameTimeUI::Format(clock->gameMinute, clock->gameSecond);
    const std::int32_t last = clock ? clock->GetLast() : 0;
    const std::int32_t cost = clock ? clock->GetCost() : 0;
    LevelModule* levels = Module<LevelModule>();
    const LevelData level = levels ? levels->GetLevelData() : LevelData{};
    std::vector<std::int32_t> revives;
    if (levels) revives.assign(levels->getReviveType().begin(), levels->getReviveType().end());
    const std::int32_t hardLevel = models && models->castleCache ? models->castleCache->HardLevel : 0;
    // The difficulty is sent counted from one: a HardLevel of 0 is reported as 1, and so is a
    // level without castle data.
    Analytics::Inst().Report_game_quit(kQuitWon, last, hardLevel + 1, cost, last,
                                       models ? static_cast<std::int32_t>(models->unGoalS.size()) : 0, UsedItems(), 0,
                                       revives, level.WinsStreaksCount,
                                       models ? models->getcastleLeftModel() : std::string(), kMainLineMode, -1);
    // Placed after the report, so the win is still reported without a manager, though no result
    // window follows.
    if (!models) co_return;
    const std::int32_t levelId = models->castleCache ? models->castleCache->LevelID : level.CurLevel;
    // The flag is shared by all copies of the callback, so a second call does nothing even through
    // another copy. The level id and time text are captured by value because this routine has
    // ended by the time a late call comes.
    auto done = std::make_shared<bool>(false);
    models->OnGameWin([done, levelId, leftTimeText] {
        if (*done) return;
        *done = true;
        // Caught cards replace the ordinary result window with the goose one; the coin data below
        // is then not filled in.
        if (chickenMgr::Inst && !chickenMgr::Inst->castleGetCards.empty()) {
            QvVista::GetOrOpenPanelUIWindow(Key(UIPanelName::DaeWin));
            return;
        }
        UIWindow* window = QvVista::GetOrOpenPanelUIWindow(Key(UIPanelName::GameWinTipV1));
        if (!window) return;
        gamewinData data;
        const auto& reward = ConfigManager::Instance().MainLineResultBaseReward;
        // The coins are the second entry of the reward list: {10, 25} pays 25. A missing list or
        // one with fewer than two entries pays 0.
        data.coinNum = reward && reward->size() > 1 ? (*reward)[1] : 0;
        data.levelId = levelId;
        data.leftTimeText = leftTimeText;
        window->GetUserData("_", true)->userObject = data;
    });
}

void SceneManger::GameFail(std::int32_t state) {
    if (state != 0 && state != 1) return;
    // GameWin compares against these two values to decide whether revive offers must be cleared,
    // so both losses have to be recorded here.
    gameWinState = state == 1 ? LostOnTime : LostFullBar;
    LevelLinks::PlaySound(FAILED);
    PupeManager* models = Models();
    // Without a manager the level is treated as an ordinary one and gets the plain tip.
    if (!models || models->LoadTp != LevelLinks::Goose) {
        QvVista::GetOrOpenPanelUIWindow(Key(state == 1 ? UIPanelName::TimeOverTip : UIPanelName::OutOfSpaceTip));
        return;
    }
    const std::int32_t item = state == 1 ? kGooseTimeRevive : kGooseBarRevive;
    auto* scenes = Module<SceneModule>();
    auto* goose = Module<GooseLevelModule>();
    const int grade = scenes ? static_cast<int>(scenes->GetGooseLevelModel()) : 1;
    // The revive panel is offered only if the module accepts this item for the current grade.
    // Otherwise the end panel opens with isSuccess 0, the counterpart of the 1 set in DaeWin.
    if (goose && goose->CheckGooseLevelUseItemState(grade, static_cast<LevelItemIdEnum>(item))) {
        if (UIWindow* window = QvVista::GetOrOpenPanelUIWindow(Key(UIPanelName::daeFuhuo))) {
            auto* data = window->GetUserData("_", true);
            data->userObject = static_cast<LevelItemIdEnum>(item);
            // Turns the item id into a small number: 51 for time gives 1, 52 for a full bar gives
            // 2.
            data->userID = item - 50;
        }
    } else if (UIWindow* window = QvVista::GetOrOpenPanelUIWindow(Key(UIPanelName::DaEendTip))) {
        window->GetUserData("isSuccess", true)->userID = 0;
    }
}

// Has two exits. The tutorial level is reported here and moves on to the next scene; any other
// goose level submits its result and then shows the end panel. The grade falls back to 1 without
// the scene module.
void SceneManger::DaeWin() {
    PupeManager* models = Models();
    auto* scenes = Module<SceneModule>();
    auto* goose = Module<GooseLevelModule>();
    const int grade = scenes ? static_cast<int>(scenes->GetGooseLevelModel()) : 1;
    if (models && models->daeGuideLevel) {
        QvVista::ClosePanelUIWindow(Key(UIPanelName::castleinTop));
        QvVista::ClosePanelUIWindow(Key(UIPanelName::DaEBottomBtnS));
        const GameTimer* clock = GameTimer::instance.Get();
        std::vector<std::int32_t> revives;
        if (goose) {
            const auto types = goose->getGooseReviveType(grade);
            revives.assign(types.begin(), types.end());
        }
        Analytics::Inst().Report_game_quit(kQuitWon, clock ? clock->GetLast() : 0, models->daedifficultLevel,
                                           clock ? clock->GetCost() : 0, clock ? clock->GetLast() : 0,
                                           static_cast<std::int32_t>(models->goalS.size()), UsedItems(), 0, revives, 0,
                                           models->getcastleLeftModel(), kGooseGuideMode, grade);
        StartRoutine(DaeGuideEnd());
        return;
    }
    // Shared by the missing-module, success and failure paths. It captures nothing and looks its
    // modules up when it runs, so it can be called long after DaeWin has returned.
    auto finish = [] {
        if (chickenMgr::Inst) UserDataManager::Instance().saveDaeCatchToday(chickenMgr::Inst->gethighestQModel());
        if (UIWindow* window = QvVista::GetOrOpenPanelUIWindow(Key(UIPanelName::DaEendTip))) {
            window->GetUserData("isSuccess", true)->userID = 1;
        }
        if (auto* scenes = LevelLinks::Module<SceneModule>()) scenes->hideWaitting();
    };
    // Goes up before the request is sent; finish takes it down again after opening the end panel.
    if (scenes) scenes->showWaitting();
    if (!goose) {
        finish();
        return;
    }
    // The goose win shows even when its report fails; the failure is only logged.
    goose->GooseLevelResult(grade, true).Then([finish] { finish(); }).Catch([finish](const std::exception_ptr& error) {
        try {
            // The message inside an exception_ptr can only be read by rethrowing and catching it.
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            ADebug::LogW("DaeWin", e.what());
        }
        finish();
    });
}

engine::Routine SceneManger::DaeGuideEnd() {
    SimpleTip::ShowTip(LocalizationStringManager::Instance().GetLanguageByKey("Chicken_tips_9"), 3);
    // Leaves the tip on screen for a second before the scene load begins.
    co_await engine::Seconds(1);
    AssetLoaderUtil::LoadScenePromise(std::string(ConstVariant::castleDaEInSceneN), false)
        .Catch([](const std::exception_ptr&) { ADebug::LogW("DaeWin", "the first goose level does not load"); });
}

// Sends one rocket at each target from the combo bar's mark. The claim is written to the target's
// beTargetState: 1 for the small rocket, 2 for the big one, while the electric combo uses 3.
void SceneManger::ComboRockets(std::vector<engine::Handle<Puppet>> targets, std::int32_t claim,
                               const engine::Node* flyerPrefab, bool bigMark) {
    // Stops before the sound, so a combo with nothing to hit or no template stays silent.
    if (targets.empty() || !flyerPrefab) return;
    LevelLinks::PlaySound(START_ROCKET_FLY);
    UIManager* hud = UIManager::instance.Get();
    ComboTIpUI* bar = hud ? hud->_ComboProcessShower.Get() : nullptr;
    // Worked out once, so all rockets of the combo leave from the same point.
    const glm::vec3 from =
        MarkInWorld(bar ? (bigMark ? bar->rocketBigObj : bar->rocketUIObj) : engine::Handle<engine::Node>());
    for (engine::Handle<Puppet> target : targets) {
        if (!target) continue;
        target->beTargetState = claim;
        target->ShowShappeLine(false, false);
        engine::Handle<engine::Node> flyer = TakeFromPool(*flyerPrefab, NodeHandle());
        flyer->SetPosition(from);
        engine::Handle<Rocket> rocket = flyer->Find<Rocket>();
        // A flyer from the pool may already carry the component from an earlier flight; adding it
        // only when absent keeps one per flyer.
        if (!rocket) rocket = &flyer->Add<Rocket>();
        rocket->Init(target->NodeHandle(), 0, 1, 10, 0.001f, 0, 0.8f, true);
        // The template's name is passed on as the pool key, matching the name TakeFromPool filed
        // the flyer under.
        OnRocketShootPuppet(rocket, target, flyerPrefab->Name(), {}, 0);
    }
}

void SceneManger::SmallRocketCombo() {
    PupeManager* models = Models();
    if (!models) return;
    PupeManager::PuppetList targets = models->Get1GroupUnGoal();
    // Goal models are struck only when no group outside the goals is found. SpecRocketCombo goes
    // straight for a goal group.
    if (targets.empty()) targets = models->Get1GroupGoal();
    ComboRockets(std::move(targets), 1, rocketSmall.Get(), false);
}

void SceneManger::SpecRocketCombo() {
    PupeManager* models = Models();
    if (!models) return;
    ComboRockets(models->Get1GroupGoal(), 2, rocketBig.Get(), true);
}

void SceneManger::ElectriComboAuto() {
    if (SelectionManage* outlines = SelectionManage::Get()) outlines->ScaleSelectWidth(3);
    PupeManager* models = Models();
    if (!models) return;
    PupeManager::PuppetList targets = models->Get1GroupGoal();
    if (targets.empty()) return;
    for (auto& target : targets) {
        if (!target) continue;
        target->ShowShappeLine(false, false);
        target->beTargetState = 3;
        puppetsToElectriCombo.push_back(target);
    }
    // A running routine loops until fewer than three models are queued, so it also serves the ones
    // just added. Its own callback then sets the outline width back to 1.
    if (electriComboBoomCoring) return;
    StartRoutine(ElectriComboCor([] {
        if (SelectionManage* outlines = SelectionManage::Get()) outlines->ScaleSelectWidth(1);
    }));
}

// Strikes the queue three at a time, one round per loop. With seven models queued it runs two
// rounds and leaves one in the list for a later combo. The flag keeps a second routine from
// working on the same queue.
engine::Routine SceneManger::ElectriComboCor(std::function<void()> onDone) {
    if (electriComboBoomCoring) co_return;
    electriComboBoomCoring = true;
    for (;;) {
        // Models can vanish while a round waits; dropping their empty handles first makes the
        // count below one of live models.
        std::erase_if(puppetsToElectriCombo, [](const engine::Handle<Puppet>& m) { return !m; });
        if (puppetsToElectriCombo.size() < 3) break;
        std::vector<engine::Handle<Puppet>> three(puppetsToElectriCombo.begin(), puppetsToElectriCombo.begin() + 3);
        std::vector<engine::Handle<engine::Node>> markers;
        for (auto& model : three) {
            // Without the marker template there are no markers and so no bolts, but the strike
            // itself still goes ahead.
            if (!electricComboSelected) break;
            engine::Handle<engine::Node> marker = TakeFromPool(*electricComboSelected, {});
            marker->SetRotation(glm::quat(1, 0, 0, 0));
            const glm::vec3 e = model->bounds.extents;
            // The marker is pulled in front of the pile using the model's extents, so neighbours
            // do not hide it while it still appears over the model.
            marker->SetPosition(GetObjCameraPlanePos(TopPoint(*model), false, e.x, e.y, e.z));
            markers.push_back(marker);
        }
        // The three are struck by one bolt, drawn from marker to marker.
        std::vector<engine::Handle<engine::Node>> bolts;
        // Three markers give two bolts, 0 to 1 and 1 to 2. Writing the test as i + 1 < size also
        // handles an empty list, where size - 1 would wrap around.
        for (std::size_t i = 0; electricComboLine && i + 1 < markers.size(); ++i) {
            engine::Handle<engine::Node> bolt = TakeFromPool(*electricComboLine, {});
            if (auto* line = bolt->Find<ComboElectricLine>())
                line->Connect(markers[i]->Position(), markers[i + 1]->Position());
            bolts.push_back(bolt);
        }
        co_await engine::Seconds(kMarkerSeconds);
        for (auto& bolt : bolts) ReturnToPool(*electricComboLine, bolt, 0);
        // Some of the three may have gone during the wait; the rest of the round handles only the
        // survivors.
        std::erase_if(three, [](const engine::Handle<Puppet>& m) { return !m; });
        for (auto& model : three) {
            if (!model->inStack) model->DefaultLayer();
        }
        PupeManager* models = Models();
        // The money pickup needs all three models. If one was lost, the others are simply hidden
        // as in other levels.
        if (models && models->LoadTp == LevelLinks::Coin && three.size() == 3) {
            OnPickMoneyPuppetBoom(three[0], three[1], three[2]);
        } else {
            for (auto& model : three) model->GetNode().SetActive(false);
        }
        for (auto& model : three) {
            // The handle is tested again because the calls made since the last clean-up may have
            // released the model.
            if (models && model) models->OnPuppetDie(*model);
        }
        // Without this the next round would pick the same three again and the loop would not end.
        // Models queued during the wait are kept.
        std::erase_if(puppetsToElectriCombo, [&three](const engine::Handle<Puppet>& m) {
            return std::find(three.begin(), three.end(), m) != three.end();
        });
        for (auto& marker : markers) ReturnToPool(*electricComboSelected, marker, 0);
    }
    // Cleared before the callback, so a combo started from there is not turned away.
    electriComboBoomCoring = false;
    if (onDone) onDone();
}

void SceneManger::TurnElectriComboEffect(bool state) {
    if (electricComboScreen) electricComboScreen->SetActive(state);
}

}  // namespace Tandu::Game
