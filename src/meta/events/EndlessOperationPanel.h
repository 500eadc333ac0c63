#pragma once

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/menu/MallPanel.h"
#include "shell/modules/ReturnMainShowData.h"
#include "shell/modules/Subscriptions.h"
#include "shell/net/records/OperationPackageData.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

/// One package of the endless chain on its slot of the path: its rewards, its price or free label, its lock while
/// it is not the current package, and its buy button.
class EndlessOperationItem : public engine::Behaviour {
public:
    engine::Handle<UIButton> BuyBtn;
    engine::Handle<engine::Image> BgImage;
    engine::Handle<engine::Text> PriceTmp;
    engine::Handle<engine::Node> LockObj;
    engine::Handle<engine::Node> RewardRow;
    /// The backgrounds of a priced package and of a free one.
    std::vector<std::string> BgSpite;
    /// The slot the cell stands on; 0 is the current package's.
    int posIndex = 0;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, BuyBtn, BgImage, PriceTmp, LockObj, RewardRow, BgSpite, posIndex)

    /// The chain row shown, -1 for none.
    int itemIndex = -1;
    int lastPosIndex = 0;
    int maxIndex = 0;

    /// Sets the chain row shown and the chain's bounds; the sprite folder and the reward cell's and count label's
    /// templates are taken only the first time.
    void InitItem(int itemIndex, int lastPosIndex, int maxIndex, const std::string& atlas,
                  const engine::Node* rewardTemplate, const engine::Text* countTmp);
    void SetEndlessOperationItemData();
    /// One step of the chain animation: the bought cell shrinks away and returns at the path's end with the next
    /// package, any other moves one slot forward.
    void PlayTween();
    const Tandu::Game::ItemList& GetRewardData() const { return rewardData_; }
    bool Locked() const { return LockObj && LockObj->ActiveSelf(); }
    /// Where a cell on slot k moves to: slot k - 1's place, and off to the right from slot 0.
    static constexpr glm::vec2 endlessOperationTweenPos[] = {{546, -514}, {181, -514}, {-181, -514}, {-181, -148},
                                                             {181, -148}, {181, 218},  {-181, 218}};
    /// The last slot's place, where a bought cell comes back with the next package in line.
    static constexpr glm::vec2 endlessOperationTweenReposition{-546, 218};
    /// Where a cell on slot k moves to: the place of slot k - 1.
    static glm::vec2 TweenPos(int slot);

private:
    void Buy();

    std::shared_ptr<Tandu::Game::Conf::Shop_endless> data_;
    Tandu::Game::ItemList rewardData_;
    std::vector<engine::Handle<ShowRewardItem>> cells_;
    bool bound_ = false;
    bool handed_ = false;
    std::string atlas_;
    engine::Handle<engine::Node> rewardTemplate_;
    engine::Handle<engine::Text> countTmp_;
};

/// The endless chain: up to seven packages on a winding path, the current one first and the rest locked, with the
/// chain's countdown; after a purchase it hands over to the reward show or moves the chain on by one.
class EndlessOperationPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    engine::Handle<engine::Text> TimeTmp;
    std::vector<engine::Handle<EndlessOperationItem>> EndlessOperationItems;
    /// Blocks input while the chain moves.
    engine::Handle<engine::Node> Mask;
    engine::Handle<engine::Node> Effect;
    /// The reward cell and the count label that the chain cells make theirs from, and the rewards' sprite folder.
    engine::Handle<engine::Node> RewardTemplate;
    engine::Handle<engine::Text> ItemCountTmp;
    std::string SpriteAtlas = ShowRewardItem::kItemAtlas;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, TimeTmp, EndlessOperationItems, Mask, Effect, RewardTemplate,
                          ItemCountTmp, SpriteAtlas)

    /// The chain's current package and the chain's rows, read when the cells are filled.
    EndlessOperationPackageItem endlessOperationData;
    std::vector<std::shared_ptr<Tandu::Game::Conf::Shop_endless>> shopEndlessList;
    int endlessOperationState = 1;
    /// A paid purchase was started here and its word is awaited.
    bool isEndlessOperationBuy = false;

    void OnViewOpen() override;
    void OnViewClose() override;

    /// Reads the current package; false when no chain runs, in which case the panel has closed.
    bool refreshPanel();
    void endlessOperationCheck();
    /// The day's reload: the chain may have ended.
    void zeroPointTimeRefresh();
    void setItemShowData();
    void timeRefresh();
    void giftPackBuyRecord();
    void giftPackBuyReturn(bool isSucceed);
    void buySuceedCallback();
    void closePanel();
    /// Whether the chain animation is playing.
    bool Playing() const { return playing_; }
    /// The winding path, slot 0 (the current package) first; the last slot waits off to the left.
    static constexpr glm::vec2 endlessOperationPos[] = {{181, -514}, {-181, -514}, {-181, -148}, {181, -148},
                                                        {181, 218},  {-181, 218},  {-546, 218}};
    /// The place of each path slot, slot 0 first.
    static glm::vec2 SlotPos(int slot);

private:
    engine::Routine startPlayTween();

    Tandu::Game::Subscriptions subscriptions_;
    bool playing_ = false;
};
