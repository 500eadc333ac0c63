#include <gtest/gtest.h>

#include "meta/menu/DaeTopPanel.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/BakedRoot.h"

namespace Qv::RDCenter::Vista {
namespace {

// The goose-look top bar from its template: it opens under its own key, shows what the inventory holds (nothing
// without a shell), leads to the settings, and lets its buttons go when it closes.
class DaeTopBar : public BakedRoot {};

TEST_F(DaeTopBar, OpensUnderItsKeyLeadsToTheSettingsAndLetsItsButtonsGoOnClose) {
    const std::string key(UIPanelName::DaeTopPanel);
    QvVista::GetOrOpenPanelUIWindow(key);
    world.RunFrames(4);
    auto* bar = ViewOf<DaeTopPanel>(key.c_str());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->GoldTmp && bar->PowerTmp && bar->headIcon && bar->headFrame && bar->SettingBtn);
    EXPECT_EQ(bar->GoldTmp->text, "0");
    EXPECT_EQ(bar->PowerTmp->text, "0");
    EXPECT_EQ(bar->headFrame->sprite, "items/item_6001") << "the authored frame stays until a role is known";

    bar->SettingBtn->RunClickCallBack();
    world.RunFrames(4);
    EXPECT_NE(QvVista::GetPanelUIWindow(std::string(UIPanelName::SettingsPanel)), nullptr);
    QvVista::ClosePanelUIWindow(std::string(UIPanelName::SettingsPanel));
    world.RunFrames(4);

    QvVista::ClosePanelUIWindow(key);
    world.RunFrames(4);
    bar->SettingBtn->RunClickCallBack();
    world.RunFrames(4);
    EXPECT_EQ(QvVista::GetPanelUIWindow(std::string(UIPanelName::SettingsPanel)), nullptr)
        << "a closed bar's button leads nowhere";
}

}  // namespace
}  // namespace Qv::RDCenter::Vista
