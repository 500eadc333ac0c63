#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <tuple>
#include <utility>

#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/render/CanvasCamera.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SceneDrawable.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/TextService.h"
#include "engine/ui/UiCanvas.h"

namespace engine {
namespace {

RenderSystem* current = nullptr;

// The meter counts the frames drawn within this much real time.
constexpr double kMeterSeconds = 1.0;

template <class T>
void AddOnce(std::vector<Handle<T>>& list, T& item) {
    const Handle<T> handle(&item);
    if (std::ranges::find(list, handle) == list.end()) list.push_back(handle);
}

template <class T>
void RemoveItem(std::vector<Handle<T>>& list, T& item) {
    std::erase(list, Handle<T>(&item));
}

glm::vec3 Rgb(const Colour& colour) {
    return {colour.r, colour.g, colour.b};
}

/// Letters name their atlas page by marker until the frame's text is all set; this is the moment to look it up.
TextureId ResolveMarker(TextureId texture) {
    return TextService::IsMarker(texture.value) ? TextureId{TextService::TextureOf(texture.value)} : texture;
}

/// Where a step falls in the frame: render textures first, the screen in sorting order, then above the interface.
enum class Phase { IntoTexture, Screen, AfterInterface };
/// Among steps of one sorting order. Canvases and the drawables inside them share a rank and follow their queues.
enum class Rank { Camera, Custom, Canvas };

/// The canvas whose batch holds what is drawn at `node`: the nearest enabled one at or above it that sorts on its
/// own.
const UiCanvas* SortCanvasOf(const Node& node) {
    for (const Node* at = &node; at; at = at->Parent()) {
        const UiCanvas* canvas = at->Find<UiCanvas>();
        if (canvas && canvas->Enabled() && canvas->SortsOnItsOwn()) return canvas;
    }
    return nullptr;
}

/// The place in the drawing order of the sorting layer a canvas draws in; the default one's when it is unknown.
int BandOf(const InterfaceLayer& layer) {
    return SortingLayers::ValueOf(layer.canvas ? std::string_view(layer.canvas->sortingLayer)
                                               : SortingLayers::kDefault);
}

/// The camera a root canvas is seen through, when it is bound to one.
const SceneCamera* CameraOf(const UiCanvas& root) {
    const CanvasCamera* binding = root.GetNode().Find<CanvasCamera>();
    return binding ? binding->camera.Get() : nullptr;
}

/// The way the key light travels over a screen canvas's models, in the canvas's units: from the upper left, in front
/// of the screen.
constexpr glm::vec3 kCanvasKeyDirection{0.45f, -0.7f, 0.55f};

}  // namespace

ENGINE_COMPONENT(SceneCamera)
ENGINE_COMPONENT(ModelRenderer)
ENGINE_COMPONENT(KeyLight)

Camera SceneCamera::View() const {
    Camera camera;
    camera.position = GetNode().Position();
    camera.rotation = GetNode().Rotation();
    camera.orthographic = orthographic;
    camera.fieldOfViewDegrees = fieldOfView;
    camera.orthographicHalfHeight = orthographicHalfHeight;
    camera.nearPlane = nearPlane;
    camera.farPlane = farPlane;
    camera.viewport = {viewport.x, viewport.y, viewport.z, viewport.w};
    camera.cullingMask = CullingMask();
    camera.clearColour = clearColour;
    camera.clearColourValue = background;
    if (RenderSystem* system = RenderSystem::Current(); system && !targetTexture.empty()) {
        camera.target = system->TargetNamed(targetTexture);
    }
    return camera;
}

namespace {

glm::vec2 ScreenSizeNow() {
    const RenderSystem* system = RenderSystem::Current();
    return system ? glm::vec2(system->GetRenderer().LogicalSize()) : glm::vec2(720, 1280);
}

}  // namespace

Ray SceneCamera::ScreenRay(glm::vec2 pixel) const {
    return ScreenToWorldRay(View(), ScreenSizeNow(), pixel);
}

glm::vec3 SceneCamera::WorldToScreen(glm::vec3 world) const {
    return engine::WorldToScreen(View(), ScreenSizeNow(), world);
}

std::uint32_t SceneCamera::CullingMask() const {
    if (layers.empty()) return 0xffffffffu;
    std::uint32_t mask = 0;
    for (const std::string& layer : layers) mask |= 1u << LayerNamed(layer);
    return mask;
}

bool SceneCamera::DrawsAfterInterface() const {
    return afterInterface || (layers.size() == 1 && layers.front() == RenderSystem::kAfterInterfaceLayer);
}

void SceneCamera::OnEnable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Add(*this);
}
void SceneCamera::OnDisable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Remove(*this);
}
void ModelRenderer::OnEnable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Add(*this);
}
void ModelRenderer::OnDisable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Remove(*this);
}
void KeyLight::OnEnable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Add(*this);
}
void KeyLight::OnDisable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Remove(*this);
}

