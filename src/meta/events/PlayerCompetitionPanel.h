#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "shell/modules/PlayerCompetitionModule.h"
#include "shell/modules/Subscriptions.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

/// One lane of the race: a racer's cart that climbs one step height per step reached, its name, avatar and step
/// badge, and the speed effects while it drives.
class PlayerCompetitionItem : public engine::Behaviour {
public:
    /// How a cart moves when it is filled: not at all, up to its new steps, or across the finish.
    enum Movement { kStill = 0, kDrive = 1, kFinish = 2 };

    engine::Handle<engine::UiRect> ItemRectTransform;
    engine::Handle<engine::Node> StepShow;
    engine::Handle<engine::Text> StepTmp;
    engine::Handle<engine::Text> PlayerName;
    engine::Handle<engine::Image> Avatar;
    engine::Handle<engine::Image> AvatarBox;
    engine::Handle<engine::Node> FirstShowBg;
    std::vector<engine::Handle<engine::Node>> Effect;
    engine::Handle<engine::Node> TailingEffect;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, ItemRectTransform, StepShow, StepTmp, PlayerName, Avatar, AvatarBox,
                          FirstShowBg, Effect, TailingEffect)

    /// The height of one step, and what runs when the cart crosses the finish.
    void Init(float y, std::function<void()> action);
    /// Fills the lane; true when its cart starts to move.
    bool SetPlayerCompetitionItem(const std::string& avatar, const std::string& frame, const std::string& name,
                                  bool isFirst, int oldSteps, int newSteps, int trackSteps, int movement);
    void setHastenEffect(bool on);
    /// Hides the lane of a cart that has left the track.
    void SetRewardState();
    /// The cart back on the start line.
    void RestItem();
    engine::UiRect* GetRectTransform() const { return ItemRectTransform.Get(); }
    bool Moving() const { return moving_; }

private:
    void moveTween(int moveStage, bool isWin);

    float moveY = 0;
    int curShowStep = 0;
    int endShowStep = 0;
    std::function<void()> tweenAction;
    bool moving_ = false;
};

/// The race as vertical lanes, one per racer, lane 0 the player's: on opening it replays what happened since the
/// player last looked, offers the reward when one waits, and shows the track, its reward box and the countdown.
class PlayerCompetitionPanel : public UIPanelViewBase {
public:
    /// What one lane is filled with.
    struct Lane {
        int oldSteps = 0;
        int newSteps = 0;
        int movement = PlayerCompetitionItem::kStill;
        bool leader = false;
    };
    using Standings = std::vector<Tandu::Game::ShowPlayerCompetitionData>;

    engine::Handle<UIButton> CloseBtn;
    engine::Handle<UIButton> RewardBtn;
    engine::Handle<UIButton> PreviewBtn;
    engine::Handle<engine::Image> RewardBoxIcon;
    engine::Handle<engine::Node> RewardBtnRectTransform;
    engine::Handle<engine::Node> RewardBgRectTransform;
    engine::Handle<engine::Text> TimeTmp;
    engine::Handle<engine::Text> CurStateDescTmp;
    engine::Handle<engine::Text> CurStateTmp;
    engine::Handle<engine::UiRect> ContentRectTransform;
    engine::Handle<engine::UiRect> CartRectTransform;
    std::vector<engine::Handle<PlayerCompetitionItem>> PlayerCompetitionItems;
    engine::Handle<engine::Node> WinEffectObj;
    engine::Handle<engine::Node> TweenMask;
    /// The sprite folder of the reward box, the avatars and the frames.
    std::string SpriteAtlas = "items/";
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, RewardBtn, PreviewBtn, RewardBoxIcon, RewardBtnRectTransform,
                          RewardBgRectTransform, TimeTmp, CurStateDescTmp, CurStateTmp, ContentRectTransform,
                          CartRectTransform, PlayerCompetitionItems, WinEffectObj, TweenMask, SpriteAtlas)

    /// The lanes of a replay: the standings as last shown and as they are now, and what the module still owes.
    /// Without current standings (the race was restarted after a defeat) the carts stay where they were shown.
    static std::vector<Lane> PlanLanes(int animationState, const Standings& last, const Standings& current);

    void OnViewOpen() override;
    void OnViewClose() override;

    int playerTweenCount = 0;
    int animationState = 0;

private:
    void SetPanelInfo();
    void playerCompetitionCheck();
    /// The day's reload: the race may have ended.
    void zeroPointTimeRefresh();
    void setShowPlayerCompetitionShowInfo(const Standings& last, const Standings& current);
    void timeRefResh();
    void tweenFinish();
    /// The reward button, when a reward waits and no cart is moving.
    void OfferReward(bool grow);
    void ClaimReward();
    /// The bubble listing what the track's reward chest holds, beside the preview button.
    void ShowRewardPreview();
    int Track() const;

    int playerCompetitionState = 1;
    std::shared_ptr<const PlayerCompetitionData> playerCompetitionData;
    std::vector<int> maxStageStepList;
    int openedAnimationState = 0;
    Tandu::Game::Subscriptions subscriptions_;
};

/// The rules of the race; only a close button.
class PlayerCompetitionTip : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn)

    void OnViewOpen() override;
    void OnViewClose() override;
};
