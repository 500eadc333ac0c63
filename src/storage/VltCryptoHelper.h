#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Kvt::VltHelpers {

/// Encrypts and decrypts the payloads of typed-store entries under a password: a fresh salt and vector for every
/// payload, a key derived from password and salt, and Rijndael with a 256-bit block in CBC mode.
class VltCryptoHelper {
public:
    static constexpr int keySize = 256;
    static constexpr int derivationIterationsCount = 2000;

    explicit VltCryptoHelper(std::string key);

    /// The payload for a text: Base64 of salt, vector and cipher text.
    std::string Encrypt(std::string_view text) const;
    /// The text back from a payload; throws std::runtime_error saying why when it cannot be decrypted.
    std::string Decrypt(std::string_view encryptedText) const;

    /// 32 bytes from the secure random generator; throws std::runtime_error when it has none to give.
    static std::array<std::uint8_t, 32> GenerateRandom256Bits();

private:
    std::string _key;
};

}  // namespace Kvt::VltHelpers
