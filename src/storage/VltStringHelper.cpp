/*
 * Stores texts as their own bytes and text arrays as one joined string, both through the record
 * layer. Reads go through ReadEntry with the expected type, a default and a function that decodes
 * the bytes. The list methods forward to the array methods, so both share one stored form and
 * either can read what the other wrote.
 */
#include "storage/VltStringHelper.h"

#include "storage/Base64.h"

namespace Kvt::VltHelpers {
namespace {

// Lies outside the Base64 alphabet, so an element that itself contains "|" does not break the
// joined form.
constexpr char kElementSeparator = '|';

Bytes TextBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

}  // namespace

bool VltStringHelper::Set(std::string_view key, const std::string& value, bool isNeedCrypto) {
    return _helper.Set(key, TextBytes(value), VltStringType(), isNeedCrypto);
}

std::string VltStringHelper::Get(std::string_view key, std::string defaultValue) {
    return ReadEntry<VltStringType>(_helper, key, std::move(defaultValue),
                                    [this](ByteSpan bytes) { return Value(bytes); });
}

std::string VltStringHelper::Value(ByteSpan bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The array {"a", ""} is stored as "YQ==|", and Values splits that back into two texts, the second
// one empty.
bool VltStringHelper::SetArray(std::string_view key, const std::vector<std::string>& array, bool isNeedCrypto) {
    std::string joined;
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (i > 0) joined += kElementSeparator;
        joined += Base64Encode(TextBytes(array[i]));
    }
    return _helper.Set(key, TextBytes(joined), VltStringArrayType(), isNeedCrypto);
}

bool VltStringHelper::SetList(std::string_view key, const std::vector<std::string>& list, bool isNeedCrypto) {
    return SetArray(key, list, isNeedCrypto);
}

std::vector<std::string> VltStringHelper::GetArray(std::string_view key) {
    return ReadEntry<VltStringArrayType>(_helper, key, std::vector<std::string>{},
                                         [this](ByteSpan bytes) { return Values(bytes); });
}

std::vector<std::string> VltStringHelper::GetList(std::string_view key) {
    return GetArray(key);
}

std::vector<std::string> VltStringHelper::GetArray(std::string_view key, std::string defaultValue, int defaultSize) {
    // The lambda defers the stored read, leaving it to ArrayOrFilled whether to run it.
    return ArrayOrFilled(_helper, key, defaultValue, defaultSize, [&] { return GetArray(key); });
}

std::vector<std::string> VltStringHelper::GetList(std::string_view key, std::string defaultValue, int defaultSize) {
    return GetArray(key, std::move(defaultValue), defaultSize);
}

// An empty payload reads as one empty text: an empty array and an array of one empty text are stored alike.
std::vector<std::string> VltStringHelper::Values(ByteSpan bytes) {
    const std::string joined(bytes.begin(), bytes.end());
    std::vector<std::string> texts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = joined.find(kElementSeparator, start);
        // For the last element `end` is npos and the count becomes huge; substr cuts it to what is
        // left.
        const std::string_view part = std::string_view(joined).substr(start, end - start);
        const std::optional<Bytes> decoded = Base64Decode(part);
        // One bad element fails the whole array. The number of texts read so far is the zero-based
        // index of that element.
        if (!decoded) throw std::runtime_error("element " + std::to_string(texts.size()) + " is not Base64");
        texts.emplace_back(decoded->begin(), decoded->end());
        if (end == std::string::npos) return texts;
        start = end + 1;
    }
}

}  // namespace Kvt::VltHelpers
