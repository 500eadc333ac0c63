#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/rows/ItemRows.h"
#include "engine/fields/OrderedMap.h"
#include "shell/GameModuleBase.h"
#include "shell/modules/ReturnMainShowData.h"

namespace Tandu::Game {

/// The player's inventory as the server last sent it, the item and chest tables, and the queue of the
/// return-to-menu show that reward replies fill and the reward show plays.
class ItemModule : public GameModuleBase {
public:
    /// Item kinds of the `Items` table as the inventory treats them.
    enum ItemKind { kTool = 2, kTimedItem = 3, kCardPack = 4, kToolToo = 5, kChest = 6, kMergedFirst = 1 };

    void Inited() override;

    // Inventory. The record is replaced whole by a load; panels that took the old one keep it.
    void SetItemData(const std::string& text);
    void RefreshItemData(const std::string& text);
    /// The entry, added with count 0 when the inventory lacks it.
    ItemData& GetItemData(int itemId);
    /// Entries by id; none when any id is missing.
    std::optional<engine::OrderedMap<int, ItemData>> GetItemData(const std::vector<int>& itemIds) const;
    const ItemData* getItemDataByrealId(int id);
    std::shared_ptr<Conf::Items> GetItemJson(int itemId) const;
    std::optional<engine::OrderedMap<int, std::shared_ptr<Conf::Items>>> GetItemJson(const std::vector<int>& ids) const;
    /// True when no count would fall below zero after the changes (costs negative).
    bool CheckItemData(const std::vector<ItemData>& changes) const;
    ItemList ConverChestItemData(const ItemData& item) const;
    /// Entries that do not read are skipped with a log line: a fault of the server's data.
    static ItemList StringConvertItemDataList(const std::string& text);
    std::shared_ptr<const ItemDatas> GetItemDatas() const { return itemDatas; }

    // The show queue.
    void SetReturnMainShowData(const std::string& itemText, const std::string& chestText, const std::string& packText);
    void SetReturnMainShowData(const ItemList& items);
    void SetReturnMainShowStarProgressData(const std::vector<StarProgressTweenData>& changes,
                                           const std::string& itemText, const std::string& chestText,
                                           const std::string& packText);
    void SetStarProgressInfo();
    void AddBoxRewardFlyShow(const ItemList& items);
    void SetCodexStartBtnGuide();
    void AddModelFlyDic(const ItemList& items);
    void AddModelFlyDic(const std::vector<int>& cardModelIds);
    void AddModelFlyDic(ModelType type, int value);
    void AddModelFlyDic(const std::string& activityText);
    void SetModelActivityString(const std::string& activityText);
    std::vector<CardPackRef> ConvertStringToReturnMainShowCardPackData(const std::string& text) const;
    std::vector<ReturnMainShowBoxData> ConvertStringToReturnMainShowBoxData(const std::string& text,
                                                                            std::vector<CardPackRef>& packs) const;
    void checkRewardItem();
    ReturnMainShowData& GetReturnMainShowData() { return returnMainShowData; }
    std::vector<ModelOrderType>& GetReturnMainShowOrder() { return returnMainShowOrder; }
    void ClearReturnMainShowData();

    int GoldId = 0;
    int PowerId = 0;
    bool mainShowDouble = false;
    engine::OrderedMap<int, std::shared_ptr<Conf::Items>> itemJsonDic;
    engine::OrderedMap<int, std::shared_ptr<Conf::Chest_list>> chestJsonDic;

private:
    int TypeOf(int itemId) const;
    /// Drops chests and card packs from the reward list, walking from its end; counts what it keeps and drops.
    void DropChestsAndPacks(int* packs, int* others);

    std::shared_ptr<ItemDatas> itemDatas;
    ReturnMainShowData returnMainShowData;
    std::vector<ModelOrderType> returnMainShowOrder;
};

}  // namespace Tandu::Game
