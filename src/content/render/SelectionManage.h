#pragma once

#include <vector>

#include "engine/core/Colour.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/Behaviour.h"

/// The list of models to outline in the level: models that the player may pick add their renderers, and every frame
/// the listed renderers are drawn with an outline of this width and colour.
class SelectionManage : public engine::Behaviour {
public:
    static constexpr float kDefaultWidth = 0.4f;
    /// The outline's width in pixels for each unit of `selectionWidth`.
    static constexpr float kPixelsPerWidth = 10.0f;

    /// The fade of the outline's outer edge in drawn pixels: one pixel at the default hardness, a little more when
    /// soft, none when hard.
    static float SoftPixels(float outlineHardness);

    float selectionWidth = kDefaultWidth;
    /// 0 soft to 1 hard.
    float outlineHardness = 0.1f;
    engine::Colour outlineColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    /// Duplicates are allowed: a renderer added twice and removed once stays outlined.
    std::vector<engine::Handle<engine::ModelRenderer>> selectionRenderer;
    float initSelectWidth = -1;
    bool isOn = true;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, selectionWidth, outlineHardness, outlineColor)

    /// The current manager: the one created last.
    static SelectionManage* Get();

    void AddRenderS(const std::vector<engine::ModelRenderer*>& renderers);
    void AddRender(const engine::Node& object);
    void RemoveRenderS(const std::vector<engine::ModelRenderer*>& renderers);
    void RemoveRender(const engine::Node& object);
    /// Scales the width set on the scene object, remembered at the first call.
    void ScaleSelectWidth(float ratio);
    /// Whether a renderer is drawn outlined now.
    bool IsOutlined(const engine::ModelRenderer& renderer) const;

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Marks the renderers to draw outlined, and unmarks those it marked before that are no longer listed.
    void ApplySelection();
    void ClearMarks();
    std::vector<engine::Handle<engine::ModelRenderer>> marked_;
};
