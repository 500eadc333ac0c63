#pragma once

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "shell/modules/LeaderboardModules.h"
#include "shell/modules/ReturnMainShowData.h"
#include "shell/modules/Subscriptions.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UISlider.h"

/// One line of a leaderboard: the rank (a medal for the first three, a plate up to ninth), the player's avatar in
/// its frame, name and count, and a chest that shows what the rank wins.
class LeaderboardRow : public engine::Behaviour {
public:
    engine::Handle<UIButton> BoxBtn;
    engine::Handle<engine::Image> RankIcon;
    engine::Handle<engine::Image> RankBox;
    engine::Handle<engine::Image> RankAvatar;
    engine::Handle<engine::Image> RankAvatarBox;
    engine::Handle<engine::Image> Bg;
    engine::Handle<engine::Text> RankTmp;
    engine::Handle<engine::Text> NameTmp;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, BoxBtn, RankIcon, RankBox, RankAvatar, RankAvatarBox, Bg, RankTmp, NameTmp)

    /// The sprite folder of the avatars and frames, given by the panel once.
    std::string atlas;
    int curRank = 0;

    /// Only while the row has no sprite folder: keeps `spriteAtlas` and binds the chest button.
    void InitItem(const std::string& spriteAtlas);
    /// `avatar` and `frame` are the ids of the player's avatar and avatar frame; an id with no picture leaves its
    /// image hidden.
    void Show(int rank, const std::string& name, int count, int avatar, int frame, bool own);
    /// Opens the rank's chest preview above the chest button.
    void LookRankBoxReward();

protected:
    virtual Tandu::Game::ItemList RewardOf(int rank) const = 0;
    /// The line's count: flowers or the hundredfold collection's points.
    virtual engine::Text* CountText() const = 0;
};

class FlowerRankItem : public LeaderboardRow {
public:
    engine::Handle<engine::Text> FlowerCountTmp;
    ENGINE_DERIVED_FIELDS(LeaderboardRow, FlowerCountTmp)

    void SetFlowerRankItemData(int rank, const Tandu::Game::ShowFlowerRankData& entry, bool own = false);

protected:
    Tandu::Game::ItemList RewardOf(int rank) const override;
    engine::Text* CountText() const override;
};

/// A flower standings row under its older name: the same fields, the same filling, the same chest of the flower
/// leaderboard's ranks. The standings make their rows from `FlowerRankItem`; this one stays for rows laid out apart
/// from the list.
class RankItem : public FlowerRankItem {};

class HundredfoldCollectionRankItem : public LeaderboardRow {
public:
    engine::Handle<engine::Text> HundredfoldCollectionTmp;
    ENGINE_DERIVED_FIELDS(LeaderboardRow, HundredfoldCollectionTmp)

    void SetHundredfoldCollectionItem(int rank, const Tandu::Game::ShowHundredfoldCollectionData& entry,
                                      bool own = false);

protected:
    Tandu::Game::ItemList RewardOf(int rank) const override;
    engine::Text* CountText() const override;
};

/// The pop-up through which the player joins the flower leaderboard.
class FlowerRankStartPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    engine::Handle<UIButton> StartBtn;
    engine::Handle<engine::Text> TimeTmp;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, StartBtn, TimeTmp)

    int activityState = 1;

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    void Check();
    void Tick();
    void Join();

    Tandu::Game::Subscriptions subscriptions_;
};

/// The flower standings: every player's flowers, best first, with the player's own line kept in view.
class FlowerRankPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    engine::Handle<engine::Text> TimeTmp;
    engine::Handle<FlowerRankItem> OwnFlowerRankItem;
    engine::Handle<engine::RecyclingList> LoopListView;
    /// The sprite folder of the rows' avatars and frames.
    std::string SpriteAtlas = "items/";
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, TimeTmp, OwnFlowerRankItem, LoopListView, SpriteAtlas)

    std::vector<Tandu::Game::ShowFlowerRankData> showFlowerRankListData;
    int showTotalCount = 0;
    bool isInit = true;
    int flowerRankState = 1;

    void OnViewOpen() override;
    void OnViewClose() override;
    void zeroPointTimeRefresh();

private:
    void Tick();
    void Bind(int index, engine::Node& cell);

    Tandu::Game::Subscriptions subscriptions_;
};

/// The hundredfold standings, with the progress ladder, its reward and the winning-streak multiplier.
class HundredfoldCollectionPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    engine::Handle<UIButton> InstructionsBtn;
    engine::Handle<UIButton> ProgressRewardBtn;
    engine::Handle<engine::Image> ProgressRewardIcon;
    engine::Handle<engine::Text> ProgressRewardCountTmp;
    engine::Handle<engine::Text> TimeTmp;
    engine::Handle<HundredfoldCollectionRankItem> OwnHundredfoldCollectionItem;
    engine::Handle<engine::RecyclingList> LoopListView;
    engine::Handle<UISlider> Slider;
    engine::Handle<engine::Text> SliderTmp;
    engine::Handle<engine::UiRect> MultipleShow;
    engine::Handle<engine::Text> MultipleShowTmp;
    /// Blocks taps while the ladder counts up.
    engine::Handle<engine::Node> TweenMask;
    /// The sprite folder of the rows' avatars and frames.
    std::string SpriteAtlas = "items/";
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, InstructionsBtn, ProgressRewardBtn, ProgressRewardIcon,
                          ProgressRewardCountTmp, TimeTmp, OwnHundredfoldCollectionItem, LoopListView, Slider,
                          SliderTmp, MultipleShow, MultipleShowTmp, TweenMask, SpriteAtlas)

    static constexpr int multipleShowPosition[] = {-225, -113, 0, 113, 225};
    static constexpr const char* multiple[] = {"x1", "x5", "x10", "x20", "x100"};

    std::vector<Tandu::Game::ShowHundredfoldCollectionData> showHundredfoldCollectionListData;
    /// The ladder's levels, read when the panel is filled.
    std::vector<std::shared_ptr<Tandu::Game::Conf::Hundredfold_progress>> hundredfoldCollectionProgressJsonList;
    ::HundredfoldCollectionProgressInfo hundredfoldCollectionProgressInfo;
    int showTotalCount = 0;
    bool isInit = true;
    int HundredfoldCollectionState = 1;
    /// A ladder reward was claimed during this opening: closing plays its reward show.
    bool isShow = false;

    void OnViewOpen() override;
    void OnViewClose() override;
    void zeroPointTimeRefresh();

private:
    void Check();
    void Tick();
    void Bind(int index, engine::Node& cell);
    void ShowLevelReward(const Tandu::Game::Conf::Hundredfold_progress& row);
    void LookLadderReward();
    engine::Routine Climb(::HundredfoldCollectionProgressInfo info, std::string rewardText);

    Tandu::Game::Subscriptions subscriptions_;
};
