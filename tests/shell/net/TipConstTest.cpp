/*
 * Checks how six notices begin and end, then splits the rules text into lines and compares chosen
 * ones by index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/net/TipConst.h"

namespace {

// The text after the last break is added too, so there is one line more than there are breaks:
// "a\nb" gives two, and an empty text gives one empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    return lines;
}

TEST(TipConst, NoticesAreFramedAndTheRulesAreEightBareLines) {
    const std::string frame = "\r\n\r\n\r\n";
    for (const std::string& notice :
         {TipConst::FCM_Login_Reject_1(), TipConst::FCM_Login_Resolve_1(), TipConst::FCM_Pay_Limit_1(),
          TipConst::FCM_Pay_Limit_2(), TipConst::FCM_Pay_Limit_3(), TipConst::FCM_Pay_Limit_4()}) {
        EXPECT_TRUE(notice.starts_with(frame + "您目前为未成年人账号")) << notice;
        EXPECT_TRUE(notice.ends_with("。" + frame)) << notice;
    }

    const std::string rules = TipConst::FCM_Font_Tip_1();
    // Lines() splits at '\n' alone, so a '\r' would stay at the end of a line and spoil the
    // whole-line comparisons.
    EXPECT_EQ(rules.find('\r'), std::string::npos);
    const auto lines = Lines(rules);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1], "游戏登陆");
    EXPECT_EQ(lines[3], "游戏充值");
    EXPECT_EQ(lines[4], "1.未满8周岁的用户无法充值。");
    EXPECT_TRUE(lines[0].ends_with("对您有以下限制：")) << lines[0];
    EXPECT_TRUE(lines[7].starts_with("注意：") && lines[7].ends_with("共11天假期。")) << lines[7];
}

}  // namespace
