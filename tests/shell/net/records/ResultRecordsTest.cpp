/*
 * Checks that result records survive a read from JSON and a write back, using literal texts as the
 * reference for both the member values and the key order. Flat, nested, nullable and wrapped
 * results are covered. A last test feeds in values of the wrong type and expects a throw.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/fields/Json.h"
#include "shell/net/records/AuthMessages.h"
#include "shell/net/records/ResultRecords.h"

namespace {

/// Reads a result and writes it again: the text comes back unchanged only when every member is read under its
/// wire name and written in declared order.
template <class Result>
void ExpectRoundTrip(const std::string& json, const Result& expected) {
    const auto read = engine::FromJson<Result>(json);
    // Two members swapped under each other's names would still give the same text back, so the
    // struct is compared as well.
    EXPECT_EQ(read, expected) << json;
    EXPECT_EQ(engine::ToJson(read), json);
}

TEST(ResultRecords, ReadAndWriteUnderTheirWireNames) {
    ExpectRoundTrip(
        R"({"LimitTimeItemData":"1,60","RoleData":"r","ItemDataString":"5,101","ItemDataList":[{"ItemCount":5,"ItemId":101},{"ItemCount":-1,"ItemId":7}]})",
        ItemResult{.LimitTimeItemData = "1,60",
                   .RoleData = "r",
                   .ItemDataString = "5,101",
                   .ItemDataList = {{.ItemCount = 5, .ItemId = 101}, {.ItemCount = -1, .ItemId = 7}}});
    SystemUnlockResult unlocks;
    unlocks.SystemUnlockData.SystemUnlockList = {{.IsUnlock = true, .SystemId = 3}};
    unlocks.SystemUnlockDataString = "True,3";
    ExpectRoundTrip(
        R"({"SystemUnlockData":{"SystemUnlockList":[{"IsUnlock":true,"SystemId":3}]},"SystemUnlockDataString":"True,3"})",
        unlocks);
    ExpectRoundTrip(R"({"CodexData":"c","AddCardData":"12*1"})",
                    WinResultAddCardData{.CodexData = "c", .AddCardData = "12*1"});
    // An empty optional has to be written as an explicit null; leaving the key out would change
    // the text.
    ExpectRoundTrip(R"({"HundredTreasureData":"h","ItemReward":null})",
                    HundredTreasureResult{.HundredTreasureData = "h", .ItemReward = std::nullopt});
}

TEST(ResultRecords, TheWrappedVerificationAnswerReadsAndWritesInOrder) {
    const std::string json =
        R"({"tars_ret":0,"data":{"userId":"u1","thirdUserId":null,"mergeChannelId":"m","appId":"a","thirdUnionId":null,)"
        R"("phone":13800000000,"realAuthenticationType":1,"identityStatus":3,"age":15,"extension":"{}",)"
        R"("securePhone":0,"__isset_bitfield":7}})";
    const auto wrapped = engine::FromJson<AuthTokenResult>(json);
    EXPECT_EQ(wrapped.data.userId, "u1");
    EXPECT_EQ(wrapped.data.identityStatus, static_cast<std::int32_t>(IdentityStatus::Minor));
    EXPECT_EQ(wrapped.data.age, 15);
    // 13800000000 is above the 32-bit limit of 4294967295, so the member needs a wider type to
    // compare equal.
    EXPECT_EQ(wrapped.data.phone, 13800000000);
    EXPECT_EQ(engine::ToJson(wrapped), json);
}

TEST(ResultRecords, AWrongTypeIsRefused) {
    // Element types inside a list are checked too: one bad count fails the whole read instead of
    // leaving a default behind.
    EXPECT_ANY_THROW(engine::FromJson<ItemResult>(R"({"ItemDataList":[{"ItemCount":"five","ItemId":1}]})"));
    EXPECT_ANY_THROW(engine::FromJson<SystemUnlockResult>(R"({"SystemUnlockData":"True,3"})"));
}

}  // namespace
