#include <gtest/gtest.h>

#include "storage/Base64.h"
#include "storage/VltCryptoHelper.h"

namespace Kvt::VltHelpers {
namespace {

// Made by an independent implementation of the same cipher, so it pins the block function, the chaining, the fill
// and the key derivation at once.
constexpr const char* kKnownPayload =
    "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEyMzQ1Njc4OTo7PD0+P7oSJN5eKWpme9IUC1RXq96MErVh"
    "A3woK6dWUTyI5bg7";

TEST(VltCryptoHelper, DecryptsAPayloadMadeElsewhere) {
    EXPECT_EQ(VltCryptoHelper("toybox").Decrypt(kKnownPayload), "AAAAAQ==");
}

TEST(VltCryptoHelper, EncryptsWithFreshSaltAndWholeBlocksOfFill) {
    const VltCryptoHelper cipher("toybox");
    for (std::size_t length : {0u, 8u, 31u, 32u, 33u, 64u}) {
        const std::string text(length, 'Q');
        const std::string first = cipher.Encrypt(text);
        const std::string second = cipher.Encrypt(text);
        EXPECT_NE(first, second);
        EXPECT_EQ(cipher.Decrypt(first), text);
        EXPECT_EQ(cipher.Decrypt(second), text);
        // A full block of fill when the text ends on a block boundary.
        EXPECT_EQ(Base64Decode(first)->size(), 64 + 32 * (length / 32 + 1)) << length;
    }
}

TEST(VltCryptoHelper, RefusesAWrongPasswordAndDamagedPayloads) {
    const std::string payload = VltCryptoHelper("toybox").Encrypt("AAAAAQ==");
    std::string flipped = payload;
    flipped[100] = flipped[100] == 'A' ? 'B' : 'A';
    const std::vector<std::string> damaged = {"", "not base64!", "AAAA", payload.substr(0, 88)};
    for (const std::string& text : damaged) {
        EXPECT_THROW(VltCryptoHelper("toybox").Decrypt(text), std::runtime_error) << text;
    }
    // A changed block or a wrong password almost always breaks the fill, which the salt makes a matter of chance;
    // when the fill survives, the text is garbage, never the original.
    const auto neverTheOriginal = [](const std::string& password, const std::string& text) {
        try {
            EXPECT_NE(VltCryptoHelper(password).Decrypt(text), "AAAAAQ==");
        } catch (const std::runtime_error&) {
        }
    };
    neverTheOriginal("toybox", flipped);
    neverTheOriginal("other", payload);
}

}  // namespace
}  // namespace Kvt::VltHelpers
