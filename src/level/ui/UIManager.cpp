/*
 * Runs the level scene's HUD. On start it opens the bars that suit the level kind, then one
 * routine slides in its own bars and another lowers the top pieces below a notch. The tool methods
 * raise a busy flag on the scene manager and start the visible effect; the rocket and spring flags
 * are lowered here once their routines finish. Those routines span many frames in which nodes and
 * managers can disappear, so they work through handles and test them again after waiting.
 */
#include "level/ui/UIManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/vector_angle.hpp>

#include "engine/core/Log.h"
#include "engine/render/CameraMath.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiSystem.h"
#include "level/core/LevelPeers.h"
#include "level/core/PupeManager.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/core/Puppet.h"
#include "level/core/RockStack.h"
#include "level/play/GameTimer.h"
#include "level/play/PlayerControl.h"
#include "level/play/SceneManger.h"
#include "level/ui/LevelUiKit.h"
#include "level/ui/MagicToolBtn.h"
#include "level/ui/PlayerGuideManager.h"
#include "level/ui/castleinTop.h"
#include "shell/modules/LevelModule.h"
#include "storage/UserDataManager.h"
#include "storage/Vlt.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/widgets/BezierFlyers.h"
#include "ui/widgets/TrellisGraphicPlay.h"

namespace Tandu::Game {

ENGINE_COMPONENT(UIManager)

namespace {

using Qv::RDCenter::Vista::QvVista;

constexpr float kRocketInterval = 0.5f;
constexpr float kSpringStep = 0.1f;
constexpr float kSpringLandingAbovePile = 2;
constexpr float kMaxLandingAngle = 80;
constexpr float kWandCallbackFraction = 0.5f;
constexpr float kFanSeconds = 3;
/// How far the bars start outside the screen and how long they take to slide in, in real seconds.
constexpr float kSlideDistance = 360;
constexpr float kSlideSeconds = 0.3f;
constexpr int kIntroductionShowings = 2;
constexpr const char* kIntroductionCount = "daeGuided";
/// The virus egg's throw: it starts tiny, rises through a point above its start, lands above the burst point at three
/// times its size, and tumbles on the way.
constexpr float kEggStartScale = 0.01f;
constexpr float kEggEndScale = 3;
constexpr float kEggSpeed = 0.02f;
constexpr float kEggTurnDegrees = 13;
constexpr float kEggBurstSeconds = 2;
const glm::vec3 kEggRise{0, 3, 0};
const glm::vec3 kEggAboveBurst{0, 2, 0};

// Null when no picking control is bound or its camera is gone, so callers test the result before
// projecting anything.
engine::SceneCamera* LevelCamera() {
    PlayerControl* picking = levelui::Ptr(PlayerControl::instance);
    return picking ? picking->cam.Get() : nullptr;
}

// The title travels in the panel's record rather than as an argument; when no record comes back,
// the title is dropped.
void OpenTopBar(const std::string& title) {
    if (auto* record = levelui::OpenWithRecord(UIPanelName::castleinTop, "castleinTopData"))
        record->userObject = CastleInTopData{title, 0};
}

}  // namespace

void UIManager::OnCreate() {
    // A second HUD leaves before it touches the handle, so calls through it keep reaching the
    // first one.
    if (UIManager* bound = instance.Get(); bound && bound != this) {
        engine::LogWarning("UIManager: {} is the HUD, {} removes itself", bound->GetNode().Name(), GetNode().Name());
        engine::Destroy(engine::Handle<engine::Object>(this));
        return;
    }
    instance = engine::Handle<UIManager>(this);
    // The guide outlives the level scenes; it must be there when the level's pile asks it to start.
    PlayerGuideManager::Instance();
}

void UIManager::OnDestroy() {
    // A removed duplicate is destroyed as well; without this test it would clear the running HUD's
    // handle.
    if (instance.Get() == this) instance = {};
}

// A true answer also uses up one turn, so ask only when the introduction is really about to open.
bool UIManager::TakeIntroductionTurn() {
    const int shown = Kvt::Vlt::GetInt(kIntroductionCount, 0);
    if (shown > kIntroductionShowings) return false;
    // Neither over the first-run level's tutorial nor while that level still lies ahead.
    if (UserDataManager::Instance().ifdaeGuide()) return false;
    if (PupeManager::instance && PupeManager::instance->daeGuideLevel) return false;
    // Counted only after the refusals above, so a level that may not show the introduction costs
    // no turn.
    Kvt::Vlt::SetInt(kIntroductionCount, shown + 1);
    return true;
}

void UIManager::Start() {
    if (!_UIEnterEffectManager) {
        const auto found = engine::World::Current().FindAll<UIEnterEffectManager>();
        if (!found.empty()) _UIEnterEffectManager = found.front();
    }
    // The level scenes' slide-in waits for the goal icons; other scenes keep what they asked for.
    static const bool chained = [] {
        // The static initialiser runs once per process, so the earlier handler is wrapped a single
        // time. Wrapping it at each level start would nest the handler one call deeper every time.
        auto previous = UIEnterEffectManager::contentReady;
        UIEnterEffectManager::contentReady = [previous](const std::string& scene) {
            // While no model manager is bound, a level scene counts as not ready and its slide-in
            // keeps waiting.
            if (scene.starts_with("CastleIn"))
                return PupeManager::instance && PupeManager::instance->loadGoalPpIconDone;
            return !previous || previous(scene);
        };
        return true;
    }();
    (void)chained;
    LevelModule* levels = levelui::Module<LevelModule>();
    const int level = levels ? levels->GetLevelData().CurLevel : 0;
    if (NumImgTipCom* number = _NumImgTipComCastleIndex.Get()) number->Show(level);
    if (auto* canvas = GetNode().Find<engine::UiCanvas>()) _CanvasScaler = engine::Handle<engine::UiCanvas>(canvas);
    // Without a model manager the level is treated as main line. A kind other than the two tested
    // below opens no bars here.
    const int kind = PupeManager::instance ? PupeManager::instance->LoadTp : PupeManager::kMainLine;
    if (kind == PupeManager::kMainLine) {
        levelui::Open(UIPanelName::castleinBottom);
        OpenTopBar("Level " + std::to_string(level));
    } else if (kind == PupeManager::kGoose) {
        OpenTopBar("Catch Chiken!");
        levelui::Open(UIPanelName::DaEBottomBtnS);
        if (TakeIntroductionTurn()) levelui::Open(UIPanelName::VideoGuideTip);
    }
    StartRoutine(SlideIn());
    StartRoutine(KeepTopBelowNotch());
}

engine::Routine UIManager::KeepTopBelowNotch() {
    // The HUD's canvas, and the top bar canvas of a coin or boss level, are drawn over the scene rather than by the
    // window root, so the root's safe-area fitting does not reach them. Their scale is known once laid out.
    co_await engine::NextFrame();
    const engine::PixelRect safe = peers::SafeArea();
    if (safe.y <= 0) co_return;
    const auto lower = [&safe](engine::Node& piece, const engine::UiCanvas& canvas) {
        engine::UiRect* rect = piece.Find<engine::UiRect>();
        // The inset is in screen pixels and the anchored position in canvas units, hence the
        // division: 90 pixels at a scale of 1.5 lower a piece by 60 units. A scale of zero would
        // divide by zero, so such a canvas is left as it is.
        if (rect && canvas.ScaleFactor() > 0)
            rect->anchoredPosition.y -= static_cast<float>(safe.y) / canvas.ScaleFactor();
    };
    // The box's anchors stay: the box takes the safe area into account by itself.
    static constexpr std::array<std::string_view, 5> kHungFromTop{"levelBadge", "comboGauge", "timeUpTargetPos",
                                                                  "timeUpNumTipP", "coinInP"};
    if (const engine::UiCanvas* canvas = GetNode().Find<engine::UiCanvas>()) {
        for (const std::string_view name : kHungFromTop) {
            if (engine::Node* piece = GetNode().FindChild(name)) lower(*piece, *canvas);
        }
    }
    // The top bar's canvas is looked up as a child named "Top" of the HUD's parent, beside the HUD
    // itself; a level without one is finished here.
    engine::Node* level = GetNode().Parent();
    engine::Node* top = level ? level->FindChild("Top") : nullptr;
    const engine::UiCanvas* topCanvas = top ? top->Find<engine::UiCanvas>() : nullptr;
    if (!topCanvas) co_return;
    for (std::size_t i = 0; i < top->ChildCount(); ++i) {
        engine::Node& piece = top->Child(i);
        const engine::UiRect* rect = piece.Find<engine::UiRect>();
        // Only pieces with both vertical anchors on the upper edge hang from it. Stretched or
        // centred pieces keep their place.
        if (rect && rect->anchorMin.y == 1 && rect->anchorMax.y == 1) lower(piece, *topCanvas);
    }
}

engine::Routine UIManager::SlideIn() {
    const auto sceneSlid = [this] { return EnterEffectDone(); };
    co_await engine::Until(sceneSlid);
    std::vector<std::pair<engine::Handle<engine::Node>, glm::vec3>> bars;
    for (const auto& node : _slideBars) {
        if (!node) continue;
        // The resting place is read before the bar is moved out, because the slide and the final
        // placement both aim at it.
        const glm::vec3 home = node->LocalPosition();
        bars.emplace_back(node, home);
        // The sign of the resting height picks the side: a bar at 500 starts at 860, one at -500
        // starts at -860, and one at exactly 0 comes from above.
        levelui::PlaceLocal(*node, home + glm::vec3(0, home.y >= 0 ? kSlideDistance : -kSlideDistance, 0));
    }
    float elapsed = 0;
    while (!bars.empty() && elapsed < kSlideSeconds) {
        co_await engine::RealSeconds(0.02f);
        // Time is counted in fixed steps rather than measured, so about 15 waits make up the
        // slide, and slow frames stretch it.
        elapsed += 0.02f;
        const float t = std::min(elapsed / kSlideSeconds, 1.0f);
        // Fast at first, then settling: halfway through, eased is 0.75, so a bar has only 90 of
        // its 360 units left.
        const float eased = 1 - (1 - t) * (1 - t);
        for (auto& [node, home] : bars) {
            if (!node) continue;
            const glm::vec3 from = home + glm::vec3(0, home.y >= 0 ? kSlideDistance : -kSlideDistance, 0);
            levelui::PlaceLocal(*node, glm::mix(from, home, eased));
        }
    }
    for (auto& [node, home] : bars)
        if (node) levelui::PlaceLocal(*node, home);
    // Set even when there are no bars, so whoever waits for it is released in that case too.
    tweenDone = true;
}

// Passes the same state to the dialog and to the level clock, so that the two stay in step.
void UIManager::ShowPauseTip(bool state) {
    if (state) {
        levelui::Open(UIPanelName::CastlePauseTip);
        if (SceneManger::instance) SceneManger::instance->PauseTimeWarning();
    } else {
        QvVista::ClosePanelUIWindow(std::string(UIPanelName::CastlePauseTip), -1);
    }
    if (GameTimer::instance) GameTimer::instance->TurnPause(state);
}

void UIManager::TurnPause(bool val) {
    if (GameTimer::instance) GameTimer::instance->TurnPause(val);
}

void UIManager::SpecRockAct(glm::vec3 pos) {
    SceneManger* scene = levelui::Ptr(SceneManger::instance);
    PupeManager* models = PupeManager::instance.Get();
    // The flag turns away a second rocket call until the rockets of the first have all reported
    // back.
    if (!scene || !models || scene->rocketTooling) return;
    scene->rocketTooling = true;
    const auto group = models->Get1GroupGoal();
    // The whole group is marked before the first rocket is built, since the launches are
    // staggered.
    for (const auto& model : group)
        if (model) model->beTargetState = 4;
    // The counter is shared by the callbacks and the waiting routine, because it must outlive this
    // call.
    auto finished = std::make_shared<int>(0);
    // A group of three gets 0, 0.5 and 1.0 as its stagger.
    for (std::size_t i = 0; i < group.size(); ++i)
        scene->BuildRocket(group[i], pos, kRocketInterval * static_cast<float>(i), [finished] { ++*finished; });
    levelui::PlaySound(AudioEnum::START_ROCKET_FLY);
    // An empty group gives a total of 0, so the routine lowers the flag without waiting.
    StartRoutine(RocketsDone(finished, static_cast<int>(group.size())));
}

engine::Routine UIManager::RocketsDone(std::shared_ptr<int> finished, int total) {
    while (*finished < total) co_await engine::EndOfFrame();
    // Looked up again, as the scene manager may have gone during the wait.
    if (SceneManger::instance) SceneManger::instance->rocketTooling = false;
}

void UIManager::MagicBar() {
    SceneManger* scene = levelui::Ptr(SceneManger::instance);
    if (!scene || scene->magicBarTooling) return;
    scene->magicBarTooling = true;
    // With no wand template there is no animation to wait for, so the wand's act runs at once.
    if (!magicBarTrellisPrefab) {
        scene->MagicBarAct();
        return;
    }
    engine::Handle<engine::Node> wand = engine::Clone(*magicBarTrellisPrefab, engine::Handle<engine::Node>(&GetNode()));
    wand->SetActive(true);
    auto* play = wand->Find<TrellisGraphicPlay>();
    auto* button = wand->Find<MagicBarBtn>();
    if (!button) button = &wand->Add<MagicBarBtn>();
    engine::Handle<MagicBarBtn> answer(button);
    // Without an animation nothing would ever report back, so both answers are given here, in the
    // order the animation would give them.
    if (!play) {
        answer->OnHalf();
        answer->OnEnd();
        return;
    }
    // The callbacks capture a handle and test it, since the wand can be destroyed before the
    // animation reports. They are set before Play so that neither report is missed.
    play->onPlayRatioEnd = [answer] {
        if (answer) answer->OnHalf();
    };
    play->onPlayDone = [answer] {
        if (answer) answer->OnEnd();
    };
    play->Play(false, kWandCallbackFraction);
}

void UIManager::TornadoBtn() {
    SceneManger* scene = levelui::Ptr(SceneManger::instance);
    if (!scene || scene->fanTooling) return;
    // Raised before the fan starts, so a repeated press during the effect returns above.
    scene->fanTooling = true;
    if (PupeManager::instance) PupeManager::instance->Tornado();
    scene->EnableTornadoEffect(kFanSeconds);
    levelui::PlaySound(AudioEnum::FAN);
}

void UIManager::Spring(engine::Handle<engine::Node> posSpring) {
    SceneManger* scene = levelui::Ptr(SceneManger::instance);
    if (!scene) return;
    scene->springTooling = true;
    // Without a spring node the flight aims from the HUD's own position.
    const glm::vec3 at = posSpring ? posSpring->Position() : GetNode().Position();
    const glm::vec3 springPosIn = scene->GetCamWorldCanvasWorldPos(GetNode(), at, GetNode().Position().y);
    StartRoutine(SpringFlight(springPosIn));
    levelui::PlaySound(AudioEnum::SPRING);
}

// Takes the last entry of the bar's stack, shrinks it to half size on its way to the spring,
// removes it from the bar and sends it back into the box. Both early exits lower the spring flag,
// which would otherwise stay raised.
engine::Routine UIManager::SpringFlight(glm::vec3 springPosIn) {
    RockStack* bar = RockStack::instance.Get();
    engine::Handle<Puppet> model =
        bar && !bar->puppetStackSHadCrash.empty() ? bar->puppetStackSHadCrash.back() : engine::Handle<Puppet>();
    if (!model) {
        engine::LogWarning("弹簧 无已到站目标");
        if (SceneManger::instance) SceneManger::instance->springTooling = false;
        co_return;
    }
    model->delayCheckOut();
    const glm::vec3 s = model->GetNode().LocalScale();
    const glm::vec3 o = model->GetNode().Position();
    float p = 0;
    while (p < 1) {
        // The flight advances by frames, not by time: ten steps of 0.1. The clamp below absorbs
        // any overshoot past 1.
        p += kSpringStep;
        if (!model) break;
        const float t = std::clamp(p, 0.0f, 1.0f);
        model->GetNode().SetLocalScale(glm::mix(s, 0.5f * s, t));
        model->GetNode().SetPosition(glm::mix(o, springPosIn, t));
        co_await engine::NextFrame();
    }
    SceneManger* scene = levelui::Ptr(SceneManger::instance);
    // The model, the scene or the bar may have vanished during the flight, and popping needs all
    // three.
    if (!model || !scene || !RockStack::instance) {
        if (scene) scene->springTooling = false;
        co_return;
    }
    RockStack::instance->PopPuppet(model);
    model->GetNode().SetPosition(springPosIn);
    model->handling = false;
    // Back into the box, or the model would stay where the spring took it, out of reach.
    if (engine::Node* out = scene->SpringPosOut().Get()) {
        PuppeBoxScreenFit* fit = scene->puppeBoxScreenFit.Get();
        // Without a fitted box the landing spreads over -1 to 1.
        const float xMin = fit ? fit->xMin : -1, xMax = fit ? fit->xMax : 1;
        std::uniform_real_distribution<float> spread(xMin, xMax);
        // Static, so successive springs continue one random sequence; a generator made anew from
        // the same seed would give each landing the same first draw.
        static std::mt19937 landing(20261228);
        // The exit sits 2 units above the highest model, so with a pile top of 3.5 it is at 5.5.
        out->SetPosition({spread(landing), scene->GetPuppetMaxHigh() + kSpringLandingAbovePile, out->Position().z});
        glm::vec3 flat = out->Position() - springPosIn;
        flat.y = 0;
        float angle = 0;
        // A landing straight above or below the spring has no horizontal direction, and
        // normalising it would divide by zero, so the angle stays 0.
        if (glm::length(flat) > 0)
            angle = glm::degrees(glm::orientedAngle(glm::vec3(0, 0, -1), glm::normalize(flat), glm::vec3(0, 1, 0)));
        // The angle is measured from -Z around the vertical axis. A landing equally far towards +X
        // and -Z gives -45 degrees; one straight towards +X gives -90 and is held at -80.
        angle = std::clamp(angle, -kMaxLandingAngle, kMaxLandingAngle);
        const glm::vec3 euler = glm::degrees(glm::eulerAngles(out->LocalRotation()));
        out->SetLocalEuler({euler.x, 0, angle});
        // The exit node is placed and turned first, because the model is sent to that node.
        model->RotateTo(scene->SpringPosOut(), true);
    }
    while (model && model->inStack) co_await engine::EndOfFrame();
    // The flag stays up until the model has left the stack, not merely until the flight ends.
    if (SceneManger::instance) SceneManger::instance->springTooling = false;
}

void UIManager::ShowTimeUpNumTip(int num) {
    SceneManger* scene = levelui::Ptr(SceneManger::instance);
    if (!timeUpNumTipPrefab) return;
    // The pool belongs to the scene manager; without one the tip is cloned instead.
    engine::Handle<engine::Node> tip =
        scene ? scene->TakeFromPool(*timeUpNumTipPrefab, engine::Handle<engine::Node>(&GetNode()))
              : engine::Clone(*timeUpNumTipPrefab, engine::Handle<engine::Node>(&GetNode()));
    if (!tip) return;
    tip->SetActive(true);
    tip->SetParent(engine::Handle<engine::Node>(&GetNode()));
    if (timeUpNumTipP) levelui::PlaceWorld(*tip, timeUpNumTipP->Position());
    if (auto* shower = tip->Find<TimeUpTipShower>()) shower->Show(num);
}

void UIManager::BuildBoomUIOnPos(glm::vec3 worldPos) {
    engine::SceneCamera* cam = LevelCamera();
    if (!boomOnStartToolPrefab || !cam) return;
    engine::Handle<engine::Node> boom = engine::Clone(*boomOnStartToolPrefab, engine::Handle<engine::Node>(&GetNode()));
    boom->SetActive(true);
    const glm::vec3 screen = cam->WorldToScreen(worldPos);
    // Goes from world to screen to the HUD's local plane and drops the depth. If the point cannot
    // be converted, the boom stays where the clone appeared.
    if (engine::UiSystem* ui = engine::UiSystem::Current())
        if (auto local = ui->ScreenToLocal(GetNode(), glm::vec2(screen))) levelui::PlaceLocal(*boom, {*local, 0});
}

glm::vec3 UIManager::GetUIPosInWorldPpTop(glm::vec2 pos, int puppetSizeOffset2Top) {
    SceneManger* scene = levelui::Ptr(SceneManger::instance);
    engine::SceneCamera* cam = LevelCamera();
    if (!scene || !cam) return glm::vec3(0);
    const float h = scene->GetPuppetMaxHigh();
    PuppeBoxScreenFit* fit = scene->puppeBoxScreenFit.Get();
    // Two units per size step above the pile, but never above the box's upper limit: an offset of
    // 1 over a pile top of 3 gives 5, or 4 if the limit is 4.
    float y = 2.0f * static_cast<float>(puppetSizeOffset2Top) + h;
    if (fit) y = std::min(y, fit->yMax);
    // The point of the screen ray at that height.
    const engine::Ray ray = cam->ScreenRay(pos);
    // A nearly level ray would divide by almost zero below, so its origin is returned instead.
    if (std::abs(ray.direction.y) < 1e-6f) return ray.origin;
    // From an origin height of 10 with a downward slope of -0.5, a target height of 5 gives t =
    // 10.
    const float t = (y - ray.origin.y) / ray.direction.y;
    return ray.origin + ray.direction * t;
}

void UIManager::TurnElectricComboEffect(bool val) {
    if (val) {
        // A repeated switch-on keeps the running effect instead of stacking a second copy.
        if (electriComboTrellisPrefab && !electricComboTrellisObj)
            electricComboTrellisObj =
                engine::Clone(*electriComboTrellisPrefab, engine::Handle<engine::Node>(&GetNode()));
    } else if (electricComboTrellisObj) {
        engine::Destroy(electricComboTrellisObj);
        // Cleared at once, so the next switch-on finds an empty handle and clones again.
        electricComboTrellisObj = {};
    }
}

glm::vec3 UIManager::GetMagicBarWordPos() {
    engine::SceneCamera* cam = LevelCamera();
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!cam || !ui || !magicBarElectricP) return glm::vec3(0);
    const glm::vec2 screen = ui->LocalToScreen(*magicBarElectricP, glm::vec2(0));
    const engine::Ray ray = cam->ScreenRay(screen);
    // A screen point has no depth of its own, so the result is taken a fixed 10 steps of the ray
    // direction out from its origin.
    return ray.origin + ray.direction * 10.0f;
}

