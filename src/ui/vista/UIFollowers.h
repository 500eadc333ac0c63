#pragma once

#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "ui/vista/RectXFBehaviour.h"

namespace engine {
class Collider;
class ModelRenderer;
class UiRect;
}  // namespace engine

namespace Qv::RDCenter::Vista {

/// The kinds of component a follower can keep its rectangle over.
enum class FollowTargetKind { Any, Collider, Mesh, Renderer, RectTransform };

/// A behaviour that keeps an interface rectangle over something else on screen; the highlight mask picks one of
/// several on the same object by the kind of its target.
class IUIFollower {
public:
    virtual ~IUIFollower() = default;
    virtual bool followerEnabled() const = 0;
    virtual void setFollowerEnabled(bool enabled) = 0;
    virtual engine::Node& followerObject() = 0;
    virtual FollowTargetKind GetSupportTargetType() const = 0;
    virtual bool CanFollowTarget(engine::Component* target) const = 0;
    virtual void SetFollowTarget(engine::Component* target) = 0;
    virtual engine::Component* GetFollowTarget() const = 0;
};

/// Keeps its rectangle over the screen box of a box in a 3D object's space, as the main camera sees it.
class BoxUIFollower : public RectXFBehaviour, public IUIFollower {
public:
    engine::Handle<engine::Component> m_WorldTarget;
    glm::vec3 m_TargetCenter{0};
    glm::vec3 m_TargetExtends{0.5f};
    glm::vec3 m_WorldOffset{0};
    glm::vec2 m_ScreenOffset{0};
    glm::vec2 m_OutlineSize{0};
    /// -1 follows every frame; 0 updates once; N > 0 updates on N frames in a row.
    int frameFollowing = -1;
    ENGINE_DERIVED_FIELDS(RectXFBehaviour, m_WorldTarget, m_TargetCenter, m_TargetExtends, m_WorldOffset,
                          m_ScreenOffset, m_OutlineSize, frameFollowing)

    bool followerEnabled() const override { return Enabled(); }
    void setFollowerEnabled(bool enabled) override { SetEnabled(enabled); }
    engine::Node& followerObject() override { return GetNode(); }
    FollowTargetKind GetSupportTargetType() const override { return FollowTargetKind::Any; }
    bool CanFollowTarget(engine::Component* target) const override;
    void SetFollowTarget(engine::Component* target) override;
    engine::Component* GetFollowTarget() const override { return m_WorldTarget.Get(); }

    /// The target box as a centre and three half axes in world space; false without a target.
    virtual bool DoGetTargetBox(glm::vec3& center, glm::vec3& right, glm::vec3& up, glm::vec3& forward);
    void DoStartFollowing();
    /// Places the rectangle over the box once; false when a camera, the parent or the box is missing.
    bool UpdateRect();
    /// How many times the rectangle was placed, for those who watch it.
    int Updates() const { return updates_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The world-aligned box of world bounds; also kept as the centre offset and extents.
    void WorldAlignedBox(const glm::vec3& boundsCentre, const glm::vec3& boundsExtents, glm::vec3& center,
                         glm::vec3& right, glm::vec3& up, glm::vec3& forward);

private:
    engine::Routine Follow();
    void StopFollowing();
    std::array<glm::vec3, 8> _targetCorners{};
    std::array<glm::vec2, 2> _localPoints{};
    std::optional<engine::RoutineId> _following;
    int updates_ = 0;
};

/// Follows a collider by its shape.
class ColliderUIFollower : public BoxUIFollower {
public:
    engine::Collider* colliderTarget() const;
    void setColliderTarget(engine::Component* target);
    FollowTargetKind GetSupportTargetType() const override { return FollowTargetKind::Collider; }
    bool DoGetTargetBox(glm::vec3& center, glm::vec3& right, glm::vec3& up, glm::vec3& forward) override;
};

/// Follows the box of the mesh a model shows, in the model's own space.
class MeshUIFollower : public BoxUIFollower {
public:
    engine::ModelRenderer* meshFilterTarget() const;
    void setMeshFilterTarget(engine::Component* target);
    FollowTargetKind GetSupportTargetType() const override { return FollowTargetKind::Mesh; }
    bool DoGetTargetBox(glm::vec3& center, glm::vec3& right, glm::vec3& up, glm::vec3& forward) override;
};

/// Follows what a renderer draws, by its box along the world's axes.
class RendererUIFollower : public BoxUIFollower {
public:
    engine::Component* rendererTarget() const;
    void setRendererTarget(engine::Component* target);
    FollowTargetKind GetSupportTargetType() const override { return FollowTargetKind::Renderer; }
    bool DoGetTargetBox(glm::vec3& center, glm::vec3& right, glm::vec3& up, glm::vec3& forward) override;
};

/// Keeps its rectangle the size of another interface rectangle, and over it when `changePosition` is set.
class UIRectUIFollower : public RectXFBehaviour, public IUIFollower {
public:
    engine::Handle<engine::UiRect> m_RectXFTarget;
    glm::vec2 m_TargetOffset{0};
    glm::vec2 m_OutlineSize{0};
    bool keepFollowing = true;
    bool changePosition = false;
    ENGINE_DERIVED_FIELDS(RectXFBehaviour, m_RectXFTarget, m_TargetOffset, m_OutlineSize, keepFollowing, changePosition)

    bool followerEnabled() const override { return Enabled(); }
    void setFollowerEnabled(bool enabled) override { SetEnabled(enabled); }
    engine::Node& followerObject() override { return GetNode(); }
    FollowTargetKind GetSupportTargetType() const final { return FollowTargetKind::RectTransform; }
    bool CanFollowTarget(engine::Component* target) const override;
    void SetFollowTarget(engine::Component* target) final;
    engine::Component* GetFollowTarget() const final;

    bool UpdateRect();
    void OnCreate() override;
    void OnUpdate() override;

private:
    std::array<glm::vec3, 2> _targetCorners{};
    std::array<glm::vec2, 2> _localPoints{};
};

/// Keeps its rectangle at the screen point of a world position.
class WorldPosUIFollower : public RectXFBehaviour {
public:
    engine::Handle<engine::Node> m_WorldTarget;
    glm::vec3 m_WorldOffset{0};
    /// In screen pixels.
    glm::vec2 m_ScreenOffset{0};
    bool keepFollowing = true;
    ENGINE_DERIVED_FIELDS(RectXFBehaviour, m_WorldTarget, m_WorldOffset, m_ScreenOffset, keepFollowing)

    void SetWorldTarget(engine::Handle<engine::Node> target);
    void UpdatePosition(glm::vec3 targetPos);
    void OnUpdate() override;
};

}  // namespace Qv::RDCenter::Vista
