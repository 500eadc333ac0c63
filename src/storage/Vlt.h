#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Colour.h"
#include "engine/render/Bitmap.h"
#include "storage/VltHelper.h"
#include "storage/VltObjectHelper.h"
#include "storage/VltValues.h"

namespace Kvt {

#define KVT_VALUE_OPERATIONS(Name, T)                                                                           \
    static bool Set##Name(std::string_view key, const T& value, bool isNeedCrypto = false);                     \
    static T Get##Name(std::string_view key, T defaultValue = {});                                              \
    static bool Set##Name##Array(std::string_view key, const std::vector<T>& array, bool isNeedCrypto = false); \
    static bool Set##Name##List(std::string_view key, const std::vector<T>& list, bool isNeedCrypto = false);   \
    static std::vector<T> Get##Name##Array(std::string_view key);                                               \
    static std::vector<T> Get##Name##Array(std::string_view key, T defaultValue, int defaultSize);              \
    static std::vector<T> Get##Name##List(std::string_view key);                                                \
    static std::vector<T> Get##Name##List(std::string_view key, T defaultValue, int defaultSize);

/// The typed preference store: typed values, each in one tagged and optionally encrypted text entry of the engine's
/// preference store under "Vlt|" and the caller's key. Reads answer their default when an entry is missing, of
/// another kind or damaged; writes answer false, with a log line, when they fail.
class Vlt {
public:
    static inline const std::string version = "1.1.0";

    static bool HasKey(std::string_view key);
    /// Writes the preference store to disk; the game calls it when the application is paused.
    static bool Save();
    static void DeleteKey(std::string_view key);
    /// Clears the whole preference store, plain keys of every owner included.
    static void DeleteAll();
    static void InitCrypto(const std::string& key);

    KVT_VALUE_OPERATIONS(Bool, bool)
    KVT_VALUE_OPERATIONS(Int, std::int32_t)
    KVT_VALUE_OPERATIONS(Long, std::int64_t)
    KVT_VALUE_OPERATIONS(Float, float)
    KVT_VALUE_OPERATIONS(Double, double)
    KVT_VALUE_OPERATIONS(Vector2, glm::vec2)
    KVT_VALUE_OPERATIONS(Vector3, glm::vec3)
    KVT_VALUE_OPERATIONS(Vector4, glm::vec4)
    KVT_VALUE_OPERATIONS(Quaternion, glm::quat)
    KVT_VALUE_OPERATIONS(Rect, VltRect)
    KVT_VALUE_OPERATIONS(Color, engine::Colour)
    KVT_VALUE_OPERATIONS(DateTime, VltDateTime)
    KVT_VALUE_OPERATIONS(String, std::string)

    static bool SetTexture2D(std::string_view key, const engine::Bitmap& value, bool isNeedCrypto = false);
    static engine::Bitmap GetTexture2D(std::string_view key, engine::Bitmap defaultValue = {});

    /// Stores a record of a registered class (see StoredClasses), a list of them, or a boxed number.
    template <class T>
    static bool SetObject(std::string_view key, const T& value, bool isNeedCrypto = false) {
        return VltHelper::Instance().objectHelper().SetObject(key, value, isNeedCrypto);
    }
    template <class T>
    static T GetObject(std::string_view key, T defaultValue = {}) {
        return VltHelper::Instance().objectHelper().GetObject(key, std::move(defaultValue));
    }
};

#undef KVT_VALUE_OPERATIONS

}  // namespace Kvt
