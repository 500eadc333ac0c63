#pragma once

#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "meta/menu/rewards/VictoryShowStep.h"

class TopPanel;

/// The reward show's coins: eight coins rise around a point below the middle of the screen and fly to the top bar's
/// gold, which counts up as they land, while a label shows the amount gained.
class VictoryShowCoin : public VictoryShowStep {
public:
    engine::Handle<engine::Node> Coin;
    engine::Handle<engine::Text> CoinTmp;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, Coin, CoinTmp)

    /// Eight coins fly whatever the amount; only the label and the counter show it.
    static constexpr int kCoins = 8;
    std::vector<engine::Handle<engine::Node>> coinList;
    /// The coins' flights and the label's, while they run.
    Sequences coinSequence;

    /// Makes the coins once, on the show's first opening.
    void Init();
    /// Raises the next step two seconds after it starts, as the last coin lands.
    engine::Routine PlayCoinTween(int goldNumber, rewardshow::Effects effects);
    /// Stops every flight and hides the coins.
    void RestCoin();

private:
    void coinTween(const engine::Handle<engine::Node>& coin, const engine::Handle<engine::Node>& effect,
                   engine::Handle<TopPanel> top, glm::vec3 gold, int shownOnLanding);
};
