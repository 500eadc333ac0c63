/*
 * Holds the player's item counts and builds the queue of reward shows for the return to the main
 * screen. Server texts are split into items, chests and card packs, whose contents go to
 * returnMainShowData, while returnMainShowOrder lists the steps that present them. The setters add
 * to both, so the order in which they are called shapes the final sequence. checkRewardItem then
 * moves the item step to the end. Data and steps pile up until ClearReturnMainShowData empties
 * them together.
 */
#include "shell/modules/ItemModule.h"

#include <algorithm>

#include "content/config/ConfigManager.h"
#include "engine/core/Broadcast.h"
#include "engine/core/Log.h"
#include "framework/events/MessageName.h"
#include "shell/Game.h"
#include "shell/modules/PlayerModule.h"
#include "shell/net/records/RecordText.h"

namespace Tandu::Game {

namespace {
constexpr std::string_view kDoubleMarker = "999";
// These event numbers stand before the comma in the activity text; AddModelFlyDic maps them to
// model types and skips other numbers.
constexpr int kFlowerEvent = 2;
constexpr int kHundredfoldEvent = 3;
constexpr int kRaceEvent = 5;

// Empty parts are kept: "a||b" gives three parts and an empty text gives one empty part, so
// callers test for empty text or entries themselves.
std::vector<std::string> SplitText(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Turns a parse exception into a log line and an empty result, which lets the callers skip one bad
// entry and go on with the rest.
std::optional<int> ReadInt(const std::string& text) {
    try {
        return ConfigManager::ParseInt(text);
    } catch (const std::exception&) {
        engine::LogError("物品数据错误: {}", text);
        return std::nullopt;
    }
}

void PushFront(std::vector<ModelOrderType>& order, ModelOrderType step) {
    order.insert(order.begin(), step);
}
}  // namespace

// The item and chest tables are copied here, and TypeOf answers 0 for everything until then, so no
// item would be recognised as a chest, pack or tool.
void ItemModule::Inited() {
    GameModuleBase::Inited();
    ConfigManager& config = ConfigManager::Instance();
    itemJsonDic = config.itemsLoader.DicItem;
    chestJsonDic = config.chest_listLoader.DicItem;
    GoldId = config.GoldId;
    PowerId = config.PowerId;
    returnMainShowData = {};
    returnMainShowOrder.clear();
    if (auto* player = Game::Instance().GetModule<PlayerModule>())
        player->SetReceiver("ItemData", [this](const std::string& text) { SetItemData(text); });
}

// Replaces the whole record, so a reference from GetItemData should not be held across this call.
// Empty text keeps the current record, whereas text that yields no record leaves an empty one.
void ItemModule::SetItemData(const std::string& text) {
    if (text.empty()) {
        if (!itemDatas) itemDatas = std::make_shared<ItemDatas>();
        return;
    }
    itemDatas = std::make_shared<ItemDatas>(ReadRecordText<ItemDatas>(text).value_or(ItemDatas{}));
}

int ItemModule::TypeOf(int itemId) const {
    const auto row = itemJsonDic.find(itemId);
    return row == itemJsonDic.end() || !row->second ? 0 : row->second->Type;
}

// Applies a partial update: items missing from the text keep their entries.
void ItemModule::RefreshItemData(const std::string& text) {
    if (text.empty()) return;
    if (!itemDatas) itemDatas = std::make_shared<ItemDatas>();
    int gold = 0, power = 0, tools = 0, timed = 0;
    for (const ItemRef& entry : StringConvertItemDataList(text)) {
        // The entry is overwritten, not added to: the text carries the new total. With 5 owned, an
        // entry of 8 leaves 8, not 13.
        itemDatas->ItemDataDic[entry->ItemId] = *entry;
        if (entry->ItemId == GoldId)
            ++gold;
        else if (entry->ItemId == PowerId)
            ++power;
        const int type = TypeOf(entry->ItemId);
        if (type == kTool || type == kToolToo) ++tools;
        if (type == kTimedItem) ++timed;
    }
    // Messages go out after the loop, at most one of each kind, so a listener that reads the
    // counts finds the whole update applied.
    if (gold > 0) engine::Broadcast::Send(MessageName::MN_RefreshGold);
    if (power > 0) engine::Broadcast::Send(MessageName::MN_RefreshPower);
    if (timed > 0) engine::Broadcast::Send(MessageName::MN_RefreshLimitItem);
    if (tools > 0) engine::Broadcast::Send(MessageName::MN_Refresh_castleBottom);
}

// Creates a zero-count entry for an unknown id, so the result is always a real entry that the
// caller can change in place. In ItemData the count comes first and the id second.
ItemData& ItemModule::GetItemData(int itemId) {
    if (!itemDatas) itemDatas = std::make_shared<ItemDatas>();
    auto& dic = itemDatas->ItemDataDic;
    auto found = dic.find(itemId);
    if (found == dic.end()) found = dic.insert({itemId, ItemData{0, itemId}}).first;
    return found.value();
}

// All or nothing: one id without an entry makes the whole result empty. Unlike the single-id
// overload, it adds no entries.
std::optional<engine::OrderedMap<int, ItemData>> ItemModule::GetItemData(const std::vector<int>& itemIds) const {
    if (!itemDatas) return std::nullopt;
    engine::OrderedMap<int, ItemData> found;
    for (int id : itemIds) {
        const auto entry = itemDatas->ItemDataDic.find(id);
        if (entry == itemDatas->ItemDataDic.end()) return std::nullopt;
        found[id] = entry->second;
    }
    return found;
}

// Looks for the coin-shop row whose first Item value is the id and returns the entry stored under
// the row's own ID, which may be newly created with count 0. Null means that no row matches.
const ItemData* ItemModule::getItemDataByrealId(int id) {
    for (const auto& row : ConfigManager::Instance().shop_coinLoader.GetAllItems().value_or(
             std::vector<std::shared_ptr<Conf::Shop_coin>>{})) {
        if (row && row->Item && !row->Item->empty() && row->Item->front() == id) return &GetItemData(row->ID);
    }
    return nullptr;
}

std::shared_ptr<Conf::Items> ItemModule::GetItemJson(int itemId) const {
    const auto row = itemJsonDic.find(itemId);
    return row == itemJsonDic.end() ? nullptr : row->second;
}

// One id without a row empties the whole result, so a caller that gets a map can rely on a
// non-null row for every id it asked for.
std::optional<engine::OrderedMap<int, std::shared_ptr<Conf::Items>>> ItemModule::GetItemJson(
    const std::vector<int>& ids) const {
    engine::OrderedMap<int, std::shared_ptr<Conf::Items>> rows;
    for (int id : ids) {
        auto row = GetItemJson(id);
        if (!row) return std::nullopt;
        rows[id] = std::move(row);
    }
    return rows;
}

// Tells whether the changes can be paid without altering anything. Each change is compared on its
// own with the owned count, and a missing entry counts as 0: with 3 owned, -3 passes and -4 fails.
bool ItemModule::CheckItemData(const std::vector<ItemData>& changes) const {
    for (const ItemData& change : changes) {
        const ItemData* owned = nullptr;
        if (itemDatas) {
            const auto entry = itemDatas->ItemDataDic.find(change.ItemId);
            if (entry != itemDatas->ItemDataDic.end()) owned = &entry->second;
        }
        // Widened to 64 bits so that adding two large counts cannot overflow before the sign is
        // tested.
        const std::int64_t after = std::int64_t{owned ? owned->ItemCount : 0} + change.ItemCount;
        if (after < 0) return false;
    }
    return true;
}

// Expands a chest into its configured content. Anything that is not a chest, or has no usable
// content, comes back as a single copy of itself, so the list is never empty.
ItemList ItemModule::ConverChestItemData(const ItemData& item) const {
    ItemList content;
    const auto chest = chestJsonDic.find(item.ItemId);
    if (TypeOf(item.ItemId) == kChest && chest != chestJsonDic.end() && chest->second && chest->second->ChestContent) {
        // The table stores id then count, the reverse of ItemData: the pair {5, 20} becomes 20 of
        // item 5.
        for (const std::vector<int>& pair : *chest->second->ChestContent)
            if (pair.size() >= 2) content.push_back(std::make_shared<ItemData>(ItemData{pair[1], pair[0]}));
    }
    if (content.empty()) content.push_back(std::make_shared<ItemData>(item));
    return content;
}

ItemList ItemModule::StringConvertItemDataList(const std::string& text) {
    ItemList items;
    if (text.empty()) return items;
    for (const std::string& part : SplitText(text, '|')) {
        // Caught per entry, so a malformed part is logged and dropped while the others are still
        // returned.
        try {
            if (auto item = ReadRecordText<ItemData>(part)) items.push_back(std::make_shared<ItemData>(*item));
        } catch (const RecordTextError& error) {
            engine::LogError("物品数据错误: {}", error.what());
        }
    }
    return items;
}

// Removes chests and card packs from the rewards, since they have show steps of their own. Either
// counter may be null; packs counts removed card packs and others counts the items kept, while
// removed chests appear in neither.
void ItemModule::DropChestsAndPacks(int* packs, int* others) {
    ItemList& rewards = returnMainShowData.RewardData;
    // Walks from the back so that an erase shifts only elements already visited.
    for (auto it = rewards.size(); it-- > 0;) {
        const int type = TypeOf(rewards[it]->ItemId);
        if (type == kChest || type == kCardPack) {
            if (type == kCardPack && packs) ++*packs;
            rewards.erase(rewards.begin() + static_cast<std::ptrdiff_t>(it));
        } else if (others) {
            ++*others;
        }
    }
}

// Adds items to the fly list, merging an id already there only for the types listed in merges;
// other types get a separate entry each time. The list stores the same shared objects it is given,
// so a merged amount is also seen by whoever else holds that entry.
void ItemModule::AddModelFlyDic(const ItemList& items) {
    ItemList& fly = returnMainShowData.ModelRewardItemList;
    std::optional<std::size_t> goldAt;
    for (const ItemRef& item : items) {
        const int type = TypeOf(item->ItemId);
        const bool merges = type == kMergedFirst || type == kTool || type == kTimedItem || type == kToolToo;
        const auto same =
            std::find_if(fly.begin(), fly.end(), [&](const ItemRef& e) { return e->ItemId == item->ItemId; });
        if (merges && same != fly.end()) {
            (*same)->ItemCount += item->ItemCount;
            if (item->ItemId == GoldId) goldAt = static_cast<std::size_t>(same - fly.begin());
        } else {
            fly.push_back(item);
        }
    }
    // Gold that was merged into an existing entry moves to the front. Where gold's type merges, a
    // tool followed by 10 gold, plus 5 more gold, becomes 15 gold followed by the tool.
    if (goldAt && *goldAt > 0) {
        ItemRef gold = fly[*goldAt];
        fly.erase(fly.begin() + static_cast<std::ptrdiff_t>(*goldAt));
        fly.insert(fly.begin(), gold);
    }
}

// Each call queues one LevelCard step, however many cards it brings.
void ItemModule::AddModelFlyDic(const std::vector<int>& cardModelIds) {
    auto& cards = returnMainShowData.ModelFlyCardList;
    cards.insert(cards.end(), cardModelIds.begin(), cardModelIds.end());
    returnMainShowOrder.push_back(ModelOrderType::LevelCard);
}

// Coin steps go to the front, so the later call is shown first: LevelCoin and then
// HundredTreasureCoin gives HundredTreasureCoin, LevelCoin. The value replaces the earlier one,
// and types without a case are ignored.
void ItemModule::AddModelFlyDic(ModelType type, int value) {
    switch (type) {
        case ModelType::HundredTreasureCoin:
            returnMainShowData.HundredTreasureCount = value;
            PushFront(returnMainShowOrder, ModelOrderType::HundredTreasureCoin);
            break;
        case ModelType::LevelCoin:
            returnMainShowData.LevelCoinCount = value;
            PushFront(returnMainShowOrder, ModelOrderType::LevelCoin);
            break;
        case ModelType::Star: {
            returnMainShowData.StarCount = value;
            // A star goes first unless a level card already leads, in which case it goes right
            // behind it: LevelCard, LevelCoin becomes LevelCard, Star, LevelCoin.
            const bool afterCard =
                !returnMainShowOrder.empty() && returnMainShowOrder.front() == ModelOrderType::LevelCard;
            returnMainShowOrder.insert(returnMainShowOrder.begin() + (afterCard ? 1 : 0), ModelOrderType::Star);
            break;
        }
        default:
            break;
    }
}

// Reads "event,points" entries separated by '|'. For example, "2,5|3,10|999" adds 5 to Flower and
// 10 to Hundredfoldcollection and sets mainShowDouble. Points for the same event add up, across
// calls too, until the data is cleared. No step is queued here; the callers do that.
void ItemModule::AddModelFlyDic(const std::string& activityText) {
    if (activityText.empty()) return;
    const std::vector<std::string> entries = SplitText(activityText, '|');
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i];
        if (entry.empty()) continue;
        // The marker counts only as the last entry; anywhere else it has no comma and is skipped
        // below as incomplete.
        if (i + 1 == entries.size() && entry == kDoubleMarker) {
            mainShowDouble = true;
            continue;
        }
        const std::vector<std::string> parts = SplitText(entry, ',');
        if (parts.size() < 2) continue;
        const auto event = ReadInt(parts[0]);
        const auto points = ReadInt(parts[1]);
        if (!event || !points) continue;
        ModelType model = ModelType::None;
        if (*event == kFlowerEvent) model = ModelType::Flower;
        if (*event == kHundredfoldEvent) model = ModelType::Hundredfoldcollection;
        if (*event == kRaceEvent) model = ModelType::Playercompetition;
        if (model == ModelType::None) continue;
        returnMainShowData.ModelActivityDic[model] += *points;
    }
}

