/*
 * Checks and prints decimal amounts as text, never through floating point, so no digit is rounded
 * away.
 */
#include "shell/net/records/Price.h"

#include <algorithm>
#include <cctype>

namespace {

bool AllDigits(std::string_view text) {
    // The unsigned char matters: isdigit is undefined for negative values.
    return !text.empty() && std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

std::optional<Price> Price::FromText(std::string_view text) {
    std::string_view magnitude = text;
    if (magnitude.starts_with('-')) magnitude.remove_prefix(1);
    const std::size_t point = magnitude.find('.');
    // Both sides of the point need digits, so "-0.50" passes while ".5", "6." and "1.2.3" fail.
    const bool valid = point == std::string_view::npos
                           ? AllDigits(magnitude)
                           : AllDigits(magnitude.substr(0, point)) && AllDigits(magnitude.substr(point + 1));
    if (!valid) return std::nullopt;
    return Price(std::string(text));
}

std::string Price::ToText() const {
    return digits_.find('.') == std::string::npos ? digits_ + ".0" : digits_;
}
