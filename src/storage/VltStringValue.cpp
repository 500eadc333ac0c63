// The text form of an entry, for inspecting the store by hand.
#include <fmt/chrono.h>
#include <fmt/format.h>

#include "storage/VltCodecs.h"
#include "storage/VltHelper.h"

namespace Kvt {
namespace {

using VltHelpers::ByteSpan;

// Bools need this overload of their own: it is preferred to the arithmetic template below, which
// would also accept them.
std::string Text(bool value) {
    return value ? "True" : "False";
}
template <class Number>
requires std::is_arithmetic_v<Number> std::string Text(Number value) {
    // For floating-point numbers fmt picks the shortest text that reads back to the same value, so
    // 0.1f shows as 0.1.
    return fmt::format("{}", value);
}
std::string Text(const std::string& value) {
    return value;
}
template <int Length>
std::string Text(const glm::vec<Length, float>& value) {
    std::string text = "(";
    // The separator goes before every component but the first, as in "(0.5, 2.5)".
    for (int i = 0; i < Length; ++i) text += (i ? ", " : "") + Text(value[i]);
    return text + ")";
}
std::string Text(const glm::quat& value) {
    return fmt::format("({}, {}, {}, {})", value.x, value.y, value.z, value.w);
}
std::string Text(const VltRect& value) {
    return fmt::format("(x:{}, y:{}, width:{}, height:{})", value.x, value.y, value.width, value.height);
}
std::string Text(VltDateTime value) {
    // The cast drops the fraction of a second, so 1500 milliseconds show as 1970-01-01 00:00:01.
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", std::chrono::time_point_cast<std::chrono::seconds>(value));
}

template <class T>
std::string Joined(const std::vector<T>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) text += ", ";
        // std::vector<bool> packs its elements, so indexing may yield a proxy; the cast makes sure
        // that a plain bool picks the overload.
        if constexpr (std::is_same_v<T, bool>) {
            text += Text(static_cast<bool>(values[i]));
        } else {
            text += Text(values[i]);
        }
    }
    return text;
}

// The requires test lets codecs without Values compile here; for them the array branch disappears
// and the bytes are read as a single value.
template <class Codec>
std::string Form(Codec& codec, const VltItem& item, bool array) {
    const ByteSpan bytes(item.value);
    if constexpr (requires { codec.Values(bytes); }) {
        if (array) return Joined(codec.Values(bytes));
    }
    return Text(codec.Value(bytes));
}

}  // namespace

// Leaves stringValue unchanged for a tag that matches no branch below, so a new kind needs its own
// line here to be shown.
void VltHelper::UpdateStringValue(VltItem& item) {
    const std::string& tag = item.type.shortType;
    const bool array = tag.ends_with("[]");
    // "v3[]" gives the kind "v3" with `array` set, while "v3" passes through unchanged.
    const std::string kind = array ? tag.substr(0, tag.size() - 2) : tag;
    try {
        if (kind == "b") item.stringValue = Form(boolHelper(), item, array);
        if (kind == "i") item.stringValue = Form(intHelper(), item, array);
        if (kind == "l") item.stringValue = Form(longHelper(), item, array);
        if (kind == "f") item.stringValue = Form(floatHelper(), item, array);
        if (kind == "d") item.stringValue = Form(doubleHelper(), item, array);
        if (kind == "v2") item.stringValue = Form(vector2Helper(), item, array);
        if (kind == "v3") item.stringValue = Form(vector3Helper(), item, array);
        if (kind == "v4") item.stringValue = Form(vector4Helper(), item, array);
        if (kind == "q") item.stringValue = Form(quaternionHelper(), item, array);
        if (kind == "r") item.stringValue = Form(rectHelper(), item, array);
        // This "c" is a type tag and does not clash with the encryption mark of the same letter:
        // Decode has already split an encrypted colour's "c:c" into its two parts.
        if (kind == "c") item.stringValue = Form(colorHelper(), item, array);
        if (kind == "dt") item.stringValue = Form(dateTimeHelper(), item, array);
        if (kind == "s") item.stringValue = Form(stringHelper(), item, array);
        // Textures and objects get a fixed label without being decoded, so damaged bytes in them
        // go unnoticed here.
        if (kind == "t") item.stringValue = "[Texture2D ...]";
        if (kind == "o") item.stringValue = "[Object ...]";
    } catch (const std::exception&) {
        // A value that does not decode has no text form; the typed read reports it.
        item.stringValue.clear();
    }
}

}  // namespace Kvt
