#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMasks.h"
#include "engine/ui/UiRect.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Game {

/// One guide step as the guide panel shows it. Every member at its zero value leaves that part of the panel out.
struct guidePanelData {
    bool justCover = false;
    glm::vec3 uiPos{0};
    std::string sprite;
    glm::vec2 size{0};
    bool couldClickOutside = false;
    std::string bkText;
    glm::vec3 bktextPos{0};
    glm::vec2 bktextEase{0};
    glm::vec3 fingerPos{0};
    float fingerRot = 0;
    glm::vec2 fingerEase{0};
    bool isMultiLauguage = false;
    std::function<void()> onClose;
    std::vector<engine::Handle<engine::Node>> uiObjs;
    bool BanPuppetClick = false;
};

/// The spotlight hole: the dim under it draws only outside its shape, and taps inside it reach what lies beneath.
class HoleMask : public engine::ShapeMask {
public:
    float alpahThreshold = 0.3f;
    ENGINE_DERIVED_FIELDS(engine::ShapeMask, alpahThreshold)

    HoleMask() { inverted = true; }
    /// Whether a tap at a point of the hole's rectangle is for the objects under the mask.
    bool IsRaycastLocationValid(bool insideRect) const;
};

/// The tutorial overlay: a dim with a spotlight hole that taps pass through, a text bubble, a finger, copies of
/// interface objects above the dim, or a plain cover; it closes itself on a tap when the step allows.
class GuidePanel : public UIPanelViewBase {
public:
    /// A guide panel is on screen.
    static inline bool isguiding = false;
    static bool IsGuiding() { return isguiding; }

    engine::Handle<engine::UiRect> thisRect;
    engine::Handle<engine::Node> mask;
    glm::vec3 maskPos{0};
    engine::Handle<UIButton> btnMask;
    engine::Handle<engine::Node> hole;
    engine::Handle<engine::UiRect> finger;
    engine::Handle<engine::Text> text1;
    engine::Handle<engine::Node> textClick;
    std::vector<engine::Handle<engine::Node>> insObjs;
    std::vector<engine::Handle<engine::Node>> justcoverObj;
    /// The record of the open step.
    guidePanelData uiPos;
    bool hasRecord = false;

    ENGINE_DERIVED_FIELDS(UIPanelViewBase, thisRect, mask, btnMask, hole, finger, text1, textClick, justcoverObj)

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    void CloseSelf();
};

}  // namespace Tandu::Game
