#include "storage/Rijndael256.h"

#include <algorithm>

namespace Kvt {
namespace {

constexpr int kRows = 4;
constexpr int kKeyWords = 8;
constexpr std::uint8_t kReducingPolynomial = 0x1b;
constexpr std::uint8_t kAffineConstant = 0x63;
// How far each row of the state turns left for a block of eight columns.
constexpr int kRowShift[kRows] = {0, 1, 3, 4};

std::uint8_t TimesX(std::uint8_t value) {
    return static_cast<std::uint8_t>((value << 1) ^ ((value & 0x80) ? kReducingPolynomial : 0));
}

std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    for (; b != 0; b >>= 1, a = TimesX(a)) {
        if (b & 1) product ^= a;
    }
    return product;
}

std::uint8_t RotateLeft(std::uint8_t value, int bits) {
    return static_cast<std::uint8_t>((value << bits) | (value >> (8 - bits)));
}

struct SubstitutionTables {
    std::array<std::uint8_t, 256> forward{};
    std::array<std::uint8_t, 256> inverse{};

    // Built from the field inverse and the affine map, so that no table of magic numbers has to be trusted.
    SubstitutionTables() {
        for (int value = 0; value < 256; ++value) {
            std::uint8_t reciprocal = 0;
            for (int candidate = 1; candidate < 256 && value != 0; ++candidate) {
                if (Multiply(static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(candidate)) == 1) {
                    reciprocal = static_cast<std::uint8_t>(candidate);
                    break;
                }
            }
            const std::uint8_t substituted = reciprocal ^ RotateLeft(reciprocal, 1) ^ RotateLeft(reciprocal, 2) ^
                                             RotateLeft(reciprocal, 3) ^ RotateLeft(reciprocal, 4) ^ kAffineConstant;
            forward[value] = substituted;
            inverse[substituted] = static_cast<std::uint8_t>(value);
        }
    }
};

const SubstitutionTables& Tables() {
    static const SubstitutionTables tables;
    return tables;
}

using Block = Rijndael256::Block;

void AddRoundKey(Block& state, const Block& roundKey) {
    for (std::size_t i = 0; i < state.size(); ++i) state[i] ^= roundKey[i];
}

void Substitute(Block& state, const std::array<std::uint8_t, 256>& table) {
    for (std::uint8_t& byte : state) byte = table[byte];
}

// The state is column-major: byte r + 4c is row r of column c.
void ShiftRows(Block& state, bool inverse) {
    constexpr int columns = Rijndael256::kBlockBytes / kRows;
    Block shifted{};
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int from =
                inverse ? (column - kRowShift[row] + columns) % columns : (column + kRowShift[row]) % columns;
            shifted[row + kRows * column] = state[row + kRows * from];
        }
    }
    state = shifted;
}

void MixColumns(Block& state, bool inverse) {
    const std::uint8_t forward[kRows] = {2, 3, 1, 1};
    const std::uint8_t backward[kRows] = {14, 11, 13, 9};
    const std::uint8_t* factors = inverse ? backward : forward;
    for (std::size_t column = 0; column < state.size(); column += kRows) {
        std::uint8_t mixed[kRows] = {};
        for (int row = 0; row < kRows; ++row) {
            for (int k = 0; k < kRows; ++k) {
                mixed[row] ^= Multiply(factors[(k - row + kRows) % kRows], state[column + k]);
            }
        }
        std::copy(mixed, mixed + kRows, state.begin() + static_cast<std::ptrdiff_t>(column));
    }
}

}  // namespace

Rijndael256::Rijndael256(std::span<const std::uint8_t, kKeyBytes> key) {
    const auto& sbox = Tables().forward;
    constexpr int totalWords = kColumns * (kRounds + 1);
    std::array<std::array<std::uint8_t, kRows>, totalWords> words{};
    for (int i = 0; i < kKeyWords; ++i) std::copy_n(key.begin() + kRows * i, kRows, words[i].begin());
    std::uint8_t roundConstant = 1;
    for (int i = kKeyWords; i < totalWords; ++i) {
        std::array<std::uint8_t, kRows> word = words[i - 1];
        if (i % kKeyWords == 0) {
            std::rotate(word.begin(), word.begin() + 1, word.end());
            for (std::uint8_t& byte : word) byte = sbox[byte];
            word[0] ^= roundConstant;
            roundConstant = TimesX(roundConstant);
        } else if (i % kKeyWords == kRows) {
            for (std::uint8_t& byte : word) byte = sbox[byte];
        }
        for (int b = 0; b < kRows; ++b) words[i][b] = words[i - kKeyWords][b] ^ word[b];
    }
    for (int round = 0; round <= kRounds; ++round) {
        for (int column = 0; column < kColumns; ++column) {
            std::copy(words[round * kColumns + column].begin(), words[round * kColumns + column].end(),
                      roundKeys_[round].begin() + kRows * column);
        }
    }
}

void Rijndael256::EncryptBlock(Block& block) const {
    const auto& sbox = Tables().forward;
    AddRoundKey(block, roundKeys_[0]);
    for (int round = 1; round <= kRounds; ++round) {
        Substitute(block, sbox);
        ShiftRows(block, false);
        if (round != kRounds) MixColumns(block, false);
        AddRoundKey(block, roundKeys_[round]);
    }
}

void Rijndael256::DecryptBlock(Block& block) const {
    const auto& inverse = Tables().inverse;
    AddRoundKey(block, roundKeys_[kRounds]);
    for (int round = kRounds - 1; round >= 0; --round) {
        ShiftRows(block, true);
        Substitute(block, inverse);
        AddRoundKey(block, roundKeys_[round]);
        if (round != 0) MixColumns(block, true);
    }
}

}  // namespace Kvt
