/*
 * Turns the environment's locale into a language code and answers questions about the screen from
 * a stored size and safe area. The safe area is kept as given and clipped only when read, so size
 * and area can be set in either order.
 */
#include "engine/device/Device.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

constexpr std::string_view kDefaultLanguage = "en";
constexpr std::array kLocaleVariables = {"LC_ALL", "LC_MESSAGES", "LANG"};
constexpr std::array<std::string_view, 6> kPlainLanguages = {"en", "es", "pt", "ar", "ja", "ko"};
// Chinese is told apart by script first, then by region: Taiwan, Hong Kong and Macau write traditional characters.
constexpr std::array<std::string_view, 3> kTraditionalChineseRegions = {"tw", "hk", "mo"};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which plain char can give for bytes outside ASCII.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

bool Contains(auto list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

std::string Device::LanguageOfLocale(std::string_view locale) {
    // "ll_RR.codeset@modifier", also written "ll-RR" or "ll-Script-RR".
    std::string text = Lower(locale.substr(0, locale.find_first_of(".@")));
    std::replace(text.begin(), text.end(), '-', '_');
    std::string_view language = std::string_view(text).substr(0, text.find('_'));
    // Both views point into text, which must outlive them. "zh-Hant-HK" gives language "zh" and
    // rest "hant_hk"; "ja" leaves rest empty.
    std::string_view rest = language.size() < text.size() ? std::string_view(text).substr(language.size() + 1) : "";
    if (Contains(kPlainLanguages, language)) return std::string(language);
    if (language != "zh") return std::string(kDefaultLanguage);
    // The script wins over the region, so "zh_Hans_HK" gives zh-CN although "hk" is in the
    // traditional list.
    if (rest.starts_with("hant")) return "zh-hant";
    if (rest.starts_with("hans")) return "zh-CN";
    // The region is the last part of rest, or all of it when there is no underscore.
    std::string_view region = rest.substr(rest.rfind('_') == std::string_view::npos ? 0 : rest.rfind('_') + 1);
    return Contains(kTraditionalChineseRegions, region) ? "zh-hant" : "zh-CN";
}

std::string Device::Language() {
    for (const char* name : kLocaleVariables) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, but a set one ends the search even if its locale maps
        // to the default.
        if (value != nullptr && *value != '\0') return LanguageOfLocale(value);
    }
    return std::string(kDefaultLanguage);
}

void Device::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(0, width);
    screenHeight_ = std::max(0, height);
}

void Device::SetSafeArea(PixelRect area) {
    hasSafeArea_ = true;
    safeArea_ = area;
}

PixelRect Device::SafeArea() const {
    if (!hasSafeArea_) return Screen();
    int left = std::clamp(safeArea_.x, 0, screenWidth_);
    int top = std::clamp(safeArea_.y, 0, screenHeight_);
    // The right edge comes from the unclipped x: x -20 and width 100 on a 720 wide screen give
    // left 0, right 80, width 80. Using left as the lower bound keeps the width from going
    // negative.
    int right = std::clamp(safeArea_.x + std::max(0, safeArea_.width), left, screenWidth_);
    int bottom = std::clamp(safeArea_.y + std::max(0, safeArea_.height), top, screenHeight_);
    return {left, top, right - left, bottom - top};
}

ScreenOrientation Device::Orientation() const {
    if (screenWidth_ <= 0 || screenHeight_ <= 0) return ScreenOrientation::Unknown;
    // A square screen counts as portrait.
    return screenHeight_ >= screenWidth_ ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

}  // namespace engine
