/*
 * Makes and checks the server's secrets with OpenSSL: random texts, digests, stretched passwords
 * and key files. Random hex and printable texts are both shaped from one source of random bytes. A
 * password digest carries its method, rounds and salt, so a check can repeat the derivation from
 * the stored text alone. A shared secret comes from the environment, else from its file, and is
 * made and written only when neither has it. A failed OpenSSL call is thrown as an exception.
 */
#include "standin/server/Secrets.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace standin {
namespace {

constexpr std::string_view kPasswordMethod = "pbkdf2-sha256";
// Enough stretching for a stand-in that checks a password at every login, yet quick under fifty logins at once.
constexpr int kPasswordRounds = 20000;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kDigestBytes = 32;
constexpr std::string_view kPrintable = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string ToHex(const unsigned char* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0xf]);
    }
    return text;
}

std::vector<unsigned char> RandomBytes(std::size_t size) {
    std::vector<unsigned char> bytes(size);
    // Without this check a failed draw would pass for a random one.
    if (RAND_bytes(bytes.data(), static_cast<int>(size)) != 1) throw std::runtime_error("no random bytes to be had");
    return bytes;
}

// The salt goes in as its characters, not decoded from hex, so 16 random bytes count as 32
// characters. Decoding it on one side only would make stored passwords fail.
std::string Stretch(std::string_view password, std::string_view salt, int rounds) {
    unsigned char digest[kDigestBytes];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), rounds,
                          EVP_sha256(), sizeof digest, digest) != 1) {
        throw std::runtime_error("cannot derive a password digest");
    }
    return ToHex(digest, sizeof digest);
}

}  // namespace

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> random = RandomBytes(bytes);
    return ToHex(random.data(), random.size());
}

std::string RandomPrintable(std::size_t length) {
    std::string text;
    // Rejection keeps every character equally likely.
    while (text.size() < length) {
        for (unsigned char byte : RandomBytes(length)) {
            // 62 characters fit four times into 256, so the limit is 248 and bytes 248 to 255 are
            // dropped; otherwise A to H would come up more often.
            const std::size_t limit = 256 - 256 % kPrintable.size();
            if (byte < limit && text.size() < length) text.push_back(kPrintable[byte % kPrintable.size()]);
        }
    }
    return text;
}

std::string Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("cannot take a digest");
    }
    return ToHex(digest, size);
}

std::string HashPassword(std::string_view password) {
    const std::string salt = RandomHex(kSaltBytes);
    return std::string(kPasswordMethod) + "$" + std::to_string(kPasswordRounds) + "$" + salt + "$" +
           Stretch(password, salt, kPasswordRounds);
}

bool CheckPassword(std::string_view password, std::string_view stored) {
    std::vector<std::string> parts;
    std::stringstream in{std::string(stored)};
    for (std::string part; std::getline(in, part, '$');) parts.push_back(part);
    if (parts.size() != 4 || parts[0] != kPasswordMethod) return false;
    int rounds = 0;
    try {
        // The rounds come from the stored text, not from kPasswordRounds, so older digests still
        // match after that constant changes.
        rounds = std::stoi(parts[1]);
    } catch (const std::exception&) {
        return false;
    }
    if (rounds <= 0) return false;
    const std::string digest = Stretch(password, parts[2], rounds);
    // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
    // sides.
    return digest.size() == parts[3].size() && CRYPTO_memcmp(digest.data(), parts[3].data(), digest.size()) == 0;
}

void WritePrivateFile(const std::filesystem::path& file, std::string_view text) {
    // The text goes to a neighbouring file that is renamed over the target once whole and flushed,
    // so a reader finds the old contents or the new, not a part.
    const std::filesystem::path partial = file.string() + ".new";
    const int handle = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (handle < 0) throw std::runtime_error("cannot write " + partial.string());
    ::fchmod(handle, S_IRUSR | S_IWUSR);
    // A short write counts as a failure and leaves the target untouched.
    const bool written =
        ::write(handle, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(handle) == 0;
    ::close(handle);
    if (!written) throw std::runtime_error("cannot write " + partial.string());
    std::filesystem::rename(partial, file);
}

std::string SharedSecret(const char* environmentName, const std::filesystem::path& file, std::size_t length) {
    // A variable that is set but empty counts as unset. One of the wrong length throws and does
    // not fall back to the file.
    if (const char* value = std::getenv(environmentName); value && *value) {
        if (std::string_view(value).size() != length) {
            throw std::runtime_error(std::string(environmentName) + " must be " + std::to_string(length) +
                                     " characters long");
        }
        return value;
    }
    if (std::filesystem::exists(file)) {
        std::ifstream in(file);
        std::string secret;
        std::getline(in, secret);
        // An empty file sets eof as well as fail and passes this test; the length check below
        // turns it away.
        if (!in && !in.eof()) throw std::runtime_error("cannot read " + file.string());
        if (secret.size() != length) throw std::runtime_error(file.string() + " does not hold a secret of its length");
        // Tightens a file that was loosened since it was made.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        return secret;
    }
    std::string secret = RandomPrintable(length);
    // The newline is dropped again by getline at the next start, so it does not count towards the
    // length.
    WritePrivateFile(file, secret + "\n");
    return secret;
}

}  // namespace standin
