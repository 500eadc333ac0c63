#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/rows/ShopRows.h"
#include "engine/core/Colour.h"
#include "engine/fields/OrderedMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "framework/timer/TimerTask.h"
#include "shell/modules/ReturnMainShowData.h"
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
    /// The folder of the items' big pictures, "big_item_" followed by the item id: packed apart from the small icons,
    /// so that a screen of small icons never loads them.
    static constexpr const char* kBigItemAtlas = "big_item/";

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
    /// The big picture of an item, or its small one where no big one is drawn.
    static std::string BigPicture(int itemId);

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

/// The two ends of a count's fill, top to bottom: the colour gradient of a gift pack's gold.
struct TextColourGradient {
    engine::Colour top{1, 1, 1, 1};
    engine::Colour bottom{1, 1, 1, 1};
    ENGINE_FIELDS(top, bottom)
};

/// A gift pack of the shop: its title, tag, gold and the rewards beside it, with its buy button.
class MallGiftPackItem : public engine::Behaviour {
public:
    engine::Handle<UIButton> BuyBtn;
    engine::Handle<engine::Text> TitleTmp;
    engine::Handle<engine::Text> PriceTmp;
    engine::Handle<engine::Text> GoldCountTmp;
    engine::Handle<engine::Text> TagTmp;
    engine::Handle<engine::Node> TagObj;
    /// The object the reward cells stand under, at the places of the pack's layout.
    engine::Handle<engine::Node> RewardGrid;
    engine::Handle<engine::Node> RewardTemplate;
    /// The cell's background, drawn in the pack's colour.
    engine::Handle<engine::Image> BgImage;
    /// The template every reward's count label of this pack is made from.
    engine::Handle<engine::Text> ItemCountTmp;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, BuyBtn, TitleTmp, PriceTmp, GoldCountTmp, TagTmp, TagObj, RewardGrid,
                          RewardTemplate, BgImage, ItemCountTmp)

    /// Shows a gift pack: its gold (`lst`'s first reward, lettered in `goldColorGradient` with the outline
    /// `goldMaterial`) and its other rewards at the places of `rewardPosition`, their icons from `spriteAtlas` and
    /// their counts outlined in `itemMaterial`, on the background `bgSprites`. An empty background, or a look not
    /// given, keeps the authored one.
    void SetMallGiftPackageData(const std::vector<glm::vec3>& rewardPosition, const std::string& bgSprites,
                                const std::string& spriteAtlas, std::shared_ptr<const Tandu::Game::Conf::Shop_cash> row,
                                const Tandu::Game::ItemList& lst, const engine::Colour* goldMaterial,
                                const TextColourGradient* goldColorGradient, const engine::Colour* itemMaterial);
    const std::shared_ptr<const Tandu::Game::Conf::Shop_cash>& Row() const { return row_; }
    /// The reward cells made so far, shown or hidden.
    const std::vector<engine::Handle<ShowRewardItem>>& RewardCells() const { return cells_; }

    void Start() override;

private:
    std::shared_ptr<const Tandu::Game::Conf::Shop_cash> row_;
    std::vector<engine::Handle<ShowRewardItem>> cells_;
};

/// A gold item of the shop: the gold it gives and its buy button.
class MallGoldItem : public engine::Behaviour {
public:
    engine::Handle<UIButton> BuyBtn;
    engine::Handle<engine::Text> PriceTmp;
    engine::Handle<engine::Text> CountTmp;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, BuyBtn, PriceTmp, CountTmp)

    /// Shows a gold item: its price and the gold of `lst`'s first reward.
    void SetMallGoldData(const std::string& spriteAtlas, std::shared_ptr<const Tandu::Game::Conf::Shop_cash> row,
                         const Tandu::Game::ItemList& lst);
    const std::shared_ptr<const Tandu::Game::Conf::Shop_cash>& Row() const { return row_; }

    void Start() override;

private:
    std::string spriteAtlas_;
    std::shared_ptr<const Tandu::Game::Conf::Shop_cash> row_;
};

/// The shop: one recycling list of a top row, the gift packs still for sale, the gold items and a bottom row.
class MallPanel : public UIPanelViewBase {
public:
    using Row = std::shared_ptr<const Tandu::Game::Conf::Shop_cash>;

    /// Made from the templates "ScrollViewTop", "ScrollViewBottom", "MallGiftPackItem" and "MallGoldItem".
    engine::Handle<engine::RecyclingList> listView;
    /// The sprite folder of the rewards' icons.
    std::string spriteAtlas = ShowRewardItem::kItemAtlas;
    /// A gift pack's look by its colour, entry `BGColor` - 1 of each: its background, the outline and fill of its
    /// gold count, and the outline of its rewards' counts. Text looks are the colours our lettering is drawn in.
    std::vector<std::string> bgSprites;
    std::vector<engine::Colour> goldMaterials;
    std::vector<TextColourGradient> goldColorGradients;
    std::vector<engine::Colour> itemMaterials;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, listView, spriteAtlas, bgSprites, goldMaterials, goldColorGradients,
                          itemMaterials)

    /// Where a gift pack's rewards stand in its cell, by how many entries its content has, the gold among them.
    static const std::vector<glm::vec3> rewardPosition;
    static const std::vector<glm::vec3> rewardPosition2;
    static const std::vector<glm::vec3> rewardPosition3;
    static const std::vector<glm::vec3>& RewardPositionFor(std::size_t contentEntries);

    /// The background of a gift pack's colour, or empty for a colour without one.
    std::string BackgroundOf(const Tandu::Game::Conf::Shop_cash& row) const;

    /// Gift packs for sale + gold items + the top and bottom rows.
    int showTotalCount = 0;
    /// The list view is not set up yet.
    bool isInit = true;
    /// The row of the purchase in progress.
    Row mallBuyJsonData;

    void OnViewOpen() override;
    void OnViewClose() override;

    void malllBuyRecord(Row row);
    void malllBuyReturn(bool isSucceed);
    /// The row of an index: the top row, the gift packs, the gold items, the bottom row; none outside the list.
    engine::Node* OnGetItemByIndex(engine::RecyclingList& listView, int index);

private:
    void TakeLists();

    engine::OrderedMap<int, Tandu::Game::ItemList> mallGiftPackageItemShowDatasDic_;
    std::vector<Row> mallGiftPackageItemShowJsonList_;
    engine::OrderedMap<int, Tandu::Game::ItemList> mallGoldItemDatasDic_;
    std::vector<Row> mallGoldItemJsonList_;
    Tandu::Game::Subscriptions subscriptions_;
};
