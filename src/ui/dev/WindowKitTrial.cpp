#include "ui/dev/WindowKitTrial.h"

#include "engine/assets/StringTable.h"
#include "engine/scene/ComponentTypes.h"
#include "ui/vista/UIToastPanel.h"
#include "ui/vista/UIWindow.h"

ENGINE_COMPONENT(WindowKitTrial)

void WindowKitTrial::Start() {
    for (const std::string& key : toasts)
        Qv::RDCenter::Vista::UIToastPanel::ShowToast(engine::StringTable::Get().Text(key), "UIToastPanel");
}
