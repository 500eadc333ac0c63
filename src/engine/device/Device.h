#pragma once

#include <string>
#include <string_view>

namespace engine {

/// A rectangle of the screen in pixels from the top left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

/// Which way up the screen is held. A screen taller than wide stands in portrait, a wider one lies landscape with
/// its top to the left.
enum class ScreenOrientation { Unknown, Portrait, LandscapeLeft };

/// Facts about the device the game runs on: its language and the part of the screen that nothing covers.
class Device {
public:
    /// The language of the environment (LC_ALL, then LC_MESSAGES, then LANG) as a code the game has strings for.
    static std::string Language();
    /// Maps a locale such as "pt_BR.UTF-8" or "zh_TW" to en, es, pt, ar, ja, ko, zh-CN or zh-hant; others give en.
    static std::string LanguageOfLocale(std::string_view locale);

    void SetScreenSize(int width, int height);
    PixelRect Screen() const { return {0, 0, screenWidth_, screenHeight_}; }
    /// Unknown until the screen has a size.
    ScreenOrientation Orientation() const;
    /// Narrows the safe area, as a notch or rounded corners do. It is kept within the screen.
    void SetSafeArea(PixelRect area);
    void ClearSafeArea() { hasSafeArea_ = false; }
    /// The set safe area clipped to the screen, or the whole screen when none is set.
    PixelRect SafeArea() const;
    /// Marks a device that a program stands in for, giving the screen its size and safe area as the driver does;
    /// a real screen is no simulation.
    void SetSimulated(bool simulated) { simulated_ = simulated; }
    bool Simulated() const { return simulated_; }

private:
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    bool hasSafeArea_ = false;
    bool simulated_ = false;
    PixelRect safeArea_;
};

}  // namespace engine
