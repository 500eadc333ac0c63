#include "meta/menu/MallPanel.h"

#include <cstdlib>

#include "content/config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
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

constexpr int kGiftPack = 1;
constexpr int kGoldRow = 2;
constexpr int kChestType = 6;
constexpr int kPlainItemType = 3;
/// The reward icons keep inside the frames of the pack's reward cells.
constexpr float kPackIconSize = 62;
constexpr const char* kPlainPresent = "menu/gift";
/// A gift pack's reward count stands along the foot of its cell, placed once the cell has laid itself out.
constexpr glm::vec2 kPackCountOffset{0, -17};
constexpr float kPackCountDelay = 0.05f;
constexpr const char* kRecordEvent = "MN_MalllBuy_Record";
constexpr const char* kReturnEvent = "MN_MalllBuy_Return";
constexpr float kRowGap = 16;
constexpr std::size_t kGridColumns = 4;  // the gift pack's reward grid
constexpr float kGridLine = 92;          // one line of that grid: a cell and its spacing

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
    return std::strtod(row.NeedCoins.ToText().c_str(), nullptr);
}

std::string PriceText(const Shop_cash& row) {
    return menu::Localised("Price_Symbol") + row.NeedCoins.ToText();
}

float HeightOf(engine::Node& node) {
    auto* rect = node.Find<engine::UiRect>();
    return rect ? rect->sizeDelta.y : 0;
}

void PlaceAt(engine::Node& node, float top) {
    if (auto* rect = node.Find<engine::UiRect>()) rect->anchoredPosition = {0, -top};
}

}  // namespace

// ---- one reward ----

std::string ShowRewardItem::IconOf(const std::string& iconType, int itemId, const std::string& atlas) {
    engine::UiSystem* ui = engine::UiSystem::Current();
    const auto has = [ui](const std::string& name) { return !ui || ui->Sprites().Has(name); };
    const std::string small = atlas + "item_" + std::to_string(itemId);
    std::string name = iconType == "1"                           ? small
                       : iconType == "2"                         ? atlas + "big_item_" + std::to_string(itemId)
                       : iconType.find('/') != std::string::npos ? iconType
                                                                 : atlas + iconType;
    // Not every item has a big picture: the small one stands in, and a plain present for an item not drawn yet.
    if (!has(name) && iconType == "2") name = small;
    if (!has(name)) name = kPlainPresent;
    return name;
}

void ShowRewardItem::InitItem(const std::string& atlas, const engine::Text* tmp, engine::Node* parent) {
    if (countTmp_) return;
    atlas_ = atlas;
    parent_ = engine::Handle<engine::Node>(parent);
    if (tmp) MakeCount(*tmp);
}

void ShowRewardItem::SetCountTmp(const engine::Text* tmp) {
    if (!tmp || !parent_) return;
    MakeCount(*tmp);
}

void ShowRewardItem::MakeCount(const engine::Text& tmp) {
    if (!parent_) return;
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
    made->SetActive(GetNode().ActiveSelf());
}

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
        if (imageSize != -1) UIUtils::sizeAdaption(icon->GetNode(), imageSize, type);
    }
    if (countTmp_) {
        menu::SetActive(countTmp_.Get(), true);
        countTmp_->text =
            !isItemCountShow && data.ItemCount == 1 ? std::string() : "x" + std::to_string(data.ItemCount);
    }
}

void ShowRewardItem::HideItem() {
    CancelTmpShow();
    menu::SetActive(countTmp_.Get(), false);
    GetNode().SetActive(false);
}

void ShowRewardItem::OnDestroy() {
    CancelTmpShow();
}

void ShowRewardItem::CancelTmpShow() {
    if (tmpShow_) tmpShow_->Dispose();
    tmpShow_.reset();
}

