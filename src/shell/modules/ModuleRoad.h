#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Promise.h"
#include "shell/net/BusinessOperation.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/net/records/ItemData.h"
#include "shell/net/records/RecordText.h"

namespace Tandu::Game {

class ItemModule;

/// What the level, event and shop modules share on the business road: refusing before anything is sent, sending an
/// operation with its row of the operation table, and handing the records of a reply to their owners.
namespace road {

/// Reads a record text into `held`. A text that reads replaces the record whole, so that a panel holding the old one
/// keeps reading a whole one, and gives true; one that does not read (an empty one) keeps the record, or makes an
/// empty one when there is none, and gives false.
template <class Held>
bool ReadRecordInto(const std::string& text, std::shared_ptr<Held>& held) {
    using Record = std::remove_const_t<Held>;
    auto read = ReadRecordText<Record>(text);
    if (!read) {
        if (!held) held = std::make_shared<Record>();
        return false;
    }
    held = std::make_shared<Record>(std::move(*read));
    return true;
}

/// A local refusal: the optional toast (a localisation key) for 3 s, then a rejected promise with the error text.
engine::Promise<> Refuse(std::string_view error, std::optional<std::string_view> toast = std::nullopt);

/// Sends an operation on the common road; `apply` takes the reply once its code is 0.
template <class Response, class Request, class Apply>
engine::Promise<> Send(std::int32_t protocol, const Request& request, Apply apply) {
    return MemberApiCnt::Inst().RequestData<Response>(BusinessOperation::Of(protocol), request, std::move(apply));
}

/// Shows the localised text of a key for 3 s.
void Toast(std::string_view key);

/// Hands a record text of a reply to the record's owner; an absent text is handed as the empty one (unchanged).
void HandOut(std::string_view recordName, const std::optional<std::string>& text);

/// The card collection's record with the cards that changed: `change` is a "-"-list of count*card pairs for kind 2.
/// The card module takes it through `CodexReceiver` once it has started; without it, the record alone goes to the
/// record's owner.
void HandOutCodex(const std::optional<std::string>& text, const std::string& change, int kind);
using CodexReceiverFn = std::function<void(const std::string& text, const std::string& change, int kind)>;
CodexReceiverFn& CodexReceiver();

ItemModule* Items();
void RefreshItems(const std::optional<std::string>& text);

void SetRole(const std::optional<std::string>& text);
void SetBuffs(const std::optional<std::string>& text);
void QueueRewardShow(const std::optional<std::string>& items, const std::optional<std::string>& chests,
                     const std::optional<std::string>& cards);

/// The common tail of a reward reply: inventory, role, cards (kind 1 with the shown cards), timed buffs when the
/// reply has them, and, when `show` is set, the reward show of what was won.
template <class Reply>
void ApplyRewards(const Reply& reply, bool show) {
    RefreshItems(reply.ItemData);
    SetRole(reply.RoleData);
    HandOutCodex(reply.CodexData, reply.ShowCardData.value_or(std::string()), 1);
    if constexpr (requires { reply.LimitTimeitemUseData; }) SetBuffs(reply.LimitTimeitemUseData);
    if (show) QueueRewardShow(reply.ShowItemData, reply.ShowChestItem, reply.ShowCardData);
}
/// Whether the inventory can take the signed changes; false without an inventory.
bool CanSpend(const std::vector<ItemData>& changes);

}  // namespace road
}  // namespace Tandu::Game