void UIManager::RotateTimeUpTailShot(engine::Handle<engine::Node> tail, glm::vec3 pos) {
    StartRoutine(TailShot(tail, pos));
}

engine::Routine UIManager::TailShot(engine::Handle<engine::Node> tail, glm::vec3 pos) {
    if (!tail) co_return;
    tail->SetPosition(pos);
    co_await engine::NextFrame();
    if (!tail || !timeUpTargetPos) co_return;
    // Covers a tail shot before Start has taken the canvas.
    if (!_CanvasScaler)
        if (auto* canvas = GetNode().Find<engine::UiCanvas>()) _CanvasScaler = engine::Handle<engine::UiCanvas>(canvas);
    // Worked out from the first tail and then reused for later ones. A positive value already set
    // in the field skips the calculation.
    if (timeUpEffectTailYRatio <= 0) {
        // Taller screens than the canvas was drawn for need a longer tail.
        const engine::UiSystem* ui = engine::UiSystem::Current();
        const glm::vec2 screen = ui ? ui->ScreenSize() : glm::vec2(1);
        const glm::vec2 reference = _CanvasScaler ? _CanvasScaler->referenceResolution : screen;
        // On a 1080 by 2400 screen with a 1080 by 1920 reference the ratios are 2.22 and 1.78;
        // half the difference adds 0.22, so a tail of scale 1 gets 1.22.
        timeUpEffectTailYRatio = tail->LocalScale().y + (screen.y / screen.x - reference.y / reference.x) * 0.5f;
    }
    const glm::vec3 to = timeUpTargetPos->Position() - pos;
    const glm::vec3 up = _CanvasScaler ? _CanvasScaler->GetNode().Up() : GetNode().Up();
    const glm::vec3 axis = timeUpTargetPos->Forward();
    const float angle =
        glm::length(to) > 0
            ? glm::degrees(glm::orientedAngle(glm::normalize(up), glm::normalize(to), glm::normalize(axis)))
            : 0.0f;
    // The signed angle turns the canvas's up direction onto the line to the clock. It is 0 when
    // the tail already starts there.
    tail->SetLocalEuler({0, 0, angle});
    co_await engine::NextFrame();
    if (!tail || !timeUpTargetPos || timeUpEffectTailDis == 0) co_return;
    glm::vec3 scale = tail->LocalScale();
    // The length grows with the distance: a ratio of 1.22, a distance of 6 and a base length of 3
    // give a scale of 2.44. A base length of zero has already left above.
    scale.y = timeUpEffectTailYRatio * glm::distance(pos, timeUpTargetPos->Position()) / timeUpEffectTailDis;
    tail->SetLocalScale(scale);
}

