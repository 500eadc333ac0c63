/*
 * Plays a reward chest from its entry to the handover of its contents. Opening the view picks the
 * chest's look and moves it into place; the first tap bursts the lid and deals the items out, and
 * the second closes the window and passes the items on to the reward show. isTween blocks taps
 * while any of these steps is moving, and isOpenBox tells the two taps apart. A card pack is taken
 * out of the list and reported to the victory panel separately. Item cells are pooled and reused
 * between opens.
 */
#include "meta/cards/BoxRewardPanel.h"

#include <algorithm>
#include <array>

#include "content/audio/AudioManager.h"
#include "content/config/ConfigManager.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Broadcast.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "framework/events/MessageName.h"
#include "meta/menu/MallPanel.h"
#include "meta/menu/rewards/VictoryShowPanel.h"
#include "shell/Game.h"
#include "shell/modules/ItemModule.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

namespace Tandu::Cards {

ENGINE_COMPONENT(BoxRewardPanel)

namespace tw = engine::tweens;

namespace {

/// The chests' looks by id from 1001.
constexpr std::array<int, 28> showTrellisIndex = {0, 1, 2, 3, 10, 11, 12, 13, 14, 0, 1, 2,  3,  10,
                                                  4, 5, 6, 7, 11, 3,  1,  1,  0,  0, 3, 10, 10, 11};

/// The content layouts by number of items, from two.
const std::array<std::vector<glm::vec2>, 7> itemPosList = {{
    {{-145, 0}, {145, 0}},
    {{0, 220}, {-145, 0}, {145, 0}},
    {{-240, 220}, {240, 220}, {-145, 0}, {145, 0}},
    {{-240, 220}, {0, 220}, {240, 220}, {-145, 0}, {145, 0}},
    {{0, 440}, {-240, 220}, {0, 220}, {240, 220}, {-145, 0}, {145, 0}},
    {{-145, 440}, {145, 440}, {-240, 220}, {0, 220}, {240, 220}, {-145, 0}, {145, 0}},
    {{0, 500}, {-145, 380}, {145, 380}, {-240, 160}, {0, 160}, {240, 160}, {-145, -60}, {145, -60}},
}};

// The chest comes to rest here from either kind of entry.
constexpr glm::vec2 kChestRest{0, -400};
// Used when the caller gives no start point, so that the chest falls in from above.
constexpr glm::vec2 kChestDropFrom{0, 2000};
constexpr glm::vec2 kItemStart{0, -80};
constexpr int kChestType = 6;
constexpr int kCardPackType = 4;
constexpr int kPlainItemType = 3;
/// Item kinds drawn by their small picture among a chest's contents: chests and the two kinds after them.
constexpr std::array<int, 3> kSmallPictureTypes = {kChestType, 7, 8};
constexpr const char* kSmallIcon = "1";
constexpr const char* kBigIcon = "2";
/// A chest among the contents stands a little larger than the other pictures.
constexpr float kChestIconScale = 1.2f;
/// The count runs along the cell's foot, under the picture, and moves there once the cell has taken its layout.
constexpr glm::vec2 kCountOffset{0, -43};
constexpr float kCountDelay = 0.05f;
/// Our item pictures are drawn small: the icons take the height of the cell's picture.
constexpr float kIconSize = 100;
/// When the lid bursts open after the opening starts, and how long the lid blends into its open pose.
constexpr float kOpenBurstAt = 0.2f;
constexpr float kLidCrossfade = 0.12f;

void PlaySound(AudioEnum sound) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound);
}

// A null component gives an empty handle.
engine::Handle<engine::Node> NodeOf(const engine::Component* component) {
    return component ? engine::Handle<engine::Node>(&component->GetNode()) : engine::Handle<engine::Node>();
}

// Both callbacks test the handle, so a tween that outlasts its rect does no harm. An empty rect
// gives a null tween, so a caller that chains on the result must have checked the rect first.
std::shared_ptr<engine::Tween> MoveTo(engine::Handle<engine::UiRect> rect, glm::vec2 end, float seconds) {
    if (!rect) return nullptr;
    return tw::To<glm::vec2>([rect] { return rect ? rect->anchoredPosition : glm::vec2(0); },
                             [rect](const glm::vec2& at) {
                                 if (rect) rect->anchoredPosition = at;
                             },
                             end, seconds);
}

}  // namespace

