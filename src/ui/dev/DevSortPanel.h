#pragma once

#include "engine/core/Handle.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

/// The developer panel of drawing order inside a window: a badge whose render queue lifts it over the cell drawn
/// after it, a cell whose own canvas draws one order above the view's, and two sparks that draw by their queues
/// rather than their places in the tree.
class DevSortPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> closeBtn;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, closeBtn)

    void OnViewOpen() override;
    void OnViewClose() override;
};
