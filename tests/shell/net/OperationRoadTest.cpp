/*
 * Follows business operations through the member client, from the signed request to the settled
 * promise. A reply is read in two layers, first the envelope and then the body inside it. A body
 * code of 0 runs the caller's apply step, while another code turns into a rejection and, for many
 * operations, a toast. The tests feed replies that fail at different layers and compare the
 * promise with the toasts and overlay counts kept by the fixture. The raw form of the request
 * stops before the body and hands its text over.
 */
#include <gtest/gtest.h>

#include "shell/net/NetFixture.h"
#include "shell/net/ServerError.h"
#include "shell/net/records/WebApiProtocol.h"

namespace tandu::testing {
namespace {

struct ValueResponse {
    std::int32_t Code = 0;
    std::string Msg;
    std::optional<std::string> Value;
    // These names are also the JSON keys, so they must match the replies the tests write.
    ENGINE_FIELDS(Code, Msg, Value)
};
struct EmptyRequest {
    // With no fields the request is written as {}, which a test below looks for in the sent data.
    ENGINE_FIELDS()
};

class OperationRoadTest : public NetFixture {
protected:
    // A request made before the server's time is known is rejected, so the pair is set here for
    // all the tests.
    OperationRoadTest() { Member().webserver_s_cTime = ServerClientTime::Now(kNow); }