void ItemModule::SetModelActivityString(const std::string& activityText) {
    AddModelFlyDic(activityText);
    if (!returnMainShowData.ModelActivityDic.empty()) returnMainShowOrder.push_back(ModelOrderType::Activity);
}

// Reads packs such as "7,2*31-1*45": pack 7 holding two of card 31 and one of card 45. Unreadable
// pieces are skipped, and a pack left without cards is dropped.
std::vector<CardPackRef> ItemModule::ConvertStringToReturnMainShowCardPackData(const std::string& text) const {
    std::vector<CardPackRef> packs;
    if (text.empty()) return packs;
    const auto& cards = ConfigManager::Instance().collection_cardLoader.DicItem;
    for (const std::string& entry : SplitText(text, '|')) {
        const auto comma = entry.find(',');
        const auto packId = ReadInt(entry.substr(0, comma));
        if (!packId) continue;
        auto pack = std::make_shared<ReturnMainShowCardPackData>();
        pack->CardPackItemId = *packId;
        if (comma != std::string::npos) {
            for (const std::string& piece : SplitText(entry.substr(comma + 1), '-')) {
                const auto star = piece.find('*');
                if (star == std::string::npos) continue;
                const auto count = ReadInt(piece.substr(0, star));
                const auto cardId = ReadInt(piece.substr(star + 1));
                if (!count || !cardId) continue;
                auto card = std::make_shared<ShowCardData>();
                card->CardCount = *count;
                const auto row = cards.find(*cardId);
                // A card id without a table row still counts as a card, but its CardJson is left
                // unset.
                if (row != cards.end()) card->CardJson = row->second;
                pack->CardPackShowCardData.push_back(std::move(card));
            }
        }
        if (!pack->CardPackShowCardData.empty()) packs.push_back(std::move(pack));
    }
    return packs;
}

