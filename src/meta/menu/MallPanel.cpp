/*
 * Fills the shop's scrolling list and carries a purchase from the tap to the reward panel. At each
 * opening the panel takes the sale rows and their rewards from the shop module, or from the
 * channel's config rows without it, and the list then asks for its rows by index. A pack or gold
 * cell keeps the row it was last given, and its buy button reads that row at the moment of the
 * tap. The tap broadcasts the row before the shop module is asked to sell it; the panel holds it
 * until the return event, then reports the sale and leads the player home. Reward counts are
 * labels outside their reward cells, so a timer places them and they are shown and hidden
 * separately.
 */
#include "meta/menu/MallPanel.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "content/config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "framework/events/MessageName.h"
#include "framework/timer/TimerMgr.h"
#include "meta/menu/BottomPanel.h"
#include "meta/menu/MenuUse.h"
#include "shell/GameInfoDef.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/MallModule.h"
#include "shell/sdk/Analytics.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

ENGINE_COMPONENT(ShowRewardItem)
ENGINE_COMPONENT(MallGiftPackItem)
ENGINE_COMPONENT(MallGoldItem)
ENGINE_COMPONENT(MallPanel)

using Qv::RDCenter::Vista::QvVista;
using Tandu::Game::Conf::Shop_cash;

namespace {

// The two BuyType values that TakeLists accepts from the config rows. Packs are also bought with
// kGiftPack, while a gold row passes on its own BuyType.
constexpr int kGiftPack = 1;
constexpr int kGoldRow = 2;
constexpr int kChestType = 6;
constexpr int kPlainItemType = 3;
/// The reward icons keep inside the frames of the pack's reward cells.
constexpr float kPackIconSize = 62;
// The last resort of IconOf, returned without a test that the sprite exists.
constexpr const char* kPlainPresent = "menu/gift";
/// A gift pack's reward count stands along the foot of its cell, placed once the cell has laid itself out.
constexpr glm::vec2 kPackCountOffset{0, -17};
constexpr float kPackCountDelay = 0.05f;
// The first event carries the row about to be bought, the second whether the purchase succeeded.
constexpr const char* kRecordEvent = MessageName::MN_MalllBuy_Record;
constexpr const char* kReturnEvent = MessageName::MN_MalllBuy_Return;

// Reads {item id, count}: {7, 3} gives three of item 7. A shorter list gives a default ItemData,
// and numbers after the second are ignored.
ItemData Reward(const std::vector<int>& pair) {
    ItemData data;
    if (pair.size() >= 2) {
        data.ItemId = pair[0];
        data.ItemCount = pair[1];
    }
    return data;
}

/// Analytics take the price as a number; the shop keeps it as its decimal text.
double PriceValue(const Shop_cash& row) {
    // Text that does not begin with a number gives 0.
    return std::strtod(row.NeedCoins.ToText().c_str(), nullptr);
}

// The amount is the table's own text, not the double of PriceValue, so no floating-point rounding
// reaches the label.
std::string PriceText(const Shop_cash& row) {
    return menu::Localised("Price_Symbol") + row.NeedCoins.ToText();
}

}  // namespace

// ---- one reward ----

std::string ShowRewardItem::IconOf(const std::string& iconType, int itemId, const std::string& atlas) {
    engine::UiSystem* ui = engine::UiSystem::Current();
    const auto has = [ui](const std::string& name) { return !ui || ui->Sprites().Has(name); };
    // For item 7, type "1" gives item_7 in the atlas and type "2" gives big_item_7 in the big
    // atlas. A type with a slash is taken as a full sprite name, and other text as a name inside
    // the atlas. The folder is joined on as it is, so it must bring its own separator.
    const std::string small = atlas + "item_" + std::to_string(itemId);
    std::string name = iconType == "1"   ? small
                       : iconType == "2" ? kBigItemAtlas + ("big_item_" + std::to_string(itemId))
                       : iconType.find('/') != std::string::npos ? iconType
                                                                 : atlas + iconType;
    // Not every item has a big picture: the small one stands in, and a plain present for an item not drawn yet.
    if (!has(name) && iconType == "2") name = small;
    if (!has(name)) name = kPlainPresent;
    return name;
}

std::string ShowRewardItem::BigPicture(int itemId) {
    return IconOf("2", itemId);
}

