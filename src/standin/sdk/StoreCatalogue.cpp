/*
 * Turns a store product id, given as text, into the name and price that a payment sheet can show.
 * The id is read as a positive number and looked for in four configuration tables in turn, the
 * shop rows first, and the first row with that id ends the search. Each table brings its own way
 * to name a row, while the price is put together alike for all of them.
 */
#include "standin/sdk/StoreCatalogue.h"

#include <charconv>

#include "content/config/ConfigManager.h"
#include "engine/assets/StringTable.h"

namespace standin {
namespace {

using Tandu::Game::Conf::Shop_cash;

constexpr int kGiftPack = 1;
constexpr char kCurrencyKey[] = "Price_Symbol";
constexpr char kCoinsKey[] = "Sdk_Product_Coins";
constexpr char kEndlessKey[] = "Offer_Endless_Title";
constexpr char kLimitedKey[] = "Offer_LimitTime_Title";

std::string Text(const std::string& key) {
    return engine::StringTable::Get().Text(key);
}

std::string Price(const Tandu::Game::Conf::Decimal& amount) {
    return Text(kCurrencyKey) + amount.ToText();
}

/// A gift pack goes by its shop title; a gold row by the coins it brings, the first of its contents.
std::string NameOf(const Shop_cash& row) {
    if (row.BuyType == kGiftPack) return Text("Mall_Title_" + std::to_string(row.MallId));
    const auto& content = row.Content;
    // The first content entry is read as a pair whose second number is the coins, so {1, 500}
    // gives 500; a missing or short entry gives 0.
    const int coins = content && !content->empty() && content->front().size() >= 2 ? content->front()[1] : 0;
    std::string name = Text(kCoinsKey);
    const std::string mark = "{0}";
    if (const auto at = name.find(mark); at != std::string::npos) name.replace(at, mark.size(), std::to_string(coins));
    return name;
}

template <class Row, class Named>
std::optional<StoreListing> Find(const ConfigManager::RowList<Row>& rows, int productId, Named named) {
    if (!rows) return std::nullopt;
    for (const auto& row : *rows) {
        if (row && row->GoogleMallid == productId) return StoreListing{named(*row), Price(row->NeedCoins)};
    }
    return std::nullopt;
}

}  // namespace

std::optional<StoreListing> ListStoreProduct(const std::string& productId) {
    int id = 0;
    const char* end = productId.data() + productId.size();
    // The whole text must be one positive number: "12a" stops before the end and is refused, as
    // are empty text, "0" and a number too large for int.
    if (auto [at, error] = std::from_chars(productId.data(), end, id); error != std::errc() || at != end || id <= 0) {
        return std::nullopt;
    }
    const ConfigManager& config = ConfigManager::Instance();
    if (auto found = Find(config.Channel_Shop_Cashes, id, NameOf)) return found;
    if (auto found =
            Find(config.Channel_ConditionList, id, [](const auto& row) { return Text(row.PackName.value_or("")); })) {
        return found;
    }
    if (auto found = Find(config.Channel_Shop_Time_Limited, id,
                          [](const auto& row) { return Text(row.PackName.value_or(kLimitedKey)); })) {
        return found;
    }
    return Find(config.Channel_Shop_Endless, id, [](const auto&) { return Text(kEndlessKey); });
}

}  // namespace standin
