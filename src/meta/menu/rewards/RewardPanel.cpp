/*
 * Takes a reward list from the window's user data, lays it out on cells and hands its chest or
 * card pack over to the victory show on confirm. OnViewOpen reads the list and an optional
 * callback and passes the list to Fill, which clones the cells it lacks and remembers the chest
 * and the card pack. Confirm needs those two and the cells' positions, so it uses them before
 * closing the window, because OnViewClose clears them. The cells outlive a close and are used
 * again on the next open.
 */
#include "meta/menu/rewards/RewardPanel.h"

#include <algorithm>
#include <array>

#include "content/audio/AudioManager.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiRect.h"
#include "framework/events/MessageName.h"
#include "meta/menu/MenuUse.h"
#include "meta/menu/rewards/VictoryShowPanel.h"
#include "shell/modules/ItemModule.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

ENGINE_COMPONENT(RewardPanel)

using Qv::RDCenter::Vista::QvVista;

namespace {

constexpr int kChest = 6;
constexpr int kCardPack = 4;
constexpr float kChestScale = 1.2f;
constexpr float kCountDelay = 0.05f;
/// Our item pictures are drawn small: the icons take the height of the cell, before the layout's scale.
constexpr float kIconSize = 190;
constexpr glm::vec3 kChestOriginScale{0.2f, 0.2f, 0.2f};

// Shared by the layouts of 10, 11 and 12 cells, which add only their last row. The middle row runs
// from right to left, so the fourth item stands under the third.
std::vector<glm::vec2> FirstNineOfTen() {
    return {{-206, 270}, {0, 270}, {206, 270}, {206, 54}, {0, 54}, {-206, 54}, {-206, -170}, {0, -170}, {206, -170}};
}

std::vector<glm::vec2> Join(std::vector<glm::vec2> head, const std::vector<glm::vec2>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The entry at index n - 1 holds exactly n positions; Fill indexes Position by item without a
// further check, so a changed layout must keep that count.
const std::array<RewardItemInfo, RewardPanel::kMaxItems>& itemPosList() {
    static const std::array<RewardItemInfo, RewardPanel::kMaxItems> layouts = {{
        {{{0, -84}}, 1, {0, -56}, 60},
        {{{-150, -68}, {150, -68}}, 0.75f, {0, -43}, 60},
        {{{-150, 138}, {150, 138}, {0, -230}}, 0.65f, {0, -34}, 60},
        {{{-150, 115}, {150, 115}, {-150, -230}, {150, -230}}, 0.56f, {0, -33}, 50},
        {{{-215, 114}, {0, 114}, {215, 114}, {-109, -185}, {109, -185}}, 0.56f, {0, -33}, 50},
        {{{-215, 114}, {0, 114}, {215, 114}, {-215, -185}, {0, -185}, {215, -185}}, 0.56f, {0, -33}, 50},
        {{{-215, 228}, {0, 228}, {215, 228}, {-215, -60}, {0, -60}, {215, -60}, {0, -342}}, 0.52f, {0, -33}, 50},
        {{{-215, 228}, {0, 228}, {215, 228}, {-215, -60}, {0, -60}, {215, -60}, {109, -342}, {-109, -342}},
         0.52f,
         {0, -33},
         50},
        {{{-215, 228}, {0, 228}, {215, 228}, {-215, -60}, {0, -60}, {215, -60}, {-215, -342}, {0, -342}, {215, -342}},
         0.52f,
         {0, -33},
         50},
        {Join(FirstNineOfTen(), {{0, -382}}), 0.44f, {0, -13}, 45},
        {Join(FirstNineOfTen(), {{-112, -382}, {112, -382}}), 0.44f, {0, -13}, 45},
        {Join(FirstNineOfTen(), {{-206, -382}, {0, -382}, {206, -382}}), 0.44f, {0, -13}, 45},
    }};
    return layouts;
}

// Gives 0 when the module or the item's row is missing, and Fill then treats the item as an
// ordinary one.
int TypeOf(int itemId) {
    auto* items = menu::Module<Tandu::Game::ItemModule>();
    const auto row = items ? items->GetItemJson(itemId) : nullptr;
    return row ? row->Type : 0;
}

}  // namespace

// An empty list gets the one-cell layout and a count of 13 the twelve-cell one, so the index stays
// within 0 to 11.
const RewardItemInfo& RewardPanel::LayoutFor(std::size_t count) {
    return itemPosList()[std::clamp<std::size_t>(count, 1, kMaxItems) - 1];
}

void RewardPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    if (ConfirmBtn) ConfirmBtn->AddListener([this](UIButton&) { Confirm(); });
    Tandu::Game::ItemList items;
    if (uiWindow()) {
        // The list comes either paired with a callback under "RewardAction" or bare under "_",
        // which is looked up only when the first record is absent. A record holding another type
        // makes any_cast return null, so the list stays empty and Fill hides the cells.
        if (const auto* action = uiWindow()->GetUserData("RewardAction", false)) {
            using Pair = std::pair<Tandu::Game::ItemList, std::function<void()>>;
            if (const auto* pair = std::any_cast<Pair>(&action->userObject)) {
                items = pair->first;
                closeCallBack = pair->second;
            }
        } else if (const auto* record = uiWindow()->GetUserData("_", false)) {
            if (const auto* list = std::any_cast<Tandu::Game::ItemList>(&record->userObject)) items = *list;
        }
    }
    menu::SetActive(TmpObj.Get(), true);
    Fill(items);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioEnum::NEW_FEATURES);
}

