#pragma once

#include <array>
#include <cstdint>

namespace engine {

/// One bit for each of the 32 physics layers.
using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};

/// The bit of one layer in a mask.
constexpr LayerMask LayerBit(int layer) {
    return LayerMask{1} << layer;
}

/// Which pairs of layers collide with each other; symmetric, and every pair collides at first.
class LayerMatrix {
public:
    LayerMatrix();

    /// Throws std::invalid_argument for a layer outside 0..31.
    void Set(int a, int b, bool collide);
    bool Collide(int a, int b) const;
    /// The layers that `layer` collides with.
    LayerMask Row(int layer) const;

private:
    std::array<LayerMask, kLayerCount> rows_;
};

/// Throws std::invalid_argument unless `layer` is one of the 32 layers.
void CheckLayer(int layer);

}  // namespace engine
