/*
 * Signs and checks payment notices with HMAC-SHA256, written as lower-case hex. Both directions
 * use Signature, so its message text must stay the same byte for byte wherever notices are made.
 */
#include "shell/net/records/PaymentNotice.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace {

std::string Signature(std::string_view orderId, bool paid, std::int64_t time, std::string_view key) {
    // Four lines joined by line feeds, such as payment-notice, A17, paid and 1700000000, with none
    // after the last.
    const std::string message =
        "payment-notice\n" + std::string(orderId) + "\n" + (paid ? "paid" : "cancelled") + "\n" + std::to_string(time);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), digest, &size);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
        text.push_back(kDigits[digest[i] >> 4]);
        text.push_back(kDigits[digest[i] & 0xf]);
    }
    return text;
}

}  // namespace

PaymentNotice MakePaymentNotice(std::string_view orderId, bool paid, std::int64_t time, std::string_view key) {
    return PaymentNotice{
        .OrderID = std::string(orderId), .Paid = paid, .Time = time, .Sign = Signature(orderId, paid, time, key)};
}

bool IsSignedNotice(const PaymentNotice& notice, std::string_view key) {
    // Paid is tested for being present, not for its value: a notice with Paid false is complete
    // and goes on to the check.
    if (key.empty() || !notice.OrderID || !notice.Paid || !notice.Time || !notice.Sign) return false;
    const std::string expected = Signature(*notice.OrderID, *notice.Paid, *notice.Time, key);
    // The sizes must match first, because CRYPTO_memcmp reads expected.size() bytes from both.
    return notice.Sign->size() == expected.size() &&
           CRYPTO_memcmp(notice.Sign->data(), expected.data(), expected.size()) == 0;
}
