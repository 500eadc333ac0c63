#pragma once

#include <any>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "meta/menu/rewards/VictoryShowActivity.h"
#include "meta/menu/rewards/VictoryShowCard.h"
#include "meta/menu/rewards/VictoryShowCoin.h"
#include "meta/menu/rewards/VictoryShowRewardItem.h"
#include "meta/menu/rewards/VictoryShowStar.h"
#include "shell/modules/ReturnMainShowData.h"
#include "shell/modules/Subscriptions.h"
#include "ui/kit/UIPanelViewBase.h"

/// The reward show: plays, one step after another, everything the player has just gained, from the queue the
/// inventory module built. Each step ends with "MN_VictoryShow_NextStep".
class victoryShowPanel : public UIPanelViewBase {
public:
    engine::Handle<engine::Node> BoomParent;
    engine::Handle<engine::Node> BoomEffect;
    engine::Handle<engine::Node> VictoryEffect;
    engine::Handle<::VictoryShowStar> VictoryShowStar;
    engine::Handle<::VictoryShowCoin> VictoryShowCoin;
    engine::Handle<::VictoryShowCard> VictoryShowCard;
    engine::Handle<::VictoryShowActivity> VictoryShowActivity;
    engine::Handle<::VictoryShowRewardItem> VictoryShowRewardItem;
    engine::Handle<engine::Node> TwennMask;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, BoomParent, BoomEffect, VictoryEffect, VictoryShowStar, VictoryShowCoin,
                          VictoryShowCard, VictoryShowActivity, VictoryShowRewardItem, TwennMask)

    static constexpr int kBursts = 18;
    std::vector<engine::Handle<engine::Node>> boomEffectList;
    bool isInit = true;
    /// Until the first opening in the main menu, whose targets only exist there.
    bool isLevelInit = true;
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

    Tandu::Game::Subscriptions subscriptions_;
};
