/*
 * Turns one finger into picks of toys and bonuses, shows a hint after idle time and turns device
 * shakes into pushes on the pile. Each frame PickPuppet compares the pointer with the previous
 * frame and calls FingerDown, FingerMoved or FingerUp; the first two ask Cast what lies under the
 * point and raise it, and lifting the finger collects the toy or fires the bonus. The selectted
 * and pickInfo handles carry the choice between frames, with at most one of selecttedPuppet and
 * pickInfoSelected meant to be set. Nothing is picked before the controller reports sceneLoadDone
 * of at least 2.
 */
#include "level/play/PlayerControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "framework/debug/ADebug.h"
#include "framework/debug/UILogger.h"
#include "level/core/Puppet.h"
#include "level/core/RockSit.h"
#include "level/play/GameTimer.h"
#include "level/play/LevelLinks.h"
#include "level/play/PickInfo.h"
#include "level/play/SceneManger.h"

namespace Tandu::Game {

ENGINE_COMPONENT(PlayerControl)

using Qv::RDCenter::CustDebug;
using Qv::RDCenter::UILogger;

namespace {
/// Added to the idle counter each frame; the hint shows at 3.0, after 150 frames.
constexpr float kIdleStep = 0.02f;
constexpr float kIdleHintAt = 3.0f;
// Wait after each model of the hint, so ten models light up one after another over half a second.
constexpr float kHintStepSeconds = 0.05f;
constexpr float kCheckOutSeconds = 0.8f;
constexpr float kShakeCdSeconds = 2;
constexpr std::int32_t kShakePushCount = 40;
/// Above 3 the coin-level guide has handed picking to the player.
constexpr std::int32_t kGuideCoinFree = 3;
constexpr float kFingerLift = 10;
// Multiplied by the length of the model's extents, so the hint finger sits further down on a
// larger toy.
constexpr float kFingerLower = 40;

bool Guiding() {
    return LevelLinks::GuideShowing();
}

void ScreenLog(const std::string& text) {
    if (UILogger::Instance()) UILogger::Instance()->Log(text);
}

// fmod keeps the sign of its input, so negative results are shifted up by a full turn: -90 becomes
// 270, and 450 becomes 90.
glm::vec3 DegreesIn360(glm::vec3 radians) {
    glm::vec3 degrees = glm::degrees(radians);
    for (int i = 0; i < 3; ++i) {
        degrees[i] = std::fmod(degrees[i], 360.0f);
        if (degrees[i] < 0) degrees[i] += 360;
    }
    return degrees;
}
}  // namespace

// The first instance stays registered; a later one logs both node names, destroys itself at once
// and returns without touching the registration.
void PlayerControl::OnCreate() {
    if (instance && instance.Get() != this) {
        CustDebug::Log("PlayerControl 重复", instance->GetNode().Name(), GetNode().Name());
        engine::DestroyNow(engine::Handle<engine::Object>(this));
        return;
    }
    instance = engine::Handle<PlayerControl>(this);
}

void PlayerControl::OnDestroy() {
    // Only the registered object clears the handle, so the end of a duplicate leaves the first one
    // in place.
    if (instance.Get() == this) instance = {};
}

void PlayerControl::Start() {
    // The level camera, when the scene does not name it: the first camera of the level's scene.
    if (!cam) {
        for (engine::SceneCamera* camera : engine::World::Current().FindAllComponents<engine::SceneCamera>()) {
            if (camera->GetNode().GetScene() == GetNode().GetScene()) {
                cam = camera;
                break;
            }
        }
    }
    // Toys and pickups lie on the model layer; the level loading and the guide narrow or widen this later.
    if (puppetLayer == engine::kAllLayers) puppetLayer = engine::LayerBit(engine::LayerNamed(SceneManger::puppetLayer));
    GetNode().SetLocalScale(1);
    // These four values replace whatever the fields held before Start; updateForce can change them
    // afterwards from the sliders.
    strengthLine = 3.74f;
    rotateLine = 9.36f;
    rotateForce = 0.2f;
    force = 12.5f;
}

void PlayerControl::OnUpdate() {
    PickPuppet();
    checkGyro();
    checkOut();
}

bool PlayerControl::Frozen() const {
    const SceneManger* controller = SceneManger::instance.Get();
    if (controller && controller->gameWinState != SceneManger::Playing) return true;
    if (GameTimer::instance && GameTimer::instance->isTimeScale0) return true;
    return LevelLinks::InTornado();
}

// Empties only the current selection. selecttedPuppetLast keeps the model, which lets FingerMoved
// recognise it if the finger comes back. Calling this with nothing held does nothing, so the
// frozen branch can run it every frame.
void PlayerControl::PutBackHeld() {
    if (selecttedPuppet) selecttedPuppet->HandleLease(true);
    selecttedPuppet = {};
}

// On the main line the idle counter runs while no guide shows; on every other kind of level it
// waits until the coin guide's state has passed 3.
bool PlayerControl::TickIdle() const {
    if (pause) return false;
    if (LevelLinks::LevelKind() == LevelLinks::MainLine) return !Guiding();
    return LevelLinks::GuideCoinState() > kGuideCoinFree;
}

void PlayerControl::PickPuppet() {
    const SceneManger* controller = SceneManger::instance.Get();
    if (!controller || controller->sceneLoadDone < 2) return;
    engine::Input& input = engine::Input::Get();
    if (Frozen()) {
        PutBackHeld();
        // A finger that was down while the level froze must lift before it counts again.
        wasDown_ = input.PointerDown();
        touchOnInterface_ = wasDown_;
        return;
    }
    // Ticks before the pointer is read, so a finger on the scene sets the counter back to 0 in the
    // same frame. A finger resting on a button does not reset it.
    if (TickIdle()) pickTimeCD += kIdleStep;

    const bool down = input.PointerDown();
    const glm::vec2 point = input.PointerPosition();
    if (!down) {
        if (wasDown_ && !touchOnInterface_) FingerUp();
        wasDown_ = false;
        touchOnInterface_ = false;
    } else {
        // PressedThisFrame catches a lift and a new press that fall within one frame, when
        // wasDown_ is still true and would hide the new touch.
        const bool began = !wasDown_ || input.PressedThisFrame();
        if (began) {
            // A press on a button belongs to the button, never also to the toy under it.
            auto* ui = engine::UiSystem::Current();
            touchOnInterface_ = ui && LevelLinks::KeepsPress(ui->ReceiverAt(point));
        }
        wasDown_ = true;
        if (!touchOnInterface_) {
            pickTimeCD = 0;
            DisShowPpOnPick();
            if (began) {
                // A quick second press that skipped FingerUp finds the toy or pickup still held,
                // and keeps it instead of casting for another.
                if (!selecttedPuppet && !pickInfoSelected) FingerDown(point);
            } else if (point != lastPoint_) {
                // Reached only when the point has changed, so a toy that rolls under a resting
                // finger is not picked.
                FingerMoved(point);
            }
        }
        lastPoint_ = point;
        lastMousePos = glm::vec3(point, 0);
    }

    // The flag stays set after the routine ends, and only DisShowPpOnPick clears it, so one idle
    // spell shows the hint once.
    if (pickTimeCD >= kIdleHintAt && !Guiding() && !findingPuppetsOnUnPick) {
        findingPuppetsOnUnPick = true;
        hintCor_ = StartRoutine(ShowPpOnPickRoutine());
    }
}

// Clears both outputs first, so after the call only the one matching the result is set, and on
// Nothing or Misconfigured both are empty. Only the hit the raycast returns is looked at; a toy
// behind it is not tried.
PlayerControl::CastResult PlayerControl::Cast(glm::vec2 screenPoint, engine::Handle<Puppet>& model,
                                              engine::Handle<PickInfo>& pickup) {
    model = {};
    pickup = {};
    auto* physics = engine::PhysicsSystem::Current();
    if (!cam || !physics) return CastResult::Nothing;
    const engine::Ray ray = cam->ScreenRay(screenPoint);
    // Models lifted out of the simulation, as the guide's, are triggers and still take the touch.
    const auto hit = physics->Raycast(ray.origin, ray.direction, cam->farPlane,
                                      {.layers = puppetLayer, .triggers = engine::TriggerHits::Include});
    if (!hit) return CastResult::Nothing;
    hitCast = *hit;
    engine::Handle<engine::Collider> collider = physics->ComponentOf(hit->collider);
    if (!collider) return CastResult::Nothing;
    engine::Node& node = collider->GetNode();
    if (auto* info = node.FindInParents<PuppetInfo>()) {
        puppetInfoCache = info;
        // A PuppetInfo without an owner falls through to Misconfigured; PickInfo is not tried on
        // that branch.
        if (info->owner) {
            model = info->owner;
            return CastResult::Model;
        }
    } else if (auto* bonus = node.FindInParents<PickInfo>()) {
        pickup = bonus;
        return CastResult::Pickup;
    }
    CustDebug::Log("物体配置错误" + node.Name());
    ScreenLog("物体配置错误" + node.Name());
    return CastResult::Misconfigured;
}

bool PlayerControl::Refused(Puppet& model, bool dragging) const {
    // A box that stays shut until its event opens it is never picked, by touch or by mouse. A model that waits in
    // a temporary stack sits there, but is picked back into the bar by a touch or a drag that reaches it.
    const bool seated = model.inStack && !model.inTempStack;
    const bool refused = model.beTargetState != 0 || model.iningRockSit || seated || model.CantPick;
    if (refused) {
        // ca1 marks a fresh touch and ca2 a drag, followed by beTargetState, iningRockSit and
        // inStack. "ca2:0:False:True" is a drag onto a model that sits in the stack.
        ScreenLog(std::string(dragging ? "ca2:" : "ca1:") + std::to_string(model.beTargetState) + ":" +
                  (model.iningRockSit ? "True" : "False") + ":" + (model.inStack ? "True" : "False"));
        model.log = true;
    }
    return refused;
}

// On coin levels the outline depends on the guide state alone, for touch and drag alike. Elsewhere
// it is left out only for a drag while the guide shows.
void PlayerControl::RaiseModel(Puppet& model, bool dragging) {
    bool outline = true;
    if (LevelLinks::LevelKind() == LevelLinks::Coin) {
        outline = LevelLinks::GuideCoinState() > kGuideCoinFree;
    } else if (dragging && Guiding()) {
        outline = false;
    }
    model.HandleUp(true, true, outline);
}

void PlayerControl::RaisePickup(PickInfo& pickup, bool dragging) {
    pickup.HandleUp(true, false, !dragging || !Guiding());
}

// During the max combo the toy goes straight to the controller and nothing stays held, so lifting
// the finger does not collect it again. The model handle must not be empty, because it is
// dereferenced when the toy is raised.
void PlayerControl::HandOverOrHold(engine::Handle<Puppet> model, bool dragging) {
    if (LevelLinks::MaxComboRunning()) {
        if (SceneManger::instance) SceneManger::instance->ElectriCombo(model);
        selecttedPuppet = {};
    } else {
        RaiseModel(*model, dragging);
        selecttedPuppet = model;
    }
    selecttedPuppetLast = model;
}

void PlayerControl::FingerDown(glm::vec2 point) {
    engine::Handle<Puppet> model;
    engine::Handle<PickInfo> pickup;
    switch (Cast(point, model, pickup)) {
        case CastResult::Pickup:
            pickInfoSelected = pickup;
            RaisePickup(*pickup, false);
            pickInfoLast = pickup;
            break;
        case CastResult::Model:
            if (Refused(*model, false)) break;
            // A model with locationRock set is left as it is; any other earlier model is put back
            // before the new one is raised.
            if (selecttedPuppetLast && selecttedPuppetLast != model && !selecttedPuppetLast->locationRock) {
                selecttedPuppetLast->HandleLease(true);
            }
            HandOverOrHold(model, false);
            break;
        default:
            break;
    }
}

// Moving onto a pickup clears the model handles, and moving onto a model clears the pickup
// handles, so FingerUp finds only the last thing touched.
void PlayerControl::FingerMoved(glm::vec2 point) {
    engine::Handle<Puppet> model;
    engine::Handle<PickInfo> pickup;
    switch (Cast(point, model, pickup)) {
        case CastResult::Pickup:
            if (pickInfoSelected != pickup) {
                if (pickInfoLast && pickInfoLast != pickup) pickInfoLast->HandleLease(!Guiding());
                pickInfoSelected = pickup;
                RaisePickup(*pickup, true);
            }
            // Also runs while the finger stays on the same pickup, but the handle is emptied right
            // after, so the old model is put back once.
            if (selecttedPuppetLast && !selecttedPuppetLast->locationRock) selecttedPuppetLast->HandleLease(true);
            selecttedPuppetLast = {};
            selecttedPuppet = {};
            pickInfoLast = pickup;
            break;
        case CastResult::Model:
            // A drag onto a model refused as a fresh touch would be refused leaves the held one as it is.
            if (model == selecttedPuppet) break;
            if (Refused(*model, true)) break;
            // If the finger slid off a toy onto nothing and came back, selecttedPuppet is empty
            // but selecttedPuppetLast is still this model. It was already put back, so it is only
            // raised again.
            if (selecttedPuppetLast && selecttedPuppetLast != model && !selecttedPuppetLast->locationRock) {
                selecttedPuppetLast->HandleLease(true);
            }
            if (pickInfoLast) pickInfoLast->HandleLease(true);
            pickInfoLast = {};
            pickInfoSelected = {};
            HandOverOrHold(model, true);
            break;
        case CastResult::Nothing:
            // While the guide shows, the toy stays raised even when the finger leaves it. A
            // selected pickup is not dropped here in either case, so lifting the finger over empty
            // space still fires it.
            if (!Guiding()) PutBackHeld();
            break;
        case CastResult::Misconfigured:
            break;
    }
}

void PlayerControl::FingerUp() {
    if (selecttedPuppet) {
        Puppet& model = *selecttedPuppet;
        // Checked again because the state may have changed since the toy was raised; a model
        // already on its way is left alone. When the bar does not take the toy, it is put back in
        // the box.
        if (model.beTargetState == 0) {
            if (!LevelLinks::CollectIntoBar(model)) {
                model.HandleLease(true);
            } else if (LevelLinks::LevelKind() == LevelLinks::Coin) {
                if (LevelLinks::GuideCoinState() <= kGuideCoinFree) LevelLinks::TellGuidePickedCoinModel(model);
            } else if (Guiding()) {
                LevelLinks::TellGuidePicked(model);
            }
        }
    } else if (pickInfoSelected) {
        FirePickup(*pickInfoSelected);
    }
    // All three are cleared whatever happened above, so the next touch starts with nothing held.
    pickInfoSelected = {};
    selecttedPuppetLast = {};
    selecttedPuppet = {};
}

// The effect starts where the pickup lies, and the node is destroyed only after the switch, since
// the branches still read its rotation or pass the pickup to the guide. Rockets are reported
// whenever the guide shows, stars only in guide states 11 and 12.
void PlayerControl::FirePickup(PickInfo& pickup) {
    pickup.HandleLease(true);
    const glm::vec3 position = pickup.GetNode().Position();
    SceneManger* controller = SceneManger::instance.Get();
    switch (pickup.tp) {
        case PickInfo::Tp::Rocket:
            if (Guiding()) LevelLinks::TellGuidePickedPickup(pickup);
            if (controller) controller->PickPuppetRocket(position);
            break;
        case PickInfo::Tp::TimesUp:
            if (controller) controller->PickPuppetTimeUp(position);
            break;
        case PickInfo::Tp::Star: {
            const std::int32_t step = LevelLinks::GuideState();
            if (step == 11 || step == 12) LevelLinks::TellGuidePickedStar(pickup);
            if (controller) controller->PickStarBit(position, pickup.GetNode().Rotation());
            break;
        }
    }
    if (Guiding()) LevelLinks::CloseGuideOverlay();
    engine::Destroy(pickup.NodeHandle());
    // Drops the handle to the fired pickup so that a later drag does not try to put it back.
    if (pickInfoLast.Get() == &pickup) pickInfoLast = {};
}

engine::Routine PlayerControl::ShowPpOnPickRoutine() {
    puppetSOnUnPick.clear();
    // The group arrives later through a shared result, which is polled once a frame. If it stays
    // empty the wait has no end of its own; DisShowPpOnPick stops the routine.
    const auto sweep = LevelLinks::AskTopGroup();
    auto found = [sweep] { return !sweep->empty(); };
    while (!found()) co_await engine::EndOfFrame();
    puppetSOnUnPick = *sweep;
    const bool outline = LevelLinks::LevelKind() != LevelLinks::Goose;
    // The loop walks its own copy because it is suspended between models, and the member list can
    // be changed in the meantime. Each handle is tested in turn, as a model may be gone by then.
    const std::vector<engine::Handle<Puppet>> hint = puppetSOnUnPick;
    for (const engine::Handle<Puppet>& model : hint) {
        if (model && outline) model->ShowShappeLine(false, true);
        co_await engine::Seconds(kHintStepSeconds);
    }
    if (LevelLinks::LevelKind() == LevelLinks::MainLine && LevelLinks::CurrentLevel() == 1 && !hint.empty() &&
        hint.front()) {
        const Puppet& first = *hint.front();
        const engine::Node& node = first.GetNode();
        // The top follows the model's own up axis: at height 1, upright, with extents.y of 0.5, it
        // is at 1.5. Extents of (1, 2, 2) have length 3 and lower the finger by 40 * 3 = 120.
        const glm::vec3 top = node.Position() + node.Up() * first.bounds.extents.y;
        LevelLinks::ShowHintFinger(top, kFingerLower * glm::length(first.bounds.extents));
    }
}

// Pairs each slider with the field it sets. An unset slider leaves its field alone, and the
// reading is stored unscaled, so 0.5 on strenthSlider makes force 0.5, not half of the earlier
// value.
void PlayerControl::updateForce() {
    const struct {
        const engine::Handle<UISlider>& from;
        float& into;
        const char* what;
    } tunings[] = {{slider, strengthLine, "当前检测力度为"},
                   {strenthSlider, force, "当前震动强度为"},
                   {rotateSlider, rotateLine, "当前旋转检测速度为"},
                   {rotateStrenthSlider, rotateForce, "当前旋转附加力度为"}};
    for (const auto& tuning : tunings) {
        if (!tuning.from) continue;
        tuning.into = tuning.from->fillAmount();
        engine::LogInfo("{}{}", tuning.what, tuning.into);
    }
}

void PlayerControl::DisShowPpOnPick() {
    // Called every frame while a finger is on the scene, so it leaves early when no hint is
    // running or shown.
    if (!findingPuppetsOnUnPick && puppetSOnUnPick.empty()) return;
    // Stopped before the outlines are removed; otherwise the routine could go on lighting models
    // after the list was cleared.
    StopRoutine(hintCor_);
    hintCor_ = {};
    for (engine::Handle<Puppet>& model : puppetSOnUnPick) {
        if (model) model->DisShowShappeLine();
    }
    puppetSOnUnPick.clear();
    findingPuppetsOnUnPick = false;
    if (LevelLinks::LevelKind() == LevelLinks::MainLine && LevelLinks::CurrentLevel() == 1) {
        LevelLinks::HideHintFinger();
    }
}

void PlayerControl::PauseShowPickOrNot(bool val) {
    if (val == pause) return;
    pause = val;
    if (val) {
        // Pausing removes a hint in progress and empties the counter, so after resuming the full
        // idle time has to pass again.
        DisShowPpOnPick();
        pickTimeCD = 0;
    }
}

// Adds up readings while the device moves above either threshold, then pushes the pile once, on
// the first quiet frame. Two frames of acceleration (4, 0, 0) exceed 3.74, sum to (8, 0, 0) and,
// with force 12.5, give a push of (100, 0, 0) before the rotation part and the shake factor.
void PlayerControl::checkGyro() {
    if (LevelLinks::LevelKind() != LevelLinks::Goose || shakeCding) return;
    const engine::Input& input = engine::Input::Get();
    const glm::vec3 a = input.Acceleration();
    const float strength = glm::length(a);
    const glm::vec3 rate = glm::abs(input.RotationRate());
    // The fastest axis decides, and the absolute value makes a turn in either direction count.
    const float r = std::max({rate.x, rate.y, rate.z});
    if (strength > strengthLine || r > rotateLine) {
        wholeForce += a;
        wholeRotateForce += DegreesIn360(input.Attitude());
        isshake = true;
    } else if (isshake) {
        CustDebug::Log("当前检测旋转力度为", rotateLine, "当前旋转力度为", rotateForce, "当前检测力度为", strengthLine,
                       "当前震动强度为", force);
        isshake = false;
        const glm::vec3 pushForce = force * wholeForce;
        const glm::vec3 pushRotate = rotateForce * wholeRotateForce;
        LevelLinks::ShakePile((pushForce + pushRotate) * LevelLinks::GooseShakeFactor(), kShakePushCount);
        CustDebug::Log("总位移偏离=", glm::length(pushForce), "总旋转偏离=", glm::length(pushRotate));
        // Without this reset the next shake would start from the sums of this one.
        wholeForce = glm::vec3(0);
        wholeRotateForce = glm::vec3(0);
    }
}

engine::Routine PlayerControl::shakeCd() {
    co_await engine::Seconds(kShakeCdSeconds);
    shakeCding = false;
}

// Runs even while picking is frozen. The timer restarts from 0 and drops the excess: with frames
// of 0.5 s the check comes at 1.0 s, and the extra 0.2 s is not carried over.
void PlayerControl::checkOut() {
    checkOutTime += engine::World::Current().GetClock().DeltaTime();
    if (checkOutTime < kCheckOutSeconds) return;
    checkOutTime = 0;
    LevelLinks::CheckModelsOut();
}

}  // namespace Tandu::Game
