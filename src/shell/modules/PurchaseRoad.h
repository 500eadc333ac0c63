#pragma once

#include <string>

#include "content/rows/RowValues.h"
#include "engine/core/Promise.h"
#include "shell/GameInfoDef.h"
#include "shell/modules/ReturnMainShowData.h"
#include "shell/net/records/PayMessages.h"
#include "shell/net/records/ShopMessages.h"

namespace Tandu::Game::purchase {

/// A reward list from a table's [item id, count] pairs, one entry per pair, in order.
ItemList RewardList(const Conf::IntTable& content);
/// A table price as a number, for the free test and the analytics.
double PriceOf(const Conf::Decimal& price);

/// Where a paid purchase was started, as the failure analytics name it.
enum class BuyFrom { Shop, Activity };

/// The order of a paid purchase of `goodId` on the pay server: resolves with the server's reply when it accepts the
/// order, rejects with its message otherwise.
engine::Promise<KzrPayCreatederResponse> OrderOnPayServer(int goodId, const GameInfoDef& settings);

/// The paid leg of a purchase: an order on the pay server, then the platform payment. `done` resolves when the
/// platform reports the payment made (the goods come later, pushed over the lobby) and rejects with the order's or
/// the platform's message otherwise. Returns `done`.
engine::Promise<> PayPiple(int goodId, int buyType, int mallId, engine::Promise<> done, float price, BuyFrom from);

/// Hands a gift-pack purchase's records to their owners and queues the reward show of what was bought.
void ApplyOfferReply(const BuyOperationPackageResponse& reply);

/// Whether a push names the signed-in role; one for another role is logged and ignored.
bool IsForThisRole(std::int64_t roleId);

}  // namespace Tandu::Game::purchase
