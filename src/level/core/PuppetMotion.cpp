#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "content/audio/AudioManager.h"
#include "engine/core/Broadcast.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "level/core/CastleSpecEvent.h"
#include "level/core/LevelPeers.h"
#include "level/core/PupeManager.h"
#include "level/core/PuppeBoxScreenFit.h"
#include "level/core/Puppet.h"
#include "level/core/RockSit.h"
#include "level/core/RockStack.h"

// A toy's motions: the flight into its slot, the walk between slots, the throw back into the box and the fan push.
namespace Tandu::Game {

namespace {

constexpr float kFlightCurveStep = 0.05f;
constexpr float kFlightPeak = 1.3f;
constexpr float kThrowStep = 0.03f;
constexpr float kThrowTurnDegrees = 5;
constexpr float kFanSeconds = 1.25f;
constexpr float kFanStep = 0.02f;
constexpr float kFanStuckSpeed = 0.05f;

float RandomRange(float min, float max) {
    return engine::World::Current().GetRandom().Range(min, max);
}

void PlaySound(AudioEnum sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

glm::quat Nlerp(glm::quat a, glm::quat b, float t) {
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(a * (1 - t) + b * t);
}

}  // namespace

glm::vec3 Puppet::getSitPos() const {
    if (!locationRock) return Position();
    if (inTempStack) return locationRock->getTempRockPos(*this);
    return locationRock->Position();
}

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

engine::Routine Puppet::RotateInSitRoutine() {
    StartMoveToTargetRockSitCor();
    RemovePupeManagerForceAct();
    Setkinematic(true, -1);
    co_await engine::NextPhysicsStep();
    if (!locationRock) {
        iningRockSit = false;
        co_return;
    }
    if (glm::length(rockSitScale) == 0) {
        rockSitScale = GetScaleXYToMin(locationRock->width, locationRock->top, locationRock->height);
    }
    const glm::vec3 start = Position();
    const glm::vec3 seat = getSitPos();
    const glm::vec3 up(0, 1, 0);
    glm::vec3 across = seat - start;
    if (glm::dot(up, up) >= std::numeric_limits<float>::min()) across -= up * glm::dot(across, up);
    const glm::vec3 control = start + across * 0.5f + up * (peers::PileTop() + 2);
    const std::vector<glm::vec3> path = RockStack::GetACurvePos(start, seat, control, kFlightCurveStep);
    const int n = static_cast<int>(path.size());
    const float rotationStep = 1.0f / std::floor(0.9f * static_cast<float>(n));
    const float scaleStep = 1.0f / std::floor(0.5f * static_cast<float>(n));
    const glm::quat startRotation = GetNode().Rotation();
    const glm::vec3 startScale = LocalScale();
    const glm::vec3 peak = startScale * kFlightPeak;
    float q = 0;
    float r = 0;
    bool growing = true;
    for (const glm::vec3& point : path) {
        if (!locationRock) break;
        SetPosition(point);
        r += rotationStep;
        GetNode().SetRotation(Nlerp(startRotation, locationRock->Rotation(), std::min(r, 1.0f)));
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
        iningRockSit = false;
        rotateInsitCor = {};
        co_return;
    }
    SetLocalScale3(rockSitScale);
    locationRock->OnFill(0, engine::Handle<Puppet>(this));
    targetRockSit = locationRock;
    inStack = true;
    PupeManager* manager = PupeManager::instance.Get();
    if (manager && manager->csEvent) manager->csEvent->ChangeGather(configID, 1, false, NodeHandle());
    handling = false;
    iningRockSit = false;
    rotateInsitCor = {};
    PlaySound(AudioEnum::CONTAINER);
    engine::Broadcast::Send("MN_ChangeTopProcess");
}

engine::Routine Puppet::MoveToTargetRockSitRoutine() {
    while (true) {
        if (iningRockSit || !locationRock || !targetRockSit) {
            co_await engine::NextFrame();
            continue;
        }
        if (locationRock == targetRockSit) {
            SetPosition(getSitPos());
            co_await engine::NextFrame();
            continue;
        }
        engine::Handle<RockSit> next;
        const std::vector<glm::vec3>* arc = locationRock->GetToTargetSitPos(*targetRockSit, next);
        if (!arc || !next || arc->empty()) {
            SetPosition(getSitPos());
            co_await engine::NextFrame();
            continue;
        }
        const std::vector<glm::vec3> points = *arc;
        if (moveToSitDelay > 0) {
            const float delay = moveToSitDelay;
            co_await engine::Seconds(delay);
            moveToSitDelay = 0;
        }
        for (const glm::vec3& point : points) {
            SetPosition(point);
            co_await engine::NextFrame();
        }
        if (locationRock) locationRock->OnPop(engine::Handle<Puppet>(this));
        if (next) next->OnFill(1, {});
        locationRock = next;
    }
}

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
        if (locationRock) std::erase(locationRock->sitInPupppetS, engine::Handle<Puppet>(this));
        locationRock = targetSit;
    }
}