// Takes effect until a count label exists; after that, atlas and parent stay as they are. A pack
// can therefore call it at every refill without cloning another label.
void ShowRewardItem::InitItem(const std::string& atlas, const engine::Text* tmp, engine::Node* parent) {
    if (countTmp_) return;
    atlas_ = atlas;
    parent_ = engine::Handle<engine::Node>(parent);
    if (tmp) MakeCount(*tmp);
}

// Unlike InitItem this replaces an existing label, but it needs the parent that InitItem stored.
void ShowRewardItem::SetCountTmp(const engine::Text* tmp) {
    if (!tmp || !parent_) return;
    MakeCount(*tmp);
}

void ShowRewardItem::MakeCount(const engine::Text& tmp) {
    if (!parent_) return;
    // The label is cloned under parent_, not under this cell. A clone without a text is destroyed
    // again, and the label in use stays.
    engine::Handle<engine::Node> made = engine::Clone(tmp.GetNode(), parent_);
    if (!made) return;
    auto* text = made->Find<engine::Text>();
    if (!text) {
        engine::Destroy(engine::Handle<engine::Object>(made.Get()));
        return;
    }
    // A label made again takes the place of the one before, which would otherwise stay on screen where it was.
    CancelTmpShow();
    if (countTmp_) engine::Destroy(engine::Handle<engine::Object>(&countTmp_->GetNode()));
    countTmp_ = engine::Handle<engine::Text>(text);
    // The new label starts with the cell's own active flag, so a hidden cell does not gain a
    // visible count.
    made->SetActive(GetNode().ActiveSelf());
}

// Fills the cell and shows it. The count's offset is only stored here and is applied by
// PlaceCount, so SetTmpShow has to follow for it to show.
void ShowRewardItem::SetShowRewardItemData(const std::string& iconType, const ItemData& data, float imageSize,
                                           glm::vec2 countVec2, bool isItemCountShow, ImageScaleSizeType type) {
    // A placing still pending belongs to the reward shown before.
    CancelTmpShow();
    data_ = data;
    countVec2_ = countVec2;
    GetNode().SetActive(true);
    if (icon) {
        icon->sprite = IconOf(iconType, data.ItemId, atlas_.empty() ? std::string(kItemAtlas) : atlas_);
        if (engine::UiSystem* ui = engine::UiSystem::Current(); ui && ui->Sprites().Has(icon->sprite))
            icon->SetNativeSize(ui->Sprites());
        // A size of -1 skips the fitting: the icon keeps the native size just set, or its earlier
        // size when the sprite is not registered.
        if (imageSize != -1) UIUtils::sizeAdaption(icon->GetNode(), imageSize, type);
    }
    if (countTmp_) {
        menu::SetActive(countTmp_.Get(), true);
        // A single item reads "x1" when isItemCountShow is set and nothing otherwise; three items
        // read "x3" either way.
        countTmp_->text =
            !isItemCountShow && data.ItemCount == 1 ? std::string() : "x" + std::to_string(data.ItemCount);
    }
}

// The pending placing goes first, since its callback could otherwise show the count of a cell
// already hidden. The label is then switched off by itself, because it is not made as the cell's
// child.
void ShowRewardItem::HideItem() {
    CancelTmpShow();
    menu::SetActive(countTmp_.Get(), false);
    GetNode().SetActive(false);
}

void ShowRewardItem::OnDestroy() {
    CancelTmpShow();
}

// Does nothing when no placing is pending. It leaves the label's visibility alone: a label that
// SetTmpShow has hidden stays hidden until the caller decides.
void ShowRewardItem::CancelTmpShow() {
    if (tmpShow_) tmpShow_->Dispose();
    tmpShow_.reset();
}

