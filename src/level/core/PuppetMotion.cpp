/*
 * Moves a model with routines that advance it once per frame or physics step. Two flights, one
 * stepped along a curve and one timed, share the same start, slot check and landing, and while
 * iningRockSit is set the walker holds back. After landing, the walker keeps the model at
 * locationRock or carries it from neighbour to neighbour towards targetRockSit. Emptying
 * locationRock calls a flight off, so the flights test it again after they wait. The pushes act on
 * the rigid body instead and share tornadoCoring, keepInBoxCor_ and the body's excluded layers.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "content/audio/AudioManager.h"
#include "engine/animation/Ease.h"
#include "engine/core/Broadcast.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "framework/debug/UILogger.h"
#include "level/core/CastleSpecEvent.h"
#include "level/core/LevelPeers.h"
#include "level/core/PupeManager.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/core/Puppet.h"

#include "engine/animation/Ease.h"
#include "framework/events/MessageName.h"
#include "level/core/RockSit.h"
#include "level/core/RockStack.h"

// A toy's motions: the flight into its slot, the walk between slots, the throw back into the box and the fan push.
namespace Tandu::Game {

namespace {

constexpr float kFlightCurveStep = 0.05f;
constexpr float kFlightPeak = 1.3f;
constexpr float kThrowStep = 0.03f;
constexpr float kThrowTurnDegrees = 5;
// At 0.02 per physics step the push lasts 63 steps: after 62 of them 0.01 is still left, which
// allows one more.
constexpr float kFanSeconds = 1.25f;
constexpr float kFanStep = 0.02f;
constexpr float kFanStuckSpeed = 0.05f;
constexpr float kShoveSpeed = 200;
constexpr float kShoveApartSeconds = 1;
constexpr float kShoveDragSeconds = 3;
constexpr float kShoveAngularDragPerMass = 50;
constexpr float kWhirlTurnDegrees = 120;
constexpr float kWhirlLift = 0.8f;
constexpr float kWhirlLiftFade = 0.5f;
/// One second counted down in steps of 0.02.
constexpr int kNudgeFrames = 50;
/// Two seconds of physics steps.
constexpr int kWhirlSteps = 100;

float RandomRange(float min, float max) {
    return engine::World::Current().GetRandom().Range(min, max);
}

void PlaySound(AudioEnum sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

// q and -q are the same rotation, so b is negated when the two point apart and the blend takes the
// shorter way round. The weighted sum of two unit quaternions is shorter than one, hence the
// normalising.
glm::quat Nlerp(glm::quat a, glm::quat b, float t) {
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(a * (1 - t) + b * t);
}

}  // namespace

// Without a slot the answer is the model's own position, so a caller that moves it there leaves it
// in place. In a temporary stack the height depends on how many models lie below.
glm::vec3 Puppet::getSitPos() const {
    if (!locationRock) return Position();
    if (inTempStack) return locationRock->getTempRockPos(*this);
    return locationRock->Position();
}

// The flag is set before the routine starts, so the walker idles from the first frame and
// MoveToTargetRockSit redirects the flight instead of starting a walk. A flight already running is
// stopped first, or two routines would set the position in turn.
void Puppet::RotateInSit() {
    if (PupeManager* manager = PupeManager::instance.Get()) manager->OnPuppetInStack(*this);
    if (inTempStack) {
        DefaultLayer();
    } else {
        InStackLayer();
    }
    iningRockSit = true;
    if (rotateInsitCor) StopRoutine(rotateInsitCor);
    rotateInsitCor = StartRoutine(RotateInSitRoutine());
}

// A stopped routine can't run its own ending, so the flag is cleared here; left set, it would keep
// the walker idle.
void Puppet::StopRotateInsitCor() {
    if (rotateInsitCor) StopRoutine(rotateInsitCor);
    rotateInsitCor = {};
    iningRockSit = false;
}

void Puppet::StartMoveToTargetRockSitCor() {
    // One walker a model: a new flight must not leave the old walker running without a handle.
    StopMoveToTargetRockSitCor();
    cacheMoveToTargetRockSitCor = StartRoutine(MoveToTargetRockSitRoutine());
}

void Puppet::StopMoveToTargetRockSitCor() {
    if (cacheMoveToTargetRockSitCor) StopRoutine(cacheMoveToTargetRockSitCor);
    cacheMoveToTargetRockSitCor = {};
}

// Both flights set iningRockSit before they call this, so the walker started here waits until the
// landing clears the flag. The body turns kinematic so that physics doesn't pull against the
// positions the flight sets.
void Puppet::BeginSeatFlight() {
    StartMoveToTargetRockSitCor();
    RemovePupeManagerForceAct();
    Setkinematic(true, -1);
}

// Called after the first physics step of a flight, since the slot can be taken away during that
// wait. Besides the check, it works out the seated scale on first use; false also means that the
// flag has been cleared for the caller.
bool Puppet::SeatStillThere() {
    if (!locationRock) {
        iningRockSit = false;
        return false;
    }
    // A zero scale stands for "not worked out yet", so later flights reuse the first result. The
    // room is passed as x, y, z: the slot's width, its top (upwards) and its height (along z).
    if (glm::length(rockSitScale) == 0) {
        rockSitScale = GetScaleXYToMin(locationRock->width, locationRock->top, locationRock->height);
    }
    return true;
}

void Puppet::LogSeatFlight(const std::string& step) const {
    // A model that picking once refused tells each step of its flight into the bar on the developer's screen log.
    if (log && Qv::RDCenter::UILogger::Instance()) {
        Qv::RDCenter::UILogger::Instance()->Log("flight " + GetNode().Name() + ": " + step);
    }
}

engine::Routine Puppet::RotateInSitRoutine() {
    BeginSeatFlight();
    LogSeatFlight("start");
    co_await engine::NextPhysicsStep();
    if (!SeatStillThere()) co_return;
    const glm::vec3 start = Position();
    const glm::vec3 seat = getSitPos();
    const glm::vec3 up(0, 1, 0);
    glm::vec3 across = seat - start;
    // Taking the upward part out makes the control point's height count from the start alone. From
    // (0, 1, 0) to a seat at (4, 6, 0), across becomes (4, 0, 0) and the control point lies at x =
    // 2 and y = 3 plus the pile's top.
    if (glm::dot(up, up) >= std::numeric_limits<float>::min()) across -= up * glm::dot(across, up);
    const glm::vec3 control = start + across * 0.5f + up * (peers::PileTop() + 2);
    const std::vector<glm::vec3> path = RockStack::GetACurvePos(start, seat, control, kFlightCurveStep);
    const int n = static_cast<int>(path.size());
    // The turn ends before the path does, and the scale peaks halfway. With 20 points the steps
    // are 1/18 and 1/10: the model faces as the slot does from point 18 on, and is largest at
    // point 10.
    const float rotationStep = 1.0f / std::floor(0.9f * static_cast<float>(n));
    const float scaleStep = 1.0f / std::floor(0.5f * static_cast<float>(n));
    const glm::quat startRotation = GetNode().Rotation();
    const glm::vec3 startScale = LocalScale();
    const glm::vec3 peak = startScale * kFlightPeak;
    float q = 0;
    float r = 0;
    bool growing = true;
    for (const glm::vec3& point : path) {
        // The path is fixed at the start, but the slot is read anew at each point. If
        // MoveToTargetRockSit swaps it on the way, the model turns to the new slot, finishes the
        // old path, and the walker then sets it on the new slot.
        if (!locationRock) break;
        SetPosition(point);
        // The loop variable refers into the path, so the address difference is its index; one is
        // added to count from 1.
        LogSeatFlight(std::to_string(static_cast<int>(&point - path.data()) + 1) + "/" + std::to_string(n));
        r += rotationStep;
        GetNode().SetRotation(Nlerp(startRotation, locationRock->Rotation(), std::min(r, 1.0f)));
        // The turning point is tested before q changes. At q = 1 both formulas give the peak, so
        // the switch from the starting scale to the seated scale as the lower end makes no jump.
        if (growing && q >= 1) growing = false;
        if (growing) {
            q += scaleStep;
            SetLocalScale3(startScale + (peak - startScale) * std::clamp(q, 0.0f, 1.0f));
        } else {
            q -= scaleStep;
            SetLocalScale3(rockSitScale + (peak - rockSitScale) * std::clamp(q, 0.0f, 1.0f));
        }
        co_await engine::NextPhysicsStep();
    }
    // Thrown back while still on its way (a spring tapped at once): the model never sat, so it stays out of the bar.
    if (!locationRock) {
        LogSeatFlight("thrown back");
        iningRockSit = false;
        rotateInsitCor = {};
        co_return;
    }
    // The steps are rounded fractions and may stop a little off, so the seated scale is set
    // exactly before landing.
    SetLocalScale3(rockSitScale);
    LandInSeat();
    LogSeatFlight("seated");
    rotateInsitCor = {};
    // Sent last, when the slot's list, the gather count and the flags already show the model as
    // seated.
    engine::Broadcast::Send(MessageName::MN_ChangeTopProcess);
}

// The common end of both flights; the caller must have checked that locationRock is set. Making
// the target equal to the slot lets the walker hold the model there once the flag is cleared,
// instead of setting off for an older target. The gather count raised here is lowered again by
// RotateToRoutine when the model is thrown out.
void Puppet::LandInSeat() {
    locationRock->OnFill(0, engine::Handle<Puppet>(this));
    targetRockSit = locationRock;
    inStack = true;
    PupeManager* manager = PupeManager::instance.Get();
    if (manager && manager->csEvent) manager->csEvent->ChangeGather(configID, 1, false, NodeHandle());
    handling = false;
    iningRockSit = false;
    PlaySound(AudioEnum::CONTAINER);
}

namespace {
// The move takes 0.25 + 0.15 = 0.4 seconds and so does the scale, 0.15 + 0.25, while the turn
// takes 0.5. The model therefore counts as seated a tenth of a second before it stops turning.
constexpr float kTweenRiseSeconds = 0.25f;
constexpr float kTweenDropSeconds = 0.15f;
constexpr float kTweenTurnSeconds = 0.5f;
constexpr float kTweenSwellSeconds = 0.15f;
constexpr float kTweenSettleSeconds = 0.25f;
constexpr float kTweenSwell = 1.8f;

float SineIn(float t) {
    return engine::Evaluate(engine::Ease::InSine, t);
}
float SineOut(float t) {
    return engine::Evaluate(engine::Ease::OutSine, t);
}
}  // namespace

// The timed flight, driven by frame time, so its length doesn't depend on the frame rate. Its slot
// rotation and seat are read once at the start, and it swells to a multiple of the default scale,
// not of the scale it starts with.
engine::Routine Puppet::RotateToCor() {
    iningRockSit = true;
    BeginSeatFlight();
    co_await engine::NextPhysicsStep();
    if (!SeatStillThere()) co_return;
    const glm::vec3 start = Position();
    const glm::vec3 seat = getSitPos();
    const glm::vec3 up(0, 1, 0);
    const glm::vec3 over = start + (seat - start) * 0.5f + up * (peers::PileTop() + 2);
    const glm::quat startRotation = GetNode().Rotation();
    const glm::quat seatRotation = locationRock->Rotation();
    const glm::vec3 startScale = LocalScale();
    const glm::vec3 swell = defaultScale * kTweenSwell;
    bool seated = false;
    // Both conditions are needed: the turn outlasts the seating, and a long frame must not skip
    // the landing. If one frame takes 0.6 seconds, settle is (0.6 - 0.15) / 0.25 = 1.8, so the
    // model still lands before the loop ends.
    for (float t = 0; t < kTweenTurnSeconds || !seated;) {
        co_await engine::NextFrame();
        if (!locationRock) {
            iningRockSit = false;
            co_return;
        }
        t += engine::World::Current().GetClock().DeltaTime();
        // The rise speeds up and the drop slows down, so the model is fastest over the top and
        // gentle at both ends.
        SetPosition(t < kTweenRiseSeconds ? glm::mix(start, over, SineIn(t / kTweenRiseSeconds))
                                          : glm::mix(over, seat, SineOut((t - kTweenRiseSeconds) / kTweenDropSeconds)));
        GetNode().SetRotation(glm::slerp(startRotation, seatRotation, std::min(t / kTweenTurnSeconds, 1.0f)));
        // Landing must happen once, as it adds the model to the slot and to the gather count; from
        // then on just the move and the turn go on.
        if (seated) continue;
        if (t < kTweenSwellSeconds) {
            SetLocalScale3(glm::mix(startScale, swell, SineIn(t / kTweenSwellSeconds)));
            continue;
        }
        const float settle = (t - kTweenSwellSeconds) / kTweenSettleSeconds;
        SetLocalScale3(glm::mix(swell, rockSitScale, SineOut(settle)));
        if (settle < 1) continue;
        // The scale's tween has ended: the model sits, as after the stepped flight.
        seated = true;
        LandInSeat();
    }
}

// The loop has no end of its own and runs until StopMoveToTargetRockSitCor stops it. Each round
// covers one neighbour: from the first slot to the third, it walks to the second, makes that the
// location, then looks up the next arc. A target changed on the way thus counts from the next slot
// on.
engine::Routine Puppet::MoveToTargetRockSitRoutine() {
    while (true) {
        if (iningRockSit || !locationRock || !targetRockSit) {
            co_await engine::NextFrame();
            continue;
        }
        if (locationRock == targetRockSit) {
            // Set again on each frame, so that the model follows when the slot moves or its height
            // in a temporary stack changes.
            SetPosition(getSitPos());
            co_await engine::NextFrame();
            continue;
        }
        engine::Handle<RockSit> next;
        const std::vector<glm::vec3>* arc = locationRock->GetToTargetSitPos(*targetRockSit, next);
        // With no neighbour or no arc that way, the model stays on its slot and the search is
        // repeated on the next frame.
        if (!arc || !next || arc->empty()) {
            SetPosition(getSitPos());
            co_await engine::NextFrame();
            continue;
        }
        // The points are copied because the walk waits between them, and the slot's own arc may be
        // replaced or freed meanwhile.
        const std::vector<glm::vec3> points = *arc;
        if (moveToSitDelay > 0) {
            const float delay = moveToSitDelay;
            co_await engine::Seconds(delay);
            // Cleared after the wait, so the delay holds back the first hop and the following ones
            // start at once.
            moveToSitDelay = 0;
        }
        for (const glm::vec3& point : points) {
            SetPosition(point);
            co_await engine::NextFrame();
        }
        // The old slot drops the model from its list. The empty handle passed to the next slot
        // asks for its tremble without adding a model to that slot's list.
        if (locationRock) locationRock->OnPop(engine::Handle<Puppet>(this));
        if (next) next->OnFill(1, {});
        locationRock = next;
    }
}

// Sets the goal and leaves the walking to the walker. A model in flight has its slot swapped
// instead, without the delay, and lands as a model of the new slot; models in a temporary stack or
// being cleared are left alone.
void Puppet::MoveToTargetRockSit(engine::Handle<RockSit> targetSit, float delay) {
    if (!targetSit) {
        engine::LogInfo("{} {} has no target slot", GetNode().Name(), uniCode);
        return;
    }
    if (inTempStack) return;
    if (boomState > 0) {
        engine::LogInfo("{} {} is clearing and keeps its slot", GetNode().Name(), uniCode);
        return;
    }
    if (!iningRockSit) {
        targetRockSit = targetSit;
        moveToSitDelay = delay;
    } else if (targetSit != locationRock) {
        // The model may already be listed in the slot it was flying to; if it isn't, the erase
        // changes nothing.
        if (locationRock) std::erase(locationRock->sitInPupppetS, engine::Handle<Puppet>(this));
        locationRock = targetSit;
    }
}

// Position and up direction are passed as values, so the throw doesn't need the node to outlive
// it.
void Puppet::RotateTo(engine::Handle<engine::Node> posTransf, bool outRock) {
    if (!posTransf) return;
    StartRoutine(RotateToRoutine(posTransf->Position(), posTransf->Up(), outRock));
}

engine::Routine Puppet::RotateToRoutine(glm::vec3 end, glm::vec3 up, bool outRock) {
    const glm::vec3 start = Position();
    const glm::vec3 from = LocalScale();
    float p = 0;
    // Counts frames, not time: p is 0.99 after 33 rounds, which allows a 34th, where 1.02 is
    // capped to 1.
    while (p <= 1) {
        p += kThrowStep;
        const float t = std::min(p, 1.0f);
        SetPosition(start + (end - start) * t);
        const glm::quat turn = glm::angleAxis(glm::radians(kThrowTurnDegrees), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(kThrowTurnDegrees), glm::vec3(1, 0, 0));
        GetNode().SetRotation(turn * GetNode().Rotation());
        SetLocalScale3(from + (defaultScale - from) * t);
        co_await engine::NextFrame();
    }
    SetPosition(end);
    SetLocalScale3(defaultScale);
    co_await engine::NextFrame();
    // A throw that stays in the bar ends here, still kinematic and still counted as gathered.
    if (!outRock) {
        DefaultLayer();
        co_return;
    }
    // The body must be dynamic again before it can take a velocity, so the toss waits one physics
    // step.
    Setkinematic(false, -1);
    co_await engine::NextPhysicsStep();
    if (rigidbodyThis) rigidbodyThis->AddVelocityChange(up * RandomRange(5.0f, 5.1f));
    inStack = false;
    PupeManager* manager = PupeManager::instance.Get();
    if (manager && manager->csEvent) manager->csEvent->ChangeGather(configID, -1, false, NodeHandle());
    ListenToManager();
    if (manager) manager->OnPuppetBackGameBox(*this);
    DefaultLayer();
}

// The arguments are ignored, as the push chooses its own direction and strength. Models that have
// a slot, sit in the bar or are flying to it are passed over.
void Puppet::ExplosionForce(float /*force*/, glm::vec3 /*pos*/, float /*radius*/) {
    if (locationRock || inStack || iningRockSit) return;
    StartRoutine(FanPushRoutine());
}

