/*
 * Scripts the verification reply through the fixture's answer hook, calls LoginMgr::AuthToken and
 * counts its two callbacks. The passing row has Code 0 and identityStatus 2. The failing ones
 * change the Code to 7 or the status to 9, or send text that is no JSON, or nothing.
 */
#include <gtest/gtest.h>

#include "shell/net/LoginMgr.h"
#include "shell/net/NetFixture.h"
#include "shell/net/records/AuthMessages.h"
#include "support/DrainUntil.h"

namespace tandu::testing {
namespace {

/// The real-name check of the older account road against a verification service that answers as each case says.
class RealNameCheckTest : public NetFixture {};

TEST_F(RealNameCheckTest, OnlyAReadableAcceptedAnswerPassesAndEveryOtherOneFails) {
    struct Case {
        const char* body;
        bool passes;
    } cases[] = {{R"({"Code":0,"Msg":"","identityStatus":2,"age":30})", true},
                 {R"({"Code":7,"Msg":"refused","identityStatus":2,"age":30})", false},
                 {R"({"Code":0,"Msg":"","identityStatus":9,"age":30})", false},
                 {"not an answer at all", false},
                 {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        answer = [&c](const Call& call) -> std::optional<Answer> {
            if (call.target == std::string(kAuthTokenPath)) return Answer{200, c.body};
            return Default(call);
        };
        int passed = 0, failed = 0;
        LoginMgr::Inst().AuthToken([&](int) { ++passed; }, [&] { ++failed; });
        // Draining ends at the first callback of either kind, so the two counts below then demand
        // one of the right kind and none of the other.
        ASSERT_TRUE(engine::testing::DrainUntil([&] { return passed + failed > 0; }));
        EXPECT_EQ(passed, c.passes ? 1 : 0);
        EXPECT_EQ(failed, c.passes ? 0 : 1);
    }
}

}  // namespace
}  // namespace tandu::testing
