#pragma once

#include <memory>
#include <typeindex>

namespace Qv::RDCenter {

/// A loaded asset of any type, as the load contract hands it around: null when there is none.
struct AssetObject {
    std::shared_ptr<const void> value;
    std::type_index type = typeid(void);

    template <class T>
    static AssetObject Of(std::shared_ptr<const T> asset) {
        if (!asset) return {};
        return {std::move(asset), typeid(T)};
    }
    explicit operator bool() const { return value != nullptr; }
    /// The asset as a T; null when there is none or it is of another type.
    template <class T>
    std::shared_ptr<const T> As() const {
        return type == typeid(T) ? std::static_pointer_cast<const T>(value) : nullptr;
    }
};

}  // namespace Qv::RDCenter