/// One thing drawn in the frame, with the keys it is ordered by.
struct RenderSystem::Step {
    Phase phase;
    /// The sorting layer's place in the drawing order; cameras and custom passes stand in the default one.
    int band;
    int sortingOrder;
    Rank rank;
    int queue;
    float depth;
    SceneCamera* camera = nullptr;
    const CustomPass* custom = nullptr;
    const InterfaceLayer* layer = nullptr;
    /// With `layer`: a drawable inside that layer's canvas.
    SceneDrawable* drawable = nullptr;
    /// With `layer`: the models inside that layer's canvas.
    const ModelsInCanvas* models = nullptr;

    auto Key() const { return std::tuple(phase, band, sortingOrder, rank, queue, depth); }
};

RenderSystem::RenderSystem(Renderer& renderer) : renderer_(renderer) {
    current = this;
}

RenderSystem::~RenderSystem() {
    if (current == this) current = nullptr;
    for (auto& [name, target] : targets_) renderer_.DestroyRenderTexture(target.target);
}

RenderSystem* RenderSystem::Current() {
    return current;
}

void RenderSystem::Add(SceneCamera& camera) {
    AddOnce(cameras_, camera);
}
void RenderSystem::Remove(SceneCamera& camera) {
    RemoveItem(cameras_, camera);
}
void RenderSystem::Add(ModelRenderer& model) {
    AddOnce(models_, model);
}
void RenderSystem::Remove(ModelRenderer& model) {
    RemoveItem(models_, model);
}
void RenderSystem::Add(KeyLight& light) {
    AddOnce(lights_, light);
}
void RenderSystem::Remove(KeyLight& light) {
    RemoveItem(lights_, light);
}
void RenderSystem::Add(SceneDrawable& drawable) {
    AddOnce(drawables_, drawable);
}
void RenderSystem::Remove(SceneDrawable& drawable) {
    RemoveItem(drawables_, drawable);
}

int RenderSystem::AddCustomPass(Handle<Object> owner, int sortingOrder, CustomPass pass) {
    const int id = nextCustom_++;
    customs_.push_back({id, owner, sortingOrder, std::move(pass)});
    return id;
}

void RenderSystem::RemoveCustomPass(int id) {
    std::erase_if(customs_, [id](const Custom& custom) { return custom.id == id; });
}

void RenderSystem::SetQuality(QualityLevel level) {
    level_ = level;
    ApplyQuality();
}

void RenderSystem::SetBloom(std::optional<bool> bloom) {
    bloom_ = bloom;
    // Only the glow changes: a resolution the game has lowered meanwhile stays.
    RenderQuality quality = renderer_.Quality();
    quality.bloom = bloom_.value_or(QualityFor(level_).bloom);
    renderer_.SetQuality(quality);
}

void RenderSystem::ApplyQuality() {
    RenderQuality quality = QualityFor(level_);
    if (bloom_) quality.bloom = *bloom_;
    renderer_.SetQuality(quality);
}

TextureId RenderSystem::RenderTextureNamed(std::string_view name) const {
    const auto found = targets_.find(name);
    return found == targets_.end() ? TextureId{} : renderer_.ColourOf(found->second.target);
}

RenderTextureId RenderSystem::TargetNamed(std::string_view name) const {
    const auto found = targets_.find(name);
    return found == targets_.end() ? RenderTextureId{} : found->second.target;
}