// Builds one box per readable chest id and pairs it with the pack it contains. The caller's pack
// list is modified: what remains afterwards are the packs that belong to no chest.
std::vector<ReturnMainShowBoxData> ItemModule::ConvertStringToReturnMainShowBoxData(
    const std::string& text, std::vector<CardPackRef>& packs) const {
    std::vector<ReturnMainShowBoxData> boxes;
    if (text.empty()) return boxes;
    for (const std::string& entry : SplitText(text, '|')) {
        const auto chestId = ReadInt(entry);
        if (!chestId) continue;
        ReturnMainShowBoxData box;
        box.BoxItemId = *chestId;
        box.BoxRewardData = ConverChestItemData(ItemData{1, *chestId});
        const auto pack = std::find_if(box.BoxRewardData.begin(), box.BoxRewardData.end(),
                                       [this](const ItemRef& item) { return TypeOf(item->ItemId) == kCardPack; });
        if (pack != box.BoxRewardData.end()) {
            const int packId = (*pack)->ItemId;
            // Only the first card pack in the chest's content is matched, by item id. Erasing the
            // match keeps it from being shown again on its own, and lets a second chest with the
            // same pack id take the next one listed.
            const auto listed = std::find_if(packs.begin(), packs.end(),
                                             [packId](const CardPackRef& p) { return p->CardPackItemId == packId; });
            if (listed != packs.end()) {
                box.CardPackData = *listed;
                packs.erase(listed);
            }
        }
        boxes.push_back(std::move(box));
    }
    return boxes;
}

