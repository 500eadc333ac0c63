#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "shell/Game.h"
#include "shell/ShellServices.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/RoleModule.h"
#include "shell/net/ServerError.h"
#include "storage/StoreFixture.h"

namespace Tandu::Game {
namespace {

std::string Rejection(const engine::Promise<>& promise) {
    try {
        std::rethrow_exception(promise.Error());
    } catch (const std::exception& error) {
        return error.what();
    }
}

/// The role module inside a started shell, over a business road that records what is sent and answers with the
/// next queued reply. The role owns avatar 1 and frame 11, wears both, and has 100 gold.
class RoleModuleTest : public Kvt::testing::StoreFixture {
protected:
    RoleModuleTest() {
        auto& services = ShellServices::Get();
        services.requestData = [this](std::int32_t protocol, std::string json) {
            sent.push_back(std::to_string(protocol) + " " + json);
            if (replies.empty()) return engine::Promise<std::string>::Rejected("no connection");
            std::string reply = replies.front();
            replies.pop_front();
            return engine::Promise<std::string>::Resolved(reply);
        };
        services.toast = [this](const std::string&, float) { ++toasts; };
        services.showStartupError = [](const std::string&, std::function<void()>) {};
        Game::Instance().Startup();
        sent.clear();
        role = Game::Instance().GetModule<RoleModule>();
        items = Game::Instance().GetModule<ItemModule>();
        role->SetRoleData("1|11|0|1|11|0|1|Ann|1|0");
        role->changeNickNameMaxCount = 2;
        role->goldId = 1;
        role->frames = {std::make_shared<Conf::Frame>(Conf::Frame{12, {}, 0, 100}),
                        std::make_shared<Conf::Frame>(Conf::Frame{13, {}, 0, -1})};
        items->GoldId = 1;
        items->SetItemData("100,1");
    }
    ~RoleModuleTest() override { ShellServices::Get() = ShellServices{}; }

    engine::World world;
    RoleModule* role = nullptr;
    ItemModule* items = nullptr;
    std::deque<std::string> replies;
    std::vector<std::string> sent;
    int toasts = 0;
};

TEST_F(RoleModuleTest, LocalRefusalsSendNothing) {
    struct Case {
        std::function<engine::Promise<>(RoleModule&)> call;
        std::string_view error;
        int toasts;
    };
    const Case cases[] = {
        {[](RoleModule& r) { return r.BuyAvatarInfo(2, 11); }, ServerError::BuyAvatarInfo_Error_3, 0},
        {[](RoleModule& r) { return r.BuyAvatarInfo(2, 13); }, ServerError::BuyAvatarInfo_Error_4, 0},
        {[](RoleModule& r) { return r.BuyAvatarInfo(2, 99); }, ServerError::BuyAvatarInfo_Error_4, 0},
        {[](RoleModule& r) { return r.ChangeAvatarInfo(1, 11); }, ServerError::ChangeAvatarInfo_Error_3, 1},
        {[](RoleModule& r) { return r.ChangeAvatarInfo(1, 12); }, ServerError::ChangeAvatarInfo_Error_5, 1},
        {[](RoleModule& r) { return r.ChangeNickName("Ann"); }, ServerError::ChangeNickName_Error_3, 1},
        {[](RoleModule& r) { return r.ChangeNickName("A|1"); }, RoleModule::kNickNameForbiddenError, 1},
        {[](RoleModule& r) { return r.ChangeNickName("A,b"); }, RoleModule::kNickNameForbiddenError, 1},
        {[](RoleModule& r) { return r.ChangeNickName("A*b"); }, RoleModule::kNickNameForbiddenError, 1},
        {[](RoleModule& r) { return r.PowerRecover(); }, ServerError::PowerRecover_Error_3, 0},
    };
    for (const Case& c : cases) {
        toasts = 0;
        const auto result = c.call(*role);
        ASSERT_TRUE(result.IsRejected());
        EXPECT_EQ(Rejection(result), c.error);
        EXPECT_EQ(toasts, c.toasts) << c.error;
    }
    EXPECT_TRUE(sent.empty());
}

TEST_F(RoleModuleTest, ABuyPaysWithExactGoldAndAppliesTheReplyWhole) {
    const auto held = role->GetRoleData();
    replies = {R"({"Code":0,"Msg":"","RoleData":"1|11,12|0|1|11|0|1|Ann|1|0","ItemData":"0,1"})"};
    items->SetItemData("99,1");
    EXPECT_TRUE(role->BuyAvatarInfo(2, 12).IsRejected()) << "one gold short";
    EXPECT_TRUE(sent.empty());
    items->SetItemData("100,1");
    ASSERT_TRUE(role->BuyAvatarInfo(2, 12).IsResolved());
    EXPECT_EQ(sent, std::vector<std::string>{R"(3501 {"BuyType":2,"BuyAvatarId":12})"});
    EXPECT_EQ(role->GetRoleData()->AllAvatarBoxs, (std::vector<std::int32_t>{11, 12}));
    EXPECT_EQ(held->AllAvatarBoxs, std::vector<std::int32_t>{11}) << "the old record stays whole for its holder";
    EXPECT_EQ(items->GetItemData(1).ItemCount, 0);
}

TEST_F(RoleModuleTest, ServerCodesMapToTheirTextsAndToasts) {
    struct Case {
        std::string reply;
        std::function<engine::Promise<>(RoleModule&)> call;
        std::string_view error;
        int toasts;
    };
    const Case cases[] = {
        {R"({"Code":5,"Msg":""})", [](RoleModule& r) { return r.BuyAvatarInfo(2, 12); },
         ServerError::InsufficientGoldTip, 1},
        {R"({"Code":9,"Msg":""})", [](RoleModule& r) { return r.ChangeNickName("Bo"); }, ServerError::Common_Error_1,
         1},
        {R"({"Code":4,"Msg":""})", [](RoleModule& r) { return r.ChangeNickName("Bo"); },
         ServerError::ChangeNickName_Error_4, 1},
        {R"({"Code":2,"Msg":"gone"})", [](RoleModule& r) { return r.DeleteRole(); }, "gone", 0},
    };
    for (const Case& c : cases) {
        replies = {c.reply};
        toasts = 0;
        const auto result = c.call(*role);
        ASSERT_TRUE(result.IsRejected());
        EXPECT_EQ(Rejection(result), c.error);
        EXPECT_EQ(toasts, c.toasts) << c.error;
    }
    replies.clear();
    EXPECT_EQ(Rejection(role->ChangeNickName("Bo")), "no connection") << "a transport failure keeps its text";
}

}  // namespace
}  // namespace Tandu::Game