std::string RenderSystem::TakeTemporaryTarget(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    for (auto it = freeTemporaries_.begin(); it != freeTemporaries_.end(); ++it) {
        if (targets_.at(*it).size != size) continue;
        std::string name = std::move(*it);
        freeTemporaries_.erase(it);
        return name;
    }
    std::string name = "temporary " + std::to_string(nextTemporary_++);
    targets_[name] = {renderer_.CreateRenderTexture(size), size};
    return name;
}

void RenderSystem::ReleaseTemporaryTarget(const std::string& name) {
    if (!targets_.contains(name) || std::ranges::find(freeTemporaries_, name) != freeTemporaries_.end()) return;
    freeTemporaries_.push_back(name);
}

MeshId RenderSystem::MeshOf(const std::string& model) {
    if (const auto it = meshes_.find(model); it != meshes_.end()) return it->second;
    MeshId mesh{};
    const std::filesystem::path path = ContentPath("models/" + model + ".mesh");
    if (!std::filesystem::exists(path)) {
        ReportFault("models", "no model named '" + model + "'");
    } else {
        Guarded("models", [&] { mesh = renderer_.UploadMesh(ReadMeshFile(path.string())); });
    }
    meshes_[model] = mesh;
    return mesh;
}

void RenderSystem::ReleaseMeshes() {
    std::erase_if(meshes_, [this](const auto& entry) {
        if (entry.second == MeshId{}) return false;
        renderer_.DestroyMesh(entry.second);
        return true;
    });
}

Lighting RenderSystem::CurrentLighting() const {
    Lighting lighting;
    for (const Handle<KeyLight>& handle : lights_) {
        const KeyLight* light = handle.Get();
        if (!light) continue;
        lighting.keyDirection = light->GetNode().Forward();
        lighting.keyColour = Rgb(light->colour);
        lighting.skyColour = Rgb(light->sky);
        lighting.groundColour = Rgb(light->ground);
        lighting.shadowStrength = light->shadowStrength;
        lighting.pileTop = light->pileTop;
        lighting.pileDepth = light->pileDepth;
        lighting.depthDarkening = light->depthDarkening;
        break;
    }
    return lighting;
}

void RenderSystem::DropDead() {
    std::erase_if(cameras_, [](const auto& handle) { return !handle; });
    std::erase_if(models_, [](const auto& handle) { return !handle; });
    std::erase_if(lights_, [](const auto& handle) { return !handle; });
    std::erase_if(drawables_, [](const auto& handle) { return !handle; });
    std::erase_if(customs_, [](const Custom& custom) { return !custom.owner; });
}

void RenderSystem::PrepareTargets() {
    // Temporaries given back in an earlier frame and not taken again go; one given back this frame may still be
    // taken by a texture of the same size.
    for (const std::string& name : std::exchange(staleTemporaries_, freeTemporaries_)) {
        if (std::ranges::find(freeTemporaries_, name) == freeTemporaries_.end()) continue;
        renderer_.DestroyRenderTexture(targets_.at(name).target);
        targets_.erase(name);
        std::erase(freeTemporaries_, name);
    }
    for (const auto& handle : cameras_) {
        const SceneCamera& camera = *handle;
        if (camera.targetTexture.empty()) continue;
        const glm::ivec2 size = glm::max(glm::ivec2(glm::round(camera.targetSize)), glm::ivec2(1));
        auto found = targets_.find(camera.targetTexture);
        if (found != targets_.end() && found->second.size == size) continue;
        if (found != targets_.end()) renderer_.DestroyRenderTexture(found->second.target);
        targets_[camera.targetTexture] = {renderer_.CreateRenderTexture(size), size};
    }
}

void RenderSystem::Layout() {
    DropDead();
    const Clock& clock = World::Current().GetClock();
    for (const auto& handle : std::vector(drawables_)) {
        if (SceneDrawable* drawable = handle.Get()) {
            Guarded("drawing", [&] { drawable->Advance(clock.DeltaTime(), clock.RealDeltaTime()); });
        }
    }
    PrepareTargets();
}

