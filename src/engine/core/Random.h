#pragma once

#include <cstdint>

namespace engine {

/// The seeded random source that game and engine draw from, so that one seed and one list of inputs give one game.
/// Its numbers are the same on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint64_t NextBits();
    /// In [0, 1).
    float Value();
    /// In [min, max) for whole numbers; a range that is empty gives min.
    int Range(int min, int max);
    /// In [min, max].
    float Range(float min, float max);

private:
    std::uint64_t state_[4] = {};
};

}  // namespace engine
