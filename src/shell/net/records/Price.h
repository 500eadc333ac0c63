#pragma once

#include <optional>
#include <string>
#include <string_view>

/// A decimal amount that keeps the digits it was given. JSON holds it as a bare number that always carries a decimal
/// point, so 6 is written 6.0 and 6.50 stays 6.50.
class Price {
public:
    static constexpr bool kIsNumber = true;

    Price() = default;
    /// A sign, digits and at most one decimal point followed by digits; nothing else.
    static std::optional<Price> FromText(std::string_view text);
    std::string ToText() const;

    bool operator==(const Price&) const = default;

private:
    explicit Price(std::string digits) : digits_(std::move(digits)) {}

    std::string digits_ = "0";
};