engine::Routine Puppet::FanPushRoutine() {
    while (tornadoCoring) co_await engine::NextFrame();
    if (rigidbodyThis) {
        rigidbodyThis->excludedLayers = peers::FanExcludedLayers();
        // The physics world takes the layers when the body is made.
        rigidbodyThis->SetEnabled(false);
        rigidbodyThis->SetEnabled(true);
    }
    co_await engine::NextPhysicsStep();
    tornadoCoring = true;
    // Watches the model while the push lasts, and is stopped by its handle at the end.
    keepInBoxCor_ = StartRoutine(KeepInBoxRoutine());
    float remaining = kFanSeconds;
    // Larger models get a stronger push. With extents of (1, 2, 2) the diagonal is 6, and 6 / 3 *
    // 1.25 * 0.5 gives a speed change of 1.25 per step.
    const float strength = glm::length(2.0f * bounds.extents) / 3.0f * 1.25f * 0.5f;
    const auto chooseDirection = [this, strength] {
        const float angle = glm::radians(RandomRange(0.0f, 350.0f));
        const glm::vec3 d = glm::angleAxis(angle, glm::vec3(0, 1, 0)) * glm::vec3(1, 0, 0);
        // Kept in a member rather than a local, so that ReflectTornadoThrowDir can turn the push
        // while it runs.
        tornadoThrowForceDir = d * strength + glm::vec3(0, 1, 0) * RandomRange(0.1f, 0.11f);
    };
    chooseDirection();
    while (remaining > 0) {
        if (!rigidbodyThis) break;
        rigidbodyThis->AddVelocityChange(tornadoThrowForceDir);
        remaining -= kFanStep;
        co_await engine::NextPhysicsStep();
        if (!rigidbodyThis) break;
        // A model that hardly moves in spite of the push is jammed, so it tries another random
        // direction.
        if (glm::length(rigidbodyThis->Velocity()) < kFanStuckSpeed) chooseDirection();
    }
    co_await engine::NextPhysicsStep();
    if (rigidbodyThis) {
        rigidbodyThis->excludedLayers = peers::DefaultExcludedLayers();
        rigidbodyThis->linearDamping = 0;
        // Re-enabling the body makes it anew with the usual layers; the velocity is carried over
        // so that the model doesn't stop dead.
        const glm::vec3 velocity = rigidbodyThis->Velocity();
        rigidbodyThis->SetEnabled(false);
        rigidbodyThis->SetEnabled(true);
        rigidbodyThis->SetVelocity(velocity);
    }
    // Lets a waiting fan push or whirl begin.
    tornadoCoring = false;
    if (keepInBoxCor_) StopRoutine(keepInBoxCor_);
    keepInBoxCor_ = {};
}

