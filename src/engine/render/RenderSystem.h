#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace engine {

class SceneCamera;
class ModelRenderer;
class KeyLight;
class SceneDrawable;
class UiCanvas;

/// One canvas of the interface: its quads, drawn at its sorting order among the cameras. Quads of letters may name
/// their atlas page by the text service's marker; it is turned into the page's texture just before drawing.
struct InterfaceLayer {
    int sortingOrder = 0;
    QuadBatch batch;
    /// The canvas it draws, if known: scene drawables inside a camera or world canvas draw through its matrix, in
    /// its turn.
    const UiCanvas* canvas = nullptr;
    /// The render queue of each command of the batch, when known: drawables and models of the canvas's order whose
    /// queue falls between those of its quads draw between them.
    std::vector<int> queues;
};

/// A pass that game code draws itself with the renderer, for render features of its own.
using CustomPass = std::function<void(Renderer&)>;

/// Draws the scene in the frame's draw turn. Cameras that draw into render textures go first, each with the canvases
/// it carries; then cameras, custom passes and interface canvases in order of their sorting order, cameras first and
/// canvases last among equals; then the cameras that draw above the whole interface. Each camera draws its meshes,
/// then the drawables it sees. Drawables inside a camera or world canvas are no camera's: they draw through the
/// canvas's matrix, as steps of their own sorting order, after the canvases of that order whose render queue is not
/// above theirs. Models inside such a canvas, on a layer its camera sees, draw right after the canvas that holds
/// them, lit and depth-tested among themselves, and no camera draws them either.
class RenderSystem : public FrameSystem {
public:
    /// A camera whose only layer has this name draws above the interface.
    static constexpr std::string_view kAfterInterfaceLayer = "OpaqueAfterUI";

    explicit RenderSystem(Renderer& renderer);
    ~RenderSystem() override;

    static RenderSystem* Current();

    /// Moves particles and trails by a logic frame, after the late hooks.
    void Layout() override;
    void Draw() override {
        DrawFrame();
        CountDrawnFrame();
    }
    /// Draws now, outside the frame: for screenshots of the current state. The frame-rate meter does not count it.
    void DrawNow() { DrawFrame(); }

    /// The uploaded mesh of a baked model; empty, with one fault, when the model is missing.
    MeshId MeshOf(const std::string& model);
    /// Lets every uploaded mesh go, as a level that showed its own set of models ends; a model drawn after uploads
    /// its mesh again. Missing models stay known as missing.
    void ReleaseMeshes();
    /// Builds the frame's interface layers, in drawing order.
    void SetInterface(std::function<void(std::vector<InterfaceLayer>&)> build) { interface_ = std::move(build); }
    /// Draws `pass` in every frame at `sortingOrder` while `owner` lives; answers an id for RemoveCustomPass.
    int AddCustomPass(Handle<Object> owner, int sortingOrder, CustomPass pass);
    void RemoveCustomPass(int id);
    Renderer& GetRenderer() { return renderer_; }
    const Renderer& GetRenderer() const { return renderer_; }
    /// How selected models are outlined in every camera.
    void SetOutline(const OutlineStyle& outline) { outline_ = outline; }
    const OutlineStyle& Outline() const { return outline_; }
    /// The fog of every camera's meshes; a camera can switch it for its own drawing in `SceneCamera::beforeDraw`.
    void SetFog(const Fog& fog) { fog_ = fog; }
    const Fog& SceneFog() const { return fog_; }

    /// The quality step, which the game lowers when frames come too slowly.
    void SetQuality(QualityLevel level);
    QualityLevel Quality() const { return level_; }
    /// Turns the glow on or off whatever the step says; empty follows the step.
    void SetBloom(std::optional<bool> bloom);
    std::optional<bool> BloomOverride() const { return bloom_; }
    void SetBloomSettings(const BloomSettings& settings) { renderer_.SetBloom(settings); }

    /// The frame-rate meter: frames drawn so far, and those drawn in the last second of real time. Logic frames
    /// whose drawing was skipped do not count.
    std::int64_t DrawnFrames() const { return drawnFrames_; }
    int FramesPerSecond() const;

    /// The colour of the named render texture a camera draws into; empty when no camera does.
    TextureId RenderTextureNamed(std::string_view name) const;
    /// The named render texture as a camera's target; the screen when there is none.
    RenderTextureId TargetNamed(std::string_view name) const;
    /// A render texture of `size` from the pool of temporary ones, by the name a camera's `targetTexture` and a
    /// picture's `renderTexture` take: one given back of that size, or a new one.
    std::string TakeTemporaryTarget(glm::ivec2 size);
    /// Gives a temporary render texture back to the pool; one nobody takes again by the next frame's drawing goes.
    void ReleaseTemporaryTarget(const std::string& name);

