#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/config/ConfigManager.h"
#include "level/ui/DaeEndFlow.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/ShellServices.h"
#include "shell/modules/GooseLevelModule.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/StartedShell.h"
#include "shell/modules/TimeModule.h"

namespace Tandu::Game {
namespace {

constexpr int N = GooseLevelModelType::Normal;

/// The goose revive's purchase inside a started shell whose server records each request and answers with the
/// next queued body. Coins are item 1; the coin shop sells both revives for 10 coins; each revive may be used once.
class GooseReviveTest : public StartedShell {
public:
    GooseReviveTest() {
        auto info = std::make_shared<GameInfoDef>();
        info->ChannelID = 1;
        info->ServerId = 1;
        GameInfoDef::Override(info);
        StartShell();
        goose = Game::Instance().GetModule<GooseLevelModule>();
        items = Game::Instance().GetModule<ItemModule>();
        Game::Instance().GetModule<TimeModule>()->PresentTime = kNow;
        items->GoldId = 1;
        goose->goldId = 1;
        goose->shopCoinsItemIdDic.clear();
        for (int item : {51, 52}) {
            auto row = std::make_shared<Conf::Shop_coin>();
            row->Item = std::vector<int>{item, 1};
            row->NeedCoins = 10;
            goose->shopCoinsItemIdDic.insert({item, row});
        }
        auto level = std::make_shared<Conf::CastleDaETheme>();
        level->LevelID = 3;
        level->PropTimes = 2;
        level->ReviveTimes = 1;
        level->ChallengeType = GooseLevelModelType::Normal;
        goose->normalCastleDaEThemeDic = {{3, level}};
        GooseLevelData data;
        data.ItemUseCountDic = {{51, 0}, {52, 0}};
        data.NormalModelData.CurLevel = 3;
        goose->SetGooseLevelData(WriteRecordText(data));
        items->SetItemData("100,1|1,2");
    }
    ~GooseReviveTest() override {
        ShellServices::Get() = ShellServices{};
        GameInfoDef::Override(nullptr);
    }
    std::vector<std::string> Protocols() const {
        std::vector<std::string> protocols;
        for (const std::string& request : sent) protocols.push_back(request.substr(0, request.find(' ')));
        return protocols;
    }

    GooseLevelModule* goose = nullptr;
    ItemModule* items = nullptr;
};

TEST_F(GooseReviveTest, ARevivePaidForButNotUsedIsUsedNextTimeWithoutBuyingItAgain) {
    for (const LevelItemIdEnum item : {LevelItemIdEnum::GooseLevelClear, LevelItemIdEnum::GooseLevelRevive}) {
        SCOPED_TRACE(static_cast<int>(item));
        sent.clear();
        items->SetItemData("100,1|1,2");
        const std::string stocked = "90,1|1,2|1," + std::to_string(static_cast<int>(item));
        // The purchase goes through and the revive is in stock; its use meets a server that does not answer.
        replies = {R"({"Code":0,"Msg":"","ItemData":")" + stocked + R"("})"};
        auto first = goose::BuyAndUse(N, item, GooseLevelModule::kBuyWithCoins);
        ASSERT_TRUE(Settle(first));
        EXPECT_TRUE(first.IsRejected());
        EXPECT_EQ(Protocols(), (std::vector<std::string>{"3552", "3553"}));
        EXPECT_EQ(items->GetItemData(1).ItemCount, 90);

        // The next press uses the revive held and charges nothing.
        replies = {R"({"Code":0,"Msg":""})"};
        auto second = goose::BuyAndUse(N, item, GooseLevelModule::kBuyWithCoins);
        ASSERT_TRUE(Settle(second));
        EXPECT_TRUE(second.IsResolved());
        EXPECT_EQ(Protocols(), (std::vector<std::string>{"3552", "3553", "3553"}));
    }
}

}  // namespace
}  // namespace Tandu::Game
