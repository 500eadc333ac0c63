#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace Kvt {

/// The Rijndael block function with a 32-byte block and a 32-byte key: wider than AES, whose block is 16 bytes.
class Rijndael256 {
public:
    static constexpr std::size_t kBlockBytes = 32;
    static constexpr std::size_t kKeyBytes = 32;
    using Block = std::array<std::uint8_t, kBlockBytes>;

    explicit Rijndael256(std::span<const std::uint8_t, kKeyBytes> key);

    void EncryptBlock(Block& block) const;
    void DecryptBlock(Block& block) const;

private:
    static constexpr int kColumns = 8;
    static constexpr int kRounds = 14;
    std::array<std::array<std::uint8_t, kBlockBytes>, kRounds + 1> roundKeys_{};
};

}  // namespace Kvt