// Ids within the table map directly: entry 4, the fifth chest, has look 10. When an id above the
// table has no usable row or picture, the look passed in is returned unchanged.
int BoxRewardPanel::LookOf(int chestId, int previous) {
    const int entry = chestId - kFirstChest;
    if (entry >= 0 && entry < static_cast<int>(showTrellisIndex.size())) return showTrellisIndex[std::size_t(entry)];
    // An id below the table takes the first look; one above it, its picture's.
    if (entry < 0) return showTrellisIndex[0];
    const auto& chests = ConfigManager::Instance().chest_listLoader.DicItem;
    auto row = chests.find(chestId);
    if (row == chests.end() || !row->second || !row->second->ChestPicture) return previous;
    // Pictures are numbered from 1 and the table from 0, so "Chest_15" reads entry 14 and gives
    // look 4, while "Chest_19" reads entry 18 and gives look 11.
    for (int picture = 15; picture <= 19; ++picture)
        if (*row->second->ChestPicture == "Chest_" + std::to_string(picture))
            return showTrellisIndex[std::size_t(picture - 1)];
    return previous;
}

// A look outside the assets falls back to the first one. An empty result means there are no
// assets, and OnViewOpen then leaves the sprites alone.
std::string BoxRewardPanel::SkinOf(int chestLook) const {
    if (TrellisAsset.empty()) return {};
    const bool known = chestLook >= 0 && chestLook < static_cast<int>(TrellisAsset.size());
    return TrellisAsset[known ? std::size_t(chestLook) : 0].skin;
}

// A single item has its own spot; from two on, the layout is row count - 2, so three items use row
// 1 and the first of them goes to (0, 220). The table has seven rows, so kMostItems must not
// exceed 8. An index outside the row gives the centre.
glm::vec2 BoxRewardPanel::ItemSpot(int count, int i) {
    if (count <= 1) return {0, 100};
    const auto& spots = itemPosList[std::size_t(std::min(count, kMostItems) - 2)];
    return i >= 0 && i < static_cast<int>(spots.size()) ? spots[std::size_t(i)] : glm::vec2(0);
}

// Finds how far cells must shrink so that the closest pair still keeps a gap of 8. Eight cells of
// side 200 have a closest pair 145 apart, which gives (145 - 8) / 200 = 0.685. A missing cell size
// or fewer than two items gives 1.
float BoxRewardPanel::ItemScale(int count, glm::vec2 cellSize) {
    constexpr float kGap = 8;
    const float side = std::max(cellSize.x, cellSize.y);
    if (count < 2 || side <= 0) return 1;
    const auto& spots = itemPosList[std::size_t(std::min(count, kMostItems) - 2)];
    // Starting from one side plus the gap makes the result 1 when no pair is closer than that, so
    // cells are never enlarged.
    float closest = side + kGap;
    for (std::size_t a = 0; a < spots.size(); ++a)
        for (std::size_t b = a + 1; b < spots.size(); ++b) {
            // Two cells clear each other when they are apart by a cell along either axis.
            const glm::vec2 apart = glm::abs(spots[a] - spots[b]);
            closest = std::min(closest, std::max(apart.x, apart.y));
        }
    return std::min(1.0f, (closest - kGap) / side);
}

void BoxRewardPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    if (ConfirmBtn) ConfirmBtn->AddListener([this](UIButton&) { Tap(); });
    isTween = false;
    const auto* record = uiWindow() ? uiWindow()->GetUserData("_", false) : nullptr;
    const Show show = record ? record->GetUserObject<Show>() : Show{};
    const Game::ReturnMainShowBoxData& box = std::get<0>(show);
    showItemDataList = box.BoxRewardData;
    // The current look goes in as the fallback, so an unknown chest keeps the one shown before.
    look = LookOf(box.BoxItemId, look);
    const std::string skin = SkinOf(look);
    if (!skin.empty()) {
        SetSprite(BoxBody.Get(), skin);
        SetSprite(BoxLid.Get(), skin);
    }
    if (BoxAnim) {
        BoxAnim->Stop();
        BoxAnim->Play(kIdle);
    }
    ShowTip(TmpObj.Get(), kOpenTip);
    isOpenBox = false;
    // Taps stay blocked until the entry's OnComplete clears this.
    isTween = true;
    if (!BoxTrellis) return;
    const glm::vec3 from = std::get<1>(show);
    const glm::vec3 scale = std::get<2>(show);
    constexpr float kNone = 1e-10f;
    auto entry = tw::MakeSequence();
    // A start position or scale of practically zero length means that none was given. Squared
    // lengths are compared, which needs no square root.
    if (glm::dot(from, from) < kNone || glm::dot(scale, scale) < kNone) {
        BoxTrellis->anchoredPosition = kChestDropFrom;
        BoxTrellis->GetNode().SetLocalScale(1.0f);
    } else {
        BoxTrellis->GetNode().SetPosition(from);
        // The start is a world position, but MoveTo reads anchoredPosition, so the converted local
        // point is copied there. Otherwise the slide would begin from a stale value.
        BoxTrellis->anchoredPosition = glm::vec2(BoxTrellis->GetNode().LocalPosition());
        BoxTrellis->GetNode().SetLocalScale(scale);
        entry->Append(tw::Scale(NodeOf(BoxTrellis.Get()), 1.0f, 0.3f));
    }
    entry->Append(MoveTo(BoxTrellis, kChestRest, 0.3f));
    entry->OnComplete([self = engine::Handle<BoxRewardPanel>(this)] {
        if (!self) return;
        SetActive(self->TmpObj.Get(), true);
        self->isTween = false;
    });
}

