/*
 * Follows purchases from order to delivery inside ServerCore, without sockets. Order asks the pay
 * face for an order, ConfirmPayment or CancelPayment plays the platform's answer, and only a
 * confirmation changes the player's records. Each granted order also leaves a push waiting, which
 * LobbyLogin collects behind the login result until PushesSent marks it as delivered. Advert
 * rewards, card packs and gift pack offers take variations of this path. Count reads the totals
 * back through the business face, so the tests see what the game would be told.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ServerFixture.h"
#include "shell/net/records/CodexData.h"
#include "shell/net/records/ItemData.h"
#include "shell/net/records/LevelMessages.h"
#include "shell/net/records/LimitTimeItemUseData.h"
#include "shell/net/records/Lobby.h"
#include "shell/net/records/MallData.h"
#include "shell/net/records/OperationPackageData.h"
#include "shell/net/records/PayMessages.h"
#include "shell/net/records/PlayerMessages.h"
#include "shell/net/records/ShopMessages.h"
#include "shell/net/records/WebApiProtocol.h"
#include "standin/server/ServerCore.h"

namespace standin::testing {
namespace {

using P = WebApiProtocol;
using Payment = ServerCore::Payment;

// The offers are named by their GoogleMallid in the shop table below, which is the number an order
// sends as GoodsID. The pack is an item number instead, used in the contents of an offer and as
// the ID of its row in the card pack table.
constexpr std::int32_t kOnceOffer = 100101;
constexpr std::int32_t kOpenOffer = 100201;
constexpr std::int32_t kPackOffer = 100103;
constexpr std::int32_t kPack = 2003;

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// the next table is written. A file that already exists is replaced.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

/// The server's test content, with a gift pack of gold and a card pack of four cards for sale as well.
const std::filesystem::path& WritePayContent(const std::filesystem::path& folder) {
    // This has to come first, so that the tables written afterwards take the place of any with the
    // same name.
    WriteTestContent(folder);
    const std::filesystem::path tables = folder / "tables";
    // Content lists pairs of item and count, so the first offer brings 500 coins and two of item
    // 6. Times 1 lets an offer be bought once, while -1 sets no such limit. The first offer is
    // tied to channel 1; the others, with channel 0, are sold to a player of channel 1 as well.
    WriteFile(tables / "Shop_cash.json", R"([
      {"ID": 1, "BuyType": 1, "MallId": 101, "Content": [[1, 500], [6, 2]], "NeedCoins": 0.99, "Times": 1,
       "Channel": 1, "GoogleMallid": 100101},
      {"ID": 2, "BuyType": 2, "MallId": 201, "Content": [[1, 1000]], "NeedCoins": 4.99, "Times": -1, "Channel": 0,
       "GoogleMallid": 100201},
      {"ID": 3, "BuyType": 1, "MallId": 103, "Content": [[1, 100], [2003, 1]], "NeedCoins": 1.99, "Times": -1,
       "Channel": 0, "GoogleMallid": 100103}])");
    WriteFile(tables / "Collection_card.json", R"([{"ID": 701, "Quality": 1},
      {"ID": 101, "ModelID": 1, "Quality": 1}, {"ID": 102, "ModelID": 1, "Quality": 2},
      {"ID": 103, "ModelID": 1, "Quality": 3}])");
    // The limited-time package holds a card pack too.
    WriteFile(tables / "Shop_time_limited.json", R"([
      {"ID": 1, "PackId": 1, "Content": [[1, 1500], [2003, 1]], "NeedCoins": 2.99, "Times": 1, "Channel": 1,
       "GoogleMallid": 100401}])");
    // CardNum is the number the pack test counts on: opening one pack 2003 has to add four cards.
    WriteFile(tables / "Collection_card_pack.json", R"([{"ID": 2003, "PackLevel": 3, "CardNum": 4, "Silver": 100,
      "SingleGuaranteeCardCount": 1, "SingleGuaranteeCardQuality": 2}])");
    return folder;
}

// Orders, the platform's word on them, and the lobby pushes that follow, behind the sockets.
class Pay : public ::testing::Test {
protected:
    // WritePayContent returns the folder it has filled, which lets the tables be written while the
    // arguments are evaluated, before the core starts to construct.
    Pay() : core_(data_.Path(), WritePayContent(content_.Path())) {}

    LoginResponse Login(const std::string& account) {
        LoginRequest request;
        request.AccountName = account;
        request.Password = "pw";
        return ReadReply<LoginResponse>(core_.Serve(Face::Business, "/Login/login", {}, engine::ToJson(request)).body);
    }
    // The face decides which server's operations are open to the request. The raw envelope is
    // returned, so tests can also check operations that the envelope itself turns away.
    WebResponseData Call(Face face, const LoginResponse& login, std::int32_t protocol, const std::string& data) {
        const auto request = MakeWebRequest(protocol, data, core_.Secrets().signKey, core_.Now());
        return ReadReply<WebResponseData>(
            core_.Serve(face, "/WebApi/ProcessBusiness", login.Token, engine::ToJson(request)).body);
    }
    /// The pay operation's own reply; the envelope must have let it run.
    template <class Reply>
    Reply PayCall(const LoginResponse& login, std::int32_t protocol, const std::string& data) {
        const WebResponseData envelope = Call(Face::Pay, login, protocol, data);
        EXPECT_EQ(envelope.Code, 0) << envelope.Msg;
        return ReadReply<Reply>(envelope.Data.value_or("{}"));
    }
    // Without an explicit role the order is for the player who is logged in. Passing another one
    // lets a test ask for goods on somebody else's behalf.
    KzrPayCreatederResponse Order(const LoginResponse& login, std::int32_t goods, std::int32_t channel = 1,
                                  std::int32_t payType = 5, std::optional<std::string> role = {}) {
        return PayCall<KzrPayCreatederResponse>(
            login, P::DORV_GetKzrPAYOrder,
            engine::ToJson(KzrPayCreatederRequest{.GoodsID = goods,
                                                  .GameId = 1,
                                                  .ServerId = 1,
                                                  .RoleId = role ? role : login.RoleId,
                                                  .ChannelID = channel,
                                                  .Pay_Type = payType}));
    }
    // Asks for the whole player state each time, so the number comes from what the server has
    // stored and not from an earlier reply.
    std::int32_t Count(const LoginResponse& login, std::int32_t item) {
        const WebResponseData envelope =
            Call(Face::Business, login, P::DORV_GetPlayerData, R"({"SId":1,"ChannelId":1})");
        return CountOf(ReadReply<GetPlayerDataResponse>(envelope.Data.value_or("{}")).ItemData, item);
    }
    /// The frames a lobby login of the player is answered with; `written` says whether they reached the socket.
    std::vector<MessageContract> LobbyLogin(const LoginResponse& login, const std::string& account,
                                            bool written = true) {
        const BaseLoginContract body{.LoginModel = 0,
                                     .Uid = std::stoll(*login.Uid),
                                     .AccountName = account,
                                     .Password = "pw",
                                     .AgentID = 0,
                                     .LoginIP = ""};
        // A new session for each call stands for a new connection. Whatever is still waiting to be
        // pushed must therefore be kept by the core and not by the session.
        ServerCore::LobbySession session;
        std::vector<MessageContract> frames;
        for (const std::string& frame :
             core_.Lobby(session, engine::ToJson(MakeLobbyMessage(login.Uid, BaseContractType::Login, body,
                                                                  core_.Secrets().signKey, 0)))) {
            frames.push_back(ReadReply<MessageContract>(frame));
        }
        EXPECT_FALSE(frames.empty());
        EXPECT_EQ(ReadReply<LoginResultContract>(frames.front().Body.value_or("{}")).Result, 1);
        // Only this call settles the pushes. If it is left out, the core treats them as
        // undelivered and sends them again at the next login.
        if (written) core_.PushesSent(session);
        return frames;
    }

    ScratchFolder data_;
    ScratchFolder content_;
    ServerCore core_;
};

TEST_F(Pay, AConfirmedOrderGrantsTheTablesGoodsOnceAndReachesAPlayerWhoLogsInLater) {
    const LoginResponse buyer = Login("buyer");
    // The game names only the goods; a price, goods or a count of its own are not listened to.
    const WebResponseData forged =
        Call(Face::Pay, buyer, P::DORV_GetKzrPAYOrder,
             R"({"GoodsID":100101,"GameId":1,"ServerId":1,"RoleId":")" + *buyer.RoleId +
                 R"(","ChannelID":1,"Pay_Type":5,"Price":0.01,"NeedCoins":0,"Content":[[1,99999]]})");
    ASSERT_EQ(forged.Code, 0) << forged.Msg;
    const auto first = ReadReply<KzrPayCreatederResponse>(forged.Data.value_or("{}"));
    ASSERT_EQ(first.Code, 0) << first.Msg;
    // Checked with ASSERT because the rest of the test dereferences the order number.
    ASSERT_TRUE(first.OrderID && !first.OrderID->empty());
    const std::optional<PayOrder> kept = core_.FindOrder(*first.OrderID);
    ASSERT_TRUE(kept);
    // The price comes from the shop table's 0.99, not from the 0.01 in the request.
    EXPECT_EQ(kept->price, "0.99");
    EXPECT_EQ(kept->state, PayOrder::Unpaid);
    EXPECT_EQ(Count(buyer, 1), 100) << "an order alone grants nothing";

    // The first confirmation is final: a repeat adds nothing, and a cancellation that arrives
    // later cannot take the goods back. The coins go from 100 to 600 exactly once.
    EXPECT_EQ(core_.ConfirmPayment(*first.OrderID), Payment::Granted);
    EXPECT_EQ(core_.ConfirmPayment(*first.OrderID), Payment::AlreadyGranted);
    EXPECT_EQ(core_.CancelPayment(*first.OrderID), Payment::AlreadyGranted);
    EXPECT_EQ(Count(buyer, 1), 600);
    EXPECT_EQ(Count(buyer, 6), 2);

    // A second purchase before the player comes back: both pushes carry the totals of the moment they go out.
    const auto second = Order(buyer, kOpenOffer);
    ASSERT_EQ(second.Code, 0) << second.Msg;
    EXPECT_EQ(core_.ConfirmPayment(*second.OrderID), Payment::Granted);
    // Three frames are the login result and one push for each of the two orders.
    EXPECT_EQ(LobbyLogin(buyer, "buyer", false).size(), 3u) << "a connection that breaks while sending";
    const std::vector<MessageContract> frames = LobbyLogin(buyer, "buyer");
    ASSERT_EQ(frames.size(), 3u) << "loses no push: they come again";
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].ContractType, ContractType::MallPurchased2Lobby);
        EXPECT_TRUE(IsSignedWith(frames[i], core_.Secrets().signKey));
        const auto push = ReadReply<MallPurchased2LobbyDto>(frames[i].Body.value_or("{}"));
        EXPECT_EQ(push.RoleID, std::stoll(*buyer.RoleId));
        const auto response = ReadReply<MallBuyResponse>(push.ResponseData.value_or("{}"));
        EXPECT_EQ(response.Code, 0);
        // Both pushes show 1600, which is 100 + 500 + 1000, although the first order was confirmed
        // when the total was only 600. The records are filled in when a push is sent, so an older
        // push cannot set the game back to a lower total.
        EXPECT_EQ(CountOf(response.ItemData, 1), 1600);
        const auto mall = ReadRecordMember<MallData>(response.MallData).value_or(MallData{});
        ASSERT_EQ(mall.MallDic.size(), 2u);
        EXPECT_EQ(mall.MallDic.at(101).BuyCount, 1);
    }
    // Unlike the totals, the items to show stay tied to the order: the two of item 6 came with the
    // first offer only.
    EXPECT_EQ(CountOf(ReadReply<MallBuyResponse>(
                          ReadReply<MallPurchased2LobbyDto>(frames[1].Body.value_or("{}")).ResponseData.value_or("{}"))
                          .ShowItemData,
                      6),
              2)
        << "the first push shows what its own order brought";
    EXPECT_EQ(LobbyLogin(buyer, "buyer").size(), 1u) << "a push is sent once";
}

TEST_F(Pay, RefusedCancelledAndUnconfirmedOrdersGrantNothing) {
    const LoginResponse buyer = Login("buyer");
    const LoginResponse other = Login("other");
    // The offer of channel 1 is sold once: bought and granted, it is sold out.
    const auto bought = Order(buyer, kOnceOffer);
    ASSERT_EQ(core_.ConfirmPayment(*bought.OrderID), Payment::Granted);
    // Collects the push of the granted order, so that the login at the end of the test can show
    // that nothing new is waiting.
    LobbyLogin(buyer, "buyer");
    struct Case {
        const char* what;
        std::int32_t goods, channel, payType;
        std::optional<std::string> role;
    };
    for (const Case& c :
         {Case{"goods nobody sells", 999, 1, 5, {}}, Case{"another channel's offer", kOnceOffer, 2, 5, {}},
          Case{"another way to pay", kOpenOffer, 1, 3, {}}, Case{"someone else's role", kOpenOffer, 1, 5, other.RoleId},
          Case{"an offer already bought as often as it is sold", kOnceOffer, 1, 5, {}}}) {
        // Each case differs from an acceptable order in one respect, so a refusal can be traced to
        // that respect.
        const auto reply = Order(buyer, c.goods, c.channel, c.payType, c.role);
        EXPECT_NE(reply.Code, 0) << c.what;
        // A refusal may carry no order number, or one that the core does not know. Either way
        // nothing is left that could be confirmed later.
        EXPECT_FALSE(reply.OrderID && core_.FindOrder(*reply.OrderID)) << c.what;
    }

    // Two unpaid orders for the same goods may stand side by side, and cancelling one does not
    // touch the other.
    const auto cancelled = Order(buyer, kOpenOffer);
    const auto unconfirmed = Order(buyer, kOpenOffer);
    ASSERT_EQ(cancelled.Code, 0);
    ASSERT_EQ(unconfirmed.Code, 0);
    EXPECT_EQ(core_.CancelPayment(*cancelled.OrderID), Payment::Cancelled);
    // A cancelled order stays cancelled: a confirmation that comes after it reports Cancelled and
    // grants nothing.
    EXPECT_EQ(core_.ConfirmPayment(*cancelled.OrderID), Payment::Cancelled);
    EXPECT_EQ(core_.ConfirmPayment("no-such-order"), Payment::NoSuchOrder);
    // 600 is the initial 100 plus the 500 of the one offer that was granted at the start.
    EXPECT_EQ(Count(buyer, 1), 600);
    EXPECT_EQ(LobbyLogin(buyer, "buyer").size(), 1u) << "nothing to push";

    // Pay operations belong to the pay server and the game's to the business server.
    EXPECT_EQ(Call(Face::Business, buyer, P::DORV_GetKzrPAYOrder, "{}").Code,
              static_cast<int>(EnvelopeCode::UnknownProtocol));
    // Call is used here because the refusal stands in the envelope, which PayCall expects to be 0.
    EXPECT_EQ(Call(Face::Pay, buyer, P::DORV_GetPlayerData, "{}").Code,
              static_cast<int>(EnvelopeCode::UnknownProtocol));
}

TEST_F(Pay, AnAdvertsRewardIsGrantedOnceToTheOneWhoOrderedIt) {
    const LoginResponse viewer = Login("viewer");
    const LoginResponse other = Login("other");
    const auto order = PayCall<AdPayCreatederResponse>(
        viewer, P::DORV_GetAdOrder,
        engine::ToJson(
            AdPayCreatederRequest{.GoodsID = 1, .Uid = viewer.Uid, .Sid = 1, .Gid = 1, .ChannelID = 1, .Ad_Type = 1}));
    ASSERT_EQ(order.Code, 0) << order.Msg;
    ASSERT_TRUE(order.OrderID);
    // The request carries the viewer's token but the other player's Uid, and the two have to
    // match.
    EXPECT_NE(PayCall<AdPayCreatederResponse>(
                  viewer, P::DORV_GetAdOrder,
                  engine::ToJson(AdPayCreatederRequest{
                      .GoodsID = 1, .Uid = other.Uid, .Sid = 1, .Gid = 1, .ChannelID = 1, .Ad_Type = 1}))
                  .Code,
              0)
        << "an advert order is for oneself";
    // An advert's order is unknown to the payment side, so its reward can only be had through the
    // claim below.
    EXPECT_EQ(core_.ConfirmPayment(*order.OrderID), Payment::NoSuchOrder) << "adverts are not paid for";

    const auto claim = [&](const LoginResponse& who, const std::string& id) {
        return PayCall<AdGetRewardResponse>(who, P::DORV_AdGetReward,
                                            engine::ToJson(AdGetRewardRepuest{.OrderID = id}));
    };
    // The refused claim must not use the reward up: the viewer's own claim further down still
    // succeeds.
    EXPECT_NE(claim(other, *order.OrderID).Code, 0) << "someone else's advert";
    const auto shopOrder = Order(viewer, kOpenOffer);
    EXPECT_NE(claim(viewer, *shopOrder.OrderID).Code, 0) << "a shop order is no advert";
    const auto granted = claim(viewer, *order.OrderID);
    EXPECT_EQ(granted.Code, 0) << granted.Msg;
    EXPECT_EQ(granted.Stat, 1);
    EXPECT_NE(claim(viewer, *order.OrderID).Code, 0) << "a reward is claimed once";
    // The reward is 50 coins, granted once on top of the initial 100. The other player keeps the
    // 100 they began with.
    EXPECT_EQ(Count(viewer, 1), 150);
    EXPECT_EQ(Count(other, 1), 100);
}

TEST_F(Pay, APaidCardPackOpensIntoCardsAndItsPushShowsThem) {
    const LoginResponse buyer = Login("collector");
    const auto order = Order(buyer, kPackOffer);
    ASSERT_EQ(order.Code, 0) << order.Msg;
    ASSERT_EQ(core_.ConfirmPayment(*order.OrderID), Payment::Granted);
    // The offer holds 100 coins and the pack, so only the coins appear among the items.
    EXPECT_EQ(Count(buyer, 1), 200);
    EXPECT_EQ(Count(buyer, kPack), 0) << "a pack is opened, never kept";

    const std::vector<MessageContract> frames = LobbyLogin(buyer, "collector");
    ASSERT_EQ(frames.size(), 2u);
    const auto push = ReadReply<MallPurchased2LobbyDto>(frames[1].Body.value_or("{}"));
    const auto response = ReadReply<MallBuyResponse>(push.ResponseData.value_or("{}"));
    const auto codex = ReadRecordMember<CodexData>(response.CodexData).value_or(CodexData{});
    int cards = 0;
    // The codex maps a card to how many of it are held. The counts are added up because a pack may
    // contain the same card twice, which would leave fewer than four entries.
    for (const auto& [id, count] : codex.CodexCardDic) cards += count;
    EXPECT_EQ(cards, 4) << "the pack's four cards are in the collection";
    EXPECT_EQ(CountOf(response.ShowItemData, kPack), 1) << "the show names the pack bought";
    ASSERT_TRUE(response.ShowCardData);
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the text begins with the pack's number.
    EXPECT_EQ(response.ShowCardData->rfind("2003,", 0), 0u) << "and the cards it held: " << *response.ShowCardData;
    EXPECT_EQ(response.ShowChestItem.value_or(""), "");
}

// A missing record becomes one with default offers, which lets the checks run without a separate
// test for its presence.
OperationPackageData OffersOf(const std::optional<std::string>& text) {
    return ReadRecordMember<OperationPackageData>(text).value_or(OperationPackageData{});
}

TEST_F(Pay, GiftPackOffersOpenWithTheirLevelAndAreBoughtFreeOrThroughAnOrderOnce) {
    const LoginResponse buyer = Login("offers");
    const auto offersNow = [&] {
        const WebResponseData state = Call(Face::Business, buyer, P::DORV_GetPlayerData, R"({"SId":1,"ChannelId":1})");
        return OffersOf(ReadReply<GetPlayerDataResponse>(state.Data.value_or("{}")).OperationPackageData);
    };
    // The type selects the kind of offer and the id the package within it. In this test 6 is the
    // chain of packages and 9 the offer made after a lost level.
    const auto buy = [&](int id, int type) {
        const WebResponseData envelope =
            Call(Face::Business, buyer, P::DORV_BuyOperationPackage,
                 engine::ToJson(BuyOperationPackageRequest{
                     .ChannelId = 1, .OperationPackageId = id, .OperationPackageType = type}));
        EXPECT_EQ(envelope.Code, 0) << envelope.Msg;
        return ReadReply<BuyOperationPackageResponse>(envelope.Data.value_or("{}"));
    };
    // Plays one level to its end. The start is needed because a result without one is refused, and
    // the reply is returned for the offers that the result may have opened.
    const auto play = [&](bool win) {
        Call(Face::Business, buyer, P::DORV_StartLevel, R"({"StartUseItems":[],"ChannelID":1})");
        const WebResponseData result = Call(Face::Business, buyer, P::DORV_LevelResult,
                                            std::string(R"({"SId":1,"IsWin":)") + (win ? "true" : "false") +
                                                R"(,"LevelTime":10,"ModleCount":0,"IsGetCard":false})");
        return ReadReply<LevelResultResponse>(result.Data.value_or("{}"));
    };
    EXPECT_EQ(offersNow().EndlessOperationPackageItem.OperationPackageId, 0) << "closed before level 2";
    // Code 6 stands for an offer that is not open to the player at the moment. The same code comes
    // back below for a package that is not the chain's current one.
    EXPECT_EQ(buy(1, 6).Code, 6);

    const auto won = play(true);
    const OperationPackageData opened = OffersOf(won.OperationPackageData);
    EXPECT_EQ(opened.EndlessOperationPackageItem.OperationPackageId, 1) << "the level that opens them starts them";
    EXPECT_EQ(opened.LimitTimeOperationPackageItem.OperationPackageId, 1);
    EXPECT_LT(opened.EndlessOperationPackageItem.StartTime, core_.Now());

    EXPECT_EQ(buy(1, 4).Code, 3) << "not an offer kind";
    EXPECT_EQ(buy(2, 6).Code, 6) << "not the chain's current package";
    // The first package of the chain is free and is bought directly. Taking it moves the chain on
    // to package 2, which has to be paid for and so needs an order.
    const auto free = buy(1, 6);
    ASSERT_EQ(free.Code, 0) << free.Msg;
    EXPECT_EQ(CountOf(free.ShowItemData, 1), 50);
    EXPECT_EQ(OffersOf(free.OperationPackageData).EndlessOperationPackageItem.OperationPackageId, 2);
    EXPECT_EQ(buy(2, 6).Code, 3) << "a paid package is not given away";
    // Read after the win and the free package, so that the sum below measures only the two paid
    // ones.
    const std::int32_t coins = Count(buyer, 1);

    // The order for the chain is made and confirmed before the one for the limited package, and
    // their pushes are expected in that same order, as frames 1 and 2.
    const auto chainOrder = Order(buyer, 100302);
    ASSERT_EQ(chainOrder.Code, 0) << chainOrder.Msg;
    const auto limitedOrder = Order(buyer, 100401);
    ASSERT_EQ(limitedOrder.Code, 0) << limitedOrder.Msg;
    EXPECT_EQ(core_.ConfirmPayment(*chainOrder.OrderID), Payment::Granted);
    EXPECT_EQ(core_.ConfirmPayment(*limitedOrder.OrderID), Payment::Granted);
    EXPECT_EQ(core_.ConfirmPayment(*limitedOrder.OrderID), Payment::AlreadyGranted);
    EXPECT_EQ(Count(buyer, 1), coins + 300 + 1500);
    EXPECT_EQ(Order(buyer, 100401).Code, 3) << "the limited package is sold once";

    const std::vector<MessageContract> frames = LobbyLogin(buyer, "offers");
    ASSERT_EQ(frames.size(), 3u);
    const auto push = ReadReply<BuyOperationPackagePurchasedLobbyDto>(frames[1].Body.value_or("{}"));
    EXPECT_EQ(frames[1].ContractType, ContractType::BuyOperationPackagePurchased2Lobby);
    EXPECT_EQ(push.RoleID, std::stoll(*buyer.RoleId));
    const auto pushed = ReadReply<BuyOperationPackageResponse>(push.ResponseData.value_or("{}"));
    const auto buffs = ReadRecordMember<LimitTimeItemUseData>(pushed.LimitTimeitemUseData);
    ASSERT_TRUE(buffs);
    // Half an hour is 1800 seconds; asking for more than 1700 leaves room for the time the test
    // itself takes.
    EXPECT_GT(buffs->LimitTimeItemUseInfoDic.at(LimitTimeItemType::Power).EndTime, core_.Now() + 1700)
        << "item 31 is half an hour of free power, not an item";
    // This is the push of the chain's order, yet it already counts the limited package as bought,
    // because its records are those of the moment of sending.
    EXPECT_EQ(OffersOf(pushed.OperationPackageData).LimitTimeOperationPackageItem.BuyCount, 1);
    EXPECT_LE(OffersOf(pushed.OperationPackageData).EndlessOperationPackageItem.EndTime, core_.Now())
        << "after its last package the chain has ended";
    // The limited package's card pack was opened into cards, and its push shows them.
    EXPECT_EQ(Count(buyer, kPack), 0);
    const auto limited = ReadReply<BuyOperationPackageResponse>(
        ReadReply<BuyOperationPackagePurchasedLobbyDto>(frames[2].Body.value_or("{}")).ResponseData.value_or("{}"));
    EXPECT_EQ(limited.ShowCardData.value_or("").rfind("2003,", 0), 0u) << limited.ShowCardData.value_or("");
    // The cards shown belong to one order, so the pack opened by the limited package must not turn
    // up in this push.
    EXPECT_TRUE(pushed.ShowCardData.value_or("").empty()) << "the chain's package held no pack";

    const auto lost = play(false);
    const OperationPackageData offered = OffersOf(lost.OperationPackageData);
    ASSERT_TRUE(offered.ConditionOperationPackageDic.contains(ActivityTimeType::ConditionLevelItem))
        << "a lost level is offered level items";
    // The lost level has opened this offer, and it is bought without an order. It brings two of
    // item 6.
    const auto tools = buy(1, 9);
    ASSERT_EQ(tools.Code, 0) << tools.Msg;
    EXPECT_EQ(CountOf(tools.ItemData, 6), 2);
    EXPECT_EQ(buy(1, 9).Code, 4) << "once a run";
}

}  // namespace
}  // namespace standin::testing
