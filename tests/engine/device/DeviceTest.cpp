/*
 * Checks how the device layer picks a language from locale names and environment variables, and
 * how it derives the safe area and the orientation from the screen size. The language functions
 * are static and read the process environment, so the test that changes those variables restores
 * them. The screen tests each use a Device of their own, resized step by step.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/device/Device.h"

namespace engine {
namespace {

TEST(Device, MapsLocalesToTheGamesLanguages) {
    // Encoding and modifier suffixes are dropped, case does not matter, and either a dash or an
    // underscore separates the parts. For Chinese a script wins over a region, so zh-Hans-TW is
    // zh-CN; without a script the region decides, and zh alone is zh-CN. A language outside the
    // set becomes en.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"en_US.UTF-8", "en"},
        {"es_MX", "es"},
        {"pt_BR.UTF-8", "pt"},
        {"ar_EG.UTF-8", "ar"},
        {"ja_JP.UTF-8", "ja"},
        {"ko_KR", "ko"},
        {"zh_CN.UTF-8", "zh-CN"},
        {"zh_SG", "zh-CN"},
        {"zh", "zh-CN"},
        {"zh_TW.UTF-8", "zh-hant"},
        {"zh_HK", "zh-hant"},
        {"zh-Hant-CN", "zh-hant"},
        {"zh-Hans-TW", "zh-CN"},
        {"de_DE.UTF-8", "en"},
        {"C", "en"},
        {"POSIX", "en"},
        {"", "en"},
        {"fr_FR@euro", "en"},
        {"PT_pt", "pt"},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(Device::LanguageOfLocale(locale), language) << locale;
}

TEST(Device, LanguageFollowsTheLocaleVariablesInOrder) {
    const char* saved[] = {std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")};
    std::string kept[3];
    // The values are copied because setenv and unsetenv can invalidate the pointers from getenv.
    // Afterwards the pointers only tell whether a variable was set.
    for (int i = 0; i < 3; ++i) kept[i] = saved[i] ? saved[i] : "";
    setenv("LANG", "ja_JP.UTF-8", 1);
    // An empty variable counts as unset, so the search goes on to LANG.
    setenv("LC_MESSAGES", "", 1);
    unsetenv("LC_ALL");
    EXPECT_EQ(Device::Language(), "ja");
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(Device::Language(), "ko");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    EXPECT_EQ(Device::Language(), "en");
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // Variables that were not set at the start stay unset rather than becoming empty.
    for (int i = 0; i < 3; ++i)
        if (saved[i]) setenv(names[i], kept[i].c_str(), 1);
}

TEST(Device, SafeAreaDefaultsToTheScreenAndStaysInside) {
    Device device;
    device.SetScreenSize(720, 1280);
    EXPECT_EQ(device.SafeArea(), (PixelRect{0, 0, 720, 1280}));
    device.SetSafeArea({0, 80, 720, 1150});
    EXPECT_EQ(device.SafeArea(), (PixelRect{0, 80, 720, 1150}));
    // The area is cut to the screen edge by edge: x runs from -10 to 790 and becomes 0 to 720, and
    // y runs from 100 to 2100 and becomes 100 to 1280, a height of 1180.
    device.SetSafeArea({-10, 100, 800, 2000});
    EXPECT_EQ(device.SafeArea(), (PixelRect{0, 100, 720, 1180}));
    device.ClearSafeArea();
    EXPECT_EQ(device.SafeArea(), (PixelRect{0, 0, 720, 1280}));
}

TEST(Device, OrientationFollowsTheScreenShape) {
    Device device;
    EXPECT_EQ(device.Orientation(), ScreenOrientation::Unknown) << "no screen yet";
    // A square screen counts as portrait. The last case follows valid sizes on the same device, so
    // a zero side must bring Unknown back.
    const struct {
        int width, height;
        ScreenOrientation orientation;
    } cases[] = {{720, 1280, ScreenOrientation::Portrait},
                 {1080, 1080, ScreenOrientation::Portrait},
                 {2400, 1080, ScreenOrientation::LandscapeLeft},
                 {0, 1280, ScreenOrientation::Unknown}};
    for (const auto& c : cases) {
        device.SetScreenSize(c.width, c.height);
        EXPECT_EQ(device.Orientation(), c.orientation) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace engine