void RenderSystem::FindInCanvas(const std::vector<InterfaceLayer>& layers) {
    intoTexture_.clear();
    for (const InterfaceLayer& layer : layers) {
        if (!layer.canvas) continue;
        const SceneCamera* eye = CameraOf(const_cast<UiCanvas&>(*layer.canvas).RootCanvas());
        if (eye && !eye->targetTexture.empty()) intoTexture_.push_back({eye, &layer});
    }
    const auto layerOf = [&layers](const Node& node) -> const InterfaceLayer* {
        const UiCanvas* canvas = SortCanvasOf(node);
        const auto layer = std::ranges::find(layers, canvas, &InterfaceLayer::canvas);
        return canvas && layer != layers.end() ? &*layer : nullptr;
    };

    frameInCanvas_.clear();
    inCanvas_.clear();
    for (const auto& handle : drawables_) {
        SceneDrawable* drawable = handle.Get();
        if (!drawable) continue;
        // Drawables under a flat canvas, and the scene's own, stay with the cameras.
        UiCanvas* any = drawable->GetNode().FindInParents<UiCanvas>();
        if (!any || any->RootCanvas().mode == CanvasMode::Overlay) continue;
        inCanvas_.push_back(drawable);
        if (const InterfaceLayer* layer = layerOf(drawable->GetNode())) frameInCanvas_.push_back({drawable, layer});
    }
    std::ranges::sort(inCanvas_);

    frameModels_.clear();
    modelsInCanvas_.clear();
    for (const auto& handle : models_) {
        ModelRenderer* model = handle.Get();
        if (!model || model->model.empty()) continue;
        const Node& node = model->GetNode();
        UiCanvas* any = node.FindInParents<UiCanvas>();
        if (!any || any->RootCanvas().mode == CanvasMode::Overlay) continue;
        // A model on a layer its canvas's camera does not see belongs to another camera, such as a stage that a
        // camera of its own films into a texture.
        const SceneCamera* eye = CameraOf(any->RootCanvas());
        if (eye && !((1u << node.Layer()) & eye->CullingMask())) continue;
        modelsInCanvas_.push_back(model);
        const InterfaceLayer* layer = layerOf(node);
        if (!layer) continue;
        auto group = std::ranges::find(frameModels_, layer, &ModelsInCanvas::layer);
        if (group == frameModels_.end()) group = frameModels_.insert(frameModels_.end(), {layer, {}});
        group->models.push_back(model);
    }
    std::ranges::sort(modelsInCanvas_);
}

bool RenderSystem::DrawsIntoTexture(const InterfaceLayer& layer) const {
    return std::ranges::find(intoTexture_, &layer, &IntoTexture::layer) != intoTexture_.end();
}

