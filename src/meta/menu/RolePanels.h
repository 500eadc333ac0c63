#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "content/rows/ProfileRows.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEntry.h"
#include "shell/modules/Subscriptions.h"
#include "shell/net/records/RoleData.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

/// The profile card: avatar and frame, name, level and the player's records.
class RolePanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    engine::Handle<UIButton> RoleChangeInfoBtn;
    engine::Handle<engine::Text> UserNameTmp;
    engine::Handle<engine::Text> CurLevelTmp;
    engine::Handle<engine::Text> FirstTryWinsTmp;
    engine::Handle<engine::Text> MaxWinningStreakTmp;
    engine::Handle<engine::Text> CollectionScoreTmp;
    engine::Handle<engine::Image> AvatarImage;
    engine::Handle<engine::Image> AvatarBoxImage;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, RoleChangeInfoBtn, UserNameTmp, CurLevelTmp, FirstTryWinsTmp,
                          MaxWinningStreakTmp, CollectionScoreTmp, AvatarImage, AvatarBoxImage)

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    Tandu::Game::Subscriptions subscriptions_;
    void Show();
};

/// One cell of the avatar and frame grid: the picture, whether it is owned, and its price in gold.
class RoleAvatarItem : public engine::Behaviour {
public:
    engine::Handle<UIButton> ClickBtn;
    engine::Handle<engine::Image> AvatarImage;
    engine::Handle<engine::Image> AvatarBoxImage;
    engine::Handle<engine::Node> AvatarMask;
    engine::Handle<engine::Node> AvatarBoxMask;
    engine::Handle<engine::Node> Lock;
    engine::Handle<engine::Node> LockImage;
    engine::Handle<engine::Node> Gold;
    engine::Handle<engine::Text> BuyPriceTmp;
    /// The two markers: the item in use, and the item previewed.
    engine::Handle<engine::Node> CurSelect;
    engine::Handle<engine::Node> CurEquip;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, ClickBtn, AvatarImage, AvatarBoxImage, AvatarMask, AvatarBoxMask, Lock,
                          LockImage, Gold, BuyPriceTmp, CurSelect, CurEquip)

    int showType = 0;
    int itemType = 0;
    bool isHas = false;
    int itemId = 0;
    int price = 0;

    void Init();
    void SetRoleAvatarItemInfo(int showType, int itemType, bool isHas, int itemId, int price);
    std::pair<int, int> GetAvatarInfo() const { return {showType, itemId}; }

private:
    void OnClick();
    bool inited_ = false;
};

/// Chooses the avatar and frame to wear, from a grid of what there is; leads to renaming.
class RoleChangeInfoPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    engine::Handle<UIButton> AvatarBtn;
    engine::Handle<UIButton> AvatarBoxBtn;
    engine::Handle<UIButton> SaveBtn;
    engine::Handle<UIButton> ChangeNickNameBtn;
    engine::Handle<engine::Node> AvatarMask;
    engine::Handle<engine::Node> AvatarBoxMask;
    engine::Handle<engine::Image> AvatarImage;
    engine::Handle<engine::Image> AvatarBoxImage;
    engine::Handle<engine::Text> UserNameTmp;
    engine::Handle<engine::RecyclingList> grid;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, AvatarBtn, AvatarBoxBtn, SaveBtn, ChangeNickNameBtn, AvatarMask,
                          AvatarBoxMask, AvatarImage, AvatarBoxImage, UserNameTmp, grid)

    static constexpr int kAvatarTab = 1;
    static constexpr int kFrameTab = 2;

    int curType = 0;
    int curShowVataraId = 0;
    int curShowFrameId = 0;
    int changeNickNameMaxCount = 0;
    /// The profile as last shown.
    std::shared_ptr<const RoleData> roleInfo;
    /// The grid indexes, on the tab shown, of what is worn and of what is previewed; -1 for none.
    int curSelectId = -1;
    int curEquipIndex = -1;

    void OnViewOpen() override;
    void OnViewClose() override;

    void refreshAvatarInfo();
    void switchShowInfo(int type);
    void OnGetItemByRowColumn(int index, engine::Node& cell);
    void OnRoleAvatarItemClick(RoleAvatarItem& item);
    /// How many cells the tab shows: one per row of its own table.
    int CellCount() const;

private:
    void Redraw();
    /// Finds the cells of what is worn and of what is previewed on the tab shown.
    void markCells();
    std::vector<std::shared_ptr<Tandu::Game::Conf::Vatara>> avatars_;
    std::vector<std::shared_ptr<Tandu::Game::Conf::Frame>> frames_;
    Tandu::Game::Subscriptions subscriptions_;
    bool bound_ = false;
};

/// Asks whether to buy an avatar or frame for gold.
class RoleBuyPanel : public UIPanelViewBase {
public:
    /// What the buy panel is handed: the kind (1 avatar, 2 frame), the id, the price and what to do once bought.
    struct Offer {
        int type = 0;
        int id = 0;
        int price = 0;
        std::function<void()> bought;
    };

    engine::Handle<UIButton> CloseBtn;
    engine::Handle<UIButton> BuyBtn;
    engine::Handle<engine::Text> TitleTmp;
    engine::Handle<engine::Text> DescTmp;
    engine::Handle<engine::Text> PriceTmp;
    engine::Handle<engine::Image> AvatarImage;
    engine::Handle<engine::Image> AvatarBoxImage;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, BuyBtn, TitleTmp, DescTmp, PriceTmp, AvatarImage, AvatarBoxImage)

    void OnViewOpen() override;
    void OnViewClose() override;
};

/// Takes a new name for the player.
class ChangeNickNamePanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    engine::Handle<UIButton> ChangeBtn;
    engine::Handle<engine::TextEntry> NameInput;
    /// Shows what is typed, as typed; the hint while nothing is.
    engine::Handle<engine::Text> NameTmp;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, ChangeBtn, NameInput, NameTmp)

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    void ShowTyped();
    bool bound_ = false;
};
