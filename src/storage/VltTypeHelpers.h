#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "storage/VltHelper.h"

namespace Kvt::VltHelpers {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

/// A codec of one value kind: value to bytes and back, with the rules of typed reads. `Value` throws
/// std::runtime_error saying why when the bytes do not decode.
template <class T>
class VltAbstractBaseTypeHelper {
public:
    explicit VltAbstractBaseTypeHelper(VltHelper& helper) : _helper(helper) {}
    virtual ~VltAbstractBaseTypeHelper() = default;

    virtual bool Set(std::string_view key, const T& value, bool isNeedCrypto) = 0;
    virtual T Get(std::string_view key, T defaultValue) = 0;
    virtual T Value(ByteSpan bytes) = 0;

protected:
    VltHelper& _helper;
};

/// A codec of a kind that also comes as arrays and lists (which are stored alike).
template <class T>
class VltAbstractTypeHelper : public VltAbstractBaseTypeHelper<T> {
public:
    using VltAbstractBaseTypeHelper<T>::VltAbstractBaseTypeHelper;

    virtual bool SetArray(std::string_view key, const std::vector<T>& array, bool isNeedCrypto) = 0;
    virtual bool SetList(std::string_view key, const std::vector<T>& list, bool isNeedCrypto) = 0;
    virtual std::vector<T> GetArray(std::string_view key) = 0;
    virtual std::vector<T> GetList(std::string_view key) = 0;
    virtual std::vector<T> GetArray(std::string_view key, T defaultValue, int defaultSize) = 0;
    virtual std::vector<T> GetList(std::string_view key, T defaultValue, int defaultSize) = 0;
    virtual std::vector<T> Values(ByteSpan bytes) = 0;
};

/// Reads an entry of `Kind` and decodes it, answering `fallback` (with the store's message) when it is missing, of
/// another kind or corrupt. Shared by every codec.
template <class Kind, class Result, class Decode>
Result ReadEntry(VltHelper& helper, std::string_view key, Result fallback, Decode decode) {
    std::optional<VltItem> item = helper.Get(key);
    if (!item) return fallback;
    const Kind expected;
    if (!(item->type == expected)) {
        VltHelper::DebugWrongType(key, item->type);
        return fallback;
    }
    try {
        return decode(ByteSpan(item->value));
    } catch (const std::exception& error) {
        VltHelper::DebugCorrupt(key, error.what(), expected, item->type);
        return fallback;
    }
}

/// The array of `defaultSize` copies of `defaultValue` when the key is absent, else what is stored.
template <class T, class ReadArray>
std::vector<T> ArrayOrFilled(VltHelper& helper, std::string_view key, const T& defaultValue, int defaultSize,
                             ReadArray readArray) {
    if (helper.HasKey(key)) return readArray();
    if (defaultSize < 0) {
        engine::LogError("defaultSize cannot be less 0");
        return {};
    }
    return std::vector<T>(static_cast<std::size_t>(defaultSize), defaultValue);
}

/// The codec of a kind whose values are all `Traits::kBytes` long: numbers, vectors, colours and date-times.
template <class Traits>
class VltFixedTypeHelper : public VltAbstractTypeHelper<typename Traits::Value> {
public:
    using T = typename Traits::Value;
    using VltAbstractTypeHelper<T>::VltAbstractTypeHelper;

    /// Floats per element, for the kinds made of floats.
    static constexpr std::uint8_t _valuesCount = Traits::kFloats;

    bool Set(std::string_view key, const T& value, bool isNeedCrypto) override {
        Bytes bytes;
        Traits::Write(value, bytes);
        return this->_helper.Set(key, bytes, typename Traits::Single(), isNeedCrypto);
    }
    T Get(std::string_view key, T defaultValue) override {
        return ReadEntry<typename Traits::Single>(this->_helper, key, defaultValue,
                                                  [this](ByteSpan bytes) { return Value(bytes); });
    }
    T Value(ByteSpan bytes) override {
        CheckFloatBytes(bytes);
        if (bytes.size() < Traits::kBytes) throw std::runtime_error(SizeMessage(bytes, "at least"));
        return Traits::Read(bytes.data());
    }

    bool SetArray(std::string_view key, const std::vector<T>& array, bool isNeedCrypto) override {
        Bytes bytes;
        bytes.reserve(array.size() * Traits::kBytes);
        for (const T& value : array) Traits::Write(value, bytes);
        return this->_helper.Set(key, bytes, typename Traits::Array(), isNeedCrypto);
    }
    bool SetList(std::string_view key, const std::vector<T>& list, bool isNeedCrypto) override {
        return SetArray(key, list, isNeedCrypto);
    }
    std::vector<T> GetArray(std::string_view key) override {
        return ReadEntry<typename Traits::Array>(this->_helper, key, std::vector<T>{},
                                                 [this](ByteSpan bytes) { return Values(bytes); });
    }
    std::vector<T> GetList(std::string_view key) override { return GetArray(key); }
    std::vector<T> GetArray(std::string_view key, T defaultValue, int defaultSize) override {
        return ArrayOrFilled(this->_helper, key, defaultValue, defaultSize, [&] { return GetArray(key); });
    }
    std::vector<T> GetList(std::string_view key, T defaultValue, int defaultSize) override {
        return GetArray(key, defaultValue, defaultSize);
    }
    std::vector<T> Values(ByteSpan bytes) override {
        CheckFloatBytes(bytes);
        if (bytes.size() % Traits::kBytes != 0) throw std::runtime_error(SizeMessage(bytes, "a multiple of"));
        std::vector<T> values;
        values.reserve(bytes.size() / Traits::kBytes);
        for (std::size_t offset = 0; offset < bytes.size(); offset += Traits::kBytes) {
            values.push_back(Traits::Read(bytes.data() + offset));
        }
        return values;
    }

private:
    static constexpr std::size_t kFloatBytes = 4;

    static void CheckFloatBytes(ByteSpan bytes) {
        if (Traits::kFloats > 0 && bytes.size() % kFloatBytes != 0) {
            throw std::runtime_error(std::to_string(bytes.size()) + " bytes are not whole floats");
        }
    }
    static std::string SizeMessage(ByteSpan bytes, std::string_view rule) {
        return std::to_string(bytes.size()) + " bytes, not " + std::string(rule) + " " + std::to_string(Traits::kBytes);
    }
};

}  // namespace Kvt::VltHelpers
