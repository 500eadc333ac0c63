#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/net/records/ActivityTimeData.h"
#include "standin/server/ServerCore.h"

namespace standin {

/// Starts or renews the endless chain and the limited-time offer once the offers are open to the player; the offer
/// record's new text, or empty when nothing changed.
std::string RefreshOffers(Operation& operation);
/// Puts a condition offer of the kind on sale, unless one ran too recently; the new text or empty.
std::string OfferCondition(Operation& operation, ActivityTimeType kind);
/// Remembers the sales channel the player's game last named, for the offers' rows.
void NoteChannel(Operation& operation, std::int32_t channel);
/// The later of two texts of one record: the second when it is not empty.
inline std::string Latest(std::string earlier, std::string later) {
    return later.empty() ? earlier : later;
}
/// After a level start: a player left without power is offered power.
std::string OffersAfterStart(Operation& operation);

/// Business 3401: buys a free package of a running offer.
OperationReply BuyOperationPackage(Operation& operation, std::string_view data);
/// The order for a paid package of a running offer sold under this product id; none when no such offer runs.
std::optional<PayOrder> OfferOrder(Operation& operation, std::int32_t productId, std::int32_t channel);
/// Grants a paid offer order's goods and moves its offer on.
void GrantOfferOrder(Player& player, const Tables& tables, Store& store, const PayOrder& order, std::int64_t now);

}  // namespace standin