void RewardPanel::Fill(const Tandu::Game::ItemList& items) {
    const std::size_t count = std::min(items.size(), kMaxItems);
    // Only the shortfall is cloned: after a list of three, a list of five adds two. A clone
    // without a ShowRewardItem is still stored, as an empty handle, so the loop ends and the cell
    // is passed over below.
    while (cells_.size() < count && ShowItemObject && GridTransform) {
        engine::Handle<engine::Node> made =
            engine::Clone(*ShowItemObject, engine::Handle<engine::Node>(GridTransform.Get()));
        cells_.emplace_back(made ? made->Find<ShowRewardItem>() : nullptr);
    }
    if (ShowItemObject) ShowItemObject->SetActive(false);
    if (ItemCountTmp) ItemCountTmp->GetNode().SetActive(false);
    // Forgets the former list's finds, or Confirm could hand over a chest that this list does not
    // hold.
    boxItem_ = {};
    cardPackItem_ = {};
    const RewardItemInfo& layout = LayoutFor(count);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        ShowRewardItem* cell = cells_[i].Get();
        if (!cell) continue;
        // Hides the cells left over from a longer list. An empty entry inside the list still takes
        // its place: with three entries and the second empty, the outer two keep their spots in
        // the three-cell layout.
        if (i >= count || !items[i]) {
            cell->HideItem();
            continue;
        }
        const ItemData& item = *items[i];
        if (auto* rect = cell->GetNode().Find<engine::UiRect>()) rect->anchoredPosition = layout.Position[i];
        // The counts stand in the panel's window, which opens and closes with them in it.
        cell->InitItem(SpriteAtlas, ItemCountTmp.Get(), GetNode().ChildCount() > 1 ? &GetNode().Child(1) : &GetNode());
        const int type = TypeOf(item.ItemId);
        // Types 6, 7 and 8 count as box-like, which changes both the display mode and the scale
        // below.
        const bool boxLike = type == kChest || type == 7 || type == 8;
        cell->SetShowRewardItemData(boxLike ? "1" : "2", item, kIconSize, glm::vec2(0, layout.TmpPosition.y), !boxLike,
                                    ImageScaleSizeType::Height);
        // In a list of three, a chest is drawn at 1.2, types 7 and 8 at 1.0 and other items at the
        // layout's 0.65.
        const float scale = type == kChest ? kChestScale : boxLike ? 1.0f : layout.ScaleHeight;
        if (cell->icon) cell->icon->GetNode().SetLocalScale({scale, scale, 1});
        if (engine::Text* count = cell->GetCountTmp()) count->size = layout.TmpSize;
        // The count moves under the icon once the cell has settled at its place.
        cell->SetTmpShow(kCountDelay);
        // The first chest in the list is kept, but the last card pack, since only the chest is
        // guarded by a test.
        if (type == kChest && !boxItem_) boxItem_ = engine::Handle<ShowRewardItem>(cell);
        if (type == kCardPack) cardPackItem_ = engine::Handle<ShowRewardItem>(cell);
    }
}

void RewardPanel::Confirm() {
    menu::PlayButtonSound();
    // Runs while the window and its cells are still open, before anything is handed to the victory
    // show.
    if (closeCallBack) closeCallBack();
    auto* window = QvVista::GetPanelUIWindow(std::string(UIPanelName::VictoryShowPanel));
    if (auto* show = window ? dynamic_cast<victoryShowPanel*>(window->viewBehaviour()) : nullptr) {
        // A chest takes precedence; the card pack is handed over only when the list had no chest.
        // The position is read from the live cell, so this has to come before the close.
        if (ShowRewardItem* box = boxItem_.Get()) {
            show->SetShowBoxInfo(box->GetItemData().ItemId, box->GetNode().Position(), kChestOriginScale);
        } else if (ShowRewardItem* pack = cardPackItem_.Get()) {
            show->SetShowCardPackInfo(pack->GetItemData().ItemId, pack->GetNode().Position(),
                                      pack->GetNode().LocalScale());
        }
    }
    QvVista::ClosePanelUIWindow(std::string(UIPanelName::RewardPanel));
    // Sent last, so the victory show already has the chest or pack when it moves on.
    engine::Broadcast::Send(MessageName::MN_VictoryShow_NextStep);
}

void RewardPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    // Dropping the callback frees what it captured and keeps it from running for a later reward
    // that brings none.
    closeCallBack = {};
    if (ConfirmBtn) ConfirmBtn->RemoveAllListeners();
    for (const auto& cell : cells_)
        if (cell) cell->HideItem();
    boxItem_ = {};
    cardPackItem_ = {};
}
