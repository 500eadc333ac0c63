/*
 * Shows the collection's help page and, on closing, hands control back to the collection panel.
 */
#include "meta/cards/CodexDescriptiondPanel.h"

#include "engine/core/Broadcast.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/events/MessageName.h"
#include "meta/cards/CardPanels.h"
#include "meta/cards/CodexPanel.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"

namespace Tandu::Cards {

ENGINE_COMPONENT(CodexDescriptiondPanel)

void CodexDescriptiondPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    if (CloseBtn)
        CloseBtn->AddListener([](UIButton&) {
            PlayButton();
            Qv::RDCenter::Vista::QvVista::ClosePanelUIWindow(std::string(UIPanelName::CodexDescriptiondPanel));
        });
}

void CodexDescriptiondPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    if (CloseBtn) CloseBtn->RemoveAllListeners();
    // Open gives null when the collection itself is closed, and then this step is skipped.
    if (CodexPanel* codex = CodexPanel::Open()) codex->setWindow(false);
    // The collection hid its card glows when it opened this page; its listener for this message
    // shows them again.
    engine::Broadcast::Send(MessageName::MN_Codex_ShowEffect);
}

}  // namespace Tandu::Cards