std::vector<RenderSystem::Step> RenderSystem::Order(const std::vector<Custom>& customs,
                                                    const std::vector<InterfaceLayer>& layers) {
    std::vector<Step> steps;
    const int defaultBand = SortingLayers::ValueOf(SortingLayers::kDefault);
    for (const auto& handle : cameras_) {
        SceneCamera& camera = *handle;
        const Phase phase = !camera.targetTexture.empty()  ? Phase::IntoTexture
                            : camera.DrawsAfterInterface() ? Phase::AfterInterface
                                                           : Phase::Screen;
        steps.push_back({.phase = phase,
                         .band = defaultBand,
                         .sortingOrder = camera.sortingOrder,
                         .rank = Rank::Camera,
                         .queue = 0,
                         .depth = camera.depth,
                         .camera = &camera});
    }
    for (const Custom& custom : customs) {
        steps.push_back({.phase = Phase::Screen,
                         .band = defaultBand,
                         .sortingOrder = custom.sortingOrder,
                         .rank = Rank::Custom,
                         .queue = 0,
                         .depth = 0,
                         .custom = &custom.pass});
    }
    // The queues that drawables and models inside canvases take at each sorting layer and order.
    std::map<std::pair<int, int>, std::vector<int>> thresholds;
    for (const ModelsInCanvas& group : frameModels_) {
        if (!DrawsIntoTexture(*group.layer))
            thresholds[{BandOf(*group.layer), group.layer->sortingOrder}].push_back(Material::kDefaultQueue);
    }
    for (const InCanvas& item : frameInCanvas_) {
        if (!DrawsIntoTexture(*item.layer))
            thresholds[{BandOf(*item.layer), item.drawable->sortingOrder}].push_back(item.drawable->RenderQueue());
    }
    slices_.clear();
    // Canvases drawn into a texture, and what is inside them, draw in their camera's turn instead.
    for (const InterfaceLayer& layer : layers) {
        if (DrawsIntoTexture(layer)) continue;
        const auto found = thresholds.find({BandOf(layer), layer.sortingOrder});
        AddCanvasSteps(layer, found == thresholds.end() ? std::vector<int>{} : found->second, steps);
    }
    // After their canvas, at its order and the default queue, so that they stand on the window that holds them and
    // under everything drawn after it.
    for (const ModelsInCanvas& group : frameModels_) {
        if (DrawsIntoTexture(*group.layer)) continue;
        steps.push_back({.phase = Phase::Screen,
                         .band = BandOf(*group.layer),
                         .sortingOrder = group.layer->sortingOrder,
                         .rank = Rank::Canvas,
                         .queue = Material::kDefaultQueue,
                         .depth = 0,
                         .layer = group.layer,
                         .models = &group});
    }
    // After the canvases, so that on a tie of order and queue a drawable draws over its canvas's graphics.
    for (const InCanvas& item : frameInCanvas_) {
        if (DrawsIntoTexture(*item.layer)) continue;
        steps.push_back({.phase = Phase::Screen,
                         .band = BandOf(*item.layer),
                         .sortingOrder = item.drawable->sortingOrder,
                         .rank = Rank::Canvas,
                         .queue = item.drawable->RenderQueue(),
                         .depth = 0,
                         .layer = item.layer,
                         .drawable = item.drawable});
    }
    std::ranges::stable_sort(steps, [](const Step& a, const Step& b) { return a.Key() < b.Key(); });
    return steps;
}

void RenderSystem::AddCanvasSteps(const InterfaceLayer& layer, const std::vector<int>& thresholds,
                                  std::vector<Step>& steps) {
    const auto step = [&](const InterfaceLayer& drawn, int queue) {
        steps.push_back({.phase = Phase::Screen,
                         .band = BandOf(layer),
                         .sortingOrder = layer.sortingOrder,
                         .rank = Rank::Canvas,
                         .queue = queue,
                         .depth = 0,
                         .layer = &drawn});
    };
    const auto& commands = layer.batch.Commands();
    const auto isQuad = [&](std::size_t index) {
        return index < layer.queues.size() && std::holds_alternative<Quad>(commands[index]);
    };
    if (thresholds.empty()) {
        step(layer, Material::kDefaultQueue);
        return;
    }
    // A quad of queue q goes into the part of the first threshold at or above q, which draws before the drawables
    // of that queue; quads above every threshold draw last.
    std::vector<int> bounds = thresholds;
    std::ranges::sort(bounds);
    const auto [last, end] = std::ranges::unique(bounds);
    bounds.erase(last, end);
    const auto partOf = [&](int queue) {
        return static_cast<std::size_t>(std::ranges::lower_bound(bounds, queue) - bounds.begin());
    };
    std::vector<std::size_t> used;
    for (std::size_t index = 0; index < commands.size(); ++index) {
        if (!isQuad(index)) continue;
        const std::size_t part = partOf(layer.queues[index]);
        if (std::ranges::find(used, part) == used.end()) used.push_back(part);
    }
    const auto queueOf = [&](std::size_t part) { return part < bounds.size() ? bounds[part] : bounds.back() + 1; };
    if (used.size() <= 1) {
        step(layer, used.empty() ? Material::kDefaultQueue : queueOf(used.front()));
        return;
    }
    std::ranges::sort(used);
    for (const std::size_t part : used) {
        // Masks and clips stay in every part, so that each quad stays inside those it was under.
        InterfaceLayer& slice = slices_.emplace_back();
        slice.sortingOrder = layer.sortingOrder;
        slice.canvas = layer.canvas;
        for (std::size_t index = 0; index < commands.size(); ++index) {
            if (!isQuad(index) && std::holds_alternative<Quad>(commands[index])) continue;
            if (isQuad(index) && partOf(layer.queues[index]) != part) continue;
            slice.batch.Add(commands[index]);
        }
        step(slice, queueOf(part));
    }
}

