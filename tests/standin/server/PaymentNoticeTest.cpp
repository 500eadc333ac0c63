/*
 * Checks which payment notices decide an order and what that does to the buyer's gold. A player
 * logs in through the fixture's client, the order is made with a signed request on the pay port,
 * and the notice goes to that same port without a player token. The balance is then read back from
 * the player's state on the business port, so a grant counts only once it shows up there.
 */
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "shell/net/records/ItemData.h"
#include "shell/net/records/PayMessages.h"
#include "shell/net/records/PaymentNotice.h"
#include "shell/net/records/PlayerMessages.h"
#include "shell/net/records/WebApiProtocol.h"

namespace standin::testing {
namespace {

constexpr std::int32_t kGold = 1;
// Matches the GoogleMallid of the cash offer in the test content that holds 1000 of item 1 and has
// Times -1, so one buyer can order it more than once.
constexpr std::int32_t kGoldOffer = 100201;

// The platform's notices reach the pay server over its socket, as they do from a game that talks to a server
// elsewhere; only a notice signed with the platform key decides an order.
class PaymentNotices : public ServerTest {
protected:
    // The base constructor has already started the server, so its certificate and pay port can be
    // read here.
    PaymentNotices() : pay_(server_->CertificateFile(), "https://localhost:" + std::to_string(server_->Ports().pay)) {}

    // The reply is JSON within JSON: the envelope is read first, then the order from its Data
    // text. A reply without an order gives an empty string, which callers must check.
    std::string Order(const TestPlayer& player) {
        const KzrPayCreatederRequest request{.GoodsID = kGoldOffer,
                                             .GameId = 1,
                                             .ServerId = 1,
                                             .RoleId = player.login.RoleId,
                                             .ChannelID = 1,
                                             .Pay_Type = 5};
        const auto envelope = MakeWebRequest(WebApiProtocol::DORV_GetKzrPAYOrder, engine::ToJson(request),
                                             server_->SignKey(), ServerNow());
        const HttpReply reply = pay_.Post("/WebApi/ProcessBusiness", engine::ToJson(envelope), player.token);
        return ReadReply<KzrPayCreatederResponse>(ReadReply<WebResponseData>(reply.body).Data.value_or("{}"))
            .OrderID.value_or("");
    }
    HttpReply Tell(const std::string& body) { return pay_.Post(std::string(kPaymentNoticePath), body); }
    HttpReply Tell(const std::string& orderId, bool paid, std::int64_t time, const std::string& key) {
        return Tell(engine::ToJson(MakePaymentNotice(orderId, paid, time, key)));
    }
    // A missing inventory record and a missing gold entry both count as 0, so compare with an
    // exact balance to notice either.
    std::int32_t Gold(const TestPlayer& player) {
        const auto state = ReadReply<GetPlayerDataResponse>(StateOf(player));
        const auto items = ReadRecordMember<ItemDatas>(state.ItemData).value_or(ItemDatas{});
        const auto found = items.ItemDataDic.find(kGold);
        return found == items.ItemDataDic.end() ? 0 : found->second.ItemCount;
    }

    HttpsClient pay_;
};

TEST_F(PaymentNotices, OnlyTheNoticeSignedWithThePlatformKeyGrantsAnOrderAndOnlyOnce) {
    const TestPlayer buyer = Login("buyer");
    const std::string order = Order(buyer);
    ASSERT_FALSE(order.empty());
    const std::string& key = server_->PlatformKey();
    // The guessed key below has 32 characters too, so it differs from the real one in content and
    // not in length.
    ASSERT_EQ(key.size(), 32u);
    const std::int64_t now = ServerNow();

    PaymentNotice unsigned_ = MakePaymentNotice(order, true, now, key);
    unsigned_.Sign.reset();
    // Signed as a cancellation and changed afterwards, so the signature belongs to other content
    // than the notice now carries.
    PaymentNotice turned = MakePaymentNotice(order, false, now, key);
    turned.Paid = true;
    // Each case spoils one thing and keeps the rest valid. The old notice, for example, carries
    // the right key and a real order, so only its time, 3600 seconds back, can refuse it.
    const struct {
        const char* what;
        std::string body;
        long status;
    } refused[] = {
        {"no signature", engine::ToJson(unsigned_), 400},
        {"not JSON", "paid!", 400},
        {"the game's own key", engine::ToJson(MakePaymentNotice(order, true, now, server_->SignKey())), 403},
        {"a guessed key", engine::ToJson(MakePaymentNotice(order, true, now, std::string(32, 'a'))), 403},
        {"a cancellation turned into a payment", engine::ToJson(turned), 403},
        {"an old notice", engine::ToJson(MakePaymentNotice(order, true, now - 3600, key)), 403},
        {"an order nobody made", engine::ToJson(MakePaymentNotice("no-such-order", true, now, key)), 404},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(Tell(c.body).status, c.status) << c.what;
        // The starting balance of 100 comes from the starter items "1,100" in the test content.
        EXPECT_EQ(Gold(buyer), 100) << c.what << " grants nothing";
    }

    // The refused notices must leave the order open, or this one could not grant it: 100 + 1000 =
    // 1100.
    const HttpReply granted = Tell(order, true, now, key);
    EXPECT_EQ(granted.status, 200) << granted.body;
    EXPECT_NE(granted.body.find("\"granted\""), std::string::npos) << granted.body;
    EXPECT_EQ(Gold(buyer), 1100);
    const HttpReply again = Tell(order, true, now, key);
    EXPECT_EQ(again.status, 200);
    EXPECT_NE(again.body.find("already granted"), std::string::npos) << again.body;
    EXPECT_EQ(Tell(order, false, now, key).status, 200) << "a granted order stays granted";
    EXPECT_EQ(Gold(buyer), 1100);

    // A second order is needed because the first is already granted. The cancellation comes first,
    // and the valid payment after it must change nothing.
    const std::string cancelled = Order(buyer);
    EXPECT_NE(Tell(cancelled, false, now, key).body.find("cancelled"), std::string::npos);
    EXPECT_NE(Tell(cancelled, true, now, key).body.find("cancelled"), std::string::npos);
    EXPECT_EQ(Gold(buyer), 1100) << "a cancelled order is not paid later";
}

}  // namespace
}  // namespace standin::testing
