#pragma once

#include <any>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"
#include "shell/modules/ReturnMainShowData.h"
#include "shell/modules/Subscriptions.h"
#include "ui/kit/UIPanelViewBase.h"

/// What every flying step shares: flights of its objects to a target, with a burst where each lands.
class VictoryShowStep : public engine::Behaviour {
public:
    /// The objects that fly, cloned from `flyer` on first need; a step flies as many as it has.
    engine::Handle<engine::Node> flyer;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, flyer)

    /// Stops every flight and hides what flies.
    void Rest();

protected:
    engine::Node* FlyerAt(std::size_t index);
    /// One flight: appears at `from`, swells, flies to `to` and bursts there; `landed` runs as it lands.
    engine::Routine Flight(engine::Handle<engine::Node> object, glm::vec3 from, glm::vec3 to, float delay,
                           engine::Handle<engine::Node> burst, std::function<void()> landed);
    glm::vec3 Around(float radius) const;

    std::vector<engine::Handle<engine::Node>> flyers_;
};

/// Coins fly from the middle of the screen to the top bar's gold, and the gold counter rises as they land.
class VictoryShowCoin : public VictoryShowStep {
public:
    engine::Handle<engine::Text> CoinTmp;
    ENGINE_DERIVED_FIELDS(VictoryShowStep, CoinTmp)

    static constexpr int kCoins = 8;
    engine::Routine PlayCoinTween(int goldNumber, std::vector<engine::Handle<engine::Node>> effects);
};

/// Items fly to where they are used: gold and power to the top bar, cards to the card collection button, the rest
/// to the start button, whose level-start window offers them.
class VictoryShowRewardItem : public VictoryShowStep {
public:
    engine::Routine PlayRewardItemTween(Tandu::Game::ItemList items, std::vector<engine::Handle<engine::Node>> effects,
                                        bool raiseNext);
    /// Cards fly by model id to the card collection button.
    engine::Routine PlayCardTween(std::vector<int> cards, std::vector<engine::Handle<engine::Node>> effects);
    /// Stars fly to the star progress bar's star, or to the start button while the bar is hidden.
    engine::Routine PlayStarTween(int count, std::vector<engine::Handle<engine::Node>> effects);
};

/// The reward show: plays, one step after another, everything the player has just gained, from the queue the
/// inventory module built. Each step ends with "MN_VictoryShow_NextStep".
class victoryShowPanel : public UIPanelViewBase {
public:
    engine::Handle<engine::Node> BoomParent;
    engine::Handle<engine::Node> BoomEffect;
    engine::Handle<engine::Node> VictoryEffect;
    engine::Handle<::VictoryShowCoin> VictoryShowCoin;
    engine::Handle<::VictoryShowRewardItem> VictoryShowRewardItem;
    engine::Handle<engine::Node> TwennMask;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, BoomParent, BoomEffect, VictoryEffect, VictoryShowCoin,
                          VictoryShowRewardItem, TwennMask)

    static constexpr int kBursts = 18;
    std::vector<engine::Handle<engine::Node>> boomEffectList;
    bool isInit = true;
    int boxItemId = 0;
    glm::vec3 boxPosition{0};
    glm::vec3 boxScale{0};
    int cardPackItemId = 0;
    glm::vec3 cardPackPosition{0};
    glm::vec3 cardPackScale{0};

    void OnViewOpen() override;
    void OnViewClose() override;

    void SetShowBoxInfo(int itemId, glm::vec3 position, glm::vec3 scale);
    void SetShowCardPackInfo(int itemId, glm::vec3 position, glm::vec3 scale);
    /// Runs the next step; an empty or unknown step goes on to the one after it.
    void PlayTween();
    void CheckTweenMask();
    std::vector<engine::Handle<engine::Node>> getBoomEffect() const;

private:
    /// Runs one step; answers false when it had nothing to play.
    bool RunStep(Tandu::Game::ModelOrderType step);
    /// Opens a dialog step's panel when the game has it.
    bool OpenStepPanel(std::string_view key, std::any data);
    engine::Routine AfterWin();

    Tandu::Game::Subscriptions subscriptions_;
    engine::RoutineId afterWin_{};
};
