/*
 * Runs the window system once from lists of keys, in a fixed order: overlays, panels, toasts, then
 * the confirm dialog. Toast and dialog keys go through the string table first, while panel keys
 * are used as they stand. Destroying the component takes back only the overlays it asked for.
 */
#include "ui/dev/WindowKitTrial.h"

#include "engine/assets/StringTable.h"
#include "engine/scene/ComponentTypes.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIConfirmPanel.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIToastPanel.h"
#include "ui/vista/UIWindow.h"

ENGINE_COMPONENT(WindowKitTrial)

namespace {

std::string Text(const std::string& key) {
    return engine::StringTable::Get().Text(key);
}

}  // namespace

void WindowKitTrial::Start() {
    using namespace Qv::RDCenter::Vista;
    if (UIRoot* root = UIRoot::Instance()) {
        if (showSafeArea) root->setShowSafeArea(true);
        if (showCutOuts) root->setShowCutOuts(true);
    }
    for (const std::string& key : panels) QvVista::GetOrOpenPanelUIWindow(key);
    for (const std::string& key : toasts) UIToastPanel::ShowToast(Text(key), "UIToastPanel");
    // An empty title means no dialog, even when a message or buttons are set.
    if (confirmTitle.empty()) return;
    UIConfirmData* data = UIConfirmPanel::OpenConfirmPanel(Text(confirmTitle), Text(confirmMessage), "UIConfirmPanel");
    if (!data) return;
    std::vector<std::string> texts;
    for (const std::string& key : confirmButtons) data->addButtonText(texts.emplace_back(Text(key)));
    // The answer comes after Start has returned, so the handler carries its own copy of the button
    // texts.
    data->onConfirmClick = [texts](UIWindow*, int answer) {
        // Answers count from 1 in the order the buttons were added: with two buttons, answer 2
        // shows texts[1]. An answer outside that range, such as 0, shows no toast.
        if (answer >= 1 && answer <= static_cast<int>(texts.size()))
            UIToastPanel::ShowToast(texts[static_cast<std::size_t>(answer - 1)], "UIToastPanel");
    };
}

void WindowKitTrial::OnDestroy() {
    // The root outlives the scene: its overlays go with the scene that asked for them.
    Qv::RDCenter::Vista::UIRoot* root = Qv::RDCenter::Vista::UIRoot::Instance();
    if (!root) return;
    if (showSafeArea) root->setShowSafeArea(false);
    if (showCutOuts) root->setShowCutOuts(false);
}
