/*
 * Drives the shop, offer and advert modules of a started shell against a scripted business server
 * and checks what they send, announce and keep. A test queues bodies in `replies`, calls a module,
 * waits for its promise with `Settle`, then looks at `sent`, `events` and `toasts`. Server pushes
 * are imitated by handing a message straight to a module's `PurchaseHandler()`, so their effects
 * are checked without waiting. The fixture fills the shared config tables before the shell starts
 * and clears them afterwards, because they outlive a test. Paid purchases also need the pay
 * server's host, its clock and a login, and their outcome depends on whether an SDK platform is
 * installed.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "content/config/ConfigManager.h"
#include "engine/core/Broadcast.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/ShellServices.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/MallModule.h"
#include "shell/modules/OperationPackageModule.h"
#include "shell/modules/StartedShell.h"
#include "shell/modules/SystemUnlockModule.h"
#include "shell/modules/TimeModule.h"
#include "shell/net/NetFixture.h"
#include "shell/net/PayApiCnt.h"
#include "shell/net/ServerError.h"
#include "shell/net/records/Envelope.h"
#include "shell/net/records/ShopMessages.h"
#include "shell/net/records/SystemUnlockData.h"
#include "shell/sdk/AndMgr.h"
#include "shell/sdk/SdkPlatform.h"
#include "support/DrainUntil.h"
#include "support/Rejection.h"

namespace Tandu::Game {
namespace {

using T = ActivityTimeType;

using engine::testing::Rejection;

// The other values are derived from `mallId` so that a mixed-up row shows: id 3 gives the content
// pairs {1, 300} and {5, 1} and the Google id 903. A `times` of 1 allows one purchase, and -1 sets
// no limit.
std::shared_ptr<Conf::Shop_cash> CashRow(int mallId, int buyType, int times) {
    auto row = std::make_shared<Conf::Shop_cash>();
    row->MallId = mallId;
    row->BuyType = buyType;
    row->Times = times;
    row->Content = std::vector<std::vector<int>>{{1, 100 * mallId}, {5, 1}};
    row->GoogleMallid = 900 + mallId;
    return row;
}

/// The shop and the offers inside a started shell, over a business server that records what is sent. Role 42 is
/// signed in; the shop has gift packs 1 (once), 2 (unlimited) and gold item 3; the chain has packages 11 and 12,
/// the limited-time table package 21 and the condition table package 31 (power, free).
class ShopModulesTest : public StartedShell {
public:
    ShopModulesTest() {
        auto info = std::make_shared<GameInfoDef>();
        info->ChannelID = 1;
        GameInfoDef::Override(info);
        ConfigManager& config = ConfigManager::Instance();
        // Row 4 has buy type 7, so the lists {1, 2} and {3} expected by the tests also show that
        // rows are picked by type.
        config.Channel_Shop_Cashes = std::vector<std::shared_ptr<Conf::Shop_cash>>{CashRow(1, 1, 1), CashRow(2, 1, -1),
                                                                                   CashRow(3, 2, 1), CashRow(4, 7, -1)};
        // The Google id is 700 plus the package id, so an order for package 12 must carry GoodsID
        // 712.
        auto endless = [](int id) {
            auto row = std::make_shared<Conf::Shop_endless>();
            row->ID = id;
            row->GoogleMallid = 700 + id;
            row->Content = std::vector<std::vector<int>>{{1, id}};
            return row;
        };
        config.Channel_Shop_Endless = std::vector<std::shared_ptr<Conf::Shop_endless>>{endless(11), endless(12)};
        auto limited = std::make_shared<Conf::Shop_time_limited>();
        limited->ID = 21;
        config.Channel_Shop_Time_Limited = std::vector<std::shared_ptr<Conf::Shop_time_limited>>{limited};
        auto condition = std::make_shared<Conf::Shop_condition>();
        condition->ID = 31;
        // This matches the number that requests for `T::ConditionPower` carry, as in
        // "OperationPackageType":8.
        condition->Type = 8;
        condition->GoogleMallid = 831;
        condition->Content = std::vector<std::vector<int>>{{2, 5}};
        config.Channel_ConditionList = std::vector<std::shared_ptr<Conf::Shop_condition>>{condition};
        // The tables above must be filled before this call, and the modules below can be fetched
        // only after it.
        StartShell();
        Member().Data.RoleId = "42";
        mall = Game::Instance().GetModule<MallModule>();
        offers = Game::Instance().GetModule<OperationPackageModule>();
        time = Game::Instance().GetModule<TimeModule>();
        // Pins the modules' clock to a known second, so that offer windows can be given as offsets
        // from `kNow`.
        time->PresentTime = kNow;
        for (std::string_view event : {"MN_MalllBuy_Return", "MN_ConditionGiftPackBuy_Return",
                                       "MN_LimitTimeGiftPackBuy_Return", "MN_EndlessGiftPackBuy_Return"}) {
            const std::string name(event);
            // The lambda keeps its own copy of the name, since it runs long after this loop's
            // variables are gone. The id is stored together with the name because `Remove` takes
            // both.
            listeners.emplace_back(name, engine::Broadcast::Listen<bool>(name, [this, name](bool ok) {
                                       events.push_back(name + (ok ? " true" : " false"));
                                   }));
        }
        listeners.emplace_back("MN_MainRefresh",
                               engine::Broadcast::Listen<>("MN_MainRefresh", [this] { ++mainRefreshes; }));
        // Toasts raised while the shell started are dropped, so that a test counts only its own.
        toasts.clear();
    }
    // The listeners capture `this`, so they are removed first, while the fixture's members still
    // exist. The services, the game info and the config tables are shared by the whole process and
    // would otherwise carry over into the next test.
    ~ShopModulesTest() override {
        for (const auto& [name, id] : listeners) engine::Broadcast::Remove(name, id);
        ShellServices::Get() = ShellServices{};
        GameInfoDef::Override(nullptr);
        ConfigManager& config = ConfigManager::Instance();
        config.Channel_Shop_Cashes.reset();
        config.Channel_Shop_Endless.reset();
        config.Channel_Shop_Time_Limited.reset();
        config.Channel_ConditionList.reset();
    }

    // Replaces the whole unlock record. Only the OperationPackage entry follows `offersOpen`; the
    // other functions stay locked either way.
    void Unlock(bool offersOpen) {
        // The list is read by position: one entry per function, in the functions' order.
        SystemUnlockData unlocks;
        // The bound is inclusive, so entry i carries SystemId i up to and including MainLevel.
        for (int id = 0; id <= static_cast<int>(SystemFunction::MainLevel); ++id)
            unlocks.SystemUnlockList.push_back(
                {.IsUnlock = offersOpen && id == static_cast<int>(SystemFunction::OperationPackage), .SystemId = id});
        Game::Instance().GetModule<SystemUnlockModule>()->SetSystemUnlockData(WriteRecordText(unlocks));
    }
    // Builds one offer of each kind. The chain and limited-time offers run from `start` to `end`,
    // while the condition offer shares the start but ends at `kNow + 5` whatever `end` is, so a
    // test can pass its end while the other two are still running.
    static OperationPackageData Offers(std::int64_t start, std::int64_t end) {
        OperationPackageData data;
        data.EndlessOperationPackageItem.GiftPackgeType = T::EndlessOperation;
        data.EndlessOperationPackageItem.OperationPackageId = 12;
        data.EndlessOperationPackageItem.StartTime = start;
        data.EndlessOperationPackageItem.EndTime = end;
        data.LimitTimeOperationPackageItem.GiftPackgeType = T::LimitTimeOperation;
        data.LimitTimeOperationPackageItem.OperationPackageId = 21;
        data.LimitTimeOperationPackageItem.StartTime = start;
        data.LimitTimeOperationPackageItem.EndTime = end;
        ConditionOperationPackageItem power;
        power.GiftPackgeType = T::ConditionPower;
        power.OperationPackageId = 31;
        power.StartTime = start;
        power.EndTime = kNow + 5;
        // The map key repeats the item's own `GiftPackgeType`; the two must agree.
        data.ConditionOperationPackageDic[T::ConditionPower] = power;
        return data;
    }

    MallModule* mall = nullptr;
    OperationPackageModule* offers = nullptr;
    TimeModule* time = nullptr;
    // Purchase events in the order they arrived, each as its name and result, such as
    // "MN_MalllBuy_Return true".
    std::vector<std::string> events;
    int mainRefreshes = 0;
    std::vector<std::pair<std::string, engine::ListenerId>> listeners;
};

// Reduces rows to their ids in list order, so that a comparison checks the order as well as the
// content.
std::vector<int> MallIds(const std::vector<MallModule::Row>& rows) {
    std::vector<int> ids;
    for (const auto& row : rows) ids.push_back(row->MallId);
    return ids;
}

TEST_F(ShopModulesTest, GiftPacksLeaveTheShopAtTheirLimitAndGoldItemsNever) {
    EXPECT_TRUE(mall->GetMallGiftPackageItemDatalist().empty()) << "no record yet";
    mall->SetMallData("");
    EXPECT_EQ(MallIds(mall->GetMallGiftPackageItemDatalist()), (std::vector<int>{1, 2}))
        << "an empty record counts no purchases";
    EXPECT_EQ(MallIds(mall->GetMallGoldItemJsonDataList()), std::vector<int>{3});
    // The count comes from row 3's first content pair, {1, 100 * 3}.
    EXPECT_EQ(mall->GetMallGoldItemDataDic().at(3).front()->ItemCount, 300);
    const auto held = mall->GetMallGiftPackageItemDatalist();

    MallData bought;
    // Pack 1 reaches its limit of 1. Pack 2 has no limit, so 9 purchases leave it on sale. Item 3
    // is past its `Times` of 1 as well, yet the limit does not take gold items off the list.
    bought.MallDic[1] = {.BuyCount = 1, .MallId = 1};
    bought.MallDic[2] = {.BuyCount = 9, .MallId = 2};
    bought.MallDic[3] = {.BuyCount = 9, .MallId = 3};
    MallBuyResponse reply;
    reply.MallData = WriteRecordText(bought);
    // The same reply is pushed twice and only the role differs: 7 is not the role signed in, 42
    // is.
    mall->PurchaseHandler().ProcessMessage(MallPurchased2LobbyDto{.RoleID = 7, .ResponseData = engine::ToJson(reply)});
    EXPECT_TRUE(events.empty()) << "a push for another role changes nothing";
    mall->PurchaseHandler().ProcessMessage(MallPurchased2LobbyDto{.RoleID = 42, .ResponseData = engine::ToJson(reply)});
    EXPECT_EQ(MallIds(mall->GetMallGiftPackageItemDatalist()), std::vector<int>{2});
    EXPECT_EQ(MallIds(mall->GetMallGoldItemJsonDataList()), std::vector<int>{3});
    EXPECT_EQ(MallIds(held), (std::vector<int>{1, 2})) << "a panel's old list stays as it was";
    EXPECT_EQ(events, std::vector<std::string>{"MN_MalllBuy_Return true"});

    // The promise is inspected without `Settle`, so the refusal must already be there when
    // `MallBuy` returns.
    auto refused = mall->MallBuy(1, MallModule::kGiftPack, 901, 6);
    ASSERT_TRUE(refused.IsRejected()) << "sold out: refused before any order";
    EXPECT_EQ(Rejection(refused), ServerError::MallBuyError_3);
    EXPECT_EQ(toasts.back().text, "L:Common_Error_1");

    // The reply still holds the purchase record; the non-zero code alone turns the announcement to
    // false.
    reply.Code = 7;
    mall->PurchaseHandler().ProcessMessage(MallPurchased2LobbyDto{.RoleID = 42, .ResponseData = engine::ToJson(reply)});
    EXPECT_EQ(events.back(), "MN_MalllBuy_Return false");

    events.clear();
    // These go in as raw text, since a typed message could not leave out `ResponseData`. The first
    // has a reply that is not JSON and the second has none; neither may raise an event or disturb
    // the list.
    mall->PurchaseHandler().ProcessMessage(std::string(R"({"RoleID":42,"ResponseData":"not json"})"));
    mall->PurchaseHandler().ProcessMessage(std::string(R"({"RoleID":42})"));
    EXPECT_TRUE(events.empty()) << "a push that does not read, or carries no reply, announces nothing";
    EXPECT_EQ(MallIds(mall->GetMallGiftPackageItemDatalist()), std::vector<int>{2});
}

// The states asserted here are 1 for closed, 2 for open and 3 for a run that has ended. After the
// clock is moved, a ZeroPointTimeRefresh broadcast precedes the next look at the states.
TEST_F(ShopModulesTest, OfferStatesFollowTheUnlockAndTheClock) {
    Unlock(false);
    offers->SetOperationPackageData(WriteRecordText(Offers(kNow, kNow + 100)));
    EXPECT_EQ(offers->GetOperationPackageState(T::EndlessOperation), 1) << "locked offers stay closed";
    EXPECT_EQ(offers->GetOperationPackageState(T::ConditionPower), 2) << "a condition offer opens regardless";

    Unlock(true);
    engine::Broadcast::Send(std::string("ZeroPointTimeRefresh"));
    // The start is exclusive and the end is not part of the run. With the window kNow to kNow +
    // 100 the offer is closed at kNow, open at kNow + 1 and over at kNow + 100.
    EXPECT_EQ(offers->GetOperationPackageState(T::EndlessOperation), 1) << "at its start second it is still closed";
    time->PresentTime = kNow + 1;
    engine::Broadcast::Send(std::string("ZeroPointTimeRefresh"));
    EXPECT_EQ(offers->GetOperationPackageState(T::EndlessOperation), 2);
    EXPECT_EQ(offers->GetOperationPackageState(T::LimitTimeOperation), 2);
    time->PresentTime = kNow + 100;
    engine::Broadcast::Send(std::string("ZeroPointTimeRefresh"));
    EXPECT_EQ(offers->GetOperationPackageState(T::EndlessOperation), 3);
    // The condition offer ended at kNow + 5, and it goes back to 1 rather than on to 3 as the
    // chain offer does.
    EXPECT_EQ(offers->GetOperationPackageState(T::ConditionPower), 1) << "its end passed: not reopened";

    // The clock still stands at kNow + 100, which is also the end given here, yet the state is 1
    // and not 3: a zero start outweighs an end that has been reached.
    offers->SetOperationPackageData(WriteRecordText(Offers(0, kNow + 100)));
    EXPECT_EQ(offers->GetOperationPackageState(T::EndlessOperation), 1) << "a start time of 0 is no run";
    EXPECT_EQ(offers->GetOperationPackageState(T::DailyGiftPack), 1);
    // FlowerRank is not among the offers loaded, so it has no countdown and -1 is returned.
    EXPECT_EQ(offers->GetActivityDownTime(T::FlowerRank), -1);
    EXPECT_GT(mainRefreshes, 0);
}

TEST_F(ShopModulesTest, AConditionOfferClosesOnceItsEndHasPassedEvenWhenTheClockJumpsOverIt) {
    Unlock(false);
    offers->SetOperationPackageData(WriteRecordText(Offers(kNow, kNow + 100)));
    ASSERT_EQ(offers->GetOperationPackageState(T::ConditionPower), 2);
    time->PresentTime = kNow + 1;
    engine::Broadcast::Send(std::string("MN_SecondTIME_REFRESH"));
    // The offer ends at kNow + 5 and the clock shows kNow + 1, which leaves 4 seconds.
    EXPECT_EQ(offers->GetActivityDownTime(T::ConditionPower), 4);
    EXPECT_EQ(offers->GetOperationPackageState(T::ConditionPower), 2);
    // Taken just before the jump, so that the last check counts exactly one refresh for the
    // closing.
    const int before = mainRefreshes;
    // The clock goes from kNow + 1 to kNow + 60 and never shows kNow + 5, so a check for the exact
    // end second would leave the offer open.
    time->PresentTime = kNow + 60;
    engine::Broadcast::Send(std::string("MN_SecondTIME_REFRESH"));
    EXPECT_EQ(offers->GetOperationPackageState(T::ConditionPower), 1);
    EXPECT_EQ(offers->GetActivityDownTime(T::ConditionPower), 4) << "the countdown keeps its last value";
    EXPECT_EQ(mainRefreshes, before + 1);
}

TEST_F(ShopModulesTest, AFreeOfferIsBoughtFromTheBusinessServerAndAPushRaisesAllThreeOfferEvents) {
    Unlock(true);
    offers->SetOperationPackageData(WriteRecordText(Offers(kNow - 10, kNow + 100)));
    // Both calls fail before a server is needed: the first names a kind that does not fit an
    // offer, the second an id that is not in the condition table. They come before `replies` is
    // filled and take nothing from it.
    EXPECT_EQ(Rejection(offers->BuyOperationPackage(31, T::FlowerRank, 0)), ServerError::BuyOperationPackageError_3);
    EXPECT_EQ(Rejection(offers->BuyOperationPackage(99, T::ConditionPower, 0)),
              ServerError::BuyOperationPackageError_6);
    auto items = Game::Instance().GetModule<ItemModule>();
    // Item text is the count and then the item id: "0,2" sets item 2 to none, and "5,2" in the
    // reply below brings it to 5.
    items->SetItemData("0,2");
    // The first body grants the purchase. The second answers the repeated purchase, and its code 4
    // has to come out as BuyOperationPackageError_4.
    replies = {R"({"Code":0,"Msg":"","ItemData":"5,2","ShowItemData":"5,2"})", R"({"Code":4,"Msg":""})"};
    // The price of 0 makes this a free purchase, which is sent as business request 3401 and places
    // no pay order.
    auto bought = offers->BuyOperationPackage(31, T::ConditionPower, 0);
    ASSERT_TRUE(Settle(bought));
    ASSERT_TRUE(bought.IsResolved()) << Rejection(bought);
    EXPECT_EQ(sent,
              std::vector<std::string>{R"(3401 {"ChannelId":1,"OperationPackageId":31,"OperationPackageType":8})"});
    EXPECT_EQ(items->GetItemData(2).ItemCount, 5);
    EXPECT_TRUE(events.empty()) << "a free offer broadcasts no return event";
    auto refused = offers->BuyOperationPackage(31, T::ConditionPower, 0);
    ASSERT_TRUE(Settle(refused));
    EXPECT_EQ(Rejection(refused), ServerError::BuyOperationPackageError_4);

    BuyOperationPackageResponse push;
    push.ItemData = "9,2";
    offers->PurchaseHandler().ProcessMessage(
        BuyOperationPackagePurchasedLobbyDto{.RoleID = 42, .ResponseData = engine::ToJson(push)});
    // Pushed item data is the new total, not an amount to add: after 5 the count is 9, not 14.
    EXPECT_EQ(items->GetItemData(2).ItemCount, 9);
    // A push without a reply adds nothing, so the three events listed next all come from the push
    // before it.
    offers->PurchaseHandler().ProcessMessage(std::string(R"({"RoleID":42})"));
    EXPECT_EQ(events,
              (std::vector<std::string>{"MN_ConditionGiftPackBuy_Return true", "MN_LimitTimeGiftPackBuy_Return true",
                                        "MN_EndlessGiftPackBuy_Return true"}));
    // The index is the position in the chain table: 0 is package 11 and 1 is package 12, which the
    // offer data names as the current one. The first value of the tuple tells whether that entry
    // is locked.
    const auto [locked, row, rewards] = offers->GetEndlessListOperationData(0);
    EXPECT_TRUE(locked) << "package 11 is not the chain's current one";
    EXPECT_FALSE(std::get<0>(offers->GetEndlessListOperationData(1)));
}

}  // namespace
}  // namespace Tandu::Game

namespace Tandu::Game {
namespace {

TEST_F(ShopModulesTest, APaidPurchaseOrdersFromThePayServerAndFailsWithThePlatformsAnswer) {
    // Pay orders go to the same test server, so they take from `replies` and are recorded in
    // `sent` like business requests.
    NetSettings::Current().serverHostPay = server.Url("");
    // The pay connection keeps a server clock of its own, apart from the one `StartShell` sets.
    PayApiCnt::Inst().webserver_s_cTime = ServerClientTime::Now(kNow);
    LoggedIn(3600, 7200);
    // Set after `LoggedIn`, so that nothing the sign-in wrote remains there; the order below must
    // name role 42.
    Member().Data.RoleId = "42";
    mall->SetMallData("");
    // The first body ends the purchase at the order. The second grants the order, so that purchase
    // goes on to the platform step, where none is installed.
    replies = {R"({"Code":9,"Msg":"closed for the night"})",
               R"({"Code":0,"Msg":"","OrderID":"abc","NotifyUrl":"","GoodName":"pack"})"};
    auto refused = mall->MallBuy(2, MallModule::kGiftPack, 902, 1.99f);
    ASSERT_TRUE(Settle(refused));
    EXPECT_EQ(Rejection(refused), "closed for the night") << "an order refused rejects with its message";
    auto unpaid = mall->MallBuy(2, MallModule::kGiftPack, 902, 1.99f);
    ASSERT_TRUE(Settle(unpaid));
    ASSERT_TRUE(unpaid.IsRejected()) << "the platform's failure is no purchase";
    EXPECT_EQ(Rejection(unpaid), "no SDK platform");
    // One order per attempt: the second purchase had to be ordered before the platform could
    // refuse it.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], R"(30031 {"GoodsID":902,"GameId":1003,"ServerId":1,"RoleId":"42","ChannelID":1,"Pay_Type":5})");
    EXPECT_TRUE(events.empty()) << "only the lobby's word brings the goods";

    replies = {R"({"Code":0,"Msg":"","OrderID":"abd","NotifyUrl":"","GoodName":"pack"})"};
    // Calls the billing module directly, without the shop in between. Its order is granted as
    // well, so the rejection comes from the payment step.
    auto billed = Game::Instance().GetModule<BillingModule>()->PayPiple(902, 1, 2);
    ASSERT_TRUE(Settle(billed));
    EXPECT_TRUE(billed.IsRejected()) << "the simple paid leg rejects what the platform did not pay";
}

TEST_F(ShopModulesTest, AnAdvertOrderAsksThePayServerForAnOrderAndAnswersItsIdOrItsRefusal) {
    NetSettings::Current().serverHostPay = server.Url("");
    PayApiCnt::Inst().webserver_s_cTime = ServerClientTime::Now(kNow);
    LoggedIn(3600, 7200);
    auto* adverts = Game::Instance().GetModule<AdModule>();
    ASSERT_TRUE(adverts);
    replies = {R"({"Code":0,"Msg":"","OrderID":"ad-7"})", R"({"Code":3,"Msg":"no adverts today"})"};
    auto ordered = adverts->RequestAd();
    ASSERT_TRUE(Settle(ordered));
    ASSERT_TRUE(ordered.IsResolved());
    EXPECT_EQ(ordered.Value(), "ad-7");
    ASSERT_FALSE(sent.empty());
    // Only the protocol, the first field and `Ad_Type` are checked, so the other fields of the
    // order may change without breaking this test.
    EXPECT_TRUE(sent.back().starts_with("30022 {\"GoodsID\":1,")) << sent.back();
    EXPECT_NE(sent.back().find("\"Ad_Type\":1"), std::string::npos);
    auto refused = adverts->RequestAd();
    ASSERT_TRUE(Settle(refused));
    EXPECT_EQ(Rejection(refused), "no adverts today");
    // Resolved at once, without `Settle`, although no platform is installed.
    EXPECT_TRUE(adverts->CallAndroidAd().IsResolved()) << "showing the advert itself is left to the platform";
}

/// A platform that keeps each payment handed to it and each analytics event it is told, and answers a payment when
/// the test says, as the phone's SDK does.
class PayPlatform : public ISdkPlatform {
public:
    // The message is the bridge's call as JSON. The whole call is kept, because `Answer` has to
    // send it back.
    void CallSDKMethod(const std::string& message) override {
        payments.push_back(engine::FromJson<AndMgr::CallInfo>(message));
    }
    // Keeps only TASDKTrack calls with two arguments, joined by a space; other static calls are
    // ignored.
    void CallStatic(const std::string& method, const std::vector<std::string>& arguments) override {
        if (method == "TASDKTrack" && arguments.size() == 2) tracked.push_back(arguments[0] + " " + arguments[1]);
    }
    // Answers the oldest payment. One must be waiting, since `front()` on an empty deque is
    // undefined, so tests first wait until `payments` is filled. The response is added to the
    // original call, which returns to the bridge with its request intact.
    void Answer(std::int64_t code, const std::string& result) {
        AndMgr::CallInfo info = payments.front();
        payments.pop_front();
        info.response = AndMgr::Response{.code = code, .msg = std::string(), .result = result};
        AndMgr::Instance().OnReceiveAndroidMsg(engine::ToJson(info));
    }
    std::deque<AndMgr::CallInfo> payments;
    std::vector<std::string> tracked;
};

/// Puts a platform behind the bridge for one test.
struct PlatformFor {
    explicit PlatformFor(std::shared_ptr<ISdkPlatform> platform) { AndMgr::SetPlatform(std::move(platform)); }
    // Clears the shared platform even when an assertion ends the test early; another test relies
    // on the answer "no SDK platform".
    ~PlatformFor() { AndMgr::SetPlatform(nullptr); }
};

TEST_F(ShopModulesTest, APaidOfferHandsThePlatformItsPackageAndKindAndSettlesWithThePlatformsAnswer) {
    auto platform = std::make_shared<PayPlatform>();
    const PlatformFor bridge(platform);
    NetSettings::Current().serverHostPay = server.Url("");
    PayApiCnt::Inst().webserver_s_cTime = ServerClientTime::Now(kNow);
    LoggedIn(3600, 7200);
    Member().Data.RoleId = "42";
    Unlock(true);
    offers->SetOperationPackageData(WriteRecordText(Offers(kNow - 10, kNow + 100)));
    const std::string order = R"({"Code":0,"Msg":"","OrderID":"ord-1","NotifyUrl":"","GoodName":"chain pack"})";
    // One order for each of the two purchases; both may carry the same id because the platform
    // answers them one after the other.
    replies = {order, order};

    // The chain's current package is 12; the table price never reaches the platform.
    auto paid = offers->BuyOperationPackage(12, T::EndlessOperation, 4.99f);
    // `Settle` would not do here: the purchase stays pending until `Answer` is called, so the test
    // waits for the payment to reach the platform instead.
    ASSERT_TRUE(engine::testing::DrainUntil([&] { return !platform->payments.empty(); }));
    EXPECT_EQ(sent.at(0),
              R"(30031 {"GoodsID":712,"GameId":1003,"ServerId":1,"RoleId":"42","ChannelID":1,"Pay_Type":5})");
    // The payment's parameters are JSON text inside the call. If they are missing, "{}" gives
    // default values and the checks below fail.
    const auto params = engine::FromJson<PayParams>(platform->payments.front().request->param.value_or("{}"));
    EXPECT_EQ(params.productId, "712");
    EXPECT_EQ(params.productName, "chain pack");
    EXPECT_EQ(params.orderID, "ord-1");
    EXPECT_EQ(params.price, 10);
    EXPECT_EQ(params.coinNum, 1000);
    // Ties the payment to the offer by package id, kind and channel. The chain's kind is 6 here;
    // the condition offer further down gives 8.
    EXPECT_EQ(params.extension, "MallId=12&BuyType=6&Channel=1");
    EXPECT_TRUE(paid.IsPending()) << "nothing settles before the platform answers";
    platform->Answer(0, "paid");
    ASSERT_TRUE(Settle(paid));
    EXPECT_TRUE(paid.IsResolved()) << Rejection(paid);
    // A payment that succeeds sends no TASDKTrack event; the cancelled one below sends exactly
    // one.
    EXPECT_TRUE(platform->tracked.empty());

    auto cancelled = offers->BuyOperationPackage(31, T::ConditionPower, 0.99f);
    ASSERT_TRUE(engine::testing::DrainUntil([&] { return !platform->payments.empty(); }));
    EXPECT_EQ(engine::FromJson<PayParams>(platform->payments.front().request->param.value_or("{}")).extension,
              "MallId=31&BuyType=8&Channel=1");
    // A non-zero code is a failure, and its result text becomes the rejection.
    platform->Answer(3, "user cancelled");
    ASSERT_TRUE(Settle(cancelled));
    EXPECT_EQ(Rejection(cancelled), "user cancelled") << "a payment the platform did not make is no purchase";
    ASSERT_EQ(platform->tracked.size(), 1u);
    EXPECT_NE(platform->tracked[0].find("buy_failed"), std::string::npos);
    EXPECT_NE(platform->tracked[0].find("activity"), std::string::npos);
    EXPECT_TRUE(events.empty()) << "only the lobby's word brings the goods";
}

TEST_F(ShopModulesTest, TheDirectShopPurchaseAppliesTheServersCountsAndRejectsWithTheLocalisedText) {
    mall->SetMallData("");
    MallData bought;
    bought.MallDic[1] = {.BuyCount = 1, .MallId = 1};
    MallBuyResponse reply;
    reply.MallData = WriteRecordText(bought);
    // In order: a granted purchase, then code 3 and code 8, one body for each of the three calls
    // below.
    replies = {engine::ToJson(reply), R"({"Code":3,"Msg":""})", R"({"Code":8,"Msg":""})"};

    // This road skips the pay server and the platform: a single business request, 3351, brings
    // back the new purchase counts.
    auto bought1 = mall->MallBuyTest(1, MallModule::kGiftPack, 901);
    ASSERT_TRUE(Settle(bought1));
    ASSERT_TRUE(bought1.IsResolved()) << Rejection(bought1);
    EXPECT_EQ(sent.at(0), R"(3351 {"MallId":1,"BuyType":1,"ChannelId":1})");
    EXPECT_EQ(MallIds(mall->GetMallGiftPackageItemDatalist()), std::vector<int>{2}) << "pack 1 is bought out";

    toasts.clear();
    // Unlike `MallBuy`, this call does not stop at the local count. Pack 1 is bought out, yet the
    // request is sent and the server's code 3 decides. The rejection is the localised text, with
    // "L:" in front, where `MallBuy` gives the bare key.
    auto soldOut = mall->MallBuyTest(1, MallModule::kGiftPack, 901);
    ASSERT_TRUE(Settle(soldOut));
    EXPECT_EQ(Rejection(soldOut), std::string("L:") + ServerError::MallBuyError_3);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts.back().text, "L:Common_Error_1");

    engine::Promise<> given;
    // The outcome arrives twice, through the returned promise and through `given`. Code 8 comes
    // out as the general error text.
    auto direct = mall->PayPipleDirect(2, MallModule::kGiftPack, given);
    ASSERT_TRUE(Settle(direct));
    EXPECT_EQ(Rejection(direct), std::string("L:") + ServerError::Common_Error_1);
    EXPECT_TRUE(given.IsRejected()) << "the direct leg settles the promise it is given";
    EXPECT_EQ(toasts.size(), 1u) << "the direct leg shows no toast of its own";
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace Tandu::Game
