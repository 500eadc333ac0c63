/*
 * Runs the player's profile screens: the card, the avatar and frame chooser with its grid cells,
 * the purchase question and renaming. The card leads to the chooser, where a click on an owned
 * cell is broadcast back as a preview, while an unowned one that is for sale opens the purchase
 * panel with an Offer. Nothing previewed is worn until the save button sends both ids to the role
 * module. The role record is looked up afresh for each use, and the panels add button listeners
 * when they open and remove them when they close.
 */
#include "meta/menu/RolePanels.h"

#include <algorithm>

#include "content/config/ConfigManager.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/events/MessageName.h"
#include "meta/menu/MenuRoads.h"
#include "meta/menu/MenuUse.h"
#include "shell/modules/RoleModule.h"
#include "ui/kit/SimpleTip.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

ENGINE_COMPONENT(RolePanel)
ENGINE_COMPONENT(RoleAvatarItem)
ENGINE_COMPONENT(RoleChangeInfoPanel)
ENGINE_COMPONENT(RoleBuyPanel)
ENGINE_COMPONENT(ChangeNickNamePanel)

using Qv::RDCenter::Vista::QvVista;

namespace {

constexpr const char* kItemClick = MessageName::MN_RoleAvatarItem_Click;
constexpr const char* kAvatarRefresh = MessageName::MN_RoleAvatarInfo_Refresh;
/// The frame drawn around avatar pictures.
constexpr int kPlainFrame = 6001;
/// A row of this type is sold for gold.
constexpr int kBuyable = 2;
constexpr glm::vec3 kLockAbovePrice{0, 15, 0};

// Avatars and frames share one naming scheme, so the id alone picks the picture: 6001 gives
// "items/item_6001".
std::string ItemSprite(int id) {
    return "items/item_" + std::to_string(id);
}

void ShowItem(engine::Image* image, int id) {
    // Ids of 0 come before the role record does: the authored picture stays.
    if (image && id > 0) image->sprite = ItemSprite(id);
}

// The raw pointer does not keep the record alive, so callers use it at once and ask again next
// time instead of storing it. It is null while the module or its record is missing.
const RoleData* Role() {
    auto* role = menu::Module<Tandu::Game::RoleModule>();
    return role && role->GetRoleData() ? role->GetRoleData().get() : nullptr;
}

/// Typed names are shown as they were typed, never looked up as keys.
void ShowName(engine::Text* label) {
    if (!label) return;
    label->key.clear();
    const RoleData* role = Role();
    label->text = role && role->NickName ? *role->NickName : std::string();
}

// The key is cleared so that the number is not treated as a text to look up. An unset source is
// not called, since calling an empty std::function throws.
void ShowNumber(engine::Text* label, const std::function<int()>& source) {
    if (!label) return;
    label->key.clear();
    // Without its source the record has nothing to show yet.
    label->text = source ? std::to_string(source()) : "-";
}

// Hands back a copy of the list, though the rows themselves stay shared; a table that is not
// loaded counts as having no rows.
template <class Row>
std::vector<std::shared_ptr<Row>> RowsOf(const ConfigManager::Loader<Row>& loader) {
    const auto& rows = loader.GetAllItems();
    return rows ? *rows : std::vector<std::shared_ptr<Row>>{};
}

bool Holds(const std::vector<std::int32_t>& owned, int id) {
    return std::ranges::find(owned, id) != owned.end();
}

void Close(std::string_view key) {
    QvVista::ClosePanelUIWindow(std::string(key));
}
void GetOrOpen(std::string_view key) {
    QvVista::GetOrOpenPanelUIWindow(std::string(key));
}

}  // namespace

// ---- the profile card ----

void RolePanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    if (CloseBtn)
        CloseBtn->AddListener([](UIButton&) {
            menu::PlayButtonSound();
            Close(UIPanelName::RolePanel);
        });
    if (RoleChangeInfoBtn)
        RoleChangeInfoBtn->AddListener([](UIButton&) {
            menu::PlayButtonSound();
            Close(UIPanelName::RolePanel);
            GetOrOpen(UIPanelName::RoleChangeInfoPanel);
        });
    // Clearing before listening keeps a repeated opening from leaving two listeners for the same
    // message.
    subscriptions_.Clear();
    subscriptions_.Listen<>(kAvatarRefresh, [this] { Show(); });
    Show();
}

// Runs on opening and again on each avatar refresh message. Without a role record the pictures
// stay as they are and the name goes blank, while the numbers do not depend on the record: they
// come from the menu roads.
void RolePanel::Show() {
    if (const RoleData* role = Role()) {
        ShowItem(AvatarImage.Get(), role->CurAvatar);
        ShowItem(AvatarBoxImage.Get(), role->CurAvatarBox);
    }
    ShowName(UserNameTmp.Get());
    const MenuRoads& roads = MenuRoads::Get();
    ShowNumber(CurLevelTmp.Get(), roads.currentLevel);
    ShowNumber(FirstTryWinsTmp.Get(), roads.firstTryWins);
    ShowNumber(MaxWinningStreakTmp.Get(), roads.maxWinningStreak);
    ShowNumber(CollectionScoreTmp.Get(), roads.collectionScore);
}

void RolePanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (UIButton* button : {CloseBtn.Get(), RoleChangeInfoBtn.Get()})
        if (button) button->RemoveAllListeners();
    subscriptions_.Clear();
}

// ---- one grid cell ----

void RoleAvatarItem::Init() {
    // The grid calls this on every bind of a recycled cell, so the flag keeps the click listener
    // single; without it one click would run OnClick several times.
    if (inited_) return;
    inited_ = true;
    if (ClickBtn) ClickBtn->AddListener([this](UIButton&) { OnClick(); });
}

// Draws the cell wholly from its arguments and stores them for OnClick. An unowned frame with
// rowType 2 and cost 300, for example, shows the frame mask, the lock, the gold sign and "300",
// with the lock raised by 15. The same frame once owned shows only the mask and the picture.
void RoleAvatarItem::SetRoleAvatarItemInfo(int shownType, int rowType, bool owned, int id, int cost) {
    showType = shownType;
    itemType = rowType;
    isHas = owned;
    itemId = id;
    price = cost;
    // Everything optional is hidden first, because a recycled cell still carries the look of the
    // item it showed before.
    menu::SetActive(AvatarBoxImage.Get(), true);
    for (engine::Node* node : {AvatarBoxMask.Get(), AvatarMask.Get(), Gold.Get(), Lock.Get()})
        menu::SetActive(node, false);
    menu::SetActive(AvatarImage.Get(), false);
    menu::SetActive(BuyPriceTmp.Get(), false);
    if (showType == RoleChangeInfoPanel::kAvatarTab) {
        menu::SetActive(AvatarImage.Get(), true);
        menu::SetActive(AvatarMask.Get(), true);
    } else {
        menu::SetActive(AvatarBoxMask.Get(), true);
    }
    if (!isHas) {
        menu::SetActive(Lock.Get(), true);
        const bool forSale = itemType == kBuyable;
        if (forSale) {
            menu::SetActive(Gold.Get(), true);
            menu::SetActive(BuyPriceTmp.Get(), true);
            if (BuyPriceTmp) BuyPriceTmp->text = std::to_string(price);
        }
        // The lock moves up only to make room for the price; it returns to the centre otherwise,
        // since the cell may have shown a priced item earlier.
        if (LockImage) LockImage->SetLocalPosition(forSale ? kLockAbovePrice : glm::vec3(0));
    }
    if (showType == RoleChangeInfoPanel::kAvatarTab) {
        ShowItem(AvatarImage.Get(), itemId);
        // An avatar cell uses both pictures, the avatar inside the plain frame; a frame cell
        // leaves the avatar hidden and puts the offered frame itself in the frame picture.
        ShowItem(AvatarBoxImage.Get(), kPlainFrame);
    } else if (showType == RoleChangeInfoPanel::kFrameTab) {
        ShowItem(AvatarBoxImage.Get(), itemId);
    }
}

