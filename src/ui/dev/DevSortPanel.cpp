#include "ui/dev/DevSortPanel.h"

#include "engine/scene/ComponentTypes.h"

ENGINE_COMPONENT(DevSortPanel)

void DevSortPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    if (closeBtn) closeBtn->AddListener([this](UIButton&) { CloseParentWindow(); });
}

void DevSortPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    // Added at every opening, so taken away at every closing.
    if (closeBtn) closeBtn->RemoveAllListeners();
}
