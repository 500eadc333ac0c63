#include "meta/cards/RankBoxRewardPanel.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiSystem.h"
#include "shell/Game.h"
#include "shell/modules/ItemModule.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/widgets/UIUtils.h"

namespace Tandu::Cards {

ENGINE_COMPONENT(RankBoxRewardItem)
ENGINE_COMPONENT(RankBoxRewardPanel)

namespace {

// Items whose count stands under the icon; the others wear a level badge.
constexpr int kMergedType = 1;
constexpr int kTimedType = 3;
constexpr int kCardPackType = 4;
constexpr float kPackIconHeight = 82;
constexpr float kBubbleTail = 47;
constexpr float kBubbleMargin = 10;
constexpr float kDownwardsOffset = -50;
/// How long the grid takes to lay its items out, after which the bubble and the items' texts show.
constexpr float kLayoutSeconds = 0.1f;

int TypeOf(int itemId) {
    const auto* items = Game::Game::Instance().GetModule<Game::ItemModule>();
    const auto row = items ? items->GetItemJson(itemId) : nullptr;
    return row ? row->Type : 0;
}

}  // namespace

namespace {

/// A copy of a text template under `parent`, shown, with the template's own text.
engine::Handle<engine::Text> CopyUnder(const engine::Text* original, engine::Node& parent) {
    if (!original) return {};
    engine::Handle<engine::Node> copy = engine::Clone(original->GetNode(), engine::Handle<engine::Node>(&parent));
    if (!copy) return {};
    copy->SetActive(true);
    return engine::Handle<engine::Text>(copy->Find<engine::Text>());
}

/// Puts a text at a world point, then shifts it within its parent.
void PlaceAt(engine::Text* text, glm::vec3 at, glm::vec2 offset) {
    if (!text) return;
    text->GetNode().SetPosition(at);
    if (auto* rect = text->GetNode().Find<engine::UiRect>())
        rect->anchoredPosition = glm::vec2(text->GetNode().LocalPosition()) + offset;
}

}  // namespace

void RankBoxRewardItem::InitItem(const std::string& atlas, const engine::Text* levelItemCountTmp,
                                 const engine::Text* itemCountTmp, const engine::Text* plusTmp, engine::Node& owner) {
    if (LevelItemCountTmp) return;
    spriteAtlas = atlas;
    parent = engine::Handle<engine::Node>(&owner);
    LevelItemCountTmp = CopyUnder(levelItemCountTmp, owner);
    ItemCountTmp = CopyUnder(itemCountTmp, owner);
    PlusTmp = CopyUnder(plusTmp, owner);
    SetActive(PlusTmp.Get(), false);
}

void RankBoxRewardItem::SetRankBoxRewardItemData(const ItemData& item, bool isShowPlus) {
    GetNode().SetActive(true);
    const std::string icon = spriteAtlas + "item_" + std::to_string(item.ItemId);
    engine::UiSystem* ui = engine::UiSystem::Current();
    SetSprite(Icon.Get(), icon, ui && ui->Sprites().Has(icon));
    SetActive(ItemCountTmp.Get(), true);
    SetActive(LevelItemCountTmp.Get(), true);
    if (ItemCountTmp) ItemCountTmp->text.clear();
    if (LevelItemCountTmp) LevelItemCountTmp->text.clear();
    SetActive(ItemCountBg.Get(), false);
    const int type = TypeOf(item.ItemId);
    if (type == kMergedType || type == kTimedType) {
        if (ItemCountTmp && item.ItemCount != 1) ItemCountTmp->text = std::to_string(item.ItemCount);
    } else {
        if (LevelItemCountTmp) LevelItemCountTmp->text = std::to_string(item.ItemCount);
        SetActive(ItemCountBg.Get(), true);
        // A card pack stands taller than it is wide: it keeps its shape at the height of the others.
        if (type == kCardPackType && Icon)
            UIUtils::sizeAdaption(Icon->GetNode(), kPackIconHeight, ImageScaleSizeType::Height);
    }
    SetActive(PlusTmp.Get(), isShowPlus);
    StartRoutine(PlaceTexts());
}

engine::Routine RankBoxRewardItem::PlaceTexts() {
    // The grid lays the item out within the bubble's first frames; its texts follow it there.
    co_await engine::Seconds(kLayoutSeconds);
    const glm::vec3 at = GetNode().Position();
    PlaceAt(ItemCountTmp.Get(), at, kCountOffset);
    PlaceAt(LevelItemCountTmp.Get(), at, kLevelCountOffset);
    PlaceAt(PlusTmp.Get(), at, kPlusOffset);
}

void RankBoxRewardItem::HideItem() {
    if (ItemCountTmp) ItemCountTmp->text.clear();
    if (LevelItemCountTmp) LevelItemCountTmp->text.clear();
    SetActive(ItemCountTmp.Get(), false);
    SetActive(LevelItemCountTmp.Get(), false);
    SetActive(PlusTmp.Get(), false);
    GetNode().SetActive(false);
}

bool RankBoxRewardPanel::ShowsPlus(int index, int count, int columns) {
    if (index + 1 >= count) return false;
    return columns <= 0 || (index + 1) % columns != 0;
}

void RankBoxRewardPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    if (CloseBtn)
        CloseBtn->AddListener([this](UIButton&) {
            PlayButton();
            Qv::RDCenter::Vista::QvVista::ClosePanelUIWindow(std::string(UIPanelName::RankBoxRewardPanel));
            for (auto& row : showRankBoxRewardList)
                if (row) row->HideItem();
        });
    const auto* record = uiWindow() ? uiWindow()->GetUserData("_", false) : nullptr;
    const Contents contents = record ? record->GetUserObject<Contents>() : Contents{};
    const Game::ItemList& items = contents.first;
    if (Content) {
        Content->GetNode().SetPosition(contents.second);
        Content->anchoredPosition = glm::vec2(Content->GetNode().LocalPosition());
    }
    const bool upwards = Content && Content->anchoredPosition.y <= kUpwardsBelow;
    // A button on the left half of the screen opens the bubble to its right, so that it stays on the screen.
    const bool rightwards = Content && Content->anchoredPosition.x < 0;
    const float side = rightwards ? 0.0f : 1.0f;
    if (BgRectTransform) {
        // The backdrop is mirrored about its pivot, so its pivot stays at the edge by the button: at the left edge
        // a flip in x turns it to the button's left, and at the top edge a flip in y turns it upwards.
        BgRectTransform->GetNode().SetLocalScale(glm::vec3(rightwards ? 1 : -1, upwards ? -1 : 1, 1));
        BgRectTransform->pivot = {0, 1};
        BgRectTransform->anchoredPosition = {0, upwards ? 0 : kDownwardsOffset};
    }
    if (GridLayoutGroup && GridLayoutGroupRectTransform) {
        GridLayoutGroupRectTransform->pivot = upwards ? glm::vec2(side, 0) : glm::vec2(side, 1);
        GridLayoutGroupRectTransform->anchoredPosition = {0, upwards ? 0 : kDownwardsOffset};
        GridLayoutGroup->padding.top = upwards ? 0 : kBubbleTail;
        GridLayoutGroup->padding.bottom = upwards ? kBubbleTail : 0;
        using Align = engine::ChildAlignment;
        GridLayoutGroup->childAlignment = upwards ? (rightwards ? Align::LowerLeft : Align::LowerRight)
                                                  : (rightwards ? Align::UpperLeft : Align::UpperRight);
    }
    const int n = static_cast<int>(items.size());
    const int c = GridLayoutGroup ? std::max(1, GridLayoutGroup->constraintCount) : 1;
    if (BgRectTransform && GridLayoutGroup && n > 0) {
        const int columns = std::min(n, c);
        const int rows = (n + c - 1) / c;
        const glm::vec2 cell = GridLayoutGroup->cellSize;
        const glm::vec2 spacing = GridLayoutGroup->spacing;
        BgRectTransform->sizeDelta = {
            cell.x * columns + spacing.x * (columns - 1) + GridLayoutGroup->padding.right + kBubbleMargin,
            rows * (cell.y + spacing.y) + kBubbleTail};
        if (GridLayoutGroupRectTransform) GridLayoutGroupRectTransform->sizeDelta = BgRectTransform->sizeDelta;
    }
    // Rows are made as needed and kept for the next opening.
    while (static_cast<int>(showRankBoxRewardList.size()) < n && RankBoxRewardItemObject && GridLayoutGroup) {
        engine::Handle<engine::Node> copy =
            engine::Clone(*RankBoxRewardItemObject, engine::Handle<engine::Node>(&GridLayoutGroup->GetNode()));
        auto* row = copy ? copy->Find<RankBoxRewardItem>() : nullptr;
        if (!row) break;
        showRankBoxRewardList.push_back(engine::Handle<RankBoxRewardItem>(row));
    }
    for (int i = 0; i < static_cast<int>(showRankBoxRewardList.size()); ++i) {
        RankBoxRewardItem* row = showRankBoxRewardList[std::size_t(i)].Get();
        if (!row) continue;
        if (i < n && items[std::size_t(i)]) {
            row->InitItem(SpriteAtlas, ItemCountTmp.Get(), CountTmp.Get(), PlushTmp.Get(), GetNode());
            row->SetRankBoxRewardItemData(*items[std::size_t(i)], ShowsPlus(i, n, c));
        } else
            row->HideItem();
    }
    if (CanvasGroup) CanvasGroup->alpha = 0;
    StartRoutine(ShowWhenLaidOut());
}

engine::Routine RankBoxRewardPanel::ShowWhenLaidOut() {
    // The bubble shows once the grid has laid its rows out.
    co_await engine::Seconds(kLayoutSeconds);
    if (CanvasGroup) CanvasGroup->alpha = 1;
}

void RankBoxRewardPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    if (CloseBtn) CloseBtn->RemoveAllListeners();
}

}  // namespace Tandu::Cards