void RenderSystem::DrawCamera(SceneCamera& camera, const Lighting& lighting) {
    camera.beforeDraw.Raise();
    const std::uint32_t mask = camera.CullingMask();
    const Camera view = camera.View();
    instances_.clear();
    for (const auto& handle : models_) {
        ModelRenderer& model = *handle;
        const std::uint32_t layerBit = 1u << model.GetNode().Layer();
        if (!(layerBit & mask)) continue;
        // A renderer without a model is skipped; one naming a model that is missing is a fault.
        if (model.model.empty() || std::ranges::binary_search(modelsInCanvas_, &model)) continue;
        const MeshId mesh = MeshOf(model.model);
        if (!mesh) continue;
        std::uint32_t flags = 0;
        if (model.castsShadow) flags |= kCastsShadow;
        if (model.receivesShadow) flags |= kReceivesShadow;
        if (model.depthDarkens) flags |= kDepthDarkens;
        if (model.selected) flags |= kSelected;
        instances_.push_back({.mesh = mesh,
                              .model = model.GetNode().WorldMatrix(),
                              .tint = model.tint,
                              .layers = layerBit,
                              .flags = flags});
    }
    renderer_.Draw(
        MeshPass{.camera = view, .lighting = lighting, .outline = outline_, .instances = instances_, .fog = fog_});

    std::vector<SceneDrawable*> seen;
    for (const auto& handle : drawables_) {
        SceneDrawable* drawable = handle.Get();
        if (!drawable || std::ranges::binary_search(inCanvas_, drawable)) continue;
        if ((1u << drawable->GetNode().Layer()) & mask) seen.push_back(drawable);
    }
    std::ranges::stable_sort(seen, [](const SceneDrawable* a, const SceneDrawable* b) {
        return std::pair(a->sortingOrder, a->RenderQueue()) < std::pair(b->sortingOrder, b->RenderQueue());
    });
    PassQueue queue;
    ScenePasses passes(queue, 0, view);
    for (SceneDrawable* drawable : seen) Guarded("drawing", [&] { drawable->Collect(passes.View(), passes); });
    queue.Draw(renderer_);
    if (view.target) {
        for (const IntoTexture& entry : intoTexture_) {
            if (entry.camera == &camera) DrawIntoTexture(*entry.layer, view.target, lighting);
        }
    }
    camera.afterDraw.Raise();
}

namespace {

/// Where a canvas is seen from: its plane faces its camera, so billboards and ribbons turn to it as the canvas's own
/// graphics lie, and a world canvas is seen by its camera's own eye.
Camera CanvasView(UiCanvas& root, RenderTextureId target) {
    Camera view;
    view.orthographic = true;
    view.rotation = root.GetNode().Rotation();
    if (const SceneCamera* eye = CameraOf(root); root.mode == CanvasMode::World && eye) {
        const Camera seen = eye->View();
        view.position = seen.position;
        view.rotation = seen.rotation;
        view.orthographic = seen.orthographic;
    }
    view.clipFromWorld = root.ClipFromCanvas() * glm::inverse(root.GetNode().WorldMatrix());
    view.target = target;
    return view;
}

}  // namespace

void RenderSystem::DrawInCanvas(SceneDrawable& drawable, const InterfaceLayer& layer, RenderTextureId target) {
    UiCanvas& root = const_cast<UiCanvas&>(*layer.canvas).RootCanvas();
    PassQueue queue;
    ScenePasses passes(queue, 0, CanvasView(root, target));
    Guarded("drawing", [&] { drawable.Collect(passes.View(), passes); });
    queue.Draw(renderer_);
}