void ShowRewardItem::SetTmpShow(float time) {
    if (!countTmp_) return;
    // A label made away from its cell stands wherever its template put it until it is placed: it waits out of
    // sight, and shows again as it takes its place.
    const bool shown = tmpShow_ ? countShown_ : countTmp_->GetNode().ActiveSelf();
    // Must come after reading the flag above, which depends on tmpShow_. While a placing is
    // pending the label is hidden by this method itself, so its active state says nothing: a
    // second call within the delay keeps the first call's countShown_ instead of reading false.
    CancelTmpShow();
    countShown_ = shown;
    countTmp_->GetNode().SetActive(false);
    tmpShow_ = Qv::RDCenter::TimerMgr::Inst().Register(
        time, Qv::RDCenter::ETimerUnitType::Second, 1, false, {},
        [self = engine::Handle<ShowRewardItem>(this)] {
            // The timer is held by the manager, so the cell may be gone when it fires.
            if (!self) return;
            // Cleared first, so that a later SetTmpShow finds nothing pending and reads the
            // label's real state again.
            self->tmpShow_.reset();
            self->PlaceCount();
            if (self->countTmp_) self->countTmp_->GetNode().SetActive(self->countShown_);
        },
        {}, std::string("ShowRewardItemSetTmp"));
}

// Puts the label under the icon's centre, expressed in the space of the label's parent. When a
// part is missing it returns early and the label stays where it was, though the timer's callback
// still restores its visibility.
void ShowRewardItem::PlaceCount() {
    if (!countTmp_ || !icon) return;
    auto* label = countTmp_->GetNode().Find<engine::UiRect>();
    const auto* iconRect = icon->GetNode().Find<engine::UiRect>();
    engine::Node* parent = countTmp_->GetNode().Parent();
    if (!label || !iconRect || !parent) return;
    // The icon's centre in the space the label is laid out in: first in the icon's own parent's, then carried up
    // through the objects between by their own places and scales, so that a window still scaling into view (the
    // label's parent or above it) does not move the count off its final place.
    const engine::UiBox parentBox = engine::UiRect::BoxOf(*parent);
    const engine::Node* holder = icon->GetNode().Parent();
    if (!holder) return;
    const engine::UiRect::Placement at = iconRect->PlaceIn(engine::UiRect::BoxOf(*holder));
    glm::vec2 centre = at.pivotAt + at.box.Centre();
    // Each step applies one object's scale, then its position: a centre of (10, 4) in a holder at
    // (-260, 20) with scale 0.5 becomes (-255, 22). The walk stops before the label's parent,
    // whose own transform must not count, or ends on null when that parent is not above the icon.
    // Rotation is not taken into account.
    while (holder && holder != parent) {
        centre = glm::vec2(holder->LocalPosition()) + glm::vec2(holder->LocalScale()) * centre;
        holder = holder->Parent();
    }
    if (!holder) {
        // The label does not stand above the icon: the two meet through their places on screen.
        const glm::vec3 scale = parent->LossyScale();
        // A parent scaled to nothing would mean dividing by zero, so the label keeps its place.
        if (scale.x == 0 || scale.y == 0) return;
        // A world offset of 50 under a parent of scale 0.5 is 100 in the parent's own units.
        const glm::vec3 offset = icon->GetNode().Position() - parent->Position();
        centre = glm::vec2(offset.x / scale.x, offset.y / scale.y);
    }
    // The size is read before the anchors change, because the template's anchors take part in it.
    // Written back as sizeDelta with both anchors on one point, it keeps the label as large as it
    // was.
    const glm::vec2 size = label->PlaceIn(parentBox).box.Size();
    label->anchorMin = label->anchorMax = {0.5f, 0.5f};
    label->pivot = {0.5f, 0.5f};
    label->sizeDelta = size;
    constexpr float kUnderIcon = 14;
    // Measured from the parent's centre, where the anchors now are. With that centre at 0, an icon
    // centred at y 20 and the pack offset of -17, the label stands at 20 - 14 - 17 = -11.
    label->anchoredPosition = centre - parentBox.Centre() + glm::vec2(0, -kUnderIcon) + countVec2_;
}

// ---- the rows ----