    // Registration, by the components as they are enabled and disabled.
    void Add(SceneCamera& camera);
    void Remove(SceneCamera& camera);
    void Add(ModelRenderer& model);
    void Remove(ModelRenderer& model);
    void Add(KeyLight& light);
    void Remove(KeyLight& light);
    void Add(SceneDrawable& drawable);
    void Remove(SceneDrawable& drawable);

private:
    struct Step;
    struct InCanvas {
        SceneDrawable* drawable;
        const InterfaceLayer* layer;
    };
    /// The models drawn in one canvas's turn.
    struct ModelsInCanvas {
        const InterfaceLayer* layer;
        std::vector<ModelRenderer*> models;
    };
    /// A canvas drawn into the render texture of the camera it is bound to, in that camera's turn.
    struct IntoTexture {
        const SceneCamera* camera;
        const InterfaceLayer* layer;
    };
    struct NamedTarget {
        RenderTextureId target;
        glm::ivec2 size{0};
    };
    struct Custom {
        int id;
        Handle<Object> owner;
        int sortingOrder;
        CustomPass pass;
    };

    Lighting CurrentLighting() const;
    void DropDead();
    void PrepareTargets();
    std::vector<Step> Order(const std::vector<Custom>& customs, const std::vector<InterfaceLayer>& layers);
    /// Sorts out, for this frame's layers, the canvases drawn into render textures and the drawables and models
    /// inside camera and world canvases.
    void FindInCanvas(const std::vector<InterfaceLayer>& layers);
    bool DrawsIntoTexture(const InterfaceLayer& layer) const;
    /// Adds the steps of a canvas: one, or a part for each span of render queues between the drawables and models
    /// of its order, so that each of them draws between the canvas's quads of lower and of higher queues.
    void AddCanvasSteps(const InterfaceLayer& layer, const std::vector<int>& thresholds, std::vector<Step>& steps);
    void DrawInCanvas(SceneDrawable& drawable, const InterfaceLayer& layer, RenderTextureId target);
    void DrawModelsInCanvas(const ModelsInCanvas& group, const Lighting& scene, RenderTextureId target);
    /// A canvas, with the drawables and models inside it, into its camera's render texture.
    void DrawIntoTexture(const InterfaceLayer& layer, RenderTextureId target, const Lighting& lighting);
    void DrawFrame();
    void DrawCamera(SceneCamera& camera, const Lighting& lighting);
    void CountDrawnFrame();
    void ApplyQuality();

    Renderer& renderer_;
    std::vector<Handle<SceneCamera>> cameras_;
    std::vector<Handle<ModelRenderer>> models_;
    std::vector<Handle<KeyLight>> lights_;
    std::vector<Handle<SceneDrawable>> drawables_;
    /// This frame's drawables inside camera and world canvases, which the cameras leave out.
    std::vector<const SceneDrawable*> inCanvas_;
    /// This frame's models inside camera and world canvases, which the cameras leave out.
    std::vector<const ModelRenderer*> modelsInCanvas_;
    std::vector<InCanvas> frameInCanvas_;
    std::vector<ModelsInCanvas> frameModels_;
    std::vector<IntoTexture> intoTexture_;
    /// This frame's parts of canvases that draw on both sides of a drawable or model of their order.
    std::deque<InterfaceLayer> slices_;
    std::map<std::string, MeshId, std::less<>> meshes_;
    std::map<std::string, NamedTarget, std::less<>> targets_;
    /// Temporary render textures given back and not yet taken again, by name.
    std::vector<std::string> freeTemporaries_;
    /// Those that were free at the last preparation of the targets.
    std::vector<std::string> staleTemporaries_;
    int nextTemporary_ = 1;
    std::vector<MeshInstance> instances_;
    OutlineStyle outline_{};
    Fog fog_{};
    std::vector<Custom> customs_;
    int nextCustom_ = 1;
    std::function<void(std::vector<InterfaceLayer>&)> interface_;
    QualityLevel level_ = QualityLevel::High;
    std::optional<bool> bloom_;
    std::int64_t drawnFrames_ = 0;
    std::deque<double> drawTimes_;
};

}  // namespace engine