// The first accepted tap opens the chest and the next one collects.
void BoxRewardPanel::Tap() {
    if (isTween) return;
    PlayButton();
    if (!isOpenBox) return OpenBox();
    auto* items = Game::Game::Instance().GetModule<Game::ItemModule>();
    // A card pack plays as the reward show's next step instead of flying with the rest.
    if (cardPackItem) {
        // The report must come before the erase, because it finds the pack's cell by its index in
        // the list, and erasing shifts those indices. It also has to precede the close, since
        // OnViewClose clears cardPackItem and hides the cells.
        ReportCardPack();
        const int packId = cardPackItem->ItemId;
        auto pack = std::find_if(showItemDataList.begin(), showItemDataList.end(),
                                 [packId](const Game::ItemRef& item) { return item && item->ItemId == packId; });
        if (pack != showItemDataList.end()) showItemDataList.erase(pack);
    }
    Qv::RDCenter::Vista::QvVista::ClosePanelUIWindow(std::string(UIPanelName::BoxRewardPanel));
    // The list is handed over before the next step is broadcast, so the reward show finds it
    // ready.
    if (items) items->AddBoxRewardFlyShow(showItemDataList);
    Game::Game& game = Game::Game::Instance();
    if (game.codexGuiding && items) {
        items->SetCodexStartBtnGuide();
        // Cleared so that a later chest does not start the guide again.
        game.codexGuiding = false;
    }
    engine::Broadcast::Send(MessageName::MN_VictoryShow_NextStep);
}

void BoxRewardPanel::OpenBox() {
    isOpenBox = true;
    SetActive(TmpObj.Get(), false);
    // Stays set through the burst and the dealing of the items; ShowContents releases it at its
    // end.
    isTween = true;
    // The chest shakes and its lid starts to give; a moment later it bursts open in a blaze of light.
    if (BoxAnim) BoxAnim->Play(kOpen);
    auto open = tw::MakeSequence();
    open->AppendInterval(kOpenBurstAt);
    // The panel may be gone when the interval ends, so the callback goes through a handle.
    open->AppendCallback([self = engine::Handle<BoxRewardPanel>(this)] {
        if (!self) return;
        PlaySound(AudioEnum::OPEN_CHEST);
        SetActive(self->BoxEffect.Get(), true);
        if (self->BoxAnim) self->BoxAnim->Play(kOpenIdle, kLidCrossfade);
        self->StartRoutine(self->ShowContents());
    });
}

// Tells the victory panel which pack was drawn and where its picture stands on the screen, so the
// show can carry on from there. It does nothing when that panel is not open.
void BoxRewardPanel::ReportCardPack() const {
    if (!cardPackItem) return;
    auto* window = Qv::RDCenter::Vista::QvVista::GetPanelUIWindow(std::string(UIPanelName::VictoryShowPanel));
    auto* show = window ? dynamic_cast<victoryShowPanel*>(window->viewBehaviour()) : nullptr;
    if (!show) return;
    // Cell i shows item i, so one index serves both lists. The pool can be longer than the list,
    // and the list longer than the pool, hence both bounds.
    for (std::size_t i = 0; i < showRewardItemList.size() && i < showItemDataList.size(); ++i) {
        if (showItemDataList[i] != cardPackItem || !showRewardItemList[i]) continue;
        engine::Node& cell = *showRewardItemList[i];
        // Without an "icon" child the cell itself supplies the position and scale.
        const engine::Node* icon = cell.FindChild("icon");
        show->SetShowCardPackInfo(cardPackItem->ItemId, (icon ? *icon : cell).Position(),
                                  icon ? icon->LocalScale() : cell.LocalScale());
        return;
    }
}