namespace {

// The first entry of a row's rewards is the amount written in the cell's own text. An empty list
// or a null entry gives a default ItemData.
ItemData FirstReward(const Tandu::Game::ItemList& lst) {
    return !lst.empty() && lst.front() ? *lst.front() : ItemData{};
}

/// The buy road of both kinds of cell: behind the waiting overlay, the shop hears which row is being bought, the
/// attempt is reported, and the shop module takes the purchase; a refusal is logged, and the overlay closes either way.
void BindBuy(engine::Behaviour& cell, engine::Handle<UIButton>& button,
             std::function<std::shared_ptr<const Shop_cash>()> row, std::function<int(const Shop_cash&)> buyType) {
    if (!button) return;
    button->AddListener([owner = engine::Handle<engine::Behaviour>(&cell), row, buyType](UIButton&) {
        menu::PlayButtonSound();
        // The row is asked for at the tap, so a refilled cell buys what it shows now. The shared
        // pointer keeps that row alive through the purchase, even if the cell is refilled or the
        // panel takes new lists.
        const std::shared_ptr<const Shop_cash> bought = owner ? row() : nullptr;
        if (!bought) return;
        const int type = buyType(*bought);
        menu::BehindWaiting(*owner,
                            [bought, type] {
                                // Sent before MallBuy, so that an open panel already holds the row
                                // when the result comes.
                                engine::Broadcast::Send<std::shared_ptr<const Shop_cash>>(kRecordEvent, bought);
                                Analytics::Inst().Report_shop_buy_active(bought->MallId, std::to_string(bought->MallId),
                                                                         PriceValue(*bought));
                                auto* mall = menu::Module<Tandu::Game::MallModule>();
                                // Answered as a rejected promise, so a missing module takes the
                                // same road as a refused purchase.
                                if (!mall) return engine::Promise<>::Rejected("the shop module is not there");
                                return mall->MallBuy(bought->MallId, type, bought->GoogleMallid,
                                                     static_cast<float>(PriceValue(*bought)));
                            },
                            {});
    });
}

}  // namespace

void MallGiftPackItem::Start() {
    // The button is bound once, when the cell first shows; it buys whatever pack the cell shows at the time.
    BindBuy(
        *this, BuyBtn, [self = engine::Handle<MallGiftPackItem>(this)] { return self ? self->row_ : nullptr; },
        [](const Shop_cash&) { return kGiftPack; });
}

// Spreads one row over the cell: lst[0] goes to the gold text and lst[1] onwards to the reward
// cells, with rewardPosition[i] placing lst[i + 1].
void MallGiftPackItem::SetMallGiftPackageData(const std::vector<glm::vec3>& rewardPosition,
                                              const std::string& bgSprites, const std::string& spriteAtlas,
                                              std::shared_ptr<const Shop_cash> row, const Tandu::Game::ItemList& lst,
                                              const engine::Colour* goldMaterial,
                                              const TextColourGradient* goldColorGradient,
                                              const engine::Colour* itemMaterial) {
    row_ = std::move(row);
    // A null row has been stored by now, so a tap on the button finds nothing to buy.
    if (!row_) return;
    if (TitleTmp) {
        TitleTmp->text.clear();
        TitleTmp->key = "Mall_Title_" + std::to_string(row_->MallId);
    }
    if (PriceTmp) PriceTmp->text = PriceText(*row_);
    if (BgImage && !bgSprites.empty()) BgImage->sprite = bgSprites;
    // A missing label and "-1" both mean no tag; label "2" shows the tag with the key
    // Mall_GiftPack_2.
    const std::string label = row_->Label.value_or("-1");
    menu::SetActive(TagObj.Get(), label != "-1");
    if (TagTmp) {
        TagTmp->text.clear();
        TagTmp->key = label == "-1" ? std::string() : "Mall_GiftPack_" + label;
    }
    if (GoldCountTmp) {
        GoldCountTmp->text = std::to_string(FirstReward(lst).ItemCount);
        if (goldColorGradient) {
            GoldCountTmp->fillTop = goldColorGradient->top;
            GoldCountTmp->fillBottom = goldColorGradient->bottom;
        }
        if (goldMaterial) GoldCountTmp->outlineColour = *goldMaterial;
    }
    // New counts are cloned from this label in the loop below, so its outline has to be set first.
    if (ItemCountTmp && itemMaterial) ItemCountTmp->outlineColour = *itemMaterial;

    // Cells are made on first need and kept; those beyond this pack's rewards are hidden.
    auto* items = menu::Module<Tandu::Game::ItemModule>();
    // The gold entry takes no cell: five entries need four. The test for empty keeps the unsigned
    // subtraction from wrapping round to a huge count.
    const std::size_t rewards = lst.empty() ? 0 : lst.size() - 1;
    for (std::size_t i = 0; i < rewards; ++i) {
        if (cells_.size() <= i && RewardTemplate && RewardGrid) {
            engine::Handle<engine::Node> made =
                engine::Clone(*RewardTemplate, engine::Handle<engine::Node>(RewardGrid.Get()));
            // A failed clone is stored as null, which keeps cells_[i] in step with reward i + 1;
            // the loop skips such a cell.
            cells_.emplace_back(made ? made->Find<ShowRewardItem>() : nullptr);
        }
        if (cells_.size() <= i || !cells_[i] || !lst[i + 1]) continue;
        ShowRewardItem& cell = *cells_[i];
        // The pack's own node becomes the parent of the count labels, and PlaceCount works out the
        // icon's place in that space.
        cell.InitItem(spriteAtlas, ItemCountTmp.Get(), &GetNode());
        // The places count from the middle of the cell's parent, and their z is unused. A reward
        // beyond the table keeps the place it has.
        if (auto* rect = cell.GetNode().Find<engine::UiRect>(); rect && i < rewardPosition.size()) {
            rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
            rect->anchoredPosition = glm::vec2(rewardPosition[i]);
        }
        const ItemData& reward = *lst[i + 1];
        // Without the module or the item's config row the type is 0: the big picture, with the
        // count shown even for one.
        const auto json = items ? items->GetItemJson(reward.ItemId) : nullptr;
        const int type = json ? json->Type : 0;
        // A chest shows its small picture at its own size; plain items their big one, their count only above one.
        if (type == kChestType)
            cell.SetShowRewardItemData("1", reward, -1, kPackCountOffset, false, ImageScaleSizeType::Auto);
        else
            cell.SetShowRewardItemData("2", reward, kPackIconSize, kPackCountOffset, type != kPlainItemType,
                                       ImageScaleSizeType::Auto);
        // Has to follow SetShowRewardItemData, which stores the offset and cancels a pending
        // placing.
        cell.SetTmpShow(kPackCountDelay);
    }
    // When a pack of four rewards follows one of six, cells 4 and 5 are hidden here.
    for (std::size_t i = rewards; i < cells_.size(); ++i)
        if (cells_[i]) cells_[i]->HideItem();
    // From the first fill on the templates stay hidden. Cells cloned later still appear, because
    // SetShowRewardItemData activates them.
    if (RewardTemplate) RewardTemplate->SetActive(false);
    menu::SetActive(ItemCountTmp.Get(), false);
}

