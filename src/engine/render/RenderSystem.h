#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace engine {

class SceneCamera;
class ModelRenderer;
class KeyLight;

/// Draws the scene in the frame's draw turn: each camera's meshes in order of depth, then the interface passes that
/// others add.
class RenderSystem : public FrameSystem {
public:
    explicit RenderSystem(Renderer& renderer);
    ~RenderSystem() override;

    static RenderSystem* Current();

    void Draw() override;
    /// Draws now, outside the frame: for screenshots of the current state.
    void DrawNow() { Draw(); }

    /// The uploaded mesh of a baked model; empty, with one fault, when the model is missing.
    MeshId MeshOf(const std::string& model);
    /// Passes drawn after the meshes of every camera, in the order added: the interface.
    void SetOverlay(std::function<void(Renderer&)> overlay) { overlay_ = std::move(overlay); }
    Renderer& GetRenderer() { return renderer_; }
    const Renderer& GetRenderer() const { return renderer_; }
    /// How selected models are outlined in every camera.
    void SetOutline(const OutlineStyle& outline) { outline_ = outline; }
    const OutlineStyle& Outline() const { return outline_; }

    // Registration, by the components as they are enabled and disabled.
    void Add(SceneCamera& camera);
    void Remove(SceneCamera& camera);
    void Add(ModelRenderer& model);
    void Remove(ModelRenderer& model);
    void Add(KeyLight& light);
    void Remove(KeyLight& light);

private:
    Lighting CurrentLighting() const;

    Renderer& renderer_;
    std::vector<Handle<SceneCamera>> cameras_;
    std::vector<Handle<ModelRenderer>> models_;
    std::vector<Handle<KeyLight>> lights_;
    std::map<std::string, MeshId, std::less<>> meshes_;
    std::vector<MeshInstance> instances_;
    std::function<void(Renderer&)> overlay_;
    OutlineStyle outline_{};
};

}  // namespace engine
