/*
 * Checks what the main menu's panels hand to the guide window, that the menu closes for a
 * full-screen panel, and where a flying reward lands. The guides are called on the open panels and
 * their data is read back from the guide window, so one guide must be closed before the next is
 * read. The landing test builds its few nodes by hand and needs none of the opened panels.
 */
#include <gtest/gtest.h>

#include <memory>

#include "MenuRoot.h"
#include "level/ui/GuidePanel.h"
#include "meta/menu/BottomPanel.h"
#include "meta/menu/MainPanel.h"
#include "meta/menu/StarBitFlyUI.h"
#include "storage/Vlt.h"

namespace {

using Qv::RDCenter::Vista::QvVista;
using Tandu::Game::guidePanelData;

/// The main menu's panels from their templates, with a preference store of their own.
class MenuGuides : public menu::testing::MenuRoot {
protected:
    void SetUp() override {
        MenuRoot::SetUp();
        OpenBars();
        world.RunFrames(4);
    }
    // Without a guide window, or without data on it, this gives an empty record, so a guide that
    // did not open shows up as failed comparisons rather than a null access.
    static guidePanelData Guide() {
        auto* window = QvVista::GetPanelUIWindow("GuidePanel");
        const auto* data = window ? window->GetUserData("_", false) : nullptr;
        return data ? data->GetUserObject<guidePanelData>() : guidePanelData{};
    }
};

TEST_F(MenuGuides, TheGuidesPointAtTheGooseButtonAndTheCardCollection) {
    auto* main = ViewOf<MainPanel>("MainPanel");
    ASSERT_NE(main, nullptr);
    main->GuideChallengeBtn();
    guidePanelData guide = Guide();
    EXPECT_EQ(guide.bkText, "Guide_16");
    EXPECT_EQ(guide.uiPos, main->ChallengeBtn->GetNode().Position());
    EXPECT_EQ(guide.fingerPos, guide.uiPos);
    EXPECT_EQ(guide.fingerRot, 180);
    EXPECT_TRUE(guide.isMultiLauguage);
    QvVista::ClosePanelUIWindow("GuidePanel");
    world.RunFrames(2);

    auto* bottom = ViewOf<BottomPanel>("BottomPanel");
    ASSERT_NE(bottom, nullptr);
    // The store belongs to this test and nothing has written the key yet, so the given default "1"
    // comes back; after the guide a stored "2" takes its place.
    EXPECT_EQ(Kvt::Vlt::GetString("guide_StartItem", "1"), "1");
    bottom->CodexGuide();
    guide = Guide();
    EXPECT_EQ(guide.bkText, "Collection_desc_5");
    EXPECT_EQ(guide.uiPos, bottom->codexIcon->GetNode().Position());
    EXPECT_EQ(guide.size, glm::vec2(72, 85));
    EXPECT_EQ(Kvt::Vlt::GetString("guide_StartItem", "1"), "2") << "the start-item guide is no longer to come";
}

TEST_F(MenuGuides, AFullScreenPanelClosesTheMenuAndItsBars) {
    MainPanel::closeWindow();
    world.RunFrames(4);
    for (const char* panel : {"TopPanel", "BottomPanel", "MainPanel"})
        EXPECT_EQ(QvVista::GetPanelUIWindow(panel), nullptr) << panel;
}

TEST_F(MenuGuides, ARewardLandsJustPastTheRightEndOfItsNumber) {
    // The landing point depends on the picture's size, so the sprite has to be registered before
    // the position is worked out.
    ui.Sprites().Register("test/digit", engine::SpriteInfo{.pixelSize = {30, 40}});
    engine::Handle<engine::Node> root = engine::Node::Create("StarBitFlyUI");
    auto& fly = root->Add<StarBitFlyUI>();
    engine::Handle<engine::Node> number = engine::Node::Create("number", root);
    auto& rect = number->Add<engine::UiRect>();
    rect.anchoredPosition = {100, -20};
    auto& digits = number->Add<NumImgTipCom>();
    digits.widthAllWord = 90;
    auto& picture = number->Add<engine::Image>();
    picture.sprite = "test/digit";
    auto& landing = engine::Node::Create("rewardInP", root)->Add<engine::UiRect>();
    fly.numImgTipCom = engine::Handle<NumImgTipCom>(&digits);
    fly.numRect = engine::Handle<engine::UiRect>(&rect);
    fly.numImage = engine::Handle<engine::Image>(&picture);
    fly.rewardInP = engine::Handle<engine::UiRect>(&landing);
    fly.InitRewardInPpos();
    // Across: 100 plus half of the number's 90 and the picture's 30 gives 160. Up: -20 plus half
    // of the picture's 40 gives 0.
    EXPECT_EQ(landing.anchoredPosition, glm::vec2(100 + (90 + 30) / 2, -20 + 40 / 2));
}

}  // namespace