// Runs until its handle is stopped. A model found outside the box is put at its parent's origin.
engine::Routine Puppet::KeepInBoxRoutine() {
    while (true) {
        PuppeBoxScreenFit* box = peers::Box();
        if (box && box->IsPosOut(Position())) GetNode().SetLocalPosition(glm::vec3(0));
        co_await engine::NextFrame();
    }
}

// Switching the body off and on also applies excluded layers set just before the call, which
// TornadoExplosionRoutine relies on. Both velocities are read before the switch and written back
// after it.
void Puppet::SetDrag(float drag, float angularDrag) {
    if (!rigidbodyThis) return;
    // Drag here is the share of speed lost each second, so it stops at 1.
    rigidbodyThis->linearDamping = std::clamp(drag, 0.0f, 1.0f);
    rigidbodyThis->angularDamping = std::clamp(angularDrag, 0.0f, 1.0f);
    const glm::vec3 velocity = rigidbodyThis->Velocity();
    const glm::vec3 spin = rigidbodyThis->AngularVelocity();
    rigidbodyThis->SetEnabled(false);
    rigidbodyThis->SetEnabled(true);
    rigidbodyThis->SetVelocity(velocity);
    rigidbodyThis->SetAngularVelocity(spin);
}

void Puppet::TornadoExplosionForce(float /*force*/, glm::vec3 /*pos*/, float /*radius*/) {
    StartRoutine(TornadoExplosionRoutine());
}

