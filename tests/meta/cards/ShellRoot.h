#pragma once

#include <memory>

#include "engine/device/PreferenceStore.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/ShellServices.h"
#include "storage/VltHelper.h"
#include "support/TempFolder.h"
#include "ui/vista/BakedRoot.h"

namespace Tandu::Cards {

/// The real window root over the baked content with a preference store of the test's own; `StartGame` starts the
/// game shell over it once the test has set what the shell reads as it starts, and the tear-down stops it again.
class ShellRoot : public Qv::RDCenter::Vista::BakedRoot {
protected:
    void SetUp() override {
        BakedRoot::SetUp();
        Kvt::VltHelper::Instance().Bind(store.get());
    }
    void TearDown() override {
        Game::ShellServices::Get() = Game::ShellServices{};
        Game::Game::Instance().DestroySelf();
        Game::GameInfoDef::Override(nullptr);
        Kvt::VltHelper::Instance().Bind(nullptr);
        BakedRoot::TearDown();
    }
    static void StartGame() {
        Game::GameInfoDef::Override(std::make_shared<Game::GameInfoDef>());
        Game::Game::Instance().Startup();
    }

    engine::testing::TempFolder folder;
    std::unique_ptr<engine::PreferenceStore> store =
        std::make_unique<engine::PreferenceStore>(folder / "preferences.xml");
};

}  // namespace Tandu::Cards
