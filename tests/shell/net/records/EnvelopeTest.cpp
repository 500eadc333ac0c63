/*
 * Checks the signed envelopes around requests and lobby frames, and how replies and prices are
 * read. A payload is first written as JSON text and then placed as a string inside the envelope,
 * so the signature covers that exact text. The expected envelopes are spelt out whole, which pins
 * member order, escaping and digest together.
 */
#include "shell/net/records/Envelope.h"

#include <gtest/gtest.h>

#include "shell/net/records/Lobby.h"
#include "shell/net/records/PayMessages.h"
#include "shell/net/records/PlayerMessages.h"
#include "shell/net/records/WebApiProtocol.h"

namespace {

// A key of the shape the setting takes: 17 printable characters.
constexpr std::string_view kKey = "ABCDEFGHIJKLMNOPQ";

TEST(Envelope, ARequestIsSignedOverProtocolDataKeyAndTimestamp) {
    TimeServerSyncRequest sync;
    sync.SId = 1;
    const WebRequestData request = MakeWebRequest(WebApiProtocol::DORV_TimeServerSync, sync, kKey, 1700000000);
    EXPECT_EQ(engine::ToJson(request),
              R"({"Protocol":3002,"Data":"{\"SId\":1}","Sign":"585e50ef64edfa3f6e730a16f922d504",)"
              R"("Timestamp":"1700000000"})");

    EXPECT_TRUE(IsSignedWith(request, kKey));
    EXPECT_FALSE(IsSignedWith(request, "ABCDEFGHIJKLMNOPR"));
    // Only Data changes while the old Sign is kept, so the check must compute the digest again
    // from the contents.
    WebRequestData tampered = request;
    tampered.Data = R"({"SId":2})";
    EXPECT_FALSE(IsSignedWith(tampered, kKey));
}

TEST(Envelope, LobbyFramesSignTheDigestOfTheirBodyOrNothing) {
    LoginResultContract result;
    result.Result = 1;
    // The body's own time differs from the frame's 1700000005, so a mix-up of the two would show
    // in the text.
    result.TimeStamp = 1700000000;
    const MessageContract login = MakeLobbyMessage("77", BaseContractType::LoginResult, result, kKey, 1700000005);
    EXPECT_EQ(engine::ToJson(login),
              R"({"PlayerID":"77","ContractType":2,"TimeStamp":1700000005,"Sign":"57beb75ba32257b81a290559318ed752",)"
              R"("Body":"{\"Result\":1,\"TimeStamp\":1700000000}"})");
    EXPECT_TRUE(IsSignedWith(login, kKey));

    // A heartbeat has no body: it is written as null, not as an empty string, and the frame is
    // signed all the same.
    const MessageContract beat = MakeLobbyMessage("77", BaseContractType::HeartBeat, std::nullopt, kKey, 0);
    EXPECT_EQ(engine::ToJson(beat),
              R"({"PlayerID":"77","ContractType":201,"TimeStamp":0,"Sign":"c8eb3584be52c0ed6432800d0470d618",)"
              R"("Body":null})");

    // The push nests JSON three deep and is unwrapped one level per read. Missing members and the
    // unknown "Extra" do not make the read fail.
    const auto push = ReadReply<MessageContract>(R"({"ContractType":3002,"Body":"{\"RoleID\":9,\"ResponseData\":)"
                                                 R"(\"{\\\"Code\\\":0}\"}","Extra":1})");
    EXPECT_EQ(push.ContractType, ContractType::MallPurchased2Lobby);
    EXPECT_EQ(ReadReply<MallPurchased2LobbyDto>(push.Body.value()).ResponseData, R"({"Code":0})");
}

TEST(Envelope, RepliesAreReadByNameAndAbsentTextsStayAbsent) {
    const auto reply = ReadReply<WebResponseData>(R"({"Protocol":3001,"Code":0,"Msg":null,"Data":"{}","New":[]})");
    EXPECT_EQ(reply.Code, 0);
    // A null Msg reads as an empty string, whereas the record texts below are optional and keep
    // absent apart from empty.
    EXPECT_EQ(reply.Msg, "");
    EXPECT_EQ(reply.Data, "{}");

    const auto data = ReadReply<GetPlayerDataResponse>(R"({"Code":0,"LevelData":"","LimitTimeItemUseData":"x"})");
    EXPECT_EQ(data.LevelData, std::string());  // present and empty: the owner keeps its record
    EXPECT_FALSE(data.RoleData);               // absent
    EXPECT_EQ(data.LimitTimeItemUseData, "x");
}

TEST(Envelope, PricesKeepTheirDigitsAndAlwaysADecimalPoint) {
    ReportPayRequest report;
    // A whole price gains a decimal point, "6" becoming 6.0, while 19.90 keeps the final zero that
    // a plain floating-point value would lose.
    report.Amount = Price::FromText("6").value();
    report.Age = 12;
    EXPECT_EQ(engine::ToJson(report), R"({"Amount":6.0,"Age":12})");
    EXPECT_EQ(engine::ToJson(ReadReply<ReportPayRequest>(R"({"Amount":19.90,"Age":17})")),
              R"({"Amount":19.90,"Age":17})");
    EXPECT_FALSE(Price::FromText("1e3"));
    EXPECT_FALSE(Price::FromText("6."));
    EXPECT_FALSE(Price::FromText(""));
    // The amount must be a JSON number; a string in its place is an error, not a zero.
    EXPECT_THROW(ReadReply<ReportPayRequest>(R"({"Amount":"six"})"), engine::JsonError);
}

}  // namespace