void UIManager::VirusEggThrowBoom(engine::Handle<engine::Node> eggTransf, std::function<void()> onDone) {
    constexpr bool hadBoom = true;
    SceneManger* scene = levelui::Ptr(SceneManger::instance);
    // Read before the canvas egg is destroyed, since the pooled egg starts from this place.
    const glm::vec3 start = eggTransf ? eggTransf->Position() : GetNode().Position();
    if (eggTransf) engine::Destroy(eggTransf);
    if (!scene || !scene->virusEggPrefab) {
        engine::LogWarning("UIManager: no virus egg to throw");
        // The caller is still told, so it does not wait for an egg that never flies.
        if (onDone) onDone();
        return;
    }
    const engine::Node& prefab = *scene->virusEggPrefab;
    engine::Handle<engine::Node> egg = scene->TakeFromPool(prefab, scene->NodeHandle());
    // The template's own size: a pooled egg comes back at the size it landed with.
    const glm::vec3 size = prefab.LocalScale();
    egg->SetPosition(start);
    egg->SetRotation(glm::quat(1, 0, 0, 0));
    egg->SetLocalScale(kEggStartScale * size);
    const glm::vec3 target = (virusBoomP ? virusBoomP->Position() : start) + kEggAboveBurst;
    auto* flyer = egg->Find<CustLinear>();
    // A pooled egg may still carry the flyer of an earlier throw, so one is added only when
    // missing and its settings are written anew each time.
    if (!flyer) flyer = &egg->Add<CustLinear>();
    flyer->target = {};
    flyer->targetPos = target;
    flyer->moveSpeed = kEggSpeed;
    flyer->speedUp = 0;
    flyer->needLookAt = false;
    flyer->xOffset1 = kEggRise.x;
    flyer->yOffset1 = kEggRise.y;
    flyer->zOffset1 = kEggRise.z;
    flyer->xOffset2 = flyer->yOffset2 = flyer->zOffset2 = 0;
    // Reads the egg's current scale, so it must follow the shrinking above: growth runs from 0.01
    // to 3 times the template's size.
    flyer->scaleS = {egg->LocalScale(), kEggEndScale * size};
    flyer->Init();
    StartRoutine(VirusEggFlight(egg, target, std::move(onDone), hadBoom));
}