    /// Runs an operation whose reply body is `body`; the apply step records that it ran.
    engine::Promise<std::string> Run(std::int32_t protocol, const std::string& body) {
        // The body is captured by copy because the server asks for the answer after Run has
        // returned.
        answer = [body](const Call& call) -> std::optional<Answer> {
            if (call.target == "/WebApi/ProcessBusiness") return Answer{200, Envelope(body)};
            return Default(call);
        };
        // The promise carries what the apply step returns, here the reply's Value or an empty
        // text.
        return Member().RequestData<ValueResponse>(BusinessOperation::Of(protocol), EmptyRequest{},
                                                   [this](const ValueResponse& reply) {
                                                       ++applied;
                                                       return reply.Value.value_or("");
                                                   });
    }
    int applied = 0;
};

TEST_F(OperationRoadTest, BodyCodesRejectAndToastAsEachOperationSays) {
    using P = WebApiProtocol;
    using E = ServerError;
    struct Case {
        std::int32_t protocol;
        std::int32_t code;
        std::string rejection;
        // Empty when the operation must reject without telling the player.
        std::optional<std::string> toast;
    };
    const std::string common = "L:Common_Error_1";
    // The same code means different things to different operations. Code 4 gives DORV_CardUpgrade
    // an error of its own, while its code 7 falls back to the common one. An "L:" marks a text
    // that went through localisation; the other constants are expected as bare keys. The number in
    // a constant's name need not be the code: code 5 of DORV_GooseLevelUseItem gives
    // GooseLevelUseItem_Error_4. For DORV_DelAccount the rejection is the server's own Msg.
    const std::vector<Case> cases = {
        {P::DORV_CardUpgrade, 7, E::Common_Error_1, common},
        {P::DORV_CardUpgrade, 4, E::CardUpgrade_Error_4, common},
        {P::DORV_CardDecompose, 4, std::string("L:") + E::CardDecompose_Error_4, common},
        {P::DORV_CardDecompose, 5, E::CardDecompose_Error_5, common},
        {P::DORV_GetFlowerRankReward, 9, common, common},
        {P::DORV_MallBuy, 3, std::string("L:") + E::MallBuyError_3, common},
        {P::DORV_GooseLevelUseItem, 5, E::GooseLevelUseItem_Error_4, common},
        {P::DORV_BuyAvatarInfo, 5, E::InsufficientGoldTip, common},
        {P::DORV_StartGooseLevel, 5, E::Power_Item_Insufficient_Props, std::nullopt},
        {P::DORV_StartGooseLevel, 9, E::Common_Error_1, common},
        {P::DORV_ChangeNickName, 3, E::ChangeNickName_Error_3, "L:Change_name_tips_3"},
        {P::DORV_ChangeAvatarInfo, 4, E::ChangeAvatarInfo_Error_4, "L:Change_name_tips_4"},
        {P::DORV_ChangeNickName, 8, E::Common_Error_1, common},
        {P::DORV_DelAccount, 2, "gone", std::nullopt},
        {P::DORV_GetFlowerRankDetails, 1, E::Common_Error_1, std::nullopt},
        {P::DORV_PowerRecover, 3, E::PowerRecover_Error_3, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.protocol) + " code " + std::to_string(c.code));
        // Toasts and overlay counts add up over a fixture's life, so they are cleared to let each
        // case be judged alone.
        toasts.clear();
        Counters() = {};
        // The refused reply still carries a Value, so an apply step run by mistake would have
        // something to work on and would raise the counter.
        auto done = Run(c.protocol, R"({"Code":)" + std::to_string(c.code) + R"(,"Msg":"gone","Value":"v"})");
        ASSERT_TRUE(Settle(done));
        ASSERT_TRUE(done.IsRejected());
        EXPECT_EQ(engine::MessageOf(done.Error()), c.rejection);
        if (c.toast) {
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_EQ(toasts[0].text, *c.toast);
            EXPECT_EQ(toasts[0].seconds, 3.0f);
        } else {
            EXPECT_TRUE(toasts.empty());
        }
        EXPECT_TRUE(OverlayBalanced());
        done.Catch([](const std::string&) {});
    }
    // Checked after the loop because the counter is not reset between cases; one wrong apply in
    // any of them shows here.
    EXPECT_EQ(applied, 0) << "a refused operation applies nothing";
}

TEST_F(OperationRoadTest, ASuccessIsAppliedUnderTheOverlayAndResolvesWithItsResult) {
    // Stays -1 if the apply step is not run, which sets that apart from a step run with the
    // overlay down (0).
    int shownWhileApplying = -1;
    answer = [](const Call& call) -> std::optional<Answer> {
        if (call.target == "/WebApi/ProcessBusiness") return Answer{200, Envelope(R"({"Code":0,"Value":"cards"})")};
        return Default(call);
    };
    auto done = Member().RequestData<ValueResponse>(BusinessOperation::Of(WebApiProtocol::DORV_GetBoxReward),
                                                    EmptyRequest{}, [&](const ValueResponse& reply) {
                                                        // Shown minus hidden is the number of overlays up at
                                                        // this moment. The 1 expected below means the
                                                        // overlay is hidden only after the result has been
                                                        // applied.
                                                        shownWhileApplying = Counters().shown - Counters().hidden;
                                                        return *reply.Value;
                                                    });
    ASSERT_TRUE(Settle(done));
    ASSERT_TRUE(done.IsResolved()) << engine::MessageOf(done.Error());
    EXPECT_EQ(done.Value(), "cards");
    EXPECT_EQ(shownWhileApplying, 1);
    EXPECT_TRUE(OverlayBalanced());
    EXPECT_TRUE(toasts.empty());
    const auto sent = CallsTo("/WebApi/ProcessBusiness");
    ASSERT_EQ(sent.size(), 1u);
    // The protocol number and the request are matched as one piece, so the order of the two fields
    // is checked as well. The request appears as the text {} and not as a nested object.
    EXPECT_NE(sent[0].body.find(R"("Protocol":3054,"Data":"{}")"), std::string::npos) << sent[0].body;
}

// The player hears of every failure, and nothing stays up or pending: a server that is down, one that sends
// garbage at either level, a reply whose record does not read, and a request before the server's clock is known.
TEST_F(OperationRoadTest, FailuresWithoutACodeToastRejectAndHideTheOverlay) {
    int closedPort = 0;
    {
        engine::testing::TestTlsServer gone;
        closedPort = gone.Port();
    }
    struct Case {
        std::string what;
        // Changes one thing in an otherwise working setup, just before the request is made.
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"down", [&] { Member().Http().Url = "https://127.0.0.1:" + std::to_string(closedPort); }},
        {"garbage envelope",
         [&] { answer = [](const Call&) -> std::optional<Answer> {
                   // Fails at the outer layer: the status is 200, but the reply is no envelope.
                   return Answer{200, "<html>down</html>"};
               }; }},
        {"garbage body", [&] { answer = [](const Call&) {
                                   // Here the envelope reads well and the text inside it does not.
                                   return Answer{200, Envelope("not json")};
                               }; }},
        {"wrong record", [&] { answer = [](const Call&) {
                                   // Valid JSON in both layers, but Code is a text where the
                                   // record holds a number.
                                   return Answer{200, Envelope(R"({"Code":"zero"})")};
                               }; }},
        {"status", [&] { answer = [](const Call&) {
                             return Answer{502, "bad gateway"};
                         }; }},
        {"no clock", [&] { Member().webserver_s_cTime.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        toasts.clear();
        Counters() = {};
        // Puts back the address and answer that an earlier case may have changed. The clock pair
        // is not put back, so the case that clears it has to stay last.
        Member().Http().Url = server.Url("");
        answer = &NetFixture::Default;
        // Must come after the resets above, which would otherwise undo it.
        c.arrange();
        auto done =
            Member().RequestData<ValueResponse>(BusinessOperation::Of(WebApiProtocol::DORV_LevelResult), EmptyRequest{},
                                                [](const ValueResponse& reply) { return reply.Value; });
        ASSERT_TRUE(Settle(done));
        EXPECT_TRUE(done.IsRejected());
        // Exactly one toast: a failure that passes through several layers must not be reported
        // twice.
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0].text, "L:Common_Error_1");
        EXPECT_TRUE(OverlayBalanced());
        done.Catch([](const std::string&) {});
    }
}

TEST_F(OperationRoadTest, TheRawRoadLeavesTheBodyToItsCaller) {
    answer = [](const Call& call) -> std::optional<Answer> {
        // With the typed form a body code of 3 would reject. Here the envelope's code is 0, and
        // that alone decides that the promise resolves.
        if (call.target == "/WebApi/ProcessBusiness") return Answer{200, Envelope(R"({"Code":3,"Msg":"m"})")};
        return Default(call);
    };
    // This form takes the bare protocol number and no apply step, so the caller has to check the
    // body's code itself.
    auto done = Member().RequestData(WebApiProtocol::DORV_TimeServerSync, EmptyRequest{});
    ASSERT_TRUE(Settle(done));
    ASSERT_TRUE(done.IsResolved());
    EXPECT_EQ(done.Value(), R"({"Code":3,"Msg":"m"})");
    EXPECT_TRUE(toasts.empty());
    // The overlay is shown and hidden on this road too, even though no toast is raised for the
    // code.
    EXPECT_TRUE(OverlayBalanced());
}

}  // namespace
}  // namespace tandu::testing
