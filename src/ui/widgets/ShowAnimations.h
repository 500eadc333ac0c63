#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

/// Each time it becomes active, scales its root through keys and fades every graphic below it in.
class SpringFadeUIRoot : public engine::Behaviour {
public:
    std::vector<glm::vec3> scaleStateS;
    bool inited = false;
    std::vector<engine::Handle<engine::Graphic>> images;
    /// Graphics on these nodes keep their colour.
    std::vector<engine::Handle<engine::Node>> ignorColTransfS;
    std::vector<float> timeS;
    int delayFrameCount = 0;
    std::vector<engine::Colour> initColorS;
    bool isDone = false;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, scaleStateS, ignorColTransfS, timeS, delayFrameCount)

    static constexpr float kStepSeconds = 0.02f;
    static constexpr float kDefaultSeconds = 0.1f;

    void Play();
    /// The next play collects the graphics afresh.
    void Reset() { inited = false; }
    void OnEnable() override;

private:
    void Collect();
    void TurnTransparent();
    engine::Routine Show();

    /// The see-through-ness each collected graphic had before the fade.
    std::vector<float> shownAlphaS;
};

/// Slides an element to a point on the right, then to a point on the left.
class UIMoveLeftActor : public engine::Behaviour {
public:
    glm::vec3 rightP{0};
    glm::vec3 leftP{0};
    engine::Handle<engine::UiRect> rectTransform;
    glm::vec3 initedPos{0};
    bool actDone = false;
    bool resetInDisable = true;
    glm::vec3 initedRightP{0}, initedLeftP{0};

    ENGINE_DERIVED_FIELDS(engine::Behaviour, rightP, leftP, resetInDisable)

    /// Progress per second of scaled time, so a leg takes about a third of a second.
    static constexpr float kLegSpeed = 3;

    void Move();
    void OnDisable() override;

private:
    engine::Routine Run();
    bool moved_ = false;
};

/// Moves a fill image along an axis in proportion to its fill amount.
class MovePosFillProcess : public engine::Behaviour {
public:
    engine::Handle<engine::UiRect> fillTransf;
    /// Follow the fill every frame; `auto` is a keyword here.
    bool autoFollow = false;
    /// 1 right, −1 left, 2 up, −2 down; any other value moves nothing.
    int moveDir = 0;
    float maxPosPoint = 0;
    engine::Handle<engine::Image> fillImage;
    float lastFillRatio = 0;
    glm::vec3 posCache{0};

    ENGINE_DERIVED_FIELDS(engine::Behaviour, fillTransf, autoFollow, moveDir, maxPosPoint)

    void Start() override;
    void OnUpdate() override;
    void FlashFill();

private:
    void Cache();
    void Follow();
    bool cached_ = false;
};

enum class SpinAxis { x = 0, y = 1, z = 2 };
ENGINE_ENUM_NAMES(SpinAxis, x, y, z)

/// Turns its object a fixed angle about one of its own axes every frame.
class RotateOnAxis : public engine::Behaviour {
public:
    SpinAxis axis = SpinAxis::y;
    /// Degrees per frame.
    float speed = 5;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, axis, speed)

    void OnLateUpdate() override;
};

/// The same spinner under the name other templates use.
class KivLocalRotate : public RotateOnAxis {};
