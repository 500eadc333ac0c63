#include "ui/kit/UIPanelViewBase.h"

#include "ui/vista/UIRoot.h"
#include "ui/vista/UIWindow.h"

using Qv::RDCenter::Vista::UIRoot;
using Qv::RDCenter::Vista::UIWindowUserData;

void UIPanelViewBase::OnViewOpen() {
    UIWindowUserData* data = uiWindow()->GetUserData("_", true);
    // A copy: the callback may open the same key again and rewrite the record.
    if (data && data->OnShowed) {
        const std::function<void()> shown = data->OnShowed;
        shown();
    }
}

void UIPanelViewBase::OnViewClose() {
    if (UIRoot* root = UIRoot::Instance(); root && root->isAppQuited()) return;
    if (OnPanelViewClose) OnPanelViewClose(*this);
}
