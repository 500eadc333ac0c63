/*
 * Turns a tagged message into one line of the engine's log. The public methods test the level and
 * pass on to dPrint, which fills in the arguments, checks the thread, adds the time and colour and
 * puts the tag in front. The coloured tag is cached in _tagFmt, so whatever changes the tag or its
 * colour must reset it.
 */
#include "framework/debug/DebugHelper.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Qv::RDCenter {

namespace {

// Compared in single precision, as the colours are.
constexpr float kColourBound = 1e-10f;
constexpr float kChannelScale = 255.0f;

// Set when the program's statics are initialised, so the printed seconds count from about program
// start.
const auto kStart = std::chrono::steady_clock::now();

double SecondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

// Clamping first keeps each channel within two hex digits. The green of ColorYellow, 0.92156863,
// becomes 235 and prints as EB.
int Channel(float value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * kChannelScale));
}

}  // namespace

// Alpha counts too: opaque black has a squared sum of 1 and is a colour, while the default of four
// zeros is none.
bool DebugHelper::IsNone(Colour colour) {
    return colour.r * colour.r + colour.g * colour.g + colour.b * colour.b + colour.a * colour.a < kColourBound;
}

bool DebugHelper::SameColour(Colour a, Colour b) {
    return IsNone({a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a});
}

std::string DebugHelper::Hex(Colour colour) {
    return fmt::format("{:02X}{:02X}{:02X}", Channel(colour.r), Channel(colour.g), Channel(colour.b));
}

DebugHelper& DebugHelper::Tag(const std::optional<std::string>& tag) {
    if (tag && *tag != tag_) {
        tag_ = *tag;
        _tagFmt.reset();
    }
    return *this;
}

DebugHelper& DebugHelper::TagColor(Colour colour) {
    if (SameColour(colour, tagC_)) return *this;
    tagC_ = colour;
    _tagFmt.reset();
    return *this;
}

DebugHelper& DebugHelper::ColorCust(Colour colour) {
    c_ = colour;
    return *this;
}

const std::string& DebugHelper::FormattedTag() {
    if (!_tagFmt) _tagFmt = IsNone(tagC_) ? tag_ : "<color=#" + Hex(tagC_) + ">" + tag_ + "</color>";
    return *_tagFmt;
}

// An index counts only when digits alone stand between the braces. With two arguments "a" and "b",
// "{1} of {2}" gives "b of {2}". Inserted text is not scanned again, so braces inside an argument
// stay as they are.
std::string DebugHelper::FormatComposite(std::string_view message, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < message.size(); ++i) {
        const std::size_t close = message[i] == '{' ? message.find('}', i) : std::string_view::npos;
        if (close != std::string_view::npos) {
            const std::string_view digits = message.substr(i + 1, close - i - 1);
            const bool numeric = !digits.empty() &&
                                 std::all_of(digits.begin(), digits.end(), [](char d) { return d >= '0' && d <= '9'; });
            if (numeric && std::stoul(std::string(digits)) < args.size()) {
                out += args[std::stoul(std::string(digits))];
                // Stops on the closing brace; the loop's own increment then steps past it.
                i = close;
                continue;
            }
        }
        out += message[i];
    }
    return out;
}

void DebugHelper::dPrint(engine::LogLevel type, std::string_view message, const std::vector<std::string>& args) {
    const std::string formatted = args.empty() ? std::string(message) : FormatComposite(message, args);
    if (LimitTreadId != std::thread::id() && std::this_thread::get_id() != LimitTreadId) return;
    std::string text = fmt::format("[{:.2f}]{}", SecondsSinceStart(), formatted);
    // The colour wraps the time and the message but not the tag, which has its own, and is cleared
    // once used.
    if (!IsNone(c_)) {
        text = "<color=#" + Hex(c_) + ">" + text + "</color>";
        c_ = {};
    }
    engine::Log(type, FormattedTag() + ": " + text);
}

void DebugHelper::Log(std::string_view message, const std::vector<std::string>& args) {
    if (level >= DebugLevel::Log) dPrint(engine::LogLevel::Info, message, args);
}

void DebugHelper::LogW(std::string_view message, const std::vector<std::string>& args) {
    if (level >= DebugLevel::Warning) dPrint(engine::LogLevel::Warning, message, args);
}

// Prints only when the condition is false; a true one costs nothing but the test.
void DebugHelper::Assert(bool condition, std::string_view message, const std::vector<std::string>& args) {
    if (!condition && level >= DebugLevel::Assert) dPrint(engine::LogLevel::Assert, message, args);
}

void DebugHelper::LogE(std::string_view message, const std::vector<std::string>& args) {
    if (level >= DebugLevel::Error) dPrint(engine::LogLevel::Error, message, args);
}

}  // namespace Qv::RDCenter
