/*
 * Plays level effects from a pool kept per effect type and tells callers when each one is done. A
 * play takes a hidden node from the pool or clones the template, places it, and returns a promise
 * that a timer or a path tween settles later. Hiding a node is what gives it back to the pool, so
 * each pooled play ends by hiding its node. When an effect is missing, the promise is settled at
 * once, so a chain of steps still goes on.
 */
#include "level/core/castleEffectFactory.h"

#include "engine/animation/Tweens.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "framework/timer/TimerMgr.h"

namespace Tandu::Game {

ENGINE_COMPONENT(castleEffectFactory)

namespace {

constexpr float kScaleInSeconds = 0.3f;
constexpr float kHammerHideSeconds = 6;
constexpr float kSmall = 0.01f;

/// Restarts every particle emitter of an effect, so that a reused effect plays again.
void Replay(engine::Node& effect) {
    for (engine::ParticleEmitter* emitter : effect.FindAllInChildren<engine::ParticleEmitter>(true)) emitter->Play();
}

// The action can run after the effect's node is gone, so the callers capture handles and test them
// first.
void After(float seconds, std::function<void()> action) {
    Qv::RDCenter::TimerMgr::Instance().Register(seconds, Qv::RDCenter::ETimerUnitType::Second, 1, false, {},
                                                std::move(action));
}

}  // namespace

void castleEffectFactory::OnCreate() {
    if (!Instance) Instance = engine::Handle<castleEffectFactory>(this);
    // Each template is hidden and becomes the first pooled node of its type, so a clone is made
    // only when a second one is needed at the same time. The loop ends at the last enumerator; a
    // type added after it needs a new bound here and a case in TemplateOf.
    for (int i = 0; i <= static_cast<int>(CastleEffectType::aniBaoxianxiang); ++i) {
        const auto type = static_cast<CastleEffectType>(i);
        if (engine::Handle<engine::Node> made = TemplateOf(type)) {
            made->SetActive(false);
            effectPool[type] = {made};
        }
    }
}

void castleEffectFactory::OnDestroy() {
    // Only the registered factory clears the handle, so the end of a second one leaves it alone.
    if (Instance.Get() == this) Instance = {};
}

engine::Handle<engine::Node> castleEffectFactory::TemplateOf(CastleEffectType type) const {
    switch (type) {
        case CastleEffectType::light_tail:
            return light_tail;
        case CastleEffectType::light_boom:
            return light_boom;
        case CastleEffectType::Box_boom:
            return Box_boom;
        case CastleEffectType::hammar:
            return hammar;
        case CastleEffectType::keyWithTail:
            return keyWithTail;
        case CastleEffectType::keyboxBoom:
            return keyboxBoom;
        case CastleEffectType::keyBoxPenfa:
            return keyBoxPenfa;
        case CastleEffectType::aniBaoxianxiang:
            return aniBaoxianxiang;
    }
    return {};
}

engine::Handle<engine::Node> castleEffectFactory::getEffect(CastleEffectType type) {
    std::vector<engine::Handle<engine::Node>>& pool = effectPool[type];
    // Nodes destroyed elsewhere leave empty handles, which must go before the loop below reads the
    // nodes.
    std::erase_if(pool, [](const auto& node) { return !node; });
    for (const auto& node : pool) {
        // Inactive means free. Code that hides a pooled node early gives it up for reuse, even if
        // a timer for it is still running.
        if (!node->ActiveSelf()) {
            node->SetActive(true);
            Replay(*node);
            return node;
        }
    }
    engine::Handle<engine::Node> source = TemplateOf(type);
    if (!source) {
        engine::LogError("the level has no effect {}", static_cast<int>(type));
        return {};
    }
    engine::Handle<engine::Node> copy = engine::Clone(*source, NodeHandle());
    copy->SetActive(true);
    Replay(*copy);
    // The copy joins the pool while active, so it is not handed out again until something hides
    // it.
    pool.push_back(copy);
    return copy;
}

void castleEffectFactory::HideLater(engine::Handle<engine::Node> object, float seconds) {
    After(seconds, [object] {
        if (object) object->SetActive(false);
    });
}

// The node must have its full size when this is called, because the scale read here is the one the
// tween returns to.
void castleEffectFactory::ScaleIn(engine::Handle<engine::Node> object) {
    const glm::vec3 scale = object->LocalScale();
    object->SetLocalScale(kSmall);
    engine::tweens::Scale(object, scale, kScaleInSeconds);
}

// The promise settles after duration in either mode; autoHide decides only when the node
// disappears. With a duration of 0.15, autoHide on and an autohideTime of 6, the next step starts
// after 0.15 seconds while the effect stays up for 6. Without autoHide the node is hidden at
// duration and autohideTime is not used.
engine::Promise<> castleEffectFactory::EffectPlay(CastleEffectType type, glm::vec3 pos, float duration, bool autoHide,
                                                  bool ScaleChange, float autohideTime) {
    engine::Promise<> done;
    engine::Handle<engine::Node> object = getEffect(type);
    if (!object) {
        done.Resolve();
        return done;
    }
    object->SetPosition(pos);
    if (ScaleChange) ScaleIn(object);
    // The timer settles a copy of the promise that the caller holds, so this relies on copies
    // sharing one state.
    After(duration, [object, autoHide, done] {
        if (object && !autoHide) object->SetActive(false);
        done.Resolve();
    });
    if (autoHide) HideLater(object, autohideTime);
    return done;
}

engine::Promise<> castleEffectFactory::EffectPlayHammer(int modelid, glm::vec3 pos, float duration, bool autoHide) {
    engine::Promise<> done;
    engine::Handle<engine::Node> object = getEffect(CastleEffectType::hammar);
    if (!object) {
        done.Resolve();
        return done;
    }
    object->SetPosition(pos);
    ScaleIn(object);
    // The hammer takes the colour of the box it opens.
    if (auto* head = object->FindInChildren<engine::ModelRenderer>(true)) {
        // Any other id leaves the look as it is, which on a reused hammer is the one from its last
        // use.
        const std::string* look = modelid == 1051   ? &greenHammerMat
                                  : modelid == 1050 ? &blueHammerMat
                                  : modelid == 1049 ? &redHammerMat
                                                    : nullptr;
        if (look && head->model != *look) {
            head->model = *look;
            // The renderer takes its model when it is enabled.
            head->SetEnabled(false);
            head->SetEnabled(true);
        }
    }
    After(duration, [object, autoHide, done] {
        if (object && !autoHide) object->SetActive(false);
        done.Resolve();
    });
    if (autoHide) HideLater(object, kHammerHideSeconds);
    return done;
}

glm::vec3 castleEffectFactory::Bezier2(glm::vec3 startPos, glm::vec3 controlPos, glm::vec3 endPos, float t) {
    return (1 - t) * (1 - t) * startPos + 2 * t * (1 - t) * controlPos + t * t * endPos;
}

engine::Promise<> castleEffectFactory::EffectMove2Point(CastleEffectType type, glm::vec3 startPoint, glm::vec3 endPoint,
                                                        glm::vec3 controlProb, float duration) {
    engine::Promise<> done;
    engine::Handle<engine::Node> object = getEffect(type);
    if (!object) {
        done.Resolve();
        return done;
    }
    // controlProb is an offset from the midpoint, not a position. From (0,0,0) to (0,0,10) with
    // (2,0,0) the control point is (2,0,5), and the middle of the path lies at (1,0,5).
    const glm::vec3 control = startPoint + (endPoint - startPoint) * 0.5f + controlProb;
    StartRoutine(MoveRoutine(object, startPoint, endPoint, control, duration, true, done));
    return done;
}

engine::Promise<> castleEffectFactory::justMoveSth(engine::Handle<engine::Node> trans, glm::vec3 endPos,
                                                   float duration) {
    engine::Promise<> done;
    if (!trans) {
        done.Resolve();
        return done;
    }
    const glm::vec3 start = trans->Position();
    StartRoutine(MoveRoutine(trans, start, endPos, (start + endPos) * 0.5f, duration, false, done));
    // A control point halfway makes the path straight. The node belongs to the caller, so it is
    // not hidden at the end.
    return done;
}

engine::Routine castleEffectFactory::MoveRoutine(engine::Handle<engine::Node> object, glm::vec3 start, glm::vec3 end,
                                                 glm::vec3 control, float duration, bool hideAtEnd,
                                                 engine::Promise<> done) {
    object->SetPosition(start);
    std::vector<glm::vec3> points{start};
    // A frozen frame has no frame time: the path is sampled as at 60 frames a second then.
    float delta = engine::World::Current().GetClock().DeltaTime();
    if (delta <= 0) delta = 1.0f / 60;
    for (float t = 0; t < 1;) {
        // The frame time sets only how finely the curve is cut, about thirty pieces at 60 frames a
        // second; the speed comes from the tween's duration.
        t += 2 * delta;
        points.push_back(Bezier2(start, control, end, t));
    }
    points.push_back(end);
    co_await engine::NextFrame();
    // The node may be destroyed during the frame's wait; the promise is settled even so, to
    // release whoever follows it.
    if (!object) {
        done.Resolve();
        co_return;
    }
    auto tween = engine::tweens::Path(object, points, duration, engine::PathMode::Linear, engine::Space::World);
    tween->OnComplete([object, hideAtEnd, done] {
        if (object && hideAtEnd) object->SetActive(false);
        done.Resolve();
    });
    // A tween stopped early does not complete, and without this the next step would wait forever.
    tween->OnKill([done] { done.Resolve(); });
}

}  // namespace Tandu::Game
