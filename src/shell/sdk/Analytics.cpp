#include "shell/sdk/Analytics.h"

namespace {
constexpr std::int32_t kMissing = -1;
}

std::pair<std::string, TrackValue> Analytics::heart() {
    return {"heart", AndMgr::heartCount ? AndMgr::heartCount() : kMissing};
}

std::pair<std::string, TrackValue> Analytics::coin() {
    return {"coin", AndMgr::coinCount ? AndMgr::coinCount() : kMissing};
}

void Analytics::Report_login_success(const std::string& loginType, const std::string& accountName) {
    AndMgr::Instance().TASDKTrack("login_success", {login_type(loginType), account(accountName)});
}

void Analytics::Report_login_failed(const std::string& loginType, const std::string& accountName,
                                    const std::string& failCode) {
    AndMgr::Instance().TASDKTrack("login_failed", {login_type(loginType), account(accountName), fail_code(failCode)});
}

void Analytics::Report_bottom_nav_click(const std::string& btnName) {
    AndMgr::Instance().TASDKTrack("bottom_nav_click", {button_name(btnName), heart(), coin(), building_coin()});
}

void Analytics::Report_shop_page_view() {
    AndMgr::Instance().TASDKTrack("shop_page_view", {heart(), coin(), building_coin()});
}

void Analytics::Report_illustrate_view() {
    AndMgr::Instance().TASDKTrack("illustrate_view", {});
}
