#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Behaviour.h"
#include "ui/widgets/UISlider.h"

namespace Tandu::Game {

class Puppet;
class PuppetInfo;
class PickInfo;

/// The level's input: turns the finger into picks every frame, shows an idle hint, turns a shake into a push of the
/// pile in goose levels and has the toys check now and then whether they fell out of the box.
class PlayerControl : public engine::Behaviour {
public:
    /// The picking of the running level scene; empty once that scene is gone.
    static inline engine::Handle<PlayerControl> instance;

    /// The level camera that rays are cast from.
    engine::Handle<engine::SceneCamera> cam;
    /// Layers that picking hits.
    engine::LayerMask puppetLayer = engine::kAllLayers;
    engine::Handle<Puppet> selecttedPuppet;
    engine::Handle<Puppet> selecttedPuppetLast;
    engine::Handle<PickInfo> pickInfoSelected;
    engine::Handle<PickInfo> pickInfoLast;
    engine::Handle<PuppetInfo> puppetInfoCache;
    engine::RayHit hitCast;
    glm::vec3 lastMousePos{0};
    float pickTimeCD = 0;
    std::vector<engine::Handle<Puppet>> puppetSOnUnPick;
    bool findingPuppetsOnUnPick = false;
    bool pause = false;
    float checkOutTime = 0;
    float strengthLine = 3.74f;
    float rotateLine = 9.36f;
    float force = 12.5f;
    float rotateForce = 0.2f;
    glm::vec3 wholeForce{0};
    glm::vec3 wholeRotateForce{0};
    bool isshake = false;
    bool shakeCding = false;
    /// Developer tuning sliders that a scene may give; the level scenes give none.
    engine::Handle<UISlider> slider, strenthSlider, rotateSlider, rotateStrenthSlider;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, cam, slider, strenthSlider, rotateSlider, rotateStrenthSlider)

    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;
    void OnUpdate() override;

    /// Suspends (true) or resumes (false) the idle hint.
    void PauseShowPickOrNot(bool val);
    /// Removes the idle hint.
    void DisShowPpOnPick();
    /// Takes the shake's thresholds and weights from the developer sliders that are set, and logs each.
    void updateForce();

    void PickPuppet();
    void checkGyro();
    void checkOut();

private:
    enum class CastResult { Nothing, Model, Pickup, Misconfigured };
    CastResult Cast(glm::vec2 screenPoint, engine::Handle<Puppet>& model, engine::Handle<PickInfo>& pickup);
    /// Whether touch picking refuses the model; logs why when it does.
    bool Refused(Puppet& model, bool dragging) const;
    bool Frozen() const;
    void PutBackHeld();
    void FingerUp();
    void FingerDown(glm::vec2 point);
    void FingerMoved(glm::vec2 point);
    void RaiseModel(Puppet& model, bool dragging);
    void RaisePickup(PickInfo& pickup, bool dragging);
    void HandOverOrHold(engine::Handle<Puppet> model, bool dragging);
    void FirePickup(PickInfo& pickup);
    bool TickIdle() const;
    engine::Routine ShowPpOnPickRoutine();
    engine::Routine shakeCd();

    bool wasDown_ = false;
    /// The touch began on the interface, so it is the interface's until it lifts.
    bool touchOnInterface_ = false;
    glm::vec2 lastPoint_{-1};
    engine::RoutineId hintCor_;
};

}  // namespace Tandu::Game
