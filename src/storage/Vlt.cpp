/*
 * Forwards the static calls of the typed store to the one VltHelper instance, so this class holds
 * no entries of its own. Calls about keys or the whole store go to the helper itself; typed reads
 * and writes go through the helper's codec for that kind, which does the work and whose answer is
 * handed back unchanged. The codec header is included because the calls need the complete codec
 * types.
 */
#include "storage/Vlt.h"

#include "storage/VltCodecs.h"

namespace Kvt {

// No kind is passed, so a true answer does not tell which getter fits the entry; a getter of
// another kind still answers its default.
bool Vlt::HasKey(std::string_view key) {
    return VltHelper::Instance().HasKey(key);
}

// Setters alone do not promise that a value is on disk. UserDataManager calls this right after a
// first-run step and after clearing the account, where a lost write would undo the change.
bool Vlt::Save() {
    return VltHelper::Instance().Save();
}

void Vlt::DeleteKey(std::string_view key) {
    VltHelper::Instance().DeleteKey(key);
}

void Vlt::DeleteAll() {
    VltHelper::Instance().DeleteAll();
}

void Vlt::InitCrypto(const std::string& key) {
    VltHelper::Instance().InitCrypto(key);
}

// Defines eight functions for one kind: a setter and a getter for the single value, and a setter
// and two getters each for arrays and lists. codec is the name of the accessor on VltHelper. Each
// line but the last needs its trailing backslash, and a // comment inside would swallow the lines
// after it.
#define KVT_VALUE_OPERATIONS(Name, T, codec)                                                           \
    bool Vlt::Set##Name(std::string_view key, const T& value, bool isNeedCrypto) {                     \
        return VltHelper::Instance().codec().Set(key, value, isNeedCrypto);                            \
    }                                                                                                  \
    T Vlt::Get##Name(std::string_view key, T defaultValue) {                                           \
        return VltHelper::Instance().codec().Get(key, std::move(defaultValue));                        \
    }                                                                                                  \
    bool Vlt::Set##Name##Array(std::string_view key, const std::vector<T>& array, bool isNeedCrypto) { \
        return VltHelper::Instance().codec().SetArray(key, array, isNeedCrypto);                       \
    }                                                                                                  \
    bool Vlt::Set##Name##List(std::string_view key, const std::vector<T>& list, bool isNeedCrypto) {   \
        return VltHelper::Instance().codec().SetList(key, list, isNeedCrypto);                         \
    }                                                                                                  \
    std::vector<T> Vlt::Get##Name##Array(std::string_view key) {                                       \
        return VltHelper::Instance().codec().GetArray(key);                                            \
    }                                                                                                  \
    std::vector<T> Vlt::Get##Name##Array(std::string_view key, T defaultValue, int defaultSize) {      \
        return VltHelper::Instance().codec().GetArray(key, std::move(defaultValue), defaultSize);      \
    }                                                                                                  \
    std::vector<T> Vlt::Get##Name##List(std::string_view key) {                                        \
        return VltHelper::Instance().codec().GetList(key);                                             \
    }                                                                                                  \
    std::vector<T> Vlt::Get##Name##List(std::string_view key, T defaultValue, int defaultSize) {       \
        return VltHelper::Instance().codec().GetList(key, std::move(defaultValue), defaultSize);       \
    }

// This line yields SetBool, GetBool, SetBoolArray and so on, through boolHelper(). Name and type
// must agree with the list in the class, or the definitions match no declaration.
KVT_VALUE_OPERATIONS(Bool, bool, boolHelper)
KVT_VALUE_OPERATIONS(Int, std::int32_t, intHelper)
KVT_VALUE_OPERATIONS(Long, std::int64_t, longHelper)
KVT_VALUE_OPERATIONS(Float, float, floatHelper)
KVT_VALUE_OPERATIONS(Double, double, doubleHelper)
KVT_VALUE_OPERATIONS(Vector2, glm::vec2, vector2Helper)
KVT_VALUE_OPERATIONS(Vector3, glm::vec3, vector3Helper)
KVT_VALUE_OPERATIONS(Vector4, glm::vec4, vector4Helper)
KVT_VALUE_OPERATIONS(Quaternion, glm::quat, quaternionHelper)
KVT_VALUE_OPERATIONS(Rect, VltRect, rectHelper)
KVT_VALUE_OPERATIONS(Color, engine::Colour, colorHelper)
KVT_VALUE_OPERATIONS(DateTime, VltDateTime, dateTimeHelper)
KVT_VALUE_OPERATIONS(String, std::string, stringHelper)

#undef KVT_VALUE_OPERATIONS

bool Vlt::SetTexture2D(std::string_view key, const engine::Bitmap& value, bool isNeedCrypto) {
    // Written out by hand because textures have only the single-value form, without arrays or
    // lists.
    return VltHelper::Instance().texture2DHelper().Set(key, value, isNeedCrypto);
}

engine::Bitmap Vlt::GetTexture2D(std::string_view key, engine::Bitmap defaultValue) {
    return VltHelper::Instance().texture2DHelper().Get(key, std::move(defaultValue));
}

}  // namespace Kvt
