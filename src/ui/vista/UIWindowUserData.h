#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "framework/pool/PoolHooks.h"

namespace Qv::RDCenter::Vista {

/// One keyed record of values that an opener hands to the view of a window.
class UIWindowUserData : public IReleaseToPool {
public:
    UIWindowUserData() = default;
    explicit UIWindowUserData(std::optional<std::string> key) : key(std::move(key)) {}

    /// Absent for a record made without a key; keys compare as texts, absent matching absent.
    std::optional<std::string> key;
    std::int32_t userID = 0;
    double userValue = 0;
    std::int32_t userNumber = 0;
    std::int64_t userLong = 0;
    float userFloat = 0;
    std::optional<std::string> userString;
    std::any userObject;
    engine::Handle<engine::Object> userEngineObj;
    std::function<void()> userDelegate;
    std::function<void()> OnShowed;

    /// `userObject` when it holds a T; otherwise T's default value.
    template <class T>
    T GetUserObject() const {
        if (const T* value = std::any_cast<T>(&userObject)) return *value;
        return T{};
    }
    /// `userEngineObj` when it is a T, else null.
    template <class T>
    T* GetUserEngineObject() const {
        return dynamic_cast<T*>(userEngineObj.Get());
    }

    /// Clears every value; the key stays.
    void ResetValues();
    /// Copies every value but the key and `OnShowed`; from null, clears like `ResetValues`.
    void CopyValues(const UIWindowUserData* other);
    void onReleaseToPool(IObjectPool* pool) override;
};

}  // namespace Qv::RDCenter::Vista