void Puppet::RotateTo(engine::Handle<engine::Node> posTransf, bool outRock) {
    if (!posTransf) return;
    StartRoutine(RotateToRoutine(posTransf->Position(), posTransf->Up(), outRock));
}

engine::Routine Puppet::RotateToRoutine(glm::vec3 end, glm::vec3 up, bool outRock) {
    const glm::vec3 start = Position();
    const glm::vec3 from = LocalScale();
    float p = 0;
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
    if (!outRock) {
        DefaultLayer();
        co_return;
    }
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
    keepInBoxCor_ = StartRoutine(KeepInBoxRoutine());
    float remaining = kFanSeconds;
    const float strength = glm::length(2.0f * bounds.extents) / 3.0f * 1.25f * 0.5f;
    const auto chooseDirection = [this, strength] {
        const float angle = glm::radians(RandomRange(0.0f, 350.0f));
        const glm::vec3 d = glm::angleAxis(angle, glm::vec3(0, 1, 0)) * glm::vec3(1, 0, 0);
        tornadoThrowForceDir = d * strength + glm::vec3(0, 1, 0) * RandomRange(0.1f, 0.11f);
    };
    chooseDirection();
    while (remaining > 0) {
        if (!rigidbodyThis) break;
        rigidbodyThis->AddVelocityChange(tornadoThrowForceDir);
        remaining -= kFanStep;
        co_await engine::NextPhysicsStep();
        if (!rigidbodyThis) break;
        if (glm::length(rigidbodyThis->Velocity()) < kFanStuckSpeed) chooseDirection();
    }
    co_await engine::NextPhysicsStep();
    if (rigidbodyThis) {
        rigidbodyThis->excludedLayers = peers::DefaultExcludedLayers();
        rigidbodyThis->linearDamping = 0;
        const glm::vec3 velocity = rigidbodyThis->Velocity();
        rigidbodyThis->SetEnabled(false);
        rigidbodyThis->SetEnabled(true);
        rigidbodyThis->SetVelocity(velocity);
    }
    tornadoCoring = false;
    if (keepInBoxCor_) StopRoutine(keepInBoxCor_);
    keepInBoxCor_ = {};
}

engine::Routine Puppet::KeepInBoxRoutine() {
    while (true) {
        PuppeBoxScreenFit* box = peers::Box();
        if (box && box->IsPosOut(Position())) GetNode().SetLocalPosition(glm::vec3(0));
        co_await engine::NextFrame();
    }
}

void Puppet::ReflectTornadoThrowDir(glm::vec3 normalDir) {
    if (glm::distance(Position(), reflectTornadoThrowDirPos) <= minTornadoMoveDis) return;
    tornadoThrowForceDir = tornadoThrowForceDir - 2.0f * glm::dot(tornadoThrowForceDir, normalDir) * normalDir;
    reflectTornadoThrowDirPos = Position();
}

}  // namespace Tandu::Game