void ShowRewardItem::SetTmpShow(float time) {
    if (!countTmp_) return;
    // A label made away from its cell stands wherever its template put it until it is placed: it waits out of
    // sight, and shows again as it takes its place.
    const bool shown = tmpShow_ ? countShown_ : countTmp_->GetNode().ActiveSelf();
    CancelTmpShow();
    countShown_ = shown;
    countTmp_->GetNode().SetActive(false);
    tmpShow_ = Qv::RDCenter::TimerMgr::Inst().Register(
        time, Qv::RDCenter::ETimerUnitType::Second, 1, false, {},
        [self = engine::Handle<ShowRewardItem>(this)] {
            if (!self) return;
            self->tmpShow_.reset();
            self->PlaceCount();
            if (self->countTmp_) self->countTmp_->GetNode().SetActive(self->countShown_);
        },
        {}, std::string("ShowRewardItemSetTmp"));
}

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
    while (holder && holder != parent) {
        centre = glm::vec2(holder->LocalPosition()) + glm::vec2(holder->LocalScale()) * centre;
        holder = holder->Parent();
    }
    if (!holder) {
        // The label does not stand above the icon: the two meet through their places on screen.
        const glm::vec3 scale = parent->LossyScale();
        if (scale.x == 0 || scale.y == 0) return;
        const glm::vec3 offset = icon->GetNode().Position() - parent->Position();
        centre = glm::vec2(offset.x / scale.x, offset.y / scale.y);
    }
    const glm::vec2 size = label->PlaceIn(parentBox).box.Size();
    label->anchorMin = label->anchorMax = {0.5f, 0.5f};
    label->pivot = {0.5f, 0.5f};
    label->sizeDelta = size;
    constexpr float kUnderIcon = 14;
    label->anchoredPosition = centre - parentBox.Centre() + glm::vec2(0, -kUnderIcon) + countVec2_;
}

// ---- one row ----

void MallGiftPackItem::SetMallData(std::shared_ptr<const Shop_cash> row, bool giftPack, const std::string& background,
                                   const std::string& spriteAtlas) {
    row_ = std::move(row);
    giftPack_ = giftPack;
    if (BuyBtn && !bound_) {
        bound_ = true;
        BuyBtn->AddListener([this](UIButton&) { Buy(); });
    }
    if (!row_) return;
    if (PriceTmp) PriceTmp->text = PriceText(*row_);
    const std::vector<std::vector<int>> content = row_->Content.value_or(std::vector<std::vector<int>>{});
    if (GoldCountTmp) GoldCountTmp->text = content.empty() ? "0" : std::to_string(Reward(content.front()).ItemCount);
    if (!giftPack_) return;
    if (BgImage && !background.empty()) BgImage->sprite = background;
    if (TitleTmp) {
        TitleTmp->text.clear();
        TitleTmp->key = "Mall_Title_" + std::to_string(row_->MallId);
    }
    const std::string label = row_->Label.value_or("-1");
    menu::SetActive(TagObj.Get(), label != "-1");
    if (TagTmp) {
        TagTmp->text.clear();
        TagTmp->key = label == "-1" ? std::string() : "Mall_GiftPack_" + label;
    }
    // Cells are made on first need and kept; those beyond this pack's rewards are hidden.
    auto* items = menu::Module<Tandu::Game::ItemModule>();
    for (std::size_t i = 1; i < content.size(); ++i) {
        if (cells_.size() < i && RewardTemplate && RewardGrid) {
            engine::Handle<engine::Node> made =
                engine::Clone(*RewardTemplate, engine::Handle<engine::Node>(RewardGrid.Get()));
            cells_.emplace_back(made ? made->Find<ShowRewardItem>() : nullptr);
        }
        if (cells_.size() < i || !cells_[i - 1]) continue;
        ShowRewardItem& cell = *cells_[i - 1];
        cell.InitItem(spriteAtlas, ItemCountTmp.Get(), &GetNode());
        const ItemData reward = Reward(content[i]);
        const auto json = items ? items->GetItemJson(reward.ItemId) : nullptr;
        const int type = json ? json->Type : 0;
        // A chest shows its small picture at its own size; plain items their big one, their count only above one.
        if (type == kChestType)
            cell.SetShowRewardItemData("1", reward, -1, kPackCountOffset, false, ImageScaleSizeType::Auto);
        else
            cell.SetShowRewardItemData("2", reward, kPackIconSize, kPackCountOffset, type != kPlainItemType,
                                       ImageScaleSizeType::Auto);
        cell.SetTmpShow(kPackCountDelay);
    }
    for (std::size_t i = content.empty() ? 0 : content.size() - 1; i < cells_.size(); ++i)
        if (cells_[i]) cells_[i]->HideItem();
    // The price button stands in the row's bottom right corner, under the grid's third and fourth columns: a pack
    // whose second line of rewards reaches them grows the row by a line, so that no reward hides under the button.
    if (auto* rect = GetNode().Find<engine::UiRect>()) {
        if (baseHeight_ < 0) baseHeight_ = rect->sizeDelta.y;
        const std::size_t rewards = content.empty() ? 0 : content.size() - 1;
        rect->sizeDelta.y = baseHeight_ + (giftPack && rewards > kGridColumns + 2 ? kGridLine : 0);
    }
    if (RewardTemplate) RewardTemplate->SetActive(false);
    menu::SetActive(ItemCountTmp.Get(), false);
}