engine::Routine UIManager::VirusEggFlight(engine::Handle<engine::Node> egg, glm::vec3 target,
                                          std::function<void()> onDone, bool hadBoom) {
    const auto backToPool = [&egg] {
        if (SceneManger* scene = levelui::Ptr(SceneManger::instance); scene && scene->virusEggPrefab)
            scene->ReturnToPool(*scene->virusEggPrefab, egg, 0);
        else if (egg)
            engine::Destroy(egg);
    };
    // An egg that has been switched off or destroyed counts as landed.
    while (egg && egg->ActiveSelf()) {
        SceneManger* scene = levelui::Ptr(SceneManger::instance);
        // A win in mid-flight ends the throw with the callback alone; there is no burst and the
        // virus takes nothing.
        if (scene && scene->gameWinState == SceneManger::Won) {
            egg->SetActive(false);
            backToPool();
            if (onDone) onDone();
            co_return;
        }
        const glm::vec3 axis = glm::cross(egg->Position() - target, glm::vec3(0, 1, 0));
        // Straight above or below the target the cross product vanishes and gives no axis, so the
        // egg skips its turn for that frame. Otherwise 13 degrees a frame make a full tumble in
        // about 28 frames.
        if (glm::length(axis) > 1e-6f)
            egg->SetRotation(glm::angleAxis(glm::radians(kEggTurnDegrees), glm::normalize(axis)) * egg->Rotation());
        co_await engine::NextFrame();
    }
    backToPool();
    if (onDone) onDone();
    SceneManger* scene = levelui::Ptr(SceneManger::instance);
    if (!hadBoom || !scene) co_return;
    if (scene->virusEggBoomEffectPrefab) {
        engine::Handle<engine::Node> burst = scene->TakeFromPool(*scene->virusEggBoomEffectPrefab, scene->NodeHandle());
        // Without a burst point the target was the start raised by 2, so taking that off again
        // bursts the egg where it was thrown.
        burst->SetPosition(virusBoomP ? virusBoomP->Position() : target - kEggAboveBurst);
        scene->ReturnToPool(*scene->virusEggBoomEffectPrefab, burst, kEggBurstSeconds);
    }
    // Runs even when there is no burst effect to show.
    scene->VirusEggAct();
}

}  // namespace Tandu::Game
