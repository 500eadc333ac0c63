/*
 * Wires the buttons of two developer panels. Each opening runs the base class first and then adds
 * the listeners; each closing takes them off again, so a panel can be opened repeatedly and still
 * react once to a press.
 */
#include "ui/dev/DevSortPanel.h"

#include <string>

#include "engine/scene/ComponentTypes.h"

ENGINE_COMPONENT(DevSortPanel)
ENGINE_COMPONENT(DevListPanel)

void DevSortPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    if (closeBtn) closeBtn->AddListener([this](UIButton&) { CloseParentWindow(); });
    // Starts the count afresh, so the first tap of each opening shows 1.
    taken = 0;
    if (cdCount) cdCount->text = "0";
    if (cdBtn) {
        cdBtn->onClick().Add(*this, [this](Qv::RDCenter::Vista::UIButton&) {
            if (cdCount) cdCount->text = std::to_string(++taken);
        });
    }
}

void DevSortPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    // Added at every opening, so taken away at every closing.
    if (closeBtn) closeBtn->RemoveAllListeners();
    if (cdBtn) cdBtn->ClearAllListeners();
}

void DevListPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    if (closeBtn) closeBtn->AddListener([this](UIButton&) { CloseParentWindow(); });
}

void DevListPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    if (closeBtn) closeBtn->RemoveAllListeners();
}
