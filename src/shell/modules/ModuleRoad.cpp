/*
 * Connects the business modules to the owners of the records in a server reply. Each helper looks
 * its module up at the moment of the call and does nothing when it is not there, so callers need
 * no null checks; absent texts are passed on as empty ones. Refusals and toasts take localisation
 * keys.
 */
#include "shell/modules/ModuleRoad.h"

#include "shell/Game.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/LimitTimeItemUseModule.h"
#include "shell/modules/PlayerModule.h"
#include "shell/modules/RoleModule.h"
#include "shell/net/NetHooks.h"

namespace Tandu::Game::road {

void Toast(std::string_view key) {
    NetHooks::ShowToast(NetHooks::Localise(std::string(key)), BusinessOperation::kToastSeconds);
}

engine::Promise<> Refuse(std::string_view error, std::optional<std::string_view> toast) {
    if (toast) Toast(*toast);
    // Only the toast is localised; the rejection carries the error text as given.
    return engine::Promise<>::Rejected(std::string(error));
}

void HandOut(std::string_view recordName, const std::optional<std::string>& text) {
    if (auto* player = Game::Instance().GetModule<PlayerModule>())
        player->ConverStringToModuleData(recordName, text.value_or(std::string()));
}

// Handed out by reference so that the card module can assign its function. It is empty until then,
// which is what HandOutCodex tests.
CodexReceiverFn& CodexReceiver() {
    static CodexReceiverFn receiver;
    return receiver;
}

void HandOutCodex(const std::optional<std::string>& text, const std::string& change, int kind) {
    if (CodexReceiver())
        CodexReceiver()(text.value_or(std::string()), change, kind);
    else
        HandOut("CodexData", text);
}

ItemModule* Items() {
    return Game::Instance().GetModule<ItemModule>();
}

bool CanSpend(const std::vector<ItemData>& changes) {
    const ItemModule* items = Items();
    return items && items->CheckItemData(changes);
}

void RefreshItems(const std::optional<std::string>& text) {
    if (ItemModule* items = Items()) items->RefreshItemData(text.value_or(std::string()));
}

void SetRole(const std::optional<std::string>& text) {
    if (auto* role = Game::Instance().GetModule<RoleModule>()) role->SetRoleData(text.value_or(std::string()));
}

void SetBuffs(const std::optional<std::string>& text) {
    // An empty text keeps the running countdowns and sends no broadcast.
    if (auto* buffs = Game::Instance().GetModule<LimitTimeItemUseModule>())
        buffs->SetLimitTimeItemUseData(text.value_or(std::string()));
}

void QueueRewardShow(const std::optional<std::string>& items, const std::optional<std::string>& chests,
                     const std::optional<std::string>& cards) {
    // Without the inventory module the show is dropped, not kept for later.
    if (ItemModule* module = Items())
        module->SetReturnMainShowData(items.value_or(std::string()), chests.value_or(std::string()),
                                      cards.value_or(std::string()));
}

}  // namespace Tandu::Game::road
