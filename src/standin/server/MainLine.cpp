// The main-line levels: start, tools bought and used in a level, and the result.
#include "shell/net/records/CodexData.h"
#include "shell/net/records/LevelData.h"
#include "shell/net/records/LevelMessages.h"
#include "shell/net/records/SystemUnlockData.h"
#include "standin/server/Cards.h"
#include "standin/server/Events.h"
#include "standin/server/Offers.h"
#include "standin/server/Replies.h"
#include "standin/server/Rules.h"
#include "standin/server/ServerCore.h"

namespace standin {
namespace {

// The level items whose rules are the server's own: the revives, first and later forms.
constexpr std::int32_t kTimeRevive = 47;
constexpr std::int32_t kTimeReviveLater = 48;
constexpr std::int32_t kBarRevive = 49;
constexpr std::int32_t kBarReviveLater = 50;
// The start items that a running buff makes free.
constexpr std::int32_t kRocketItem = 4;
constexpr std::int32_t kExtraTimeItem = 5;
// A function that unlocks at a main-line level.
constexpr int kUnlockByLevel = 1;

// Codes of the level operations.
constexpr std::int32_t kRefused = 3;
constexpr std::int32_t kReviveRule = 4;
// Also the answer when coins or power run short, since both are checked as entries of the same
// item list.
constexpr std::int32_t kShortOfItems = 5;

// The server's note that a start awaits its result.
constexpr std::string_view kOpenStartNote = "level.open";

bool IsFirstRevive(std::int32_t item) {
    return item == kTimeRevive || item == kBarRevive;
}
bool IsLaterRevive(std::int32_t item) {
    return item == kTimeReviveLater || item == kBarReviveLater;
}
// The revive form offered must match the revives already bought in this level.
bool BreaksReviveRule(std::int32_t item, const LevelData& level) {
    // Both pairs share one count. With ReviveCount 0, items 47 and 49 pass while 48 and 50 break
    // the rule; once 47 has been bought the count is 1, so 47 and 49 break it and 48 and 50 pass.
    // Any other item passes at every count.
    return (IsFirstRevive(item) && level.ReviveCount > 0) || (IsLaterRevive(item) && level.ReviveCount == 0);
}

/// Opens the functions whose level has been reached; the text when something changed, else empty.
std::string Unlock(Player& player, const Tables& tables, std::int32_t level) {
    SystemUnlockData unlocks = player.Get<SystemUnlockData>("SystemUnlockData");
    bool changed = false;
    for (SystemUnlockItemData& item : unlocks.SystemUnlockList) {
        for (const auto& row : tables.unlocks) {
            // Entries that are already open are skipped, so changed stays false when a level
            // brings nothing new. The bound is inclusive: a row with UnlockValue 10 opens at level
            // 10. Nothing is ever locked again here, and a function missing from the player's list
            // is not added.
            if (row.ID == item.SystemId && row.UnlockType == kUnlockByLevel && !item.IsUnlock &&
                level >= row.UnlockValue) {
                item.IsUnlock = true;
                changed = true;
            }
        }
    }
    return changed ? player.Put("SystemUnlockData", unlocks) : "";
}

}  // namespace

// Each refusal returns before the first Put and before the open-start note is written, so a
// refused start costs nothing and does not disturb an attempt that still awaits its result.
OperationReply StartLevel(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<StartLevelRequest>(data);
    const ServerSettings& settings = operation.tables.settings;
    Player& player = operation.player;
    ItemDatas items = player.Get<ItemDatas>("ItemData");
    const auto buffs = player.Get<LimitTimeItemUseData>("LimitTimeItemUseData");
    std::vector<ItemData> spend;
    for (std::int32_t item : request.StartUseItems) {
        const auto& allowed = settings.levelStartItems;
        if (std::find(allowed.begin(), allowed.end(), item) == allowed.end()) {
            return Refuse<StartLevelResponse>(kRefused, "not a start item");
        }
        // A buff pays only for its own item: Rocket for item 4, ExtraTime for item 5. Other start
        // items cost one piece each, whatever buffs run.
        const bool free =
            (item == kRocketItem && rules::BuffRuns(buffs, LimitTimeItemType::Rocket, operation.now)) ||
            (item == kExtraTimeItem && rules::BuffRuns(buffs, LimitTimeItemType::ExtraTime, operation.now));
        if (!free) spend.push_back({.ItemCount = -1, .ItemId = item});
    }
    // The cost of the start joins the same list as the items, so that everything is checked
    // together before anything is taken. Starting with item 4 and no buffs gives two entries:
    // minus one of item 4, and the start cost.
    if (!rules::BuffRuns(buffs, LimitTimeItemType::Power, operation.now)) {
        spend.push_back(rules::StartCost(settings));
    }
    if (!rules::CanApply(items, spend)) return Refuse<StartLevelResponse>(kShortOfItems, "not enough items or power");
    rules::Apply(items, spend);

    LevelData level = player.Get<LevelData>("LevelData");
    // A start while another awaits its result is a retry: the earlier attempt ends the streak, with no result.
    if (operation.store.Note(player.Uid(), kOpenStartNote)) level.WinsStreaksCount = 0;
    // Written only once the cost has been met, because LevelResult takes the note's presence as
    // proof of a paid start. The level number is stored as its text, but the functions here only
    // test whether the note exists.
    operation.store.PutNote(player.Uid(), kOpenStartNote, std::to_string(level.CurLevel));
    level.ReviveCount = 0;
    level.ClearCount = 0;
    // The card is drawn now and kept in the level record, so LevelResult grants this card and the
    // request can only say whether it was picked up.
    level.CurDropCard = cards::DrawLevelCard(operation.tables, level.CurLevel, cards::Random());

    RoleData role = player.Get<RoleData>("RoleData");
    // Must follow the spending, since it works from the items left after the cost, and must come
    // before both records are written below.
    rules::SchedulePowerRecovery(items, role, settings, operation.now);
    StartLevelResponse reply;
    reply.ItemData = player.Put("ItemData", items);
    reply.LevelData = player.Put("LevelData", level);
    NoteChannel(operation, request.ChannelID);
    reply.OperationPackageData = OffersAfterStart(operation);
    reply.RoleData = player.Put("RoleData", role);
    return Answer(reply);
}

OperationReply LevelBuy(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<LevelBuyRequest>(data);
    const ServerSettings& settings = operation.tables.settings;
    Player& player = operation.player;
    const auto* row = operation.tables.CoinShopRowFor(request.LevelItemId);
    if (!row) return Refuse<LevelBuyResponse>(kRefused, "not sold for coins");
    LevelData level = player.Get<LevelData>("LevelData");
    // Judged before the price, so a wrong revive form answers 4 even when the coins are short as
    // well.
    if (BreaksReviveRule(request.LevelItemId, level)) return Refuse<LevelBuyResponse>(kReviveRule, "wrong revive");
    ItemDatas items = player.Get<ItemDatas>("ItemData");
    std::vector<ItemData> changes = {{.ItemCount = -row->NeedCoins, .ItemId = settings.goldId}};
    const bool isRevive = IsFirstRevive(request.LevelItemId) || IsLaterRevive(request.LevelItemId);
    // A revive is spent as it is bought; anything else goes into the inventory.
    if (!isRevive) {
        // The second element is the amount sold: a list of 6 and 3 adds three pieces, and a list
        // with a single element adds one.
        const std::int32_t count = row->Item->size() > 1 ? (*row->Item)[1] : 1;
        changes.push_back({.ItemCount = count, .ItemId = request.LevelItemId});
    }
    if (!rules::CanApply(items, changes)) return Refuse<LevelBuyResponse>(kShortOfItems, "not enough coins");
    rules::Apply(items, changes);
    if (isRevive) {
        // This count is what BreaksReviveRule reads, so the first purchase switches the level to
        // the later forms. It also keeps a win from counting as a one-pass in LevelResult.
        level.ReviveCount += 1;
        level.ClearCount += 1;
    }
    LevelBuyResponse reply;
    reply.ItemData = player.Put("ItemData", items);
    reply.LevelData = isRevive ? player.Put("LevelData", level) : "";
    // Bought power changes the balance that recovery is scheduled from, so the schedule is renewed
    // with the items after the purchase.
    if (request.LevelItemId == settings.powerId) {
        RoleData role = player.Get<RoleData>("RoleData");
        rules::SchedulePowerRecovery(items, role, settings, operation.now);
        player.Put("RoleData", role);
    }
    return Answer(reply);
}

OperationReply LevelUseItem(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<LevelUseItemRequest>(data);
    Player& player = operation.player;
    const LevelData level = player.Get<LevelData>("LevelData");
    std::vector<ItemData> spend;
    for (std::int32_t item : request.ItemIds) {
        // One item that breaks the rule refuses the whole list, and nothing has been spent by
        // then.
        if (BreaksReviveRule(item, level)) {
            // The code depends on the revive's kind: before any revive is bought, item 48 answers
            // 3 and item 50 answers 4.
            const bool timeRevive = item == kTimeRevive || item == kTimeReviveLater;
            return Refuse<LevelUseItemResponse>(timeRevive ? kRefused : kReviveRule, "wrong revive");
        }
        spend.push_back({.ItemCount = -1, .ItemId = item});
    }
    ItemDatas items = player.Get<ItemDatas>("ItemData");
    if (!rules::CanApply(items, spend)) return Refuse<LevelUseItemResponse>(kShortOfItems, "not enough items");
    rules::Apply(items, spend);
    LevelUseItemResponse reply;
    reply.ItemData = player.Put("ItemData", items);
    reply.LevelData = "";
    return Answer(reply);
}

OperationReply LevelResult(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<LevelResultRequest>(data);
    const ServerSettings& settings = operation.tables.settings;
    Player& player = operation.player;
    // One result for each start: a second one, or one without a start, is refused.
    if (!operation.store.Note(player.Uid(), kOpenStartNote)) {
        return Refuse<LevelResultResponse>(kRefused, "no level was started");
    }
    // Checked before the note is cleared, so after a refused result the start is still open and a
    // proper result can follow.
    if (request.ModleCount < 0 || request.LevelTime < 0) return Refuse<LevelResultResponse>(kRefused, "bad result");
    operation.store.PutNote(player.Uid(), kOpenStartNote, std::nullopt);

    LevelData level = player.Get<LevelData>("LevelData");
    ItemDatas items = player.Get<ItemDatas>("ItemData");
    LevelResultResponse reply;
    if (request.IsWin) {
        // Read before IsFail is cleared below. A level lost once and then won does not count, nor
        // does one won with a revive; a win at the first attempt without revives adds one.
        if (!level.IsFail && level.ReviveCount == 0) level.OnePassCount += 1;
        level.WinsStreaksCount += 1;
        level.WinsStreaksMaxCount = std::max(level.WinsStreaksMaxCount, level.WinsStreaksCount);
        level.IsFail = false;
        // With a base reward whose second element is 50, a model reward of 2 and a ModleCount of
        // 10, the win pays 50 + 10 * 2 = 70 coins. A base reward without a second element counts
        // as 0.
        const std::int32_t coins = (settings.resultBaseReward.size() > 1 ? settings.resultBaseReward[1] : 0) +
                                   request.ModleCount * settings.resultModelReward;
        rules::Apply(items, {{.ItemCount = coins, .ItemId = settings.goldId}});
        // A drawn card of 0 means there is none to grant, whatever the request says.
        if (request.IsGetCard && level.CurDropCard != 0) {
            CodexData codex = cards::ReadCodex(player, operation.tables);
            cards::AddCards(codex, operation.tables, {{level.CurDropCard, 1}});
            reply.CodexData = cards::WriteCodex(player, codex);
        }
        // Past the last level the player stays on it, so that there is always a level row to show.
        level.CurLevel = std::min(level.CurLevel + 1, operation.tables.LastLevel());
        // Uses the level just advanced to: winning level 9 opens the functions whose UnlockValue
        // is 10.
        reply.SystemUnlockData = Unlock(player, operation.tables, level.CurLevel);
    } else {
        // Stays set through further losses until a win clears it, which is how the next win knows
        // of the earlier failure.
        level.IsFail = true;
        level.WinsStreaksCount = 0;
    }
    // A lost level is offered level items; a level that opened the offers starts them.
    reply.OperationPackageData = RefreshOffers(operation);
    if (!request.IsWin)
        reply.OperationPackageData =
            Latest(*reply.OperationPackageData, OfferCondition(operation, ActivityTimeType::ConditionLevelItem));
    ScoreLevelResult(operation, request.IsWin, reply);
    // These belong to a single attempt and are cleared only after the win branch has used the
    // revive count and the card.
    level.ReviveCount = 0;
    level.ClearCount = 0;
    level.CurDropCard = 0;
    reply.LevelData = player.Put("LevelData", level);
    reply.ItemData = player.Put("ItemData", items);
    return Answer(reply);
}

}  // namespace standin