void RoleAvatarItem::OnClick() {
    menu::PlayButtonSound();
    // There are three outcomes: an owned item is announced for preview, an unowned one that is not
    // sold for gold only gives a hint, and one for sale goes on to the purchase panel.
    if (isHas) return engine::Broadcast::Send<RoleAvatarItem*>(kItemClick, this);
    if (itemType != kBuyable) return menu::ToastKey("Change_name_tips_5");
    auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::RoleBuyPanel));
    if (!window) return;
    // The purchase finishes later, when this cell may be gone, so the callback holds a handle and
    // checks it instead of capturing this.
    engine::Handle<RoleAvatarItem> self(this);
    // The offer travels under the key "_", which RoleBuyPanel::OnViewOpen reads; that method
    // closes the panel if the offer is not in place when it runs. Once bought, the cell redraws
    // itself as owned and sends the same click message as an owned cell, so the new item is
    // previewed straight away.
    window->GetUserData("_", true)->userObject = RoleBuyPanel::Offer{
        showType, itemId, price, [self] {
            RoleAvatarItem* cell = self.Get();
            if (!cell) return;
            cell->SetRoleAvatarItemInfo(cell->showType, cell->itemType, true, cell->itemId, cell->price);
            engine::Broadcast::Send<RoleAvatarItem*>(kItemClick, cell);
        }};
}

// ---- the avatar and frame choice ----

void RoleChangeInfoPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    if (CloseBtn)
        CloseBtn->AddListener([](UIButton&) {
            menu::PlayButtonSound();
            GetOrOpen(UIPanelName::RolePanel);
            Close(UIPanelName::RoleChangeInfoPanel);
        });
    if (AvatarBtn)
        AvatarBtn->AddListener([this](UIButton&) {
            menu::PlayButtonSound();
            switchShowInfo(kAvatarTab);
        });
    if (AvatarBoxBtn)
        AvatarBoxBtn->AddListener([this](UIButton&) {
            menu::PlayButtonSound();
            switchShowInfo(kFrameTab);
        });
    if (SaveBtn)
        SaveBtn->AddListener([this](UIButton&) {
            menu::PlayButtonSound();
            // Both ids are copied at the click, so a preview chosen while the request is running
            // does not change what is saved.
            const int avatar = curShowVataraId;
            const int frame = curShowFrameId;
            menu::BehindWaiting(
                *this,
                [avatar, frame] {
                    auto* role = menu::Module<Tandu::Game::RoleModule>();
                    return role ? role->ChangeAvatarInfo(avatar, frame)
                                : engine::Promise<>::Rejected("the role module is not there");
                },
                [] {
                    GetOrOpen(UIPanelName::RolePanel);
                    Close(UIPanelName::RoleChangeInfoPanel);
                });
        });
    if (ChangeNickNameBtn)
        ChangeNickNameBtn->AddListener([this](UIButton&) {
            menu::PlayButtonSound();
            const RoleData* role = Role();
            // Renaming is limited by count: with a maximum of 3, a player who has renamed 3 times
            // gets the hint instead. A missing role record ends in the same hint.
            if (role && role->ChangeNickNameCount < changeNickNameMaxCount)
                GetOrOpen(UIPanelName::ChangeNickNamePanel);
            else
                menu::ToastKey("Change_name_tips_4");
        });
    subscriptions_.Clear();
    subscriptions_.Listen<>(kAvatarRefresh, [this] { refreshAvatarInfo(); });
    subscriptions_.Listen<RoleAvatarItem*>(kItemClick, [this](RoleAvatarItem* item) {
        if (item) OnRoleAvatarItemClick(*item);
    });
    refreshAvatarInfo();
    changeNickNameMaxCount = ConfigManager::Instance().ChangeNickNameMaxCount;
    // The rows must be in place before switchShowInfo below, which counts them and binds cells
    // from them.
    avatars_ = RowsOf(ConfigManager::Instance().vataraLoader);
    frames_ = RowsOf(ConfigManager::Instance().frameLoader);
    // The bind handler is added once for the panel's lifetime, because OnViewClose removes only
    // button listeners and subscriptions; adding it on each opening would bind every cell
    // repeatedly.
    if (grid && !bound_) {
        bound_ = true;
        grid->bindCell.Add(*this, [this](int index, engine::Node& cell) { OnGetItemByRowColumn(index, cell); });
    }
    // Every opening starts from what is worn, on the avatar tab, whatever the last opening previewed.
    if (const RoleData* role = Role()) {
        curShowVataraId = role->CurAvatar;
        curShowFrameId = role->CurAvatarBox;
    }
    // Zero matches neither tab, so the call below cannot take its early return; without this,
    // reopening on the avatar tab would keep the old drawing.
    curType = 0;
    switchShowInfo(kAvatarTab);
}

void RoleChangeInfoPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (UIButton* button :
         {CloseBtn.Get(), AvatarBtn.Get(), AvatarBoxBtn.Get(), SaveBtn.Get(), ChangeNickNameBtn.Get()})
        if (button) button->RemoveAllListeners();
    subscriptions_.Clear();
}

// Keeps a shared reference to the record and redraws the name only; the grid and the previewed
// pictures are left alone.
void RoleChangeInfoPanel::refreshAvatarInfo() {
    auto* module = menu::Module<Tandu::Game::RoleModule>();
    roleInfo = module ? module->GetRoleData() : nullptr;
    ShowName(UserNameTmp.Get());
}

// Searches the shown tab's rows for the worn id and the previewed id. With avatar rows 1001, 1002
// and 1003, 1001 worn and 1003 previewed, curSelectId becomes 0 and curEquipIndex 2. An id that is
// not in the table leaves its index at -1.
void RoleChangeInfoPanel::markCells() {
    const RoleData* role = Role();
    const bool avatarTab = curType == kAvatarTab;
    const int worn = role ? (avatarTab ? role->CurAvatar : role->CurAvatarBox) : 0;
    const int previewed = avatarTab ? curShowVataraId : curShowFrameId;
    curSelectId = -1;
    curEquipIndex = -1;
    for (int i = 0; i < CellCount(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        const int id = avatarTab ? avatars_[index]->ID : frames_[index]->ID;
        // The check for a negative index makes the first match win, so a repeated id still marks a
        // single cell.
        if (id == worn && curSelectId < 0) curSelectId = i;
        if (id == previewed && curEquipIndex < 0) curEquipIndex = i;
    }
}

// Any type other than the avatar tab counts the frames, the same split that markCells and the cell
// binding use, which keeps their indexes within the right list.
int RoleChangeInfoPanel::CellCount() const {
    return static_cast<int>(curType == kAvatarTab ? avatars_.size() : frames_.size());
}

void RoleChangeInfoPanel::switchShowInfo(int type) {
    // Pressing the tab already shown does nothing, so the grid is not rebuilt for it.
    if (type == curType) return;
    menu::SetActive(AvatarMask.Get(), false);
    menu::SetActive(AvatarBoxMask.Get(), false);
    // The type has to change before Redraw, since the cell count, the markers and the binding all
    // read it.
    curType = type;
    menu::SetActive(type == kAvatarTab ? AvatarMask.Get() : AvatarBoxMask.Get(), true);
    Redraw();
    ShowItem(AvatarImage.Get(), curShowVataraId);
    ShowItem(AvatarBoxImage.Get(), curShowFrameId);
}

// The markers are worked out first because binding compares each cell's index with them. The count
// is set before the rebind so that cells are drawn against the new tab's length.
void RoleChangeInfoPanel::Redraw() {
    if (!grid) return;
    markCells();
    grid->SetItemCount(CellCount());
    grid->RebindAll();
}

// Fills one grid cell from the row at the same index. An index outside the shown tab, or a cell
// without a RoleAvatarItem, is left untouched.
void RoleChangeInfoPanel::OnGetItemByRowColumn(int index, engine::Node& cell) {
    if (index < 0 || index >= CellCount()) return;
    auto* item = cell.Find<RoleAvatarItem>();
    if (!item) return;
    item->Init();
    const RoleData* role = Role();
    int id = 0;
    int rowType = 0;
    int price = 0;
    bool owned = false;
    int worn = 0;
    int previewed = 0;
    if (curType == kAvatarTab) {
        const auto& row = *avatars_[static_cast<std::size_t>(index)];
        id = row.ID;
        rowType = row.VataraType;
        price = row.VataraPrice;
        // Ownership is read from the role record on each bind; without a record everything shows
        // as locked.
        owned = role && Holds(role->AllAvatar, id);
        worn = role ? role->CurAvatar : 0;
        previewed = curShowVataraId;
    } else {
        const auto& row = *frames_[static_cast<std::size_t>(index)];
        id = row.ID;
        rowType = row.FrameType;
        price = row.FramePrice;
        owned = role && Holds(role->AllAvatarBoxs, id);
        worn = role ? role->CurAvatarBox : 0;
        previewed = curShowFrameId;
    }
    item->SetRoleAvatarItemInfo(curType, rowType, owned, id, price);
    // What is worn may have changed since the tab was drawn.
    if ((id == worn) != (index == curSelectId) || (id == previewed) != (index == curEquipIndex)) markCells();
    // The check above compares what this row's id says with what the stored indexes say, and
    // searches again when they disagree: if the id is now worn but curSelectId points to another
    // cell, markCells moves it here. Both markers are set either way, so a recycled cell cannot
    // keep an old one.
    menu::SetActive(item->CurSelect.Get(), index == curSelectId);
    menu::SetActive(item->CurEquip.Get(), index == curEquipIndex);
}

// Handles the message from an owned or just bought cell. The kind comes from the cell rather than
// from the open tab, so the id lands in the matching preview; the other preview is kept, which
// lets an avatar and a frame be tried on together.
void RoleChangeInfoPanel::OnRoleAvatarItemClick(RoleAvatarItem& item) {
    // The pair is copied out of the cell before the rebind below gives cells new contents.
    const auto [type, id] = item.GetAvatarInfo();
    if (type == kAvatarTab) {
        curShowVataraId = id;
        ShowItem(AvatarImage.Get(), id);
    } else {
        curShowFrameId = id;
        ShowItem(AvatarBoxImage.Get(), id);
    }
    // The preview marker follows the cell that was chosen.
    markCells();
    if (grid) grid->RebindAll();
}

// ---- buying ----

void RoleBuyPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    const auto* record = uiWindow() ? uiWindow()->GetUserData("_", false) : nullptr;
    // The pointer form of any_cast gives null when the record holds another type, so an empty or
    // foreign record takes the same way out as a missing one.
    const Offer* offer = record ? std::any_cast<Offer>(&record->userObject) : nullptr;
    if (!offer) {
        engine::LogError("RoleBuyPanel opened without its offer; closing it");
        return Close(UIPanelName::RoleBuyPanel);
    }
    // The offer is copied because the pointer leads into the window's user data, which a later
    // offer may replace while the listeners below still need this one.
    const Offer chosen = *offer;
    if (CloseBtn)
        CloseBtn->AddListener([](UIButton&) {
            menu::PlayButtonSound();
            Close(UIPanelName::RoleBuyPanel);
        });
    if (TitleTmp) {
        // The title is a localised key, so the literal text is emptied; the description below does
        // the reverse, because its price has to be inserted after the lookup.
        TitleTmp->text.clear();
        TitleTmp->key = chosen.type == RoleChangeInfoPanel::kAvatarTab ? "Edit_profile_avatar" : "Edit_profile_frame";
    }
    menu::SetActive(AvatarImage.Get(), chosen.type == RoleChangeInfoPanel::kAvatarTab);
    if (chosen.type == RoleChangeInfoPanel::kAvatarTab) {
        ShowItem(AvatarImage.Get(), chosen.id);
        ShowItem(AvatarBoxImage.Get(), kPlainFrame);
    } else {
        ShowItem(AvatarBoxImage.Get(), chosen.id);
    }
    if (DescTmp) {
        DescTmp->key.clear();
        std::string ask = menu::Localised("Profile_Buy_Desc");
        // Only the first "{0}" is replaced, and the 3 is its length: "Buy for {0}?" with a price
        // of 300 becomes "Buy for 300?". A text without the placeholder is shown unchanged.
        if (const std::size_t at = ask.find("{0}"); at != std::string::npos)
            ask.replace(at, 3, std::to_string(chosen.price));
        DescTmp->text = ask;
    }
    if (PriceTmp) PriceTmp->text = std::to_string(chosen.price);
    if (BuyBtn)
        BuyBtn->AddListener([this, chosen](UIButton&) {
            menu::PlayButtonSound();
            menu::BehindWaiting(
                *this,
                [chosen] {
                    auto* role = menu::Module<Tandu::Game::RoleModule>();
                    return role ? role->BuyAvatarInfo(chosen.type, chosen.id)
                                : engine::Promise<>::Rejected("the role module is not there");
                },
                [chosen] {
                    // The grid cell is updated and previewed before this panel closes. The
                    // callback may be empty, hence the test.
                    if (chosen.bought) chosen.bought();
                    Close(UIPanelName::RoleBuyPanel);
                });
        });
}

void RoleBuyPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (UIButton* button : {CloseBtn.Get(), BuyBtn.Get()})
        if (button) button->RemoveAllListeners();
}

// ---- renaming ----

void ChangeNickNamePanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    // The old entry is cleared before ShowTyped runs, so each opening starts with the hint.
    if (NameInput) NameInput->text.clear();
    // As with the chooser's grid, this handler outlives closing and must be added only once.
    if (NameInput && !bound_) {
        bound_ = true;
        NameInput->onChanged.Add(*this, [this](const std::string&) { ShowTyped(); });
    }
    ShowTyped();
    if (CloseBtn)
        CloseBtn->AddListener([](UIButton&) {
            menu::PlayButtonSound();
            Close(UIPanelName::ChangeNickNamePanel);
        });
    if (ChangeBtn)
        ChangeBtn->AddListener([this](UIButton&) {
            menu::PlayButtonSound();
            // The name is taken at the click, so typing on during the request does not alter what
            // is sent.
            const std::string name = NameInput ? NameInput->text : std::string();
            menu::BehindWaiting(
                *this,
                [name] {
                    auto* role = menu::Module<Tandu::Game::RoleModule>();
                    return role ? role->ChangeNickName(name)
                                : engine::Promise<>::Rejected("the role module is not there");
                },
                [] { Close(UIPanelName::ChangeNickNamePanel); });
        });
}

void ChangeNickNamePanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (UIButton* button : {CloseBtn.Get(), ChangeBtn.Get()})
        if (button) button->RemoveAllListeners();
}

// Key and text are never both filled: typing "Ann" gives an empty key and the text "Ann", and
// deleting it brings the hint key back with an empty text. A missing input counts as empty.
void ChangeNickNamePanel::ShowTyped() {
    if (!NameTmp) return;
    const bool empty = !NameInput || NameInput->text.empty();
    // A typed name is drawn as plain text; only the hint is a key.
    NameTmp->key = empty ? "Profile_Name_Hint" : "";
    NameTmp->text = empty ? std::string() : NameInput->text;
}