void MallGoldItem::Start() {
    BindBuy(
        *this, BuyBtn, [self = engine::Handle<MallGoldItem>(this)] { return self ? self->row_ : nullptr; },
        [](const Shop_cash& row) { return row.BuyType; });
}

// Only the first reward is shown; the list's further entries are not read.
void MallGoldItem::SetMallGoldData(const std::string& spriteAtlas, std::shared_ptr<const Shop_cash> row,
                                   const Tandu::Game::ItemList& lst) {
    spriteAtlas_ = spriteAtlas;
    row_ = std::move(row);
    if (!row_) return;
    if (PriceTmp) PriceTmp->text = PriceText(*row_);
    if (CountTmp) CountTmp->text = std::to_string(FirstReward(lst).ItemCount);
}

// ---- the shop ----

const std::vector<glm::vec3> MallPanel::rewardPosition{{-260, 20, 0}, {-160, 20, 0}, {-210, -95, 0}, {-20, -45, 0}};
const std::vector<glm::vec3> MallPanel::rewardPosition2{{-260, 20, 0},  {-160, 20, 0}, {-260, -95, 0},
                                                        {-160, -90, 0}, {-20, 24, 0},  {-20, -105, 0}};
const std::vector<glm::vec3> MallPanel::rewardPosition3{{-260, 20, 0}, {-160, 20, 0}, {-260, -95, 0}, {-160, -90, 0},
                                                        {-50, 24, 0},  {13, -55, 0},  {-50, -105, 0}};

// The argument includes the gold entry, so 5 entries mean four places and 8 mean seven. Other
// counts use the table of six, of which a pack of 3 entries fills the first two places.
const std::vector<glm::vec3>& MallPanel::RewardPositionFor(std::size_t contentEntries) {
    constexpr std::size_t kFourRewards = 5;
    constexpr std::size_t kSevenRewards = 8;
    return contentEntries == kFourRewards    ? rewardPosition
           : contentEntries == kSevenRewards ? rewardPosition3
                                             : rewardPosition2;
}

