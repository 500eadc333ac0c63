#pragma once

#include <deque>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/PassQueue.h"
#include "engine/scene/Component.h"

namespace engine {

/// The passes one camera gathers from the scene's drawables in a frame; it keeps their data alive until they draw.
class ScenePasses {
public:
    /// `camera` is the camera's view; the passes gathered here draw over its meshes without clearing.
    ScenePasses(PassQueue& queue, int order, const Camera& camera);

    /// The camera the passes draw through.
    const Camera& View() const { return camera_; }
    /// Queues particles through the camera; the pass's spans are pointed at the stored copies.
    void Add(ParticlePass pass, std::vector<Billboard> billboards, std::vector<Trail> trails);
    /// Queues quads in world space through the camera, cut to `clip` when it is in use.
    void Add(QuadBatch batch, WorldClip clip = {});

private:
    PassQueue& queue_;
    int order_;
    Camera camera_;
    std::deque<std::vector<Billboard>> billboards_;
    std::deque<std::vector<Trail>> trails_;
    std::deque<QuadBatch> batches_;
};

/// A component the scene draws through its cameras besides meshes: particles, trails, sprites and world text. It
/// moves once every logic frame, after the late hooks, and is drawn in each camera whose layers see its node.
class SceneDrawable : public Component {
public:
    /// Among the drawables one camera sees, lower orders draw first.
    int sortingOrder = 0;

    ENGINE_DERIVED_FIELDS(Component, sortingOrder)

    /// Orders drawables of one sorting order by its render queue; shared until someone gives it a clone.
    std::shared_ptr<Material> sharedMaterial = Material::Default();
    int RenderQueue() const { return sharedMaterial ? sharedMaterial->renderQueue : Material::kDefaultQueue; }

    /// Values of this drawable's own over its shared material, copied in; an empty block drops them.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    /// Copies this drawable's own values into `block`; an empty block when it has none.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock_; }
    bool HasPropertyBlock() const { return !propertyBlock_.isEmpty(); }
    void ClearPropertyBlock() { propertyBlock_.Clear(); }
    /// The clip that the property block asks for ("_ClipRect" while "_UseClipRect" is 1); the passes that
    /// `Collect` adds carry it.
    WorldClip Clip() const;

    /// One logic frame passed: `scaled` and `real` seconds.
    virtual void Advance(float /*scaled*/, float /*real*/) {}
    /// Before any camera collects in a draw: the moment to set text, since atlas pages must not grow after it.
    virtual void Prepare() {}
    /// Adds what the camera sees of this drawable.
    virtual void Collect(const Camera& camera, ScenePasses& out) = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    MaterialPropertyBlock propertyBlock_;
};

}  // namespace engine
