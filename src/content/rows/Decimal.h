#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/fields/Fields.h"

namespace Tandu::Game::Conf {

/// An exact decimal number such as a price: it keeps the digits it was written with, so 0.10 stays 0.10.
class Decimal {
public:
    static constexpr bool kIsNumber = true;

    Decimal() = default;

    /// A plain decimal: an optional minus sign, digits, and an optional point followed by digits.
    static std::optional<Decimal> FromText(std::string_view text);
    std::string ToText() const { return digits_; }

    bool operator==(const Decimal&) const = default;

private:
    std::string digits_ = "0";
};

}  // namespace Tandu::Game::Conf