// The lists keep the order of sale, and the maps find a row's rewards by MallId. Null rows are
// dropped here because OnGetItemByIndex uses the rows without testing them.
void MallPanel::TakeLists() {
    mallGiftPackageItemShowDatasDic_.clear();
    mallGiftPackageItemShowJsonList_.clear();
    mallGoldItemDatasDic_.clear();
    mallGoldItemJsonList_.clear();
    if (auto* mall = menu::Module<Tandu::Game::MallModule>()) {
        mallGiftPackageItemShowDatasDic_ = mall->GetMallGiftPackageItemDataDic();
        mallGoldItemDatasDic_ = mall->GetMallGoldItemDataDic();
        for (const Row& row : mall->GetMallGiftPackageItemDatalist())
            if (row) mallGiftPackageItemShowJsonList_.push_back(row);
        for (const Row& row : mall->GetMallGoldItemJsonDataList())
            if (row) mallGoldItemJsonList_.push_back(row);
        return;
    }
    // Without the shop module the shop shows the build's channel rows, every gift pack for sale.
    ConfigManager& config = ConfigManager::Instance();
    // The channel's rows are loaded on first need, for the channel in the settings or the default
    // one of GameInfoDef. If there are still none, the loop below runs over an empty list.
    if (!config.Channel_Shop_Cashes || config.Channel_Shop_Cashes->empty()) {
        const auto settings = Tandu::Game::GameInfoDef::Instance();
        config.ChangeJsonData(settings ? settings->ChannelID : Tandu::Game::GameInfoDef{}.ChannelID);
    }
    for (const auto& row : config.Channel_Shop_Cashes.value_or(std::vector<std::shared_ptr<Shop_cash>>{})) {
        if (!row || (row->BuyType != kGiftPack && row->BuyType != kGoldRow)) continue;
        Tandu::Game::ItemList rewards;
        for (const std::vector<int>& pair : row->Content.value_or(std::vector<std::vector<int>>{}))
            rewards.push_back(std::make_shared<ItemData>(Reward(pair)));
        if (row->BuyType == kGiftPack) {
            mallGiftPackageItemShowJsonList_.push_back(row);
            mallGiftPackageItemShowDatasDic_[row->MallId] = std::move(rewards);
        } else {
            mallGoldItemJsonList_.push_back(row);
            mallGoldItemDatasDic_[row->MallId] = std::move(rewards);
        }
    }
}

void MallPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    Analytics::Inst().Report_shop_page_view();
    TakeLists();
    // The two extra rows are the top and the bottom. Three packs and four gold rows make 9: index
    // 0 is the top, 1 to 3 the packs, 4 to 7 the gold and 8 the bottom.
    showTotalCount = static_cast<int>(mallGiftPackageItemShowJsonList_.size() + mallGoldItemJsonList_.size()) + 2;
    if (listView) {
        // The callback is bound once, and before SetItemCount, so the list has its source of rows
        // by the time it gets a count.
        if (isInit) {
            isInit = false;
            listView->onGetItemByIndex = [self = engine::Handle<MallPanel>(this)](engine::RecyclingList& list,
                                                                                  int index) -> engine::Node* {
                return self ? self->OnGetItemByIndex(list, index) : nullptr;
            };
        }
        // The list follows the tables at every opening, so a pack sold out meanwhile leaves no empty or stale row;
        // the shop opens at its top.
        listView->SetItemCount(showTotalCount);
        if (auto* view = listView->GetNode().Find<engine::ScrollView>()) view->SetNormalizedPosition({0, 1});
        listView->RebindAll();
    }
    // Clearing first keeps a second opening without a close from handling each event twice.
    subscriptions_.Clear();
    subscriptions_.Listen<Row>(kRecordEvent, [this](Row row) { malllBuyRecord(std::move(row)); });
    subscriptions_.Listen<bool>(kReturnEvent, [this](bool succeeded) { malllBuyReturn(succeeded); });
}

void MallPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    // The listeners hold a plain pointer to the panel and end with its closing; until the next
    // opening neither purchase event reaches it.
    subscriptions_.Clear();
}

