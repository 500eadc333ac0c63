/*
 * Returns the minor-protection notices as fixed Chinese texts framed with blank space. The amounts
 * and ages in them are wording only; nothing here enforces a limit. Long sentences are split into
 * adjacent literals that join without a gap, sometimes in the middle of a word.
 */
#include "shell/net/TipConst.h"

namespace {

std::string Framed(const char* notice) {
    const std::string breaks = "\r\n\r\n\r\n";
    return breaks + notice + breaks;
}

}  // namespace

std::string TipConst::FCM_Login_Reject_1() {
    return Framed(
        "您目前为未成年人账号，已被纳入防沉迷系统。根据国家新闻出版署《关于进一步严格管理切实防止未成年人沉迷网络游戏的"
        "通知》，此时段本游戏将无法为未成年人用户提供任何形式的游戏服务。");
}

// The text still holds the placeholder {0}; the caller must put the remaining minutes there before
// showing it.
std::string TipConst::FCM_Login_Resolve_1() {
    return Framed(
        "您目前为未成年人账号，已被纳入防沉迷系统。根据国家新闻出版署《关于进一步严格管理切实防止未成年人沉迷网络游戏的"
        "通知》，仅每周五、周六、周日和法定节假日每日20时至21时提供1小时网络游戏服务。您今日游戏剩余时间{0}分钟。");
}

std::string TipConst::FCM_Pay_Limit_1() {
    return Framed(
        "您目前为未成年人账号，已被纳入防沉迷系统。根据国家新闻出版署《关于防止未成年人沉迷网络游戏的通知》，您已超出支"
        "付上限，无法继续充值。");
}

// For players under 8, who may not pay at all.
std::string TipConst::FCM_Pay_Limit_2() {
    return Framed(
        "您目前为未成年人账号，已被纳入防沉迷系统。根据国家新闻出版署《关于防止未成年人沉迷网络游戏的通知》，本游戏不为"
        "未满8周岁的用户提供游戏充值服务。");
}

std::string TipConst::FCM_Pay_Limit_3() {
    return Framed(
        "您目前为未成年人账号，已被纳入防沉迷系统。根据国家新闻出版署《关于防止未成年人沉迷网络游戏的通知》，游戏中8周"
        "岁以上未满16周岁的用户，单次充值金额不得超过50元人民币，每月充值金额不得超过200元人民币。");
}

std::string TipConst::FCM_Pay_Limit_4() {
    return Framed(
        "您目前为未成年人账号，已被纳入防沉迷系统。根据国家新闻出版署《关于防止未成年人沉迷网络游戏的通知》，游戏中16"
        "周岁以上未满18周岁的用户，单次充值金额不得超过100元人民币，每月充值金额不得超过400元人民币。");
}
