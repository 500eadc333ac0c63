#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/fields/Json.h"

/// Where on the pay server the platform posts its payment notices.
inline constexpr std::string_view kPaymentNoticePath = "/Pay/Notify";

/// The platform's word to the pay server that an order was paid or will not be, at a time (unix seconds), signed
/// with the key that only the platform and the pay server hold. The game never makes one.
struct PaymentNotice {
    std::optional<std::string> OrderID;
    std::optional<bool> Paid;
    std::optional<std::int64_t> Time;
    std::optional<std::string> Sign;

    ENGINE_FIELDS(OrderID, Paid, Time, Sign)
};

/// A signed notice.
PaymentNotice MakePaymentNotice(std::string_view orderId, bool paid, std::int64_t time, std::string_view key);
/// Whether a notice is complete and signed with the key; compares in constant time.
bool IsSignedNotice(const PaymentNotice& notice, std::string_view key);
