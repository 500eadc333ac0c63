/*
 * Turns a text into a password-protected Base64 payload and back. Encrypt draws a fresh salt and
 * vector, derives a key from the password and the salt, then chains the filled text through the
 * cipher block by block. Salt and vector travel in front of the cipher text, so Decrypt needs only
 * the password to repeat the derivation and undo the chain. Both directions share the header
 * layout, so a change to a size or to the derivation makes stored payloads unreadable.
 */
#include "storage/VltCryptoHelper.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "storage/Base64.h"
#include "storage/Rijndael256.h"

namespace Kvt::VltHelpers {
namespace {

constexpr std::size_t kSaltBytes = 32;
constexpr std::size_t kVectorBytes = Rijndael256::kBlockBytes;
constexpr std::size_t kHeaderBytes = kSaltBytes + kVectorBytes;
constexpr std::size_t kBlock = Rijndael256::kBlockBytes;

using Bytes = std::vector<std::uint8_t>;

// Reads exactly kSaltBytes from `salt`, so the pointer must have that many bytes behind it. Digest
// and iteration count are not stored in the payload; they have to stay the same for a payload to
// open again.
std::array<std::uint8_t, Rijndael256::kKeyBytes> DeriveKey(const std::string& password, const std::uint8_t* salt) {
    std::array<std::uint8_t, Rijndael256::kKeyBytes> key{};
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt, kSaltBytes,
                               VltCryptoHelper::derivationIterationsCount, static_cast<int>(key.size()),
                               key.data()) != 1) {
        throw std::runtime_error("the key derivation failed");
    }
    return key;
}

}  // namespace

VltCryptoHelper::VltCryptoHelper(std::string key) : _key(std::move(key)) {}

std::array<std::uint8_t, 32> VltCryptoHelper::GenerateRandom256Bits() {
    std::array<std::uint8_t, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the secure random generator failed");
    }
    return bytes;
}

std::string VltCryptoHelper::Encrypt(std::string_view text) const {
    const auto salt = GenerateRandom256Bits();
    const auto vector = GenerateRandom256Bits();
    // The key depends on the salt, so the cipher is built anew for each payload and cannot be kept
    // between calls.
    const Rijndael256 cipher(DeriveKey(_key, salt.data()));

    // PKCS #7: always at least one byte of fill, a whole block when the text ends on a block boundary.
    const std::size_t fill = kBlock - text.size() % kBlock;
    // The header goes in first and stays unencrypted. A text of 5 bytes gets 27 bytes of fill,
    // each of value 27, which makes 32 + 32 + 32 = 96 bytes before Base64.
    Bytes payload(salt.begin(), salt.end());
    payload.insert(payload.end(), vector.begin(), vector.end());
    payload.insert(payload.end(), text.begin(), text.end());
    payload.insert(payload.end(), fill, static_cast<std::uint8_t>(fill));

    // Holds the vector at first and afterwards the cipher block just produced, which is mixed into
    // the next plain block. Blocks must therefore be encrypted in order.
    Rijndael256::Block chain;
    std::copy(vector.begin(), vector.end(), chain.begin());
    for (std::size_t offset = kHeaderBytes; offset < payload.size(); offset += kBlock) {
        for (std::size_t i = 0; i < kBlock; ++i) chain[i] ^= payload[offset + i];
        cipher.EncryptBlock(chain);
        std::copy(chain.begin(), chain.end(), payload.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    return Base64Encode(payload);
}

std::string VltCryptoHelper::Decrypt(std::string_view encryptedText) const {
    const std::optional<Bytes> payload = Base64Decode(encryptedText);
    if (!payload) throw std::runtime_error("the encrypted payload is not Base64");
    // The smallest payload is 96 bytes, since even an empty text is stored as one block of fill.
    // This check also guarantees that `plain` is not empty when its last byte is read.
    if (payload->size() < kHeaderBytes + kBlock || (payload->size() - kHeaderBytes) % kBlock != 0) {
        throw std::runtime_error("the encrypted payload has " + std::to_string(payload->size()) +
                                 " bytes, not a header and whole blocks");
    }
    const Rijndael256 cipher(DeriveKey(_key, payload->data()));
    Rijndael256::Block previous;
    std::copy_n(payload->begin() + kSaltBytes, kBlock, previous.begin());
    Bytes plain;
    plain.reserve(payload->size() - kHeaderBytes);
    for (std::size_t offset = kHeaderBytes; offset < payload->size(); offset += kBlock) {
        Rijndael256::Block block;
        std::copy_n(payload->begin() + static_cast<std::ptrdiff_t>(offset), kBlock, block.begin());
        // DecryptBlock overwrites `block`, yet the next round needs the cipher bytes for its XOR,
        // so they are copied first.
        const Rijndael256::Block cipherBlock = block;
        cipher.DecryptBlock(block);
        for (std::size_t i = 0; i < kBlock; ++i) plain.push_back(block[i] ^ previous[i]);
        previous = cipherBlock;
    }
    const std::size_t fill = plain.back();
    // The range is checked before fillStart is computed: a fill of at most one block cannot reach
    // back past the start of `plain`.
    if (fill == 0 || fill > kBlock) throw std::runtime_error("the decrypted fill is invalid");
    const auto fillStart = plain.end() - static_cast<std::ptrdiff_t>(fill);
    if (std::any_of(fillStart, plain.end(), [fill](std::uint8_t byte) { return byte != fill; })) {
        throw std::runtime_error("the decrypted fill is invalid");
    }
    std::string text(plain.begin(), fillStart);
    return text;
}

}  // namespace Kvt::VltHelpers
