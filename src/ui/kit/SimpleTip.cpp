/*
 * Opens the toast's window by key and leaves the message in a callback that fills in the text once
 * the view is showing, then closes the window when the text hides.
 */
#include "ui/kit/SimpleTip.h"

#include "engine/scene/ComponentTypes.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

ENGINE_COMPONENT(SimpleTip)

using Qv::RDCenter::Vista::QvVista;
using Qv::RDCenter::Vista::UIWindow;

void SimpleTip::ShowTip(std::string msg, float duration) {
    const std::string key(UIPanelName::SimpleTip);
    UIWindow* window = QvVista::GetOrOpenPanelUIWindow(key);
    if (!window) return;
    engine::Handle<UIWindow> owner(window);
    window->GetUserData("_", true)->OnShowed = [owner, msg = std::move(msg), duration] {
        // The window may be gone by the time the callback runs, so it is reached through a handle,
        // and its view is checked to be a SimpleTip.
        auto* panel = owner ? dynamic_cast<SimpleTip*>(owner->viewBehaviour()) : nullptr;
        if (!panel || !panel->_TxtTip) return;
        panel->_TxtTip->Log(msg, duration);
        panel->_TxtTip->onHideAction = [] { QvVista::ClosePanelUIWindow(std::string(UIPanelName::SimpleTip)); };
    };
}
