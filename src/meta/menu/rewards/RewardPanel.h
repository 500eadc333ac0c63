#pragma once

#include <functional>
#include <vector>

#include "meta/menu/MallPanel.h"
#include "shell/modules/ReturnMainShowData.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

/// One layout of the reward list: where each cell stands, how large its icon is and where its count sits.
struct RewardItemInfo {
    std::vector<glm::vec2> Position;
    float ScaleHeight = 1;
    glm::vec2 TmpPosition{0};
    float TmpSize = 60;
};

/// A dialog listing the items of a reward on a fixed layout of 1 to 12 cells, with a confirm button that lets the
/// reward show go on.
class RewardPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> ConfirmBtn;
    engine::Handle<engine::Node> GridTransform;
    engine::Handle<engine::Node> ShowItemObject;
    /// The template of the cells' count labels, which live in the panel's window.
    engine::Handle<engine::Text> ItemCountTmp;
    engine::Handle<engine::Node> TmpObj;
    /// The sprite folder of the items' icons.
    std::string SpriteAtlas = ShowRewardItem::kItemAtlas;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, ConfirmBtn, GridTransform, ShowItemObject, ItemCountTmp, TmpObj, SpriteAtlas)

    static constexpr std::size_t kMaxItems = 12;
    std::function<void()> closeCallBack;

    void OnViewOpen() override;
    void OnViewClose() override;

    /// The layout for a list of `count` items, 1 to 12.
    static const RewardItemInfo& LayoutFor(std::size_t count);
    /// Shows what fits: a longer list shows its first twelve items.
    void Fill(const Tandu::Game::ItemList& items);

private:
    void Confirm();
    std::vector<engine::Handle<ShowRewardItem>> cells_;
    engine::Handle<ShowRewardItem> boxItem_;
    engine::Handle<ShowRewardItem> cardPackItem_;
};
