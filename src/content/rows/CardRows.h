#pragma once

#include "content/rows/RowValues.h"

namespace Tandu::Game::Conf {

/// A card pack: how many cards of each quality it gives, and its guarantees.
struct Collection_card_pack {
    int ID = 0;
    int PackLevel = 0;
    int CardNum = 0;
    int Silver = 0;
    int Gold = 0;
    int Platinum = 0;
    int Diamond = 0;
    int Colorful = 0;
    int SingleGuaranteeCardCount = 0;
    int SingleGuaranteeCardQuality = 0;
    int GuaranteeCount = 0;
    int GuaranteeQuality = 0;
    int GuaranteeCardCount = 0;
    ENGINE_FIELDS(ID, PackLevel, CardNum, Silver, Gold, Platinum, Diamond, Colorful, SingleGuaranteeCardCount,
                  SingleGuaranteeCardQuality, GuaranteeCount, GuaranteeQuality, GuaranteeCardCount)
};

/// A collectable card.
struct Collection_card {
    int ID = 0;
    int Source = 0;
    int ModelID = 0;
    Text PictureName;
    int Quality = 0;
    ENGINE_FIELDS(ID, Source, ModelID, PictureName, Quality)
};

/// A reward for a collection score.
struct Collection_score_reward {
    int ID = 0;
    int NeedScore = 0;
    IntList Reward;
    ENGINE_FIELDS(ID, NeedScore, Reward)
};

}  // namespace Tandu::Game::Conf
