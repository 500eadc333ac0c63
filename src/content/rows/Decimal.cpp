/*
 * Accepts plain decimal text and stores it unchanged, so nothing is rounded.
 */
#include "content/rows/Decimal.h"

#include <cctype>

namespace Tandu::Game::Conf {
namespace {

bool AllDigits(std::string_view text) {
    // Refusing empty text makes "-", ".5" and "5." invalid.
    if (text.empty()) return false;
    for (const char c : text) {
        // The cast matters because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace

std::optional<Decimal> Decimal::FromText(std::string_view text) {
    std::string_view rest = text;
    if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
    // Splits at the first point, so "1.2.3" fails on "2.3".
    const std::size_t point = rest.find('.');
    const bool valid = point == std::string_view::npos
                           ? AllDigits(rest)
                           : AllDigits(rest.substr(0, point)) && AllDigits(rest.substr(point + 1));
    if (!valid) return std::nullopt;
    Decimal decimal;
    decimal.digits_ = std::string(text);
    return decimal;
}

}  // namespace Tandu::Game::Conf
