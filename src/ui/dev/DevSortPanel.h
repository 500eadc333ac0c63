#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/vista/UICDButton.h"
#include "ui/widgets/UIButton.h"

/// The developer panel of drawing order inside a window: a badge whose render queue lifts it over the cell drawn
/// after it, a cell whose own canvas draws one order above the view's, and two sparks that draw by their queues
/// rather than their places in the tree. Its cool-down button counts only the taps half a second apart.
class DevSortPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> closeBtn;
    engine::Handle<Qv::RDCenter::Vista::UICDButton> cdBtn;
    engine::Handle<engine::Text> cdCount;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, closeBtn, cdBtn, cdCount)

    /// The taps the cool-down button took since the panel opened.
    int taken = 0;

    void OnViewOpen() override;
    void OnViewClose() override;
};

/// The developer panel of a fast list: a drag moves its rows twice as far as the finger, its clip tells when it
/// moves, and its bar shows while the rows overflow.
class DevListPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> closeBtn;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, closeBtn)

    void OnViewOpen() override;
    void OnViewClose() override;
};