// Collapses all RewardItem steps into one at the end, so RewardItem, BoxReward, RewardItem becomes
// BoxReward, RewardItem. With no such step the order is untouched. Code that queues further steps
// after a RewardItem has to call this last.
void ItemModule::checkRewardItem() {
    auto& order = returnMainShowOrder;
    const auto kept = std::remove(order.begin(), order.end(), ModelOrderType::RewardItem);
    if (kept == order.end()) return;
    order.erase(kept, order.end());
    order.push_back(ModelOrderType::RewardItem);
}

void ItemModule::SetReturnMainShowData(const std::string& itemText, const std::string& chestText,
                                       const std::string& packText) {
    if (!itemText.empty()) {
        returnMainShowData.RewardData = StringConvertItemDataList(itemText);
        int packs = 0, others = 0;
        DropChestsAndPacks(&packs, &others);
        // The combined Reward step is queued only when card packs came together with other items;
        // coins alone get just the RewardItem step.
        if (packs > 0 && others > 0) PushFront(returnMainShowOrder, ModelOrderType::Reward);
        AddModelFlyDic(returnMainShowData.RewardData);
        returnMainShowOrder.push_back(ModelOrderType::RewardItem);
    }
    // Packs are parsed before the chests because the chests take theirs out of this list; only the
    // leftovers become separate CardPack steps.
    std::vector<CardPackRef> packList = ConvertStringToReturnMainShowCardPackData(packText);
    if (!chestText.empty()) {
        returnMainShowData.BoxData = ConvertStringToReturnMainShowBoxData(chestText, packList);
        for (const ReturnMainShowBoxData& box : returnMainShowData.BoxData) {
            // One step per box, with its card pack step directly behind it, so the steps follow
            // the order of BoxData.
            returnMainShowOrder.push_back(ModelOrderType::BoxReward);
            if (box.CardPackData) returnMainShowOrder.push_back(ModelOrderType::BoxCardPack);
        }
    }
    if (!packList.empty()) {
        returnMainShowData.CardPackData = packList;
        for (std::size_t i = 0; i < packList.size(); ++i) returnMainShowOrder.push_back(ModelOrderType::CardPack);
    }
    if (!returnMainShowData.ModelActivityDic.empty()) returnMainShowOrder.push_back(ModelOrderType::Activity);
    checkRewardItem();
}

