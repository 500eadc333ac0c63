#pragma once

#include <string>

#include "framework/base/Singleton.h"
#include "shell/sdk/AndMgr.h"

/// Reports the game's named analytics events to the SDK, each as an ordered list of parameters.
class Analytics : public Qv::RDCenter::Singleton<Analytics> {
public:
    void Dispose() override {}

    static std::pair<std::string, TrackValue> login_type(const std::string& value) { return {"login_type", value}; }
    static std::pair<std::string, TrackValue> account(const std::string& value) { return {"account", value}; }
    static std::pair<std::string, TrackValue> fail_code(const std::string& value) { return {"failed_code", value}; }
    static std::pair<std::string, TrackValue> button_name(const std::string& value) { return {"button_name", value}; }
    static std::pair<std::string, TrackValue> building_coin() { return {"building_coin", std::int32_t{0}}; }
    static std::pair<std::string, TrackValue> heart();
    static std::pair<std::string, TrackValue> coin();

    void Report_login_success(const std::string& loginType, const std::string& account);
    void Report_login_failed(const std::string& loginType, const std::string& account, const std::string& failCode);
    void Report_bottom_nav_click(const std::string& btnName);
    void Report_shop_page_view();
    void Report_illustrate_view();
};