// The shove goes along the model's own forward direction. Other layers are excluded for one
// second, and the old drag returns three seconds after that.
engine::Routine Puppet::TornadoExplosionRoutine() {
    if (!rigidbodyThis) co_return;
    if (keepInBoxCor_) StopRoutine(keepInBoxCor_);
    keepInBoxCor_ = StartRoutine(KeepInBoxRoutine());
    const float savedDrag = rigidbodyThis->linearDamping;
    const float savedAngularDrag = rigidbodyThis->angularDamping;
    rigidbodyThis->excludedLayers = peers::FanExcludedLayers();
    // The angular value is capped in SetDrag: a mass of 1 asks for 50 and gets 1.
    SetDrag(defaultDrag, kShoveAngularDragPerMass * rigidbodyThis->mass);
    co_await engine::NextPhysicsStep();
    if (rigidbodyThis) rigidbodyThis->AddVelocityChange(GetNode().Forward() * kShoveSpeed);
    co_await engine::Seconds(kShoveApartSeconds);
    if (rigidbodyThis) {
        rigidbodyThis->excludedLayers = peers::DefaultExcludedLayers();
        // Passes the present drag unchanged; the call is made to rebuild the body with the default
        // layers.
        SetDrag(rigidbodyThis->linearDamping, rigidbodyThis->angularDamping);
    }
    co_await engine::Seconds(kShoveDragSeconds);
    if (rigidbodyThis) SetDrag(savedDrag, savedAngularDrag);
    if (keepInBoxCor_) StopRoutine(keepInBoxCor_);
    keepInBoxCor_ = {};
}

