#pragma once

#include <optional>
#include <string>

namespace standin {

/// A product as the store lists it: the name and the price, with its currency, that the payment sheet shows.
struct StoreListing {
    std::string name;
    std::string price;
};

/// The store's listing of the game's products, filled as the store's console is, from the game's own shop and offer
/// tables: a shop row by its store product id, then the offers of each kind. Names and currency are in the player's
/// language. Nothing for a product the store does not sell.
std::optional<StoreListing> ListStoreProduct(const std::string& productId);

}  // namespace standin
