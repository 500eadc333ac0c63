#pragma once

#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/UiRect.h"

namespace Qv::RDCenter::Vista {

class UIRoot;

/// A labelled box over part of the screen, drawn with the interface: the debug overlays are made of these.
struct DebugBox {
    engine::PixelRect area;  ///< pixels, y up
    glm::vec4 colour{1};
    std::string label;
};

/// The base of the debug overlays: draws its boxes, in screen pixels with y up, under the root's canvas.
class DebugBoxOverlay : public engine::Behaviour {
public:
    ENGINE_FIELDS()

    engine::UiRect* rectXF() const { return GetNode().Find<engine::UiRect>(); }
    void OnLateUpdate() override;

protected:
    virtual std::vector<DebugBox> Boxes(const UIRoot& root) const = 0;
    static std::string RectText(const engine::PixelRect& rect);
    static engine::Handle<engine::Node> MakeOverlayNode(UIRoot& root, const std::string& name);
};

/// Shows the screen in green and the safe area in red.
class SafeAreaDummy : public DebugBoxOverlay {
public:
    static constexpr float kPortraitBottomShare = 0.02f;
    static constexpr float kInsetShare = 0.05f;

    static SafeAreaDummy* CreateDummy(UIRoot& root);

protected:
    std::vector<DebugBox> Boxes(const UIRoot& root) const override;
};

/// Shows the display's cut-outs in yellow.
class CutOutDummy : public DebugBoxOverlay {
public:
    static CutOutDummy* CreateDummy(UIRoot& root);

protected:
    std::vector<DebugBox> Boxes(const UIRoot& root) const override;
};

}  // namespace Qv::RDCenter::Vista
