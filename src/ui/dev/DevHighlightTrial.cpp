#include "ui/dev/DevHighlightTrial.h"

#include "engine/assets/StringTable.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/ui/UiRect.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIMaskWithFollower.h"
#include "ui/vista/UIToastPanel.h"
#include "ui/vista/UIWindow.h"

ENGINE_COMPONENT(DevHighlightTrial)

namespace {

using namespace Qv::RDCenter::Vista;

constexpr const char* kViewKey = "UIMaskWithFollowerView";

UIMaskWithFollowerView* OpenView() {
    UIWindow* window = QvVista::GetPanelUIWindow(kViewKey);
    engine::Node* view = window ? window->viewObject() : nullptr;
    return view ? view->Find<UIMaskWithFollowerView>() : nullptr;
}

}  // namespace

void DevHighlightTrial::Start() {
    QvVista::GetOrOpenPanelUIWindow(panel);
    QvVista::GetOrOpenPanelUIWindow(kViewKey);
}

void DevHighlightTrial::OnUpdate() {
    if (_following) return;
    // Views attach on a later frame than their opening, so the hole is aimed once both are there.
    UIWindow* window = QvVista::GetPanelUIWindow(panel);
    engine::Node* panelView = window ? window->viewObject() : nullptr;
    engine::Node* aimed = panelView ? panelView->FindChild(target) : nullptr;
    UIMaskWithFollowerView* view = OpenView();
    if (!aimed || !view) return;
    _following = true;
    view->SetFollowTarget(aimed->Find<engine::UiRect>());
    _tapListener = view->onMaskClick().Add([this](bool onHole) {
        _lastTap = onHole;
        const char* key = onHole ? "Dev_HighlightOn" : "Dev_HighlightBeside";
        UIToastPanel::ShowToast(engine::StringTable::Get().Text(key), "UIToastPanel");
    });
}

void DevHighlightTrial::OnDestroy() {
    // The highlight lies on a layer that outlives scenes: it goes with the scene that showed it.
    if (UIMaskWithFollowerView* view = OpenView(); view && _tapListener) view->onMaskClick().Remove(_tapListener);
    QvVista::ClosePanelUIWindow(kViewKey);
}
