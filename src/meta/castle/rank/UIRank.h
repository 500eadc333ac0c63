#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// One row as the rank window shows it.
struct IRankItem {
    std::string Name;
    int Score = 0;
    int RankIndex = 0;
    bool isMine = false;
};

/// A reward of a rank place: an item or a fight, with its count and picture.
struct RankReward {
    int ItemId = 0;
    /// 1 an item, 2 a fight.
    int Type = 1;
    int Count = 0;
    std::string Sprite;
    bool NeedAdd = false;
    ENGINE_FIELDS(ItemId, Type, Count, Sprite, NeedAdd)
};

/// One reward in the rank reward tooltip: a plus sign when wanted, and the item's or the fight's picture and count.
class RankRewartItem : public engine::Behaviour {
public:
    engine::Handle<engine::Node> Add, Item, Fight;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, Add, Item, Fight)
    void SetItemInfo(const RankReward& data);
};

/// A bubble listing a place's rewards at a point; nothing opens it yet.
class RankBoxTip : public engine::Behaviour {
public:
    engine::Handle<engine::Node> BtnClose, Layout, Prefab_Item;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, BtnClose, Layout, Prefab_Item)
    static constexpr float kNarrow = 400;
    static constexpr float kWide = 518;
    static constexpr std::size_t kWideFrom = 4;
    void HideTip();
    void ShowTip(glm::vec3 position, const std::vector<RankReward>& rewards);
};

/// A row of the rank window: position (a medal for the first three), name, score and the chest of its place, in
/// the player's colour for the player's own row.
class UIRankItem : public engine::Behaviour {
public:
    engine::Handle<engine::Node> OtherBG, OwnGB;
    engine::Handle<engine::Text> LbName, LbScore, LbScore2, LblRankIndex;
    /// The chest of the row's place; shown for the first ten.
    engine::Handle<engine::Image> BtnBox;
    engine::Handle<engine::Image> RankIcon;
    /// Runs when the chest is tapped.
    std::function<void()> OnClick;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, OtherBG, OwnGB, LbName, LbScore, LbScore2, LblRankIndex, BtnBox, RankIcon)

    static constexpr int kLastChestPlace = 10;

    void Start() override;
    /// `rankIcons` are the medals of places 1 to 3; `boxIcons` the chests of places 1 to 3, then of the rest.
    void SetItemInfo(const IRankItem& data, const std::vector<std::string>& rankIcons,
                     const std::vector<std::string>& boxIcons);
};

/// The rank window of the castle screen: the standings, re-sorted at each opening and sliding in row by row, the
/// player's own row with its chest, and the time left in the phase with a ticking clock.
class UIRank : public engine::Behaviour {
public:
    engine::Handle<engine::Node> ItemObj, ItemParent;
    std::vector<std::string> RankIcons, BoxIcons;
    engine::Handle<engine::Text> LbLessTime;
    engine::Handle<engine::Node> clockDirTransf;
    engine::Handle<UIRankItem> MyRankItem;
    engine::Handle<RankBoxTip> BoxTip;
    /// Test settings: open the chest whatever the phase, as if at this place.
    bool forceReward = false;
    int forceRankIndex = 9;
    /// Row sprites and the chest's rewards: the window reads neither, and nothing fills the rewards.
    std::vector<std::string> itemSps;
    std::vector<RankReward> rewardList;
    engine::Handle<engine::Node> closeBtn;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, ItemObj, ItemParent, RankIcons, BoxIcons, LbLessTime, clockDirTransf,
                          MyRankItem, BoxTip, forceReward, forceRankIndex, closeBtn)

    static constexpr int kShownRows = 20;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void InitView();
    void OnClose();
    void DoReward();
    /// A hook for a row's chest to show its rewards: the ranking grants none, so it shows nothing.
    void ShowBoxReward(engine::Node* /*obj*/, const RankReward& /*item*/, UIRankItem* /*curItem*/) {}
    /// Writes the time left until `target`; false once it has passed.
    bool UpdateLessTime(std::int64_t target);
    /// The rows to show: every entry, the player's among them, by score, at most `kShownRows`.
    static std::vector<IRankItem> Rows();

private:
    engine::Routine CheckLessTime();
    engine::Routine PlayItemAnim();
};

