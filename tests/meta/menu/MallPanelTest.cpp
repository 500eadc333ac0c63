#include <gtest/gtest.h>

#include "content/config/ConfigManager.h"
#include "engine/assets/StringTable.h"
#include "meta/menu/MallPanel.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/BakedRoot.h"

namespace Qv::RDCenter::Vista {
namespace {

using Tandu::Game::Conf::Shop_cash;

// The shop from its template over rows of the channel's list: every opening lays out what is for sale then.
class Shop : public BakedRoot {
protected:
    void SetUp() override {
        BakedRoot::SetUp();
        engine::StringTable::Get().Load(engine::ContentFolder() / "strings");
        engine::StringTable::Get().SetLanguage("en");
    }
    ~Shop() override { ConfigManager::Instance().Channel_Shop_Cashes.reset(); }
    static std::shared_ptr<Shop_cash> Row(int mallId, int buyType, int colour) {
        auto row = std::make_shared<Shop_cash>();
        row->MallId = mallId;
        row->BuyType = buyType;
        row->BGColor = colour;
        row->Content = std::vector<std::vector<int>>{{1, 100 * mallId}, {6, 1}};
        return row;
    }
    int Shown(const char* rowName) {
        int shown = 0;
        for (const ::MallGiftPackItem* row :
             ViewOf<MallPanel>(key.c_str())->GetNode().FindAllInChildren<::MallGiftPackItem>())
            shown += row->GetNode().ActiveSelf() && row->GetNode().Name().starts_with(rowName);
        return shown;
    }
    /// The configuration loads the baked tables when first asked for; the test's rows go in after that.
    void SetRows(std::vector<std::shared_ptr<Shop_cash>> rows) {
        ConfigManager& config = ConfigManager::Instance();
        for (int frame = 0; frame < kLoadFrames && !config.loadDone; ++frame) world.RunFrames(1);
        ASSERT_TRUE(config.loadDone);
        config.Channel_Shop_Cashes = std::move(rows);
    }
    static constexpr int kLoadFrames = 600;
    void Open() {
        QvVista::GetOrOpenPanelUIWindow(key);
        world.RunFrames(4);
    }
    void Close() {
        QvVista::ClosePanelUIWindow(key);
        world.RunFrames(4);
    }
    const std::string key{UIPanelName::MallPanel};
};

TEST_F(Shop, AReopenedShopShowsTheRowsForSaleNowOnTheirColours) {
    SetRows({Row(1, 1, 1), Row(2, 1, 2), Row(3, 1, 9), Row(4, 2, 0)});
    Open();
    MallPanel* shop = ViewOf<MallPanel>(key.c_str());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->showTotalCount, 6);
    EXPECT_EQ(Shown("MallGiftPackItem"), 3);
    EXPECT_EQ(Shown("MallGoldItem"), 1);
    std::vector<std::string> backgrounds;
    for (const ::MallGiftPackItem* row : shop->GetNode().FindAllInChildren<::MallGiftPackItem>())
        if (row->GetNode().ActiveSelf() && row->BgImage && row->Row() && row->Row()->BuyType == 1)
            backgrounds.push_back(row->BgImage->sprite);
    EXPECT_EQ(backgrounds, (std::vector<std::string>{"cells/pack_1", "cells/pack_2", "cells/list"}))
        << "a colour without a background keeps the cell's own";
    Close();

    // Two packs sold out meanwhile: the list is laid out again for what is left.
    SetRows({Row(2, 1, 2), Row(4, 2, 0)});
    Open();
    EXPECT_EQ(shop->showTotalCount, 4);
    EXPECT_EQ(Shown("MallGiftPackItem"), 1);
    EXPECT_EQ(Shown("MallGoldItem"), 1);
    Close();
}

}  // namespace
}  // namespace Qv::RDCenter::Vista