// Adds to the rewards already waiting instead of replacing them, merging equal ids. A new id keeps
// the caller's shared object, so later merging changes that object too.
void ItemModule::SetReturnMainShowData(const ItemList& items) {
    ItemList& rewards = returnMainShowData.RewardData;
    for (const ItemRef& item : items) {
        const auto same =
            std::find_if(rewards.begin(), rewards.end(), [&](const ItemRef& e) { return e->ItemId == item->ItemId; });
        if (same != rewards.end())
            (*same)->ItemCount += item->ItemCount;
        else
            rewards.push_back(item);
    }
    DropChestsAndPacks(nullptr, nullptr);
    // Counted after chests and packs are dropped, so a single remaining item gets no Reward step.
    if (rewards.size() > 1) returnMainShowOrder.push_back(ModelOrderType::Reward);
    AddModelFlyDic(rewards);
    if (!rewards.empty()) returnMainShowOrder.push_back(ModelOrderType::RewardItem);
    checkRewardItem();
}

// Queues a StarProgress step for each change, followed by the show of the chest or pack it earned,
// so that progress and rewards alternate. Plain items wait for the single RewardItem step at the
// end.
void ItemModule::SetReturnMainShowStarProgressData(const std::vector<StarProgressTweenData>& changes,
                                                   const std::string& itemText, const std::string& chestText,
                                                   const std::string& packText) {
    // Exactly one change queues the progress step alone, and the reward texts are not read.
    if (changes.size() == 1) {
        returnMainShowOrder.push_back(ModelOrderType::StarProgress);
        return;
    }
    if (!itemText.empty()) {
        returnMainShowData.RewardData = StringConvertItemDataList(itemText);
        DropChestsAndPacks(nullptr, nullptr);
    }
    std::vector<CardPackRef> packList = ConvertStringToReturnMainShowCardPackData(packText);
    if (!chestText.empty()) returnMainShowData.BoxData = ConvertStringToReturnMainShowBoxData(chestText, packList);
    if (!packList.empty()) returnMainShowData.CardPackData = packList;
    for (const StarProgressTweenData& change : changes) {
        returnMainShowOrder.push_back(ModelOrderType::StarProgress);
        // A RewardItemId of 0 means this change earned nothing, so its progress step stands alone.
        if (change.RewardItemId == 0) continue;
        const int type = TypeOf(change.RewardItemId);
        if (type == kChest) {
            returnMainShowOrder.push_back(ModelOrderType::BoxReward);
            const auto& boxes = returnMainShowData.BoxData;
            if (!boxes.empty() && boxes.front().CardPackData)
                returnMainShowOrder.push_back(ModelOrderType::BoxCardPack);
        } else if (type == kCardPack) {
            returnMainShowOrder.push_back(ModelOrderType::CardPack);
        }
    }
    AddModelFlyDic(returnMainShowData.RewardData);
    if (!returnMainShowData.RewardData.empty()) returnMainShowOrder.push_back(ModelOrderType::RewardItem);
    checkRewardItem();
}

