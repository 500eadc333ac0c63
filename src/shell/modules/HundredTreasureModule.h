#pragma once

#include <memory>
#include <string>

#include "engine/core/Promise.h"
#include "shell/GameModuleBase.h"
#include "shell/modules/Subscriptions.h"
#include "shell/net/records/HundredTreasureData.h"

namespace Tandu::Game {

/// The hundred-treasure climb the server runs: the record it sends, the event's state, the survivors before the
/// last change for the elimination show, joining and claiming the treasure.
class HundredTreasureModule : public GameModuleBase {
public:
    void Inited() override;

    void SetHundredTreasureData(const std::string& text);
    int GetHundredTreasureState() const { return hundredTreasureState; }
    std::shared_ptr<const HundredTreasureData> GetHundredTreasureData() const { return hundredTreasureData; }
    int GetHundredTreasureOldResidualNumber() const { return oldHundredTreasureResidualNumber; }
    void RestHundredTreasureOldResidualNumber() { oldHundredTreasureResidualNumber = 0; }
    engine::Promise<> HundredTreasureStart();
    /// Claims the treasure; resolves with the reply's shown items.
    engine::Promise<std::string> GetHundredTreasureReward();
    void setHundredTreasureState();

    std::shared_ptr<const HundredTreasureData> hundredTreasureData;
    int hundredTreasureState = 1;
    int hundredTreasureMaxCount = 0;
    int hundredTreasureMaxLevel = 0;
    int oldHundredTreasureResidualNumber = 0;

private:
    Subscriptions subscriptions_;
};

}  // namespace Tandu::Game
