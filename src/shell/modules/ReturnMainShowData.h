#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/rows/CardRows.h"
#include "engine/fields/OrderedMap.h"
#include "shell/net/records/ItemData.h"

namespace Tandu::Game {

/// The steps of the return-to-menu show, in the order the reward show plays them.
enum class ModelOrderType {
    Reward = 0,
    HundredTreasureCoin = 1,
    LevelCoin = 2,
    StarProgressGuide = 3,
    LevelCard = 4,
    Star = 5,
    StarProgressTweenGuide = 6,
    StarProgress = 7,
    BoxReward = 8,
    BoxCardPack = 9,
    CardPack = 10,
    Activity = 11,
    RewardItem = 12,
    StarProgressStartBtnGuide = 13,
};

/// What a reward flies in as.
enum class ModelType {
    None = 0,
    HundredTreasureCoin = 1,
    LevelCoin = 2,
    Power = 3,
    Star = 4,
    Boomtrellis = 5,
    Flower = 6,
    Hundredfoldcollection = 7,
    Playercompetition = 8,
    LimitItemLevel = 9,
    LimitItemPower = 10,
    LimitItemDouble = 11,
    LevelItem = 12,
    GooseLevelItem = 13,
    VectoryEffect = 14,
};

/// Reward lists share their entries: merging a count into an entry of the fly-in list changes the same entry where
/// the reward list holds it.
using ItemRef = std::shared_ptr<ItemData>;
using ItemList = std::vector<ItemRef>;

/// A card prepared for display.
struct ShowCardData {
    std::shared_ptr<Conf::Collection_card> CardJson;
    int CardCount = 0;
    bool IsSelect = false;
};

/// A card pack and the cards it gave.
struct ReturnMainShowCardPackData {
    int CardPackItemId = 0;
    std::vector<std::shared_ptr<ShowCardData>> CardPackShowCardData;
};
using CardPackRef = std::shared_ptr<ReturnMainShowCardPackData>;

/// A chest, what it held, and the card pack inside it when there was one.
struct ReturnMainShowBoxData {
    int BoxItemId = 0;
    ItemList BoxRewardData;
    CardPackRef CardPackData;
};

/// One step of the star progress as the reward show plays it; the event that sends it fills the rest.
struct StarProgressTweenData {
    float StartCount = 0;
    int EndCount = 0;
    float MaxCount = 0;
    /// The milestone's index.
    int CurLevel = 0;
    /// The item granted when the step completes its milestone; 0 when it does not.
    int RewardItemId = 0;
};

/// What the return-to-menu show displays.
struct ReturnMainShowData {
    int HundredTreasureCount = 0;
    int LevelCoinCount = 0;
    std::vector<int> ModelFlyCardList;
    int StarCount = 0;
    ItemList RewardData;
    std::vector<ReturnMainShowBoxData> BoxData;
    std::vector<CardPackRef> CardPackData;
    engine::OrderedMap<ModelType, int> ModelActivityDic;
    ItemList ModelRewardItemList;

    void ClearData() { *this = ReturnMainShowData{}; }
};

}  // namespace Tandu::Game
