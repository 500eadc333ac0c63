/*
 * Builds and checks the signature of request envelopes. MakeWebRequest and IsSignedWith both go
 * through SignRequest, so signing and checking hash the same byte sequence.
 */
#include "shell/net/records/Envelope.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

std::string Md5Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("the MD5 digest could not be computed");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    // Stops at the size EVP_Digest reported, because the buffer has room for the largest digest;
    // MD5 fills 16 bytes, giving 32 digits.
    for (unsigned int i = 0; i < size; ++i) {
        // High nibble first: byte 0xaf becomes "af".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xf];
    }
    return hex;
}

std::string SignRequest(std::int32_t protocol, std::string_view data, std::string_view key,
                        std::string_view timestamp) {
    // Protocol 12, data "{}", key "k" and time stamp "5" are hashed as "12{}k5".
    std::string signed_ = std::to_string(protocol);
    signed_ += data;
    signed_ += key;
    signed_ += timestamp;
    return Md5Hex(signed_);
}

WebRequestData MakeWebRequest(std::int32_t protocol, std::string data, std::string_view key, std::int64_t timestamp) {
    WebRequestData request;
    request.Protocol = protocol;
    request.Data = std::move(data);
    request.Timestamp = std::to_string(timestamp);
    // Signs the stored members, since data has been moved from by now.
    request.Sign = SignRequest(protocol, request.Data, key, request.Timestamp);
    return request;
}

bool IsSignedWith(const WebRequestData& request, std::string_view key) {
    return request.Sign == SignRequest(request.Protocol, request.Data, key, request.Timestamp);
}
