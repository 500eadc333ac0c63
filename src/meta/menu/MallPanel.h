#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/rows/ShopRows.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/timer/TimerTask.h"
#include "shell/modules/Subscriptions.h"
#include "shell/net/records/ItemData.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIUtils.h"

/// One reward shown as an icon with its count: the cell of the shop, offer, gift and reward panels. The count label
/// is not part of the cell: `InitItem` makes it once, from a panel's text template, under an object the panel names.
class ShowRewardItem : public engine::Behaviour {
public:
    engine::Handle<engine::Image> icon;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, icon)

    /// The folder of item pictures that cells look their icons up in when no other is given.
    static constexpr const char* kItemAtlas = "items/";

    /// Only while the cell has no count label: keeps `atlas` (the sprite folder its icons come from) and `parent`,
    /// and, when `tmp` is given, makes a copy of it under `parent` as the cell's count label. Later calls change
    /// nothing.
    void InitItem(const std::string& atlas, const engine::Text* tmp, engine::Node* parent);
    /// Makes a new count label from `tmp` under the kept parent, in place of the one the cell had.
    void SetCountTmp(const engine::Text* tmp);
    engine::Text* GetCountTmp() const { return countTmp_.Get(); }
    const std::string& Atlas() const { return atlas_; }

    /// `iconType` "1" is the item's small picture, "2" its big one, anything else a sprite's own name. The icon takes
    /// its picture's own size, and then, unless `imageSize` is -1, the size `imageSize` along the side `type` keeps.
    /// `countVec2` is where the count goes from the icon once `SetTmpShow` places it.
    void SetShowRewardItemData(const std::string& iconType, const ItemData& data, float imageSize, glm::vec2 countVec2,
                               bool isItemCountShow, ImageScaleSizeType type);
    /// Places the count label on the icon `time` seconds from now, once the cell's layout has settled: at the icon's
    /// centre, 14 units down, then moved by the count offset. A cell hidden or shown again before then is left alone.
    void SetTmpShow(float time);
    void HideItem();
    void OnDestroy() override;
    const ItemData& GetItemData() const { return data_; }

    /// The picture of an item in a sprite folder: its big one when asked and drawn, its small one, or a plain
    /// present. A name with a folder of its own names its sprite whole.
    static std::string IconOf(const std::string& iconType, int itemId, const std::string& atlas = kItemAtlas);

private:
    void PlaceCount();
    void CancelTmpShow();
    void MakeCount(const engine::Text& tmp);

    std::string atlas_;
    engine::Handle<engine::Node> parent_;
    engine::Handle<engine::Text> countTmp_;
    ItemData data_;
    glm::vec2 countVec2_{0, 0};
    std::shared_ptr<Qv::RDCenter::TimerTask> tmpShow_;
    bool countShown_ = true;  // whether the label shows again once the pending placing has run
};

/// A gift pack of the shop: its title, tag, gold and rewards, with its buy button.
class MallGiftPackItem : public engine::Behaviour {
public:
    engine::Handle<UIButton> BuyBtn;
    engine::Handle<engine::Text> TitleTmp;
    engine::Handle<engine::Text> PriceTmp;
    engine::Handle<engine::Text> GoldCountTmp;
    engine::Handle<engine::Text> TagTmp;
    engine::Handle<engine::Node> TagObj;
    engine::Handle<engine::Node> RewardGrid;
    engine::Handle<engine::Node> RewardTemplate;
    /// The cell's background, drawn in the pack's colour.
    engine::Handle<engine::Image> BgImage;
    /// The template every reward's count label of this pack is made from.
    engine::Handle<engine::Text> ItemCountTmp;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, BuyBtn, TitleTmp, PriceTmp, GoldCountTmp, TagTmp, TagObj, RewardGrid,
                          RewardTemplate, BgImage, ItemCountTmp)

    /// Shows a row: a gift pack (its title, tag and rewards beside the gold, on the background of its colour, their
    /// icons from the sprite folder `spriteAtlas`) or a plain gold row. An empty background keeps the authored one.
    void SetMallData(std::shared_ptr<const Tandu::Game::Conf::Shop_cash> row, bool giftPack,
                     const std::string& background = {}, const std::string& spriteAtlas = ShowRewardItem::kItemAtlas);
    const std::shared_ptr<const Tandu::Game::Conf::Shop_cash>& Row() const { return row_; }

private:
    void Buy();
    std::shared_ptr<const Tandu::Game::Conf::Shop_cash> row_;
    bool giftPack_ = false;
    bool bound_ = false;
    float baseHeight_ = -1;  // the row's height as made, before a long pack grew it
    std::vector<engine::Handle<ShowRewardItem>> cells_;
};

/// A gold row of the shop: the gold it gives and its buy button.
class MallGoldItem : public MallGiftPackItem {};

/// The shop: one scrolling list of a top row, the gift packs for sale, the gold rows and a bottom row.
class MallPanel : public UIPanelViewBase {
public:
    engine::Handle<engine::ScrollView> listView;
    engine::Handle<engine::Node> ScrollViewTop;
    engine::Handle<engine::Node> ScrollViewBottom;
    engine::Handle<engine::Node> MallGiftPackItem;
    engine::Handle<engine::Node> MallGoldItem;
    /// The gift packs' backgrounds by colour: entry `BGColor` - 1.
    std::vector<std::string> bgSprites;
    /// The sprite folder of the rewards' icons.
    std::string spriteAtlas = ShowRewardItem::kItemAtlas;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, listView, ScrollViewTop, ScrollViewBottom, MallGiftPackItem, MallGoldItem,
                          bgSprites, spriteAtlas)

    /// The background of a gift pack's colour, or empty for a colour without one.
    std::string BackgroundOf(const Tandu::Game::Conf::Shop_cash& row) const;

    int showTotalCount = 0;
    std::shared_ptr<const Tandu::Game::Conf::Shop_cash> mallBuyJsonData;

    void OnViewOpen() override;
    void OnViewClose() override;

    void malllBuyRecord(std::shared_ptr<const Tandu::Game::Conf::Shop_cash> row);
    void malllBuyReturn(bool isSucceed);

private:
    /// Lays the rows out again from the rows for sale now: the count follows the tables at every opening.
    void Rebuild(const std::vector<std::shared_ptr<const Tandu::Game::Conf::Shop_cash>>& packs,
                 const std::vector<std::shared_ptr<const Tandu::Game::Conf::Shop_cash>>& gold);
    ::MallGiftPackItem* RowAt(std::vector<engine::Handle<::MallGiftPackItem>>& rows, engine::Node& templ,
                              std::size_t index);

    std::vector<engine::Handle<::MallGiftPackItem>> packRows_;
    std::vector<engine::Handle<::MallGiftPackItem>> goldRows_;
    Tandu::Game::Subscriptions subscriptions_;
};
