#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "storage/VltItem.h"

namespace engine {
class PreferenceStore;
}

namespace Kvt {

namespace VltHelpers {
class VltCryptoHelper;
class VltBoolHelper;
class VltIntHelper;
class VltLongHelper;
class VltFloatHelper;
class VltDoubleHelper;
class VltVector2Helper;
class VltVector3Helper;
class VltVector4Helper;
class VltQuaternionHelper;
class VltRectHelper;
class VltColorHelper;
class VltDateTimeHelper;
class VltStringHelper;
class VltTexture2DHelper;
class VltObjectHelper;
struct VltCodecs;
}  // namespace VltHelpers

/// The record layer of the typed store: builds and parses the tagged, reversed, Base64 and optionally encrypted text
/// that each entry keeps in the engine's preference store, and holds one codec per value kind.
class VltHelper {
public:
    static inline const std::string prefix = "Vlt|";
    static inline const std::string cryptoTag = "c";
    static inline const std::string kMissingCipher = "Please to check VltCryptoManager! Firstly need to initialize it!";

    /// The one instance, made the first time any part of the store is used.
    static VltHelper& Instance();

    /// The preference store that entries live in. Without one, writes fail with an error and reads find nothing.
    void Bind(engine::PreferenceStore* store) { store_ = store; }
    engine::PreferenceStore* Store() const { return store_; }

    bool Set(std::string_view key, std::span<const std::uint8_t> value, const VltBaseType& type, bool isNeedCrypto);
    std::optional<VltItem> Get(std::string_view key, bool isNeedStringValue = false);
    bool HasKey(std::string_view key) const;
    /// Writes the preference store to disk now; false when it cannot.
    bool Save();
    void DeleteKey(std::string_view key);
    /// Clears the whole preference store, the plain keys of every other owner included.
    void DeleteAll();

    /// Sets up the cipher; an empty password leaves the cipher as it was.
    void InitCrypto(const std::string& key);
    void DestroyCrypto();
    bool DidInitCrypto() const { return _cryptoHelper != nullptr; }

    static std::string ConvertToVltKey(std::string_view key);
    static std::string ConvertToHumanKey(std::string_view key);

    static void DebugWrongType(std::string_view key, const VltBaseType& stored);
    static void DebugCorrupt(std::string_view key, std::string_view message, const VltBaseType& expected,
                             const VltBaseType& stored);

    VltHelpers::VltBoolHelper& boolHelper();
    VltHelpers::VltIntHelper& intHelper();
    VltHelpers::VltLongHelper& longHelper();
    VltHelpers::VltFloatHelper& floatHelper();
    VltHelpers::VltDoubleHelper& doubleHelper();
    VltHelpers::VltVector2Helper& vector2Helper();
    VltHelpers::VltVector3Helper& vector3Helper();
    VltHelpers::VltVector4Helper& vector4Helper();
    VltHelpers::VltQuaternionHelper& quaternionHelper();
    VltHelpers::VltRectHelper& rectHelper();
    VltHelpers::VltColorHelper& colorHelper();
    VltHelpers::VltDateTimeHelper& dateTimeHelper();
    VltHelpers::VltStringHelper& stringHelper();
    VltHelpers::VltTexture2DHelper& texture2DHelper();
    VltHelpers::VltObjectHelper& objectHelper();

    VltHelper(const VltHelper&) = delete;
    VltHelper& operator=(const VltHelper&) = delete;
    ~VltHelper();

private:
    VltHelper();
    VltItem Decode(std::string_view key, std::string_view text) const;
    void UpdateStringValue(VltItem& item);

    engine::PreferenceStore* store_ = nullptr;
    std::unique_ptr<VltHelpers::VltCryptoHelper> _cryptoHelper;
    std::unique_ptr<VltHelpers::VltCodecs> codecs_;
};

}  // namespace Kvt