// Turns a list index into a filled row: the top, the packs, the gold rows, then the bottom. An
// index out of range gives null.
engine::Node* MallPanel::OnGetItemByIndex(engine::RecyclingList& list, int index) {
    if (index < 0 || index >= showTotalCount) return nullptr;
    if (index == 0) return list.NewListViewItem("ScrollViewTop");
    if (index == showTotalCount - 1) return list.NewListViewItem("ScrollViewBottom");
    const int packs = static_cast<int>(mallGiftPackageItemShowJsonList_.size());
    if (index <= packs) {
        const Row& row = mallGiftPackageItemShowJsonList_[static_cast<std::size_t>(index - 1)];
        engine::Node* node = list.NewListViewItem("MallGiftPackItem");
        auto* cell = node ? node->Find<::MallGiftPackItem>() : nullptr;
        if (!cell) return node;
        const auto found = mallGiftPackageItemShowDatasDic_.find(row->MallId);
        const Tandu::Game::ItemList rewards =
            found == mallGiftPackageItemShowDatasDic_.end() ? Tandu::Game::ItemList{} : found->second;
        // BGColor counts from 1, so colour 2 takes look 1. Zero and below are clamped to 0 to keep
        // the unsigned index from wrapping, which is why BGColor is tested again below. A colour
        // past the end of a table gives null.
        const std::size_t colour = static_cast<std::size_t>(std::max(0, row->BGColor - 1));
        const auto at = [colour](const auto& looks) { return colour < looks.size() ? &looks[colour] : nullptr; };
        const std::size_t entries = row->Content ? row->Content->size() : rewards.size();
        cell->SetMallGiftPackageData(RewardPositionFor(entries), BackgroundOf(*row), spriteAtlas, row, rewards,
                                     row->BGColor >= 1 ? at(goldMaterials) : nullptr,
                                     row->BGColor >= 1 ? at(goldColorGradients) : nullptr,
                                     row->BGColor >= 1 ? at(itemMaterials) : nullptr);
        return node;
    }
    // With three packs, index 5 is gold row 5 - 1 - 3 = 1. The bottom row was answered above, so
    // the result stays inside the list.
    const Row& row = mallGoldItemJsonList_[static_cast<std::size_t>(index - 1 - packs)];
    engine::Node* node = list.NewListViewItem("MallGoldItem");
    if (auto* cell = node ? node->Find<::MallGoldItem>() : nullptr) {
        const auto found = mallGoldItemDatasDic_.find(row->MallId);
        cell->SetMallGoldData(spriteAtlas, row,
                              found == mallGoldItemDatasDic_.end() ? Tandu::Game::ItemList{} : found->second);
    }
    return node;
}

// A colour outside the table gives an empty name, and the pack cell then keeps the picture it has.
std::string MallPanel::BackgroundOf(const Shop_cash& row) const {
    const int colour = row.BGColor - 1;
    return colour >= 0 && colour < static_cast<int>(bgSprites.size()) ? bgSprites[std::size_t(colour)] : std::string();
}

// There is room for one purchase: a newer record replaces the one before.
void MallPanel::malllBuyRecord(Row row) {
    mallBuyJsonData = std::move(row);
}

void MallPanel::malllBuyReturn(bool isSucceed) {
    // The record is taken out before the result is looked at, so the row of a failed purchase
    // cannot be reported with a later success.
    const Row row = std::move(mallBuyJsonData);
    mallBuyJsonData.reset();
    if (!isSucceed) return;
    // With no row there is nothing to report, and the way home and the reward panel are skipped
    // too.
    if (!row) {
        engine::LogWarning("购买成功了 但是没有记录到商店的数据");
        return;
    }
    const std::vector<std::vector<int>> content = row->Content.value_or(std::vector<std::vector<int>>{});
    // A gold row reports its amount, so a first entry of {1, 500} counts as 500; a pack counts as
    // one.
    const int count = row->BuyType == kGoldRow && !content.empty() ? Reward(content.front()).ItemCount : 1;
    Analytics::Inst().Report_buy_scuccess(row->MallId, std::to_string(row->MallId), PriceValue(*row), true, count);
    // Goes home by running the home button's own click callback, as far as the bar, its item and
    // the button are there. The reward panel below opens in either case.
    auto* window = QvVista::GetPanelUIWindow(std::string(UIPanelName::BottomPanel));
    if (auto* bar = window ? dynamic_cast<BottomPanel*>(window->viewBehaviour()) : nullptr)
        if (BottomBtnItem* home = bar->ItemAt(BottomPanel::kHome); home && home->ClickBtn)
            home->ClickBtn->RunClickCallBack();
    QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::VictoryShowPanel));
}
