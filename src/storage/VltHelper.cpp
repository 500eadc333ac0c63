/*
 * Builds and parses the text record behind every typed entry. On the way in, Set reverses the
 * value bytes, encodes them as Base64, optionally encrypts that text and puts a type tag in front;
 * Decode runs the same steps backwards. The codecs call Set and Get for storage, while
 * UpdateStringValue calls back into the codecs to describe a value. A store must be bound before
 * entries can be written, and the cipher must be set up before encrypted entries can be written or
 * read. Set and Get log standard exceptions and report them as false or as no entry.
 */
#include "storage/VltHelper.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/device/PreferenceStore.h"
#include "storage/Base64.h"
#include "storage/VltCodecs.h"
#include "storage/VltCryptoHelper.h"

namespace Kvt {
namespace {

// A plain int entry looks like "i|payload" and an encrypted one like "i:c|payload". Neither
// separator belongs to the Base64 alphabet, so a payload cannot be split by accident.
constexpr char kFieldSeparator = '|';
constexpr char kMarkSeparator = ':';

// Returns at least one part, even for an empty text, so callers may read element 0 unchecked.
// Empty parts are kept: "a||b" gives three. The parts are views into `text` and must not outlive
// it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The store keeps the bytes last first, so a single number reads most significant byte first.
std::vector<std::uint8_t> Reversed(std::span<const std::uint8_t> bytes) {
    // The int 1 arrives as 01 00 00 00 and is stored as 00 00 00 01. An array is reversed as a
    // whole, so its elements are also stored last first; reversing again restores both orders.
    return std::vector<std::uint8_t>(bytes.rbegin(), bytes.rend());
}

}  // namespace

std::string VltItem::ToString() const {
    return fmt::format("[VltItem] key:{}, type:{}, isCrypted:{}", key, type.type, isCrypted ? "True" : "False");
}

VltHelper& VltHelper::Instance() {
    static VltHelper instance;
    return instance;
}

// The codecs receive a reference to a helper still under construction. codecs_ is declared last,
// so the store pointer and the cipher pointer are already initialised by then.
VltHelper::VltHelper() : codecs_(std::make_unique<VltHelpers::VltCodecs>(*this)) {}

// Defined here because the unique_ptr members need the complete cipher and codec types, which the
// header only forward-declares.
VltHelper::~VltHelper() = default;

std::string VltHelper::ConvertToVltKey(std::string_view key) {
    // A key that already carries the prefix is left alone, so "gold" and "Vlt|gold" name the same
    // entry.
    if (key.starts_with(prefix)) return std::string(key);
    return prefix + std::string(key);
}

std::string VltHelper::ConvertToHumanKey(std::string_view key) {
    if (key.starts_with(prefix)) key.remove_prefix(prefix.size());
    return std::string(key);
}

bool VltHelper::Set(std::string_view key, std::span<const std::uint8_t> value, const VltBaseType& type,
                    bool isNeedCrypto) {
    try {
        if (store_ == nullptr) throw std::runtime_error("no preference store is bound");
        std::string payload = Base64Encode(Reversed(value));
        std::string mark;
        if (isNeedCrypto) {
            // Thrown before the store is touched, so an entry that cannot be encrypted leaves the
            // earlier value in place.
            if (!_cryptoHelper) throw std::runtime_error(kMissingCipher);
            // Encrypts the Base64 text, not the raw bytes, and returns Base64 again. Decode
            // therefore has to decode once more after decrypting.
            payload = _cryptoHelper->Encrypt(payload);
            mark = std::string(1, kMarkSeparator) + cryptoTag;
        }
        store_->SetString(ConvertToVltKey(key), type.shortType + mark + kFieldSeparator + payload);
        return true;
    } catch (const std::exception& error) {
        engine::LogError("{}", error.what());
        return false;
    }
}

std::optional<VltItem> VltHelper::Get(std::string_view key, bool isNeedStringValue) {
    if (store_ == nullptr) return std::nullopt;
    const std::string storedKey = ConvertToVltKey(key);
    // A preference of another type under this key counts as not found and is not logged.
    if (store_->TypeOf(storedKey) != engine::PreferenceType::String) return std::nullopt;
    try {
        VltItem item = Decode(key, store_->GetString(storedKey));
        // Decode has already logged the unknown tag; here it only becomes "no entry".
        if (item.type.shortType.empty()) return std::nullopt;
        if (isNeedStringValue) UpdateStringValue(item);
        return item;
    } catch (const std::exception& error) {
        engine::LogError("{}", error.what());
        return std::nullopt;
    }
}

VltItem VltHelper::Decode(std::string_view key, std::string_view text) const {
    const std::vector<std::string_view> fields = Split(text, kFieldSeparator);
    const std::vector<std::string_view> tagPieces = Split(fields[0], kMarkSeparator);
    // An unknown tag shows itself by an empty shortType. The check follows at once, before the
    // payload is looked at.
    VltItem item{.type = *VltTypeUtil::GetType(tagPieces[0]), .key = std::string(key)};
    if (item.type.shortType.empty()) {
        engine::LogError("Need to implement type for shortType: {}", tagPieces[0]);
        return item;
    }
    if (fields.size() < 2) throw std::runtime_error("the entry for key " + std::string(key) + " has no payload");
    std::string payload(fields[1]);
    // The tag field "i:c" splits into "i" and "c"; with a plain "i" there is no second piece and
    // the entry is read unencrypted.
    item.isCrypted = tagPieces.size() > 1 && tagPieces[1] == cryptoTag;
    if (item.isCrypted) {
        if (!_cryptoHelper) throw std::runtime_error(kMissingCipher);
        payload = _cryptoHelper->Decrypt(payload);
    }
    std::optional<std::vector<std::uint8_t>> bytes = Base64Decode(payload);
    if (!bytes) throw std::runtime_error("the payload for key " + std::string(key) + " is not Base64");
    item.value = Reversed(*bytes);
    return item;
}

bool VltHelper::HasKey(std::string_view key) const {
    return store_ != nullptr && store_->Has(ConvertToVltKey(key));
}

bool VltHelper::Save() {
    return store_ != nullptr && store_->Save();
}

void VltHelper::DeleteKey(std::string_view key) {
    if (store_ != nullptr) store_->DeleteKey(ConvertToVltKey(key));
}

void VltHelper::DeleteAll() {
    if (store_ != nullptr) store_->DeleteAll();
}

void VltHelper::InitCrypto(const std::string& key) {
    if (key.empty()) return;
    try {
        // The new cipher is built before the old one is released, so a failure keeps the old one.
        // After a change of password, entries written under the earlier one no longer decrypt.
        _cryptoHelper = std::make_unique<VltHelpers::VltCryptoHelper>(key);
    } catch (const std::exception& error) {
        engine::LogError("{}", error.what());
    }
}

void VltHelper::DestroyCrypto() {
    // Encrypted entries fail from here on until InitCrypto runs again; plain entries are
    // unaffected.
    _cryptoHelper.reset();
}

void VltHelper::DebugWrongType(std::string_view key, const VltBaseType& stored) {
    engine::LogError("Wrong type {}for key: {}", stored.type, key);
}

void VltHelper::DebugCorrupt(std::string_view key, std::string_view message, const VltBaseType& expected,
                             const VltBaseType& stored) {
    engine::LogError("Corrupt Keepsy for key: {} expected: {}, actual: {}\n{}", key, expected.type, stored.type,
                     message);
}

// Pastes an underscore before the accessor's name, so boolHelper() returns the `_boolHelper`
// member of VltCodecs. The references stay valid as long as this helper lives.
#define KVT_CODEC_ACCESSOR(Type, name)    \
    VltHelpers::Type& VltHelper::name() { \
        return codecs_->_##name;          \
    }
KVT_CODEC_ACCESSOR(VltBoolHelper, boolHelper)
KVT_CODEC_ACCESSOR(VltIntHelper, intHelper)
KVT_CODEC_ACCESSOR(VltLongHelper, longHelper)
KVT_CODEC_ACCESSOR(VltFloatHelper, floatHelper)
KVT_CODEC_ACCESSOR(VltDoubleHelper, doubleHelper)
KVT_CODEC_ACCESSOR(VltVector2Helper, vector2Helper)
KVT_CODEC_ACCESSOR(VltVector3Helper, vector3Helper)
KVT_CODEC_ACCESSOR(VltVector4Helper, vector4Helper)
KVT_CODEC_ACCESSOR(VltQuaternionHelper, quaternionHelper)
KVT_CODEC_ACCESSOR(VltRectHelper, rectHelper)
KVT_CODEC_ACCESSOR(VltColorHelper, colorHelper)
KVT_CODEC_ACCESSOR(VltDateTimeHelper, dateTimeHelper)
KVT_CODEC_ACCESSOR(VltStringHelper, stringHelper)
KVT_CODEC_ACCESSOR(VltTexture2DHelper, texture2DHelper)
KVT_CODEC_ACCESSOR(VltObjectHelper, objectHelper)
#undef KVT_CODEC_ACCESSOR

}  // namespace Kvt
