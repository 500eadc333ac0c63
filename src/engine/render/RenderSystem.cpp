#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"

namespace engine {
namespace {

RenderSystem* current = nullptr;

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

RenderSystem::RenderSystem(Renderer& renderer) : renderer_(renderer) {
    current = this;
}

RenderSystem::~RenderSystem() {
    if (current == this) current = nullptr;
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

void RenderSystem::Draw() {
    std::erase_if(cameras_, [](const auto& handle) { return !handle; });
    std::erase_if(models_, [](const auto& handle) { return !handle; });
    std::erase_if(lights_, [](const auto& handle) { return !handle; });
    std::vector<SceneCamera*> cameras;
    for (const auto& handle : cameras_) cameras.push_back(handle.Get());
    std::ranges::stable_sort(cameras, {}, &SceneCamera::depth);

    renderer_.BeginFrame();
    const Lighting lighting = CurrentLighting();
    for (SceneCamera* camera : cameras) {
        const std::uint32_t mask = camera->CullingMask();
        instances_.clear();
        for (const auto& handle : models_) {
            ModelRenderer& model = *handle;
            const std::uint32_t layerBit = 1u << model.GetNode().Layer();
            if (!(layerBit & mask)) continue;
            // A renderer without a model is skipped; one naming a model that is missing is a fault.
            if (model.model.empty()) continue;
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
            MeshPass{.camera = camera->View(), .lighting = lighting, .outline = outline_, .instances = instances_});
    }
    if (overlay_) overlay_(renderer_);
    renderer_.EndFrame();
}

}  // namespace engine
