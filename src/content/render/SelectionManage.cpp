/*
 * Keeps a list of renderers to outline and, at each late update, turns it into `selected` flags on
 * the models and outline settings on the render system. Adding or removing a renderer edits only
 * the list, so the picture follows at the next update. `marked_` records the flags set here, so
 * that only those are cleared. Disabling clears the flags but keeps the list, and later updates
 * mark its renderers again.
 */
#include "content/render/SelectionManage.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"
#include "engine/scene/ComponentTypes.h"

namespace {

SelectionManage* current = nullptr;

}  // namespace

SelectionManage* SelectionManage::Get() {
    return current;
}

void SelectionManage::OnCreate() {
    current = this;
    selectionRenderer.clear();
}

void SelectionManage::OnDestroy() {
    ClearMarks();
    // An older manager destroyed after a newer one took over must not clear the newer one's place.
    if (current == this) current = nullptr;
}

void SelectionManage::OnDisable() {
    ClearMarks();
}

void SelectionManage::AddRenderS(const std::vector<engine::ModelRenderer*>& renderers) {
    for (engine::ModelRenderer* renderer : renderers) selectionRenderer.emplace_back(renderer);
}

void SelectionManage::AddRender(const engine::Node& object) {
    AddRenderS(object.FindAllInChildren<engine::ModelRenderer>(true));
}

void SelectionManage::RemoveRenderS(const std::vector<engine::ModelRenderer*>& renderers) {
    for (engine::ModelRenderer* renderer : renderers) {
        // Erases a single entry for each renderer passed in, which keeps repeated additions
        // counted; a renderer not in the list is ignored.
        const auto found = std::ranges::find(selectionRenderer, engine::Handle<engine::ModelRenderer>(renderer));
        if (found != selectionRenderer.end()) selectionRenderer.erase(found);
    }
}

void SelectionManage::RemoveRender(const engine::Node& object) {
    RemoveRenderS(object.FindAllInChildren<engine::ModelRenderer>(true));
}

void SelectionManage::ScaleSelectWidth(float ratio) {
    // A negative value means no width is remembered yet. Ratios apply to the remembered width and
    // do not compound: from 0.4, ratio 2 gives 0.8 and a following 1.5 gives 0.6, not 1.2.
    if (initSelectWidth < 0) initSelectWidth = selectionWidth;
    selectionWidth = initSelectWidth * ratio;
}

bool SelectionManage::IsOutlined(const engine::ModelRenderer& renderer) const {
    // Destroyed renderers, inactive objects and renderers without a model are skipped, not removed.
    if (!isOn || renderer.model.empty() || !renderer.GetNode().ActiveInTree()) return false;
    return std::ranges::find(selectionRenderer, engine::Handle<engine::ModelRenderer>(&renderer)) !=
           selectionRenderer.end();
}

float SelectionManage::SoftPixels(float outlineHardness) {
    // The outline's fade parameter runs from 9 (soft) down to 0.01 (hard); the default hardness of 0.1 gives 8.101,
    // which is a fade of one drawn pixel.
    constexpr float kSoftest = 8.99f;
    constexpr float kHardest = 0.01f;
    constexpr float kOnePixel = (1.0f - 0.1f) * kSoftest + kHardest;
    // Hardness 0 gives 9 / 8.101, about 1.11 pixels; hardness 1 gives 0.01 / 8.101, about 0.001.
    const float fade = (1.0f - std::clamp(outlineHardness, 0.0f, 1.0f)) * kSoftest + kHardest;
    return fade / kOnePixel;
}

void SelectionManage::OnLateUpdate() {
    ApplySelection();
}

void SelectionManage::ApplySelection() {
    // Old flags are cleared before new ones are set, and the erase below then drops the cleared
    // and destroyed entries.
    for (const auto& handle : marked_) {
        if (handle && !IsOutlined(*handle)) handle->selected = false;
    }
    std::erase_if(marked_, [](const auto& handle) { return !handle || !handle->selected; });
    for (const auto& handle : selectionRenderer) {
        // The check on `selected` marks a duplicate entry once, and leaves a flag set elsewhere
        // out of `marked_`, so it is not cleared here.
        if (!handle || !IsOutlined(*handle) || handle->selected) continue;
        handle->selected = true;
        marked_.push_back(handle);
    }
    if (engine::RenderSystem* render = engine::RenderSystem::Current()) {
        render->SetOutline({.colour = glm::vec4(outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a),
                            .widthPixels = selectionWidth * kPixelsPerWidth,
                            .softPixels = SoftPixels(outlineHardness)});
    }
}

void SelectionManage::ClearMarks() {
    for (const auto& handle : marked_) {
        if (handle) handle->selected = false;
    }
    marked_.clear();
}
ENGINE_COMPONENT(SelectionManage)
