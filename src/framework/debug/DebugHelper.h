#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Qv::RDCenter {

/// A tagged developer logger: messages below its level are dropped, and so are messages from other threads.
class DebugHelper {
public:
    enum class DebugLevel : int { None = 0, Exception = 1, Error = 2, Assert = 3, Warning = 4, Log = 5, All = 6 };
    struct Colour {
        float r = 0, g = 0, b = 0, a = 0;
    };

    /// Fixed: only errors and failed assertions print.
    static inline DebugLevel level = DebugLevel::Assert;
    /// The thread that may log; a default id lets every thread through.
    static inline std::thread::id LimitTreadId = std::this_thread::get_id();

    explicit DebugHelper(std::string tag = "NoTag") : tag_(std::move(tag)) {}

    /// A missing tag keeps the current one.
    DebugHelper& Tag(const std::optional<std::string>& tag);
    DebugHelper& TagColor(Colour colour);
    /// The colour of the next message only.
    DebugHelper& ColorCust(Colour colour);
    DebugHelper& ColorRed() { return ColorCust({1, 0, 0, 1}); }
    DebugHelper& ColorGreen() { return ColorCust({0, 1, 0, 1}); }
    DebugHelper& ColorYellow() { return ColorCust({1, 0.92156863f, 0.015686275f, 1}); }
    DebugHelper& ColorMagenta() { return ColorCust({1, 0, 1, 1}); }
    DebugHelper& ColorBlue() { return ColorCust({0, 0, 1, 1}); }

    /// Messages are composite formats: "{0}", "{1}"... stand for the arguments.
    void Log(std::string_view message, const std::vector<std::string>& args = {});
    void LogW(std::string_view message, const std::vector<std::string>& args = {});
    void Assert(bool condition, std::string_view message, const std::vector<std::string>& args = {});
    void LogE(std::string_view message, const std::vector<std::string>& args = {});

    const std::string& tag() const { return tag_; }

    /// Fills "{0}", "{1}"... with the arguments; an unknown index stays as written.
    static std::string FormatComposite(std::string_view message, const std::vector<std::string>& args);
    static bool IsNone(Colour colour);
    static bool SameColour(Colour a, Colour b);
    /// "RRGGBB" of the clamped channels.
    static std::string Hex(Colour colour);

private:
    void dPrint(engine::LogLevel type, std::string_view message, const std::vector<std::string>& args);
    const std::string& FormattedTag();

    Colour c_;
    Colour tagC_;
    std::string tag_;
    std::optional<std::string> _tagFmt;
};

}  // namespace Qv::RDCenter
