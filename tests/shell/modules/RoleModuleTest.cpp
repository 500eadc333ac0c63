/*
 * Puts the role module's purchases, look changes and renames through local checks and server
 * answers. The fixture starts a whole shell and loads a small known role with some gold; the tests
 * then call the module and look at how the returned promise ended, what was sent and which toasts
 * were shown. A refusal made locally is already settled when the call returns, while a call that
 * reaches the server must go through Settle before its result is read.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "shell/Game.h"
#include "shell/ShellServices.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/RoleModule.h"
#include "shell/modules/StartedShell.h"
#include "shell/net/NetFixture.h"
#include "shell/net/ServerError.h"
#include "shell/net/records/Envelope.h"
#include "support/Rejection.h"

namespace Tandu::Game {
namespace {

using engine::testing::Rejection;

/// The role module inside a started shell, over a business server that records the protocol and data of what is
/// sent and answers with the next queued body, or with a bad gateway once the queue is empty. The role owns avatar
/// 1 and frame 11, wears both, and has 100 gold.
class RoleModuleTest : public StartedShell {
protected:
    // StartShell comes first because the modules are fetched from the running game. The role text
    // is split by bars and its lists by commas: the second field holds the owned frames, the
    // eighth the name.
    RoleModuleTest() {
        StartShell();
        role = Game::Instance().GetModule<RoleModule>();
        items = Game::Instance().GetModule<ItemModule>();
        role->SetRoleData("1|11|0|1|11|0|1|Ann|1|0");
        role->changeNickNameMaxCount = 2;
        // The gold id has to match in both modules and in the item text, which gives the count and
        // then the id, so 100,1 is 100 gold. Frame 12 costs 100 and frame 13 is priced -1.
        role->goldId = 1;
        role->frames = {std::make_shared<Conf::Frame>(Conf::Frame{12, {}, 0, 100}),
                        std::make_shared<Conf::Frame>(Conf::Frame{13, {}, 0, -1})};
        items->GoldId = 1;
        items->SetItemData("100,1");
        toasts.clear();
    }
    // The services are shared by the whole process, so they go back to their defaults for the next
    // test.
    ~RoleModuleTest() override { ShellServices::Get() = ShellServices{}; }

    /// The localised toasts shown since the last call, in order.
    std::vector<std::string> TakeToasts() {
        std::vector<std::string> texts;
        for (const Toast& toast : toasts) texts.push_back(toast.text);
        // Emptied on reading, so the next check sees just the toasts of its own call.
        toasts.clear();
        return texts;
    }

    RoleModule* role = nullptr;
    ItemModule* items = nullptr;
    /// Touched by the server thread while a request is in flight, and by the test only once it has settled.
};

TEST_F(RoleModuleTest, LocalRefusalsSendNothing) {
    struct Case {
        std::function<engine::Promise<>(RoleModule&)> call;
        std::string_view error;
        std::vector<std::string> toasts;
    };
    const std::vector<std::string> none;
    const std::vector<std::string> common{"L:Common_Error_1"};
    const std::vector<std::string> same{"L:Change_name_tips_3"};
    // Frame 11 is owned already, 13 has the price -1 and 99 is not in the list; the last two share
    // one error. For changes, frame 11 is the one being worn and 12 is not owned. A bar or comma
    // in a name would split the role text, and a star is refused likewise.
    const Case cases[] = {
        {[](RoleModule& r) { return r.BuyAvatarInfo(2, 11); }, ServerError::BuyAvatarInfo_Error_3, none},
        {[](RoleModule& r) { return r.BuyAvatarInfo(2, 13); }, ServerError::BuyAvatarInfo_Error_4, none},
        {[](RoleModule& r) { return r.BuyAvatarInfo(2, 99); }, ServerError::BuyAvatarInfo_Error_4, none},
        {[](RoleModule& r) { return r.ChangeAvatarInfo(1, 11); }, ServerError::ChangeAvatarInfo_Error_3, same},
        {[](RoleModule& r) { return r.ChangeAvatarInfo(1, 12); }, ServerError::ChangeAvatarInfo_Error_5, common},
        {[](RoleModule& r) { return r.ChangeNickName("Ann"); }, ServerError::ChangeNickName_Error_3, same},
        {[](RoleModule& r) { return r.ChangeNickName("A|1"); }, RoleModule::kNickNameForbiddenError, common},
        {[](RoleModule& r) { return r.ChangeNickName("A,b"); }, RoleModule::kNickNameForbiddenError, common},
        {[](RoleModule& r) { return r.ChangeNickName("A*b"); }, RoleModule::kNickNameForbiddenError, common},
        {[](RoleModule& r) { return r.PowerRecover(); }, ServerError::PowerRecover_Error_3, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const auto result = c.call(*role);
        ASSERT_TRUE(result.IsRejected()) << "refused at once, before any request";
        EXPECT_EQ(Rejection(result), c.error);
        EXPECT_EQ(TakeToasts(), c.toasts);
    }
    EXPECT_TRUE(sent.empty());
}

TEST_F(RoleModuleTest, ABuyPaysWithExactGoldAndAppliesTheReplyWhole) {
    const auto held = role->GetRoleData();
    // Queued before the call that is one gold short, and still there for the real purchase, since
    // a refused call takes no reply.
    replies = {R"({"Code":0,"Msg":"","RoleData":"1|11,12|0|1|11|0|1|Ann|1|0","ItemData":"0,1"})"};
    items->SetItemData("99,1");
    EXPECT_TRUE(role->BuyAvatarInfo(2, 12).IsRejected()) << "one gold short";
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(TakeToasts(), std::vector<std::string>{"L:InsufficientGoldTip"});
    items->SetItemData("100,1");
    auto bought = role->BuyAvatarInfo(2, 12);
    ASSERT_TRUE(Settle(bought));
    ASSERT_TRUE(bought.IsResolved()) << Rejection(bought);
    EXPECT_EQ(sent, std::vector<std::string>{R"(3501 {"BuyType":2,"BuyAvatarId":12})"});
    EXPECT_EQ(role->GetRoleData()->AllAvatarBoxs, (std::vector<std::int32_t>{11, 12}));
    EXPECT_EQ(held->AllAvatarBoxs, std::vector<std::int32_t>{11}) << "the old record stays whole for its holder";
    EXPECT_EQ(items->GetItemData(1).ItemCount, 0);
    EXPECT_TRUE(TakeToasts().empty()) << "a success toasts nothing";
}

TEST_F(RoleModuleTest, ServerCodesMapToTheirTextsAndToasts) {
    struct Case {
        std::string reply;
        std::function<engine::Promise<>(RoleModule&)> call;
        std::string_view error;
        std::vector<std::string> toasts;
    };
    const std::vector<std::string> common{"L:Common_Error_1"};
    // Code 5 on a purchase gives the gold text but the common toast, code 4 on a rename has its
    // own toast, code 9 ends in the common error, and DeleteRole passes the server's Msg through
    // without a toast.
    const Case cases[] = {
        {R"({"Code":5,"Msg":""})", [](RoleModule& r) { return r.BuyAvatarInfo(2, 12); },
         ServerError::InsufficientGoldTip, common},
        {R"({"Code":9,"Msg":""})", [](RoleModule& r) { return r.ChangeNickName("Bo"); }, ServerError::Common_Error_1,
         common},
        {R"({"Code":4,"Msg":""})",
         [](RoleModule& r) { return r.ChangeNickName("Bo"); },
         ServerError::ChangeNickName_Error_4,
         {"L:Change_name_tips_4"}},
        {R"({"Code":2,"Msg":"gone"})", [](RoleModule& r) { return r.DeleteRole(); }, "gone", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        replies = {c.reply};
        auto result = c.call(*role);
        ASSERT_TRUE(Settle(result));
        ASSERT_TRUE(result.IsRejected());
        EXPECT_EQ(Rejection(result), c.error);
        EXPECT_EQ(TakeToasts(), c.toasts);
    }
    EXPECT_EQ(sent.size(), std::size(cases)) << "every case reached the server";
    EXPECT_EQ(role->GetRoleData()->NickName, "Ann") << "a refusal applies nothing";

    // The queue is empty by now, so the server answers with a bad gateway; the error keeps that
    // text while the toast is the common one.
    auto failed = role->ChangeNickName("Bo");
    ASSERT_TRUE(Settle(failed));
    ASSERT_TRUE(failed.IsRejected());
    EXPECT_EQ(Rejection(failed), "Bad Gateway") << "a transport failure keeps its own text";
    EXPECT_EQ(TakeToasts(), common);
}

}  // namespace
}  // namespace Tandu::Game