void MallGiftPackItem::Buy() {
    menu::PlayButtonSound();
    if (!row_) return;
    const std::shared_ptr<const Shop_cash> row = row_;
    const int buyType = giftPack_ ? kGiftPack : row->BuyType;
    menu::BehindWaiting(
        *this,
        [row, buyType] {
            engine::Broadcast::Send<std::shared_ptr<const Shop_cash>>(kRecordEvent, row);
            Analytics::Inst().Report_shop_buy_active(row->MallId, std::to_string(row->MallId), PriceValue(*row));
            auto* mall = menu::Module<Tandu::Game::MallModule>();
            if (!mall) return engine::Promise<>::Rejected("the shop module is not there");
            return mall->MallBuy(row->MallId, buyType, row->GoogleMallid, static_cast<float>(PriceValue(*row)));
        },
        {});
}

// ---- the shop ----

void MallPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    Analytics::Inst().Report_shop_page_view();
    std::vector<std::shared_ptr<const Shop_cash>> packs;
    std::vector<std::shared_ptr<const Shop_cash>> gold;
    if (auto* mall = menu::Module<Tandu::Game::MallModule>()) {
        // The shop module's lists: the gift packs still for sale and the gold rows.
        for (const auto& row : mall->GetMallGiftPackageItemDatalist())
            if (row) packs.push_back(row);
        for (const auto& row : mall->GetMallGoldItemJsonDataList())
            if (row) gold.push_back(row);
    } else {
        // Without the shop module the shop shows the build's channel rows.
        ConfigManager& config = ConfigManager::Instance();
        if (!config.Channel_Shop_Cashes || config.Channel_Shop_Cashes->empty()) {
            const auto settings = Tandu::Game::GameInfoDef::Instance();
            config.ChangeJsonData(settings ? settings->ChannelID : Tandu::Game::GameInfoDef{}.ChannelID);
        }
        for (const auto& row : config.Channel_Shop_Cashes.value_or(std::vector<std::shared_ptr<Shop_cash>>{}))
            if (row) (row->BuyType == kGoldRow ? gold : packs).push_back(row);
    }
    showTotalCount = static_cast<int>(packs.size() + gold.size()) + 2;
    Rebuild(packs, gold);
    subscriptions_.Clear();
    subscriptions_.Listen<std::shared_ptr<const Shop_cash>>(
        kRecordEvent, [this](std::shared_ptr<const Shop_cash> row) { malllBuyRecord(row); });
    subscriptions_.Listen<bool>(kReturnEvent, [this](bool succeeded) { malllBuyReturn(succeeded); });
}

void MallPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    subscriptions_.Clear();
}

::MallGiftPackItem* MallPanel::RowAt(std::vector<engine::Handle<::MallGiftPackItem>>& rows, engine::Node& templ,
                                     std::size_t index) {
    while (rows.size() <= index) {
        engine::Handle<engine::Node> made = engine::Clone(templ, engine::Handle<engine::Node>(templ.Parent()));
        rows.emplace_back(made ? made->Find<::MallGiftPackItem>() : nullptr);
    }
    return rows[index].Get();
}

void MallPanel::Rebuild(const std::vector<std::shared_ptr<const Shop_cash>>& packs,
                        const std::vector<std::shared_ptr<const Shop_cash>>& gold) {
    if (!MallGiftPackItem || !MallGoldItem || !ScrollViewTop || !ScrollViewBottom) return;
    float top = 0;
    const auto place = [&top](engine::Node& node) {
        node.SetActive(true);
        PlaceAt(node, top);
        top += HeightOf(node) + kRowGap;
    };
    place(*ScrollViewTop);
    MallGiftPackItem->SetActive(false);
    MallGoldItem->SetActive(false);
    for (std::size_t i = 0; i < packs.size(); ++i) {
        ::MallGiftPackItem* row = RowAt(packRows_, *MallGiftPackItem, i);
        if (!row) continue;
        row->SetMallData(packs[i], true, packs[i] ? BackgroundOf(*packs[i]) : std::string(), spriteAtlas);
        place(row->GetNode());
    }
    for (std::size_t i = packs.size(); i < packRows_.size(); ++i)
        if (packRows_[i]) packRows_[i]->GetNode().SetActive(false);
    for (std::size_t i = 0; i < gold.size(); ++i) {
        ::MallGiftPackItem* row = RowAt(goldRows_, *MallGoldItem, i);
        if (!row) continue;
        row->SetMallData(gold[i], false);
        place(row->GetNode());
    }
    for (std::size_t i = gold.size(); i < goldRows_.size(); ++i)
        if (goldRows_[i]) goldRows_[i]->GetNode().SetActive(false);
    place(*ScrollViewBottom);
    if (listView && listView->content) listView->content->sizeDelta.y = top;
}

std::string MallPanel::BackgroundOf(const Shop_cash& row) const {
    const int colour = row.BGColor - 1;
    return colour >= 0 && colour < static_cast<int>(bgSprites.size()) ? bgSprites[std::size_t(colour)] : std::string();
}

void MallPanel::malllBuyRecord(std::shared_ptr<const Shop_cash> row) {
    mallBuyJsonData = std::move(row);
}

void MallPanel::malllBuyReturn(bool isSucceed) {
    const std::shared_ptr<const Shop_cash> row = std::move(mallBuyJsonData);
    mallBuyJsonData.reset();
    if (!isSucceed) return;
    if (!row) {
        engine::LogWarning("a purchase succeeded without a shop row on record");
        return;
    }
    const std::vector<std::vector<int>> content = row->Content.value_or(std::vector<std::vector<int>>{});
    const int count = row->BuyType == kGoldRow && !content.empty() ? Reward(content.front()).ItemCount : 1;
    Analytics::Inst().Report_buy_scuccess(row->MallId, std::to_string(row->MallId), PriceValue(*row), true, count);
    auto* window = QvVista::GetPanelUIWindow(std::string(UIPanelName::BottomPanel));
    if (auto* bar = window ? dynamic_cast<BottomPanel*>(window->viewBehaviour()) : nullptr)
        if (BottomBtnItem* home = bar->ItemAt(BottomPanel::kHome); home && home->ClickBtn)
            home->ClickBtn->RunClickCallBack();
    QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::VictoryShowPanel));
}