/// The chest of a finished cycle's first ten: its open button plays the chest and ends the cycle, and its close
/// button appears once the chest stands open.
class RankBoxRewardView : public engine::Behaviour {
public:
    engine::Handle<engine::Node> BtnOpen, BtnClose;
    /// The chest's animation, with the clips `kOpenClip` and `kIdleClip`.
    engine::Handle<engine::Node> chest;
    /// The burst that flares behind the chest as it opens.
    engine::Handle<engine::Node> efx_Open;
    /// The glow behind the open button while it waits for its tap.
    engine::Handle<engine::Node> efx_EntBtn;
    bool IsPlayGetEff = false;
    /// Leaves the cycle as it is, so that the chest can be opened again.
    bool testMode = false;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, BtnOpen, BtnClose, chest, efx_Open, efx_EntBtn, testMode)

    static constexpr const char* kOpenClip = "castle/rank_chest/open";
    static constexpr const char* kIdleClip = "castle/rank_chest/ilde_2";

    void Start() override;
    void OnEnable() override;
    void OnOpen();
    void OnCloseClick();
    void PlayAnim();
    void CompReset() { IsPlayGetEff = false; }
    /// Hooks of the chest's opening and closing and its effects: the chest has no goods to lay out, so the close
    /// goes straight on to its completion, which hides the view.
    void DoOpen() {}
    void DoClose(const std::function<void()>& onCompleted) {
        if (onCompleted) onCompleted();
    }
    /// Flares the open burst behind the chest.
    void PlayOPenEfx();
    /// Waits out the frame; the chest lays out no goods, so there is nothing to wait for beyond it.
    engine::Routine waitForAll(std::function<bool()> check, std::function<void()> onCompleted);
    void PlayGetEfx(glm::vec3 /*position*/) {}
    /// Swells a button in (shown) or shrinks it away and hides it.
    static void ShowBtn(const engine::Handle<engine::Node>& btn, bool show);

private:
    void AnimationState_Complete(const std::string& clip);
    engine::ListenerId completed_ = 0;
};

/// The tip that announces a new rank cycle; its button opens the rank window.
class RankStartTip : public engine::Behaviour {
public:
    engine::Handle<engine::Text> residuetTimeTxt;
    engine::Handle<engine::Node> okBtn;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, residuetTimeTxt, okBtn)
    void Start() override;
    void OnEnable() override;
    void OnClick();

private:
    /// Writes the time left once a showing; the tip stands for ten seconds at most before it needs writing again.
    engine::Routine ShowTimeCor();
};

/// Shows the rank button while a cycle runs and its start tip was shown, and shows the start tip once a cycle at
/// level 15.
class CheckRankShowStartTip : public engine::Behaviour {
public:
    engine::Handle<engine::Node> RankBtn;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, RankBtn)
    void Start() override;

    /// "{days}d{hours}h" until the phase ends; "0d0h" when finished or past.
    static std::string DaysHours(std::int64_t seconds);
    /// Shows the rank button while a cycle whose start tip was seen runs or has finished.
    void Refresh();

private:
    engine::Routine Watch();
};

/// The rank button's time label, and the flower that flies into the button when points were won.
class CheckActiveTimeInRank : public engine::Behaviour {
public:
    engine::Handle<engine::Text> LessTimeInfo;
    /// Adds ten points a tap: the points' only source, for testing.
    engine::Handle<engine::Node> testBt;
    /// The rank icon, with the clips `kIconBurstClip` and `kIconIdleClip`.
    engine::Handle<engine::Node> skeletonGraphic;
    engine::Handle<engine::Image> flowerGO;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, LessTimeInfo, testBt, skeletonGraphic, flowerGO)

    static constexpr const char* kIconBurstClip = "castle/rank_icon/idle2";
    static constexpr const char* kIconIdleClip = "castle/rank_icon/idle";

    void Start() override;
    void OnEnable() override;
    void UpdateLabel();
    /// The gain effect; its times shrink as the castle screen's effect speed grows.
    void PlayGetEffect();
    void PlayPartSystemEff();
    /// The label's text: "0d0h" in the finished phase or once the end has passed.
    static std::string Label(int phase, std::int64_t secondsLeft);

private:
    engine::Routine RefreshLabel();
    engine::Routine PlayGetEffectCor();
};
