/*
 * Pins the JSON form of the requests and replies exchanged with the server. Requests are filled in
 * and compared with the full text, which fixes names, order and the form of unset members. Replies
 * go the other way round: ReadAndWrite reads a sample and writes it back, and the table pairs each
 * reply type with its sample. The last test shows that member names are matched with regard to
 * case. Spellings such as "Repuest", "Createder" or "Modle" are part of the expected texts or type
 * names and have to be kept where they reach the wire.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/net/records/CodexMessages.h"
#include "shell/net/records/EventMessages.h"
#include "shell/net/records/GooseLevelMessages.h"
#include "shell/net/records/LevelMessages.h"
#include "shell/net/records/PayMessages.h"
#include "shell/net/records/PlayerMessages.h"
#include "shell/net/records/RoleMessages.h"
#include "shell/net/records/ShopMessages.h"
#include "shell/net/records/StarProgressData.h"

namespace {

/// Reads a reply and writes it again: with every member given in declared order, the text comes back unchanged,
/// which holds only when every wire name is spelt as the server spells it.
template <class Reply>
std::string ReadAndWrite(const std::string& json) {
    // The reader skips names it does not know. A misspelt member would therefore keep its default,
    // and the writer would put out the wrong name with that default, so the result would differ
    // from the input in both name and value.
    return engine::ToJson(ReadReply<Reply>(json));
}

TEST(Messages, RequestsAreWrittenWithTheWireNamesInOrder) {
    CardDecomposeRequest decompose;
    decompose.DecomposeType = 2;
    // A list becomes a JSON array of numbers in the order given, not a joined text as in the
    // record strings.
    decompose.CardDecomposeIds = {7, 9};
    EXPECT_EQ(engine::ToJson(decompose), R"({"DecomposeType":2,"CardDecomposeIds":[7,9]})");

    // Only two members are set. The others must still be written with their defaults, so a lost
    // level is sent with an explicit "IsWin":false and zero counts rather than with gaps.
    LevelResultRequest lost;
    lost.SId = 1;
    lost.LevelTime = 37;
    EXPECT_EQ(engine::ToJson(lost), R"({"SId":1,"IsWin":false,"LevelTime":37,"ModleCount":0,"IsGetCard":false})");

    GetPlayerDataRequest load;
    load.SId = 1;
    load.ChannelId = 3;
    EXPECT_EQ(engine::ToJson(load), R"({"SId":1,"ChannelId":3})");
    // The Uid is larger than 32 bits can hold (the unsigned maximum is 4294967295), so this line
    // fails if the member is narrowed on its way to the text.
    EXPECT_EQ(engine::ToJson(DeleteAccoutRequest{.Gid = 4, .Uid = 9000000001}), R"({"Gid":4,"Uid":9000000001})");
    EXPECT_EQ(engine::ToJson(GetDailyGiftPackRewardRequest{.RewardIndex = 2}), R"({"RewardIndex":2})");
    FlowerRankStartRequest start;
    start.SId = 5;
    EXPECT_EQ(engine::ToJson(start), R"({"SId":5})");
    // The items are given as 3, 1 and must come out so; sorting them would change the request.
    EXPECT_EQ(engine::ToJson(StartLevelRequest{.StartUseItems = {3, 1}, .ChannelID = 2}),
              R"({"StartUseItems":[3,1],"ChannelID":2})");
    EXPECT_EQ(
        engine::ToJson(BuyOperationPackageRequest{.ChannelId = 2, .OperationPackageId = 8, .OperationPackageType = 7}),
        R"({"ChannelId":2,"OperationPackageId":8,"OperationPackageType":7})");
    // A name that was never set is written as null. It is neither left out nor turned into an
    // empty string, which would be a name of its own.
    EXPECT_EQ(engine::ToJson(ChangeNickNameRequest{}), R"({"NickName":null})");
    EXPECT_EQ(engine::ToJson(StartGooseLevelRequest{.GooseLevelId = 4, .ChannelId = 2, .ModelType = 1, .ServerId = 1}),
              R"({"GooseLevelId":4,"ChannelId":2,"ModelType":1,"ServerId":1})");
    EXPECT_EQ(engine::ToJson(StarProgressData::UpdateStarProgressRequest{.AddCount = 3}), R"({"AddCount":3})");
    // RoleId is text here while the other members are numbers, so it alone is written in quotes.
    EXPECT_EQ(engine::ToJson(KzrPayCreatederRequest{
                  .GoodsID = 11, .GameId = 1, .ServerId = 1, .RoleId = "r7", .ChannelID = 2, .Pay_Type = 5}),
              R"({"GoodsID":11,"GameId":1,"ServerId":1,"RoleId":"r7","ChannelID":2,"Pay_Type":5})");
    EXPECT_EQ(engine::ToJson(AdGetRewardRepuest{.OrderID = "o1"}), R"({"OrderID":"o1"})");

    // Requests without members must still produce an object: "{}" and not null or an empty text,
    // because this text becomes the data of the envelope.
    for (const std::string& empty :
         {engine::ToJson(GetBoxRewardRequest{}), engine::ToJson(GemExchangeCardBagRequest{}),
          engine::ToJson(GetFlowerRankRewardRequest{}), engine::ToJson(GetHundredfoldCollectionProgressRewardRequest{}),
          engine::ToJson(GetHundredfoldCollectionRewardRequest{}), engine::ToJson(GetHundredTreasureRewardRequest{}),
          engine::ToJson(PowerRecoverRequest{})}) {
        EXPECT_EQ(empty, "{}");
    }
}

// One row of the reply table. The types differ from row to row, but each instantiation of
// ReadAndWrite has the same signature, so a plain function pointer can stand for the type.
struct ReplyCase {
    // Serves only as the label in a failure message; nothing checks it against the type named in
    // readAndWrite.
    const char* reply;
    std::string (*readAndWrite)(const std::string&);
    // Input and expected output at once. It has to list the reply's members in declared order
    // without spaces, or the comparison fails even when the names are right.
    std::string json;
};

TEST(Messages, RepliesOfEveryFamilyAreReadByTheirWireNames) {
    // Within a row the texts carry different letters, so a value that lands under another name
    // shows up. Absent texts have a form of their own: the nulls of GetDailyGiftPackRewardResponse
    // and ChangeNickNameResponse are read as absent and must be written as null again. A new reply
    // type needs its own row here; none is picked up by itself.
    const ReplyCase cases[] = {
        {"GetPlayerDataResponse", ReadAndWrite<GetPlayerDataResponse>,
         R"({"Code":0,"Msg":"","ActivityTimeData":"a","CodexData":"b","DailyGiftPackData":"c","FlowerRankData":"d",)"
         R"("HundredfoldCollectionData":"e","HundredTreasureData":"f","ItemData":"g","LevelData":"h",)"
         R"("LimitTimeItemUseData":"i","MallData":"j","OperationPackageData":"k","PlayerCompetitionData":"l",)"
         R"("RoleData":"m","StarProgressData":"n","SystemUnlockData":"o","GooseLevelData":"p","PublicData":"q"})"},
        {"TimeServerSyncResponse", ReadAndWrite<TimeServerSyncResponse>,
         R"({"Code":0,"Msg":"","PresentUTCTime":1,"PresentTime":2,"TodayZeroTime":3,"TomorrowZeroTime":4,)"
         R"("WeekZeroTime":5})"},
        {"DeleteAccoutResponse", ReadAndWrite<DeleteAccoutResponse>, R"({"Code":3,"Msg":"no"})"},
        {"CardUpgradeResponse", ReadAndWrite<CardUpgradeResponse>,
         R"({"Code":0,"Msg":"","CodexData":"a","ChangeCardArray":"1*5"})"},
        {"CardDecomposeResponse", ReadAndWrite<CardDecomposeResponse>,
         R"({"Code":0,"Msg":"","CodexData":"a","GemCount":6})"},
        {"GetBoxRewardResponse", ReadAndWrite<GetBoxRewardResponse>,
         R"({"Code":0,"Msg":"","LimitTimeitemUseData":"a","CodexData":"b","RoleData":"c","ItemData":"d",)"
         R"("ShowItemData":"e","ShowCardData":"f","ShowChestItem":"g"})"},
        {"CardOfYourChoiceResponse", ReadAndWrite<CardOfYourChoiceResponse>,
         R"({"Code":0,"Msg":"","CodexData":"a","CardOfYourChoiceData":"b"})"},
        {"GemExchangeCardBagResponse", ReadAndWrite<GemExchangeCardBagResponse>,
         R"({"Code":0,"Msg":"","CodexData":"a","ShowCardReward":"b"})"},
        {"GetDailyGiftPackRewardResponse", ReadAndWrite<GetDailyGiftPackRewardResponse>,
         R"({"Code":0,"Msg":"","LimitTimeitemUseData":null,"CodexData":null,"RoleData":null,"ItemData":null,)"
         R"("ShowItemData":null,"ShowCardData":null,"ShowChestItem":null,"DailyGiftPackData":"a"})"},
        {"GetFlowerRankDetailsResponse", ReadAndWrite<GetFlowerRankDetailsResponse>,
         R"({"Code":0,"Msg":"","FlowerRankDetailsData":"a"})"},
        {"GetFlowerRankRewardResponse", ReadAndWrite<GetFlowerRankRewardResponse>,
         R"({"Code":0,"Msg":"","FlowerRankData":"a","ItemData":"b","CodexData":"c","RoleData":"d",)"
         R"("ShowItemData":"e","ShowCardData":"f","ShowChestItem":"g"})"},
        {"GetHundredfoldCollectionDetailsResponse", ReadAndWrite<GetHundredfoldCollectionDetailsResponse>,
         R"({"Code":0,"Msg":"","HundredfoldCollectionDetailsData":"a"})"},
        {"HundredfoldCollectionStartResponse", ReadAndWrite<HundredfoldCollectionStartResponse>,
         R"({"Code":0,"Msg":"","HundredfoldCollectionData":"a"})"},
        {"HundredTreasureStartResponse", ReadAndWrite<HundredTreasureStartResponse>,
         R"({"Code":0,"Msg":"","HundredTreasureData":"a"})"},
        {"GetPlayerCompetitionDetailsResponse", ReadAndWrite<GetPlayerCompetitionDetailsResponse>,
         R"({"Code":0,"Msg":"","PlayerCompetitionDetailsData":"a"})"},
        {"PlayerCompetitionActivityFailResponse", ReadAndWrite<PlayerCompetitionActivityFailResponse>,
         R"({"Code":0,"Msg":"","PlayerCompetitionData":"a"})"},
        {"StartLevelResponse", ReadAndWrite<StartLevelResponse>,
         R"({"Code":0,"Msg":"","ItemData":"a","LevelData":"b","OperationPackageData":"c","RoleData":"d"})"},
        {"LevelResultResponse", ReadAndWrite<LevelResultResponse>,
         R"({"Code":0,"Msg":"","LevelData":"a","ItemData":"b","CodexData":"c","HundredfoldCollectionData":"d",)"
         R"("FlowerRankData":"e","HundredTreasureData":"f","PlayerCompetitionData":"g","OperationPackageData":"h",)"
         R"("SystemUnlockData":"i","ActivityDataChangeString":"j","LimitTimeItemData":"k","RoleData":"l"})"},
        {"MallBuyResponse", ReadAndWrite<MallBuyResponse>,
         R"({"Code":0,"Msg":"","MallData":"a","LimitTimeItemData":"b","CodexData":"c","RoleData":"d",)"
         R"("ItemData":"e","ShowItemData":"f","ShowCardData":"g","ShowChestItem":"h"})"},
        {"BuyAvatarInfoResponse", ReadAndWrite<BuyAvatarInfoResponse>,
         R"({"Code":0,"Msg":"","RoleData":"a","ItemData":"b"})"},
        {"ChangeNickNameResponse", ReadAndWrite<ChangeNickNameResponse>, R"({"Code":4,"Msg":"","RoleData":null})"},
        {"StartGooseLevelResponse", ReadAndWrite<StartGooseLevelResponse>,
         R"({"Code":0,"Msg":"","ItemData":"a","OperationPackageData":"b","RoleData":"c","PublicData":"d",)"
         R"("GooseLevelData":"e"})"},
        {"GooseLevelResultResponse", ReadAndWrite<GooseLevelResultResponse>,
         R"({"Code":0,"Msg":"","AddCardData":"a","CodexData":"b","GooseLevelData":"c","OperationPackageData":"d",)"
         R"("PublicData":"e","SystemUnlockData":"f"})"},
        {"UpdateStarProgressResponse", ReadAndWrite<StarProgressData::UpdateStarProgressResponse>,
         R"({"Code":0,"Msg":"","LimitTimeitemUseData":"a","CodexData":"b","RoleData":"c","ItemData":"d",)"
         R"("ShowItemData":"e","ShowCardData":"f","ShowChestItem":"g","StarProgressData":"h","RewardStarCount":2})"},
        {"KzrPayCreatederResponse", ReadAndWrite<KzrPayCreatederResponse>,
         R"({"Code":0,"Msg":"","OrderID":"a","NotifyUrl":"b","GoodName":"c"})"},
        {"AdGetRewardResponse", ReadAndWrite<AdGetRewardResponse>, R"({"Code":0,"Msg":"","Stat":1})"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run can report several differing
    // replies, each by its label.
    for (const ReplyCase& item : cases) EXPECT_EQ(item.readAndWrite(item.json), item.json) << item.reply;
}

TEST(Messages, NamesThatDifferOnlyInCaseAreDifferentMembers) {
    // The reward replies spell the timed buffs with a lower-case "item"; the other spelling is ignored there.
    const auto reward = ReadReply<GetBoxRewardResponse>(R"({"LimitTimeItemUseData":"x"})");
    // The text gives neither Code nor Msg, and the read still succeeds: missing members keep their
    // defaults, and the near miss in spelling counts as missing too.
    EXPECT_FALSE(reward.LimitTimeitemUseData);
    // The same check in the other direction: the load reply wants the capital "Item", so the
    // lower-case spelling of the reward replies must not fill its member. Making the two alike
    // would lose the data of one family.
    const auto load = ReadReply<GetPlayerDataResponse>(R"({"LimitTimeitemUseData":"x"})");
    EXPECT_FALSE(load.LimitTimeItemUseData);
}

}  // namespace
