#pragma once

#include <cstdint>

namespace Qv::RDCenter {

/// Tests on 32-bit layer masks.
struct LayerMaskUtil {
    static constexpr int kLayerCount = 32;

    /// Whether the layer's bit is set; false for a layer outside 0 to 31.
    static constexpr bool ContainsLayer(std::uint32_t mask, int layer) {
        if (layer < 0 || layer >= kLayerCount) return false;
        return (mask & (std::uint32_t{1} << layer)) != 0;
    }
};

}  // namespace Qv::RDCenter
