/*
 * Opens the settings panel as a player and then as a developer, and checks when its GMbutton shows
 * and what a click on it opens. Open and Close each run four frames before the panel is looked at.
 */
#include <gtest/gtest.h>

#include "framework/debug/DeveloperMode.h"
#include "meta/menu/MenuRoads.h"
#include "meta/menu/SettingsPanel.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/BakedRoot.h"

namespace Qv::RDCenter::Vista {
namespace {

// The settings panel from its template: the developer panel's button is there for developers alone, and a closed
// panel's button leads nowhere.
class Settings : public BakedRoot {
protected:
    // Both flags are process-wide, so they are lowered here, which happens even when an assertion
    // ends the test early.
    ~Settings() override {
        MenuRoads::Get().developer = false;
        Qv::RDCenter::DeveloperMode::enabled = false;
    }
    SettingsPanel* Open() {
        QvVista::GetOrOpenPanelUIWindow(key);
        world.RunFrames(4);
        return ViewOf<SettingsPanel>(key.c_str());
    }
    void Close() {
        QvVista::ClosePanelUIWindow(key);
        world.RunFrames(4);
    }
    bool DeveloperPanelOpen() const { return QvVista::GetPanelUIWindow(std::string(UIPanelName::GmPanel)); }

    const std::string key{UIPanelName::SettingsPanel};
};

TEST_F(Settings, OnlyADeveloperSeesTheDeveloperPanelsButtonAndItLetsGoWhenThePanelCloses) {
    MenuRoads::Get().developer = false;
    SettingsPanel* settings = Open();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->GMbutton);
    EXPECT_FALSE(settings->GMbutton->GetNode().ActiveSelf()) << "a player never sees it";
    // The callback is run directly on the hidden button, so the handler is tested as well as the
    // visibility.
    settings->GMbutton->RunClickCallBack();
    world.RunFrames(4);
    EXPECT_FALSE(DeveloperPanelOpen()) << "nor can reach the panel behind it";
    Close();

    // Both flags are raised before the panel opens again.
    MenuRoads::Get().developer = true;
    Qv::RDCenter::DeveloperMode::enabled = true;
    settings = Open();
    EXPECT_TRUE(settings->GMbutton->GetNode().ActiveSelf());
    settings->GMbutton->RunClickCallBack();
    world.RunFrames(4);
    EXPECT_TRUE(DeveloperPanelOpen());
    // Closed first, so the last check can only find a panel opened by the final click.
    QvVista::ClosePanelUIWindow(std::string(UIPanelName::GmPanel));
    Close();
    settings->GMbutton->RunClickCallBack();
    world.RunFrames(4);
    EXPECT_FALSE(DeveloperPanelOpen()) << "the closed panel's button has let its handler go";
}

}  // namespace
}  // namespace Qv::RDCenter::Vista
