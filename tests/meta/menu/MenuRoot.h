#pragma once

#include <memory>

#include "engine/assets/StringTable.h"
#include "engine/device/PreferenceStore.h"
#include "level/ui/GameWinTipV1.h"
#include "storage/VltHelper.h"
#include "support/TempFolder.h"
#include "ui/vista/BakedRoot.h"
#include "ui/vista/QvVista.h"

namespace menu::testing {

/// The window root over the baked content in English, with a preference store of the test's own; `OpenBars` opens
/// the main menu's three panels from their templates. No win waits for the menu.
class MenuRoot : public Qv::RDCenter::Vista::BakedRoot {
protected:
    void SetUp() override {
        BakedRoot::SetUp();
        engine::StringTable::Get().Load(engine::ContentFolder() / "strings");
        engine::StringTable::Get().SetLanguage("en");
        Kvt::VltHelper::Instance().Bind(store.get());
        // A level won earlier in the process leaves its win for the menu it returns to; this menu opens without one.
        Tandu::Game::GameWinTipV1::CurWin = false;
    }
    void TearDown() override {
        Kvt::VltHelper::Instance().Bind(nullptr);
        BakedRoot::TearDown();
    }
    static void OpenBars() {
        for (const char* bar : {"TopPanel", "BottomPanel", "MainPanel"})
            Qv::RDCenter::Vista::QvVista::GetOrOpenPanelUIWindow(bar);
    }

    engine::testing::TempFolder folder;
    std::unique_ptr<engine::PreferenceStore> store =
        std::make_unique<engine::PreferenceStore>(folder / "preferences.xml");
};

}  // namespace menu::testing
