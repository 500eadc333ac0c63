#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

/// An icon that flies from one screen point to another, landing at its own width, and then removes itself.
class SimpleFlyImageToUI : public engine::Behaviour {
public:
    /// The easing of the move and the scale.
    engine::Ease m_AnimationCurve = engine::Ease::OutQuad;
    engine::Handle<engine::Image> m_ItemICon;
    /// Game seconds after a fly starts until the object destroys itself; negative for never.
    float m_DestroyTime = 1;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, m_AnimationCurve, m_ItemICon, m_DestroyTime)

    void OnCreate() override;
    void OnDisable() override;
    /// Stops a fly under way and flies `srcImage`'s picture from one screen point to the other.
    void Fly(const engine::Image& srcImage, glm::vec2 srcScreenPos, glm::vec2 dstScreenPos, float flyTime);
    /// Kills the fly's tweens without completing them.
    void KillTweeners();

    const std::vector<engine::TweenPtr>& Tweeners() const { return _flyTweenerList; }

private:
    engine::Routine FlyCor(glm::vec2 dstLocal, float flyTime);

    std::vector<engine::TweenPtr> _flyTweenerList;
    glm::vec2 _itemIconOriginRectSize{0};
    engine::RoutineId fly_;
};