void Puppet::TornadoBK() {
    StartRoutine(TornadoBKRoutine());
}

// Turning the outward direction by 120 degrees gives a push that is half inward and otherwise
// sideways, so models circle while drawing together.
engine::Routine Puppet::TornadoBKRoutine() {
    while (tornadoCoring) co_await engine::NextFrame();
    PuppeBoxScreenFit* box = peers::Box();
    if (!box || !rigidbodyThis) co_return;
    const glm::vec3 centre = box->boxBottom ? box->boxBottom->Position() : glm::vec3(0, box->yMin, 0);
    const glm::quat turn = glm::angleAxis(glm::radians(kWhirlTurnDegrees), glm::vec3(0, 1, 0));
    for (int step = 0; step < kWhirlSteps; ++step) {
        if (!rigidbodyThis) co_return;
        const glm::vec3 at = Position();
        glm::vec3 outward(at.x - centre.x, 0, at.z - centre.z);
        const float r = glm::length(outward);
        // The strength falls from 1 at the centre to 0 at the rim; with a radius of 4 and a
        // distance of 1 it is 0.75. A box without an area gives 0.
        const float w = 1 - std::min(box->areaXZMin > 0 ? r / box->areaXZMin : 1.0f, 1.0f);
        // A model exactly at the centre has no outward direction; the zero vector is kept, and it
        // is just lifted.
        if (r > 0) outward /= r;
        // The lift fades with height: at strength 0.75 it is 0.3 one unit above the floor, and 0
        // from two units up.
        const float lift = kWhirlLift * w * (1 - std::min((at.y - centre.y) * kWhirlLiftFade, 1.0f));
        rigidbodyThis->AddVelocityChange(turn * outward * w);
        rigidbodyThis->AddVelocityChange(glm::vec3(0, lift, 0));
        co_await engine::NextPhysicsStep();
    }
}

void Puppet::ComfuseRigid(glm::vec3 /*dir*/) {}

engine::Routine Puppet::ComfuseRigidCor() {
    for (int frame = 0; frame < kNudgeFrames; ++frame) {
        co_await engine::EndOfFrame();
        if (rigidbodyThis) rigidbodyThis->AddForce(glm::vec3(0, 1, 0));
    }
}

// Mirrors the push at a surface whose normal must have length 1: (1, 0, 0) against (-1, 0, 0)
// becomes (-1, 0, 0). The model must first travel minTornadoMoveDis from the last reflection, or
// repeated contacts with one wall would flip the push back.
void Puppet::ReflectTornadoThrowDir(glm::vec3 normalDir) {
    if (glm::distance(Position(), reflectTornadoThrowDirPos) <= minTornadoMoveDis) return;
    tornadoThrowForceDir = tornadoThrowForceDir - 2.0f * glm::dot(tornadoThrowForceDir, normalDir) * normalDir;
    reflectTornadoThrowDirPos = Position();
}

}  // namespace Tandu::Game