// Fills one cell after another and sends each flying from the chest to its spot. Items beyond
// kMostItems get no cell but stay in the list that Tap hands over.
engine::Routine BoxRewardPanel::ShowContents() {
    const int n = std::min(static_cast<int>(showItemDataList.size()), kMostItems);
    // The pool grows to the largest number needed so far and is not shrunk.
    while (static_cast<int>(showRewardItemList.size()) < n && ShowItemObject && GridTransform) {
        engine::Handle<engine::Node> copy = engine::Clone(*ShowItemObject, GridTransform);
        if (!copy) break;
        showRewardItemList.push_back(copy);
    }
    auto* items = Game::Game::Instance().GetModule<Game::ItemModule>();
    cardPackItem.reset();
    const auto* cellRect = ShowItemObject ? ShowItemObject->Find<engine::UiRect>() : nullptr;
    const float settle = ItemScale(n, cellRect ? cellRect->sizeDelta : glm::vec2(0));
    for (int i = 0; i < static_cast<int>(showRewardItemList.size()); ++i) {
        engine::Node* cell = showRewardItemList[std::size_t(i)].Get();
        if (!cell) continue;
        // Cells left from a fuller chest are switched off without using up a delay.
        if (i >= n) {
            cell->SetActive(false);
            continue;
        }
        const Game::ItemRef& item = showItemDataList[std::size_t(i)];
        cell->SetActive(true);
        auto* rect = cell->Find<engine::UiRect>();
        if (rect) rect->anchoredPosition = kItemStart;
        const auto row = items ? items->GetItemJson(item->ItemId) : nullptr;
        const int type = row ? row->Type : 0;
        // Those of a small picture show a count above one, and so do plain items with their big picture; everything
        // else shows its big picture with its count, one included.
        const bool small = std::ranges::find(kSmallPictureTypes, type) != kSmallPictureTypes.end();
        // An item without a config row has type 0, so it also shows its count even when that is
        // one.
        const bool forceCount = !small && type != kPlainItemType;
        if (auto* reward = cell->Find<ShowRewardItem>()) {
            reward->InitItem(SpriteAtlas, ItemCountTmp.Get(), cell);
            reward->SetShowRewardItemData(small ? kSmallIcon : kBigIcon, item ? *item : ItemData{}, kIconSize,
                                          kCountOffset, forceCount, ImageScaleSizeType::Height);
            if (reward->icon) reward->icon->GetNode().SetLocalScale(type == kChestType ? kChestIconScale : 1.0f);
            reward->SetTmpShow(kCountDelay);
        }
        // Remembered for Tap and ReportCardPack. With several packs the last one is kept.
        if (type == kCardPackType) cardPackItem = item;
        // The cell starts at nothing and grows to the settled scale while it moves; z stays 1
        // throughout.
        cell->SetLocalScale(glm::vec3(0, 0, 1));
        if (rect) MoveTo(engine::Handle<engine::UiRect>(rect), ItemSpot(n, i), 0.7f)->SetEase(engine::Ease::OutBack);
        tw::Scale(engine::Handle<engine::Node>(cell), glm::vec3(settle, settle, 1), 0.5f);
        co_await engine::Seconds(0.07f);
    }
    // The last cell starts 0.07 s before this wait, so it has 0.97 s for a move of 0.7 s. Every
    // item has therefore landed before taps are accepted again.
    co_await engine::Seconds(0.9f);
    ShowTip(TmpObj.Get(), kCollectTip);
    SetActive(TmpObj.Get(), true);
    isTween = false;
}

void BoxRewardPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    if (BoxTrellis) {
        // Position, scale and rotation are put back because the entry and the animation may have
        // changed them.
        BoxTrellis->anchoredPosition = {-550, 0};
        BoxTrellis->GetNode().SetLocalScale(1.0f);
        BoxTrellis->GetNode().SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
    // The tip stays hidden until the next entry has finished and its OnComplete shows it.
    SetActive(TmpObj.Get(), false);
    if (ConfirmBtn) ConfirmBtn->RemoveAllListeners();
    cardPackItem.reset();
    SetActive(BoxEffect.Get(), false);
    if (BoxAnim) BoxAnim->Stop();
    // The cells are kept for the next chest, and ShowContents turns on those it needs.
    for (auto& cell : showRewardItemList)
        if (cell) cell->SetActive(false);
}

}  // namespace Tandu::Cards
