#include "framework/render/EditorGUIUtil.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/LayoutSizing.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"

namespace Qv::RDCenter {

ENGINE_COMPONENT(EditorGUIOverlay)

namespace {

// Above the game's canvases and the message window.
constexpr int kSortingOrder = 30001;
constexpr float kLabelInset = 4;

engine::Handle<EditorGUIOverlay>& Bound() {
    static engine::Handle<EditorGUIOverlay> overlay;
    return overlay;
}

std::int64_t CurrentFrame() {
    return engine::World::Current().GetClock().Frame();
}

}  // namespace

void EditorGUIUtil::DrawBox(const glm::vec4& position, engine::Colour color,
                            const std::optional<std::string>& content) {
    engine::Node& box = EditorGUIOverlay::Instance().NextBox(false, color, content);
    box.Find<engine::UiRect>()->PlaceFromTopLeft({position.x, position.y}, {position.z, position.w});
}

void EditorGUIUtil::DrawLayoutBox(engine::Colour color, const std::optional<std::string>& content) {
    EditorGUIOverlay::Instance().NextBox(true, color, content);
}

EditorGUIOverlay& EditorGUIOverlay::Instance() {
    if (EditorGUIOverlay* overlay = Bound().Get()) return *overlay;
    engine::Handle<engine::Node> node = engine::Node::Create("EditorGUIUtil");
    node->KeepAcrossScenes();
    auto& canvas = node->Add<engine::UiCanvas>();
    canvas.scaleWithScreen = false;
    canvas.sortingOrder = kSortingOrder;
    EditorGUIOverlay& overlay = node->Add<EditorGUIOverlay>();
    overlay.Build();
    Bound() = engine::Handle<EditorGUIOverlay>(&overlay);
    return overlay;
}

void EditorGUIOverlay::Build() {
    absolute_.parent = engine::Node::Create("boxes", NodeHandle());
    absolute_.parent->Add<engine::UiRect>().Stretch();
    layout_.parent = engine::Node::Create("layout", NodeHandle());
    layout_.parent->Add<engine::UiRect>().Stretch();
    auto& column = layout_.parent->Add<engine::ColumnLayout>();
    column.controlChildWidth = column.controlChildHeight = true;
    column.expandChildWidth = true;
}

engine::Node& EditorGUIOverlay::NextBox(bool layout, engine::Colour color, const std::optional<std::string>& content) {
    Boxes& boxes = layout ? layout_ : absolute_;
    const std::int64_t frame = CurrentFrame();
    if (boxes.frame != frame) {
        boxes.frame = frame;
        boxes.used = 0;
    }
    if (boxes.used == boxes.nodes.size()) {
        engine::Handle<engine::Node> node = engine::Node::Create("box", boxes.parent);
        node->Add<engine::UiRect>();
        if (layout) node->Add<engine::LayoutSize>().preferredHeight = EditorGUIUtil::kLayoutBoxHeight;
        auto& image = node->Add<engine::Image>();
        image.sprite = EditorGUIUtil::textureStyle.background;
        image.raycastTarget = false;
        engine::Handle<engine::Node> label = engine::Node::Create("label", node);
        auto& labelRect = label->Add<engine::UiRect>();
        labelRect.Stretch();
        labelRect.sizeDelta = {-2 * kLabelInset, -2 * kLabelInset};
        auto& text = label->Add<engine::Text>();
        text.size = EditorGUIUtil::textureStyle.labelSize;
        text.fillTop = text.fillBottom = EditorGUIUtil::textureStyle.labelColour;
        boxes.nodes.push_back(node);
    }
    engine::Node& box = *boxes.nodes[boxes.used++];
    box.SetActive(true);
    box.Find<engine::Image>()->colour = color;
    box.FindChild("label")->Find<engine::Text>()->text = content.value_or(std::string());
    return box;
}

void EditorGUIOverlay::OnLateUpdate() {
    const std::int64_t frame = CurrentFrame();
    HideUnused(absolute_, frame);
    HideUnused(layout_, frame);
}

void EditorGUIOverlay::HideUnused(Boxes& boxes, std::int64_t frame) {
    const std::size_t shown = boxes.frame == frame ? boxes.used : 0;
    for (std::size_t i = shown; i < boxes.nodes.size(); ++i) {
        if (boxes.nodes[i]) boxes.nodes[i]->SetActive(false);
    }
}

}  // namespace Qv::RDCenter