void RenderSystem::DrawModelsInCanvas(const ModelsInCanvas& group, const Lighting& scene, RenderTextureId target) {
    UiCanvas& root = const_cast<UiCanvas&>(*group.layer->canvas).RootCanvas();
    Camera view = CanvasView(root, target);
    // Earlier passes left their depth behind; these models are tested only against each other.
    view.clearDepth = true;
    Lighting lighting = scene;
    lighting.depthDarkening = 0;
    // A screen-sized canvas has no world around it: its models take the light from the upper left front of the
    // screen, as a picture on a panel would.
    if (root.mode == CanvasMode::Camera) lighting.keyDirection = root.GetNode().Rotation() * kCanvasKeyDirection;
    instances_.clear();
    for (ModelRenderer* model : group.models) {
        const MeshId mesh = MeshOf(model->model);
        if (!mesh) continue;
        instances_.push_back({.mesh = mesh,
                              .model = model->GetNode().WorldMatrix(),
                              .tint = model->tint,
                              .layers = 1u << model->GetNode().Layer(),
                              .flags = model->selected ? std::uint32_t{kSelected} : 0u});
    }
    renderer_.Draw(MeshPass{.camera = view,
                            .lighting = lighting,
                            .outline = outline_,
                            .instances = instances_,
                            .shadows = false,
                            .fitDepth = true});
}

void RenderSystem::DrawIntoTexture(const InterfaceLayer& layer, RenderTextureId target, const Lighting& lighting) {
    Camera into;
    into.target = target;
    into.clearDepth = false;
    // Laid out for the screen, drawn at the texture's size.
    if (!layer.batch.Commands().empty()) {
        renderer_.Draw(
            QuadPass{.batch = &layer.batch, .camera = into, .layoutSize = glm::vec2(renderer_.LogicalSize())});
    }
    for (const ModelsInCanvas& group : frameModels_) {
        if (group.layer == &layer) DrawModelsInCanvas(group, lighting, target);
    }
    std::vector<SceneDrawable*> inside;
    for (const InCanvas& item : frameInCanvas_) {
        if (item.layer == &layer) inside.push_back(item.drawable);
    }
    std::ranges::stable_sort(inside, [](const SceneDrawable* a, const SceneDrawable* b) {
        return std::pair(a->sortingOrder, a->RenderQueue()) < std::pair(b->sortingOrder, b->RenderQueue());
    });
    for (SceneDrawable* drawable : inside) DrawInCanvas(*drawable, layer, target);
}

void RenderSystem::CountDrawnFrame() {
    ++drawnFrames_;
    if (!World::Exists()) return;
    const double now = World::Current().GetClock().RealTime();
    drawTimes_.push_back(now);
    while (!drawTimes_.empty() && drawTimes_.front() <= now - kMeterSeconds) drawTimes_.pop_front();
}

int RenderSystem::FramesPerSecond() const {
    if (!World::Exists()) return 0;
    const double since = World::Current().GetClock().RealTime() - kMeterSeconds;
    return static_cast<int>(std::ranges::count_if(drawTimes_, [since](double time) { return time > since; }));
}

void RenderSystem::DrawFrame() {
    DropDead();
    PrepareTargets();
    for (const auto& handle : drawables_) Guarded("drawing", [&] { handle->Prepare(); });
    std::vector<InterfaceLayer> layers;
    if (interface_) interface_(layers);
    // Every letter of the frame is set by now, so the atlas pages stay as they are until the frame ends.
    for (InterfaceLayer& layer : layers) layer.batch.MapTextures(ResolveMarker);
    FindInCanvas(layers);

    renderer_.BeginFrame();
    const Lighting lighting = CurrentLighting();
    // A copy, since a custom pass may add or remove passes while it draws.
    const std::vector<Custom> customs = customs_;
    for (const Step& step : Order(customs, layers)) {
        if (step.drawable) {
            DrawInCanvas(*step.drawable, *step.layer, {});
        } else if (step.models) {
            DrawModelsInCanvas(*step.models, lighting, {});
        } else if (step.camera) {
            DrawCamera(*step.camera, lighting);
        } else if (step.custom) {
            Guarded("custom pass", [&] { (*step.custom)(renderer_); });
        } else if (!step.layer->batch.Commands().empty()) {
            renderer_.Draw(QuadPass{.batch = &step.layer->batch});
        }
    }
    renderer_.EndFrame();
}

}  // namespace engine
