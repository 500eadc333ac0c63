/*
 * Keeps the layer matrix as one mask per layer, with each pair stored in both rows.
 */
#include "engine/physics/Layers.h"

#include <stdexcept>
#include <string>

namespace engine {

void CheckLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        throw std::invalid_argument("physics layer " + std::to_string(layer) + " is outside 0..31");
    }
}

LayerMatrix::LayerMatrix() {
    rows_.fill(kAllLayers);
}

void LayerMatrix::Set(int a, int b, bool collide) {
    CheckLayer(a);
    CheckLayer(b);
    if (collide) {
        // Set(1, 3, true) sets bit 3 in row 1 and bit 1 in row 3; writing one row alone would
        // break the symmetry.
        rows_[a] |= LayerBit(b);
        rows_[b] |= LayerBit(a);
    } else {
        rows_[a] &= ~LayerBit(b);
        rows_[b] &= ~LayerBit(a);
    }
}

bool LayerMatrix::Collide(int a, int b) const {
    return (Row(a) & LayerBit(b)) != 0;
}

LayerMask LayerMatrix::Row(int layer) const {
    CheckLayer(layer);
    return rows_[layer];
}

}  // namespace engine
