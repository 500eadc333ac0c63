/*
 * Draws labelled debug boxes over the interface, one overlay for the screen and its safe area,
 * another for the display's cut-outs. On each late update the shared base asks the derived class
 * for its boxes in pixels, grows a set of child nodes to match and writes area, colour and text
 * into them. The boxes are worked out afresh from the root each time, so a new screen size or safe
 * area shows without any notice being sent. The factories first make a node under the root, then
 * add the overlay component to it.
 */
#include "ui/vista/SafeAreaDummy.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/scene/ComponentTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/vista/RectXFBehaviour.h"
#include "ui/vista/UIRoot.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(SafeAreaDummy)
ENGINE_COMPONENT(CutOutDummy)

namespace {

constexpr glm::vec4 kScreenColour{0, 1, 0, 0.75f};
constexpr glm::vec4 kSafeAreaColour{1, 0, 0, 0.75f};
constexpr glm::vec4 kCutOutColour{1, 0.92156863f, 0.015686275f, 0.75f};
constexpr float kLabelSize = 24;

void SetOffsets(engine::UiRect& rect, glm::vec2 offsetMin, glm::vec2 offsetMax) {
    RectXFGeometry::SetOffsetMin(rect, offsetMin);
    RectXFGeometry::SetOffsetMax(rect, offsetMax);
}

}  // namespace

std::string DebugBoxOverlay::RectText(const engine::PixelRect& rect) {
    return fmt::format("(x:{}, y:{}, width:{}, height:{})", rect.x, rect.y, rect.width, rect.height);
}

// Anchors from 0 to 1 with no size delta make the node as large as the root's rectangle; a caller
// that wants insets sets them afterwards.
engine::Handle<engine::Node> DebugBoxOverlay::MakeOverlayNode(UIRoot& root, const std::string& name) {
    engine::Handle<engine::Node> node = engine::Node::Create(name, root.NodeHandle());
    auto& rect = node->Add<engine::UiRect>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return node;
}

void DebugBoxOverlay::OnLateUpdate() {
    UIRoot* root = UIRoot::Instance();
    if (!root) return;
    const std::vector<DebugBox> boxes = Boxes(*root);
    const glm::vec2 screen = root->screenSize();
    // The anchors below divide by the screen size, so an empty screen must stop here.
    if (screen.x <= 0 || screen.y <= 0) return;
    engine::Node& node = GetNode();
    // Children are added but not removed; the loop below hides the spare ones. Each gets exactly
    // one child, the label, which is what Child(0) relies on later.
    while (node.ChildCount() < boxes.size()) {
        engine::Handle<engine::Node> box = engine::Node::Create("box", NodeHandle());
        box->Add<engine::UiRect>();
        auto& image = box->Add<engine::Image>();
        image.raycastTarget = false;
        engine::Handle<engine::Node> label = engine::Node::Create("label", box);
        label->Add<engine::UiRect>().Stretch();
        label->Add<engine::Text>().size = kLabelSize;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        engine::Node& box = node.Child(i);
        box.SetActive(i < boxes.size());
        if (i >= boxes.size()) continue;
        const DebugBox& shown = boxes[i];
        // The boxes span the screen through their anchors, so they ignore the overlay's own insets.
        auto& rect = *box.Find<engine::UiRect>();
        const glm::vec2 low{shown.area.x, shown.area.y};
        const glm::vec2 size{shown.area.width, shown.area.height};
        // Pixels become fractions of the screen: x 100 and width 200 on a screen 1000 wide give
        // anchors 0.1 and 0.3.
        rect.anchorMin = low / screen;
        rect.anchorMax = (low + size) / screen;
        rect.sizeDelta = {0, 0};
        rect.anchoredPosition = {0, 0};
        box.Find<engine::Image>()->colour = shown.colour;
        box.Child(0).Find<engine::Text>()->text = shown.label;
    }
}

SafeAreaDummy* SafeAreaDummy::CreateDummy(UIRoot& root) {
    engine::Handle<engine::Node> node = MakeOverlayNode(root, "SafeAreaDummy");
    auto& rect = *node->Find<engine::UiRect>();
    const float h = engine::UiRect::BoxOf(root.GetNode()).Size().y;
    const glm::vec2 screen = root.screenSize();
    // A square screen counts as portrait. With h = 1920 the bottom offset is floor(38.4) = 38 and
    // the top one is -96; floor on the low side and ceil on the negative side both round towards a
    // smaller inset.
    if (screen.y >= screen.x) {
        SetOffsets(rect, {0, std::floor(kPortraitBottomShare * h)}, {0, std::ceil(-kInsetShare * h)});
    } else {
        // Both horizontal insets of a wide screen are taken from its height.
        SetOffsets(rect, {std::floor(kInsetShare * h), 0}, {std::ceil(-kInsetShare * h), 0});
    }
    return &node->Add<SafeAreaDummy>();
}

std::vector<DebugBox> SafeAreaDummy::Boxes(const UIRoot& root) const {
    const glm::vec2 screen = root.screenSize();
    const engine::PixelRect whole{0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)};
    const engine::PixelRect safe = root.safeArea();
    return {{whole, kScreenColour, fmt::format("Screen Size: ({}, {})", whole.width, whole.height)},
            {safe, kSafeAreaColour, "Safe Area: " + RectText(safe)}};
}

CutOutDummy* CutOutDummy::CreateDummy(UIRoot& root) {
    return &MakeOverlayNode(root, "CutOutDummy")->Add<CutOutDummy>();
}

// With no cut-outs the list is empty, and the base then hides the boxes left from earlier updates.
std::vector<DebugBox> CutOutDummy::Boxes(const UIRoot& root) const {
    std::vector<DebugBox> boxes;
    for (std::size_t i = 0; i < root.cutouts.size(); ++i) {
        boxes.push_back({root.cutouts[i], kCutOutColour, fmt::format("CutOut{}: {}", i, RectText(root.cutouts[i]))});
    }
    return boxes;
}

}  // namespace Qv::RDCenter::Vista