// Turns the queued star progress into its guided form. LevelCoin, StarProgress becomes LevelCoin,
// StarProgressGuide, StarProgressTweenGuide, StarProgressStartBtnGuide. It works on steps already
// queued, so it has to run after they have been added.
void ItemModule::SetStarProgressInfo() {
    auto& order = returnMainShowOrder;
    std::replace(order.begin(), order.end(), ModelOrderType::StarProgress, ModelOrderType::StarProgressTweenGuide);
    const auto lastCoin = std::find(order.rbegin(), order.rend(), ModelOrderType::LevelCoin);
    // The base of a reverse iterator points just past the element found, so the guide lands right
    // behind the last LevelCoin, or at the front when there is none.
    const auto at = lastCoin == order.rend() ? order.begin() : lastCoin.base();
    order.insert(at, ModelOrderType::StarProgressGuide);
    order.push_back(ModelOrderType::StarProgressStartBtnGuide);
}

// The box items join the fly list, and checkRewardItem keeps a single RewardItem step even if one
// was already queued.
void ItemModule::AddBoxRewardFlyShow(const ItemList& items) {
    AddModelFlyDic(items);
    returnMainShowOrder.push_back(ModelOrderType::RewardItem);
    checkRewardItem();
}

void ItemModule::SetCodexStartBtnGuide() {
    returnMainShowOrder.push_back(ModelOrderType::StarProgressStartBtnGuide);
}

// Data, steps and the double flag are reset together; steps left without their data, or old points
// left in the activity totals, would leak into the next return.
void ItemModule::ClearReturnMainShowData() {
    returnMainShowData.ClearData();
    returnMainShowOrder.clear();
    mainShowDouble = false;
}

}  // namespace Tandu::Game
