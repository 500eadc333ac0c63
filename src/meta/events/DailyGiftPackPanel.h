#pragma once

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/menu/MallPanel.h"
#include "shell/modules/Subscriptions.h"
#include "shell/net/records/DailyGiftPackData.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

/// The seven-day gift: six regular days and the big seventh, the claimed marks, and the button that claims the day
/// that is due.
class DailyGiftPackPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    engine::Handle<UIButton> GetBtn;
    /// Shown in place of the claim button when nothing can be claimed.
    engine::Handle<engine::Node> GetTipTmp;
    std::vector<engine::Handle<engine::Node>> SiginSign;
    std::vector<engine::Handle<engine::Node>> SevenSiginSign;
    std::vector<engine::Handle<::ShowRewardItem>> ShowRewardItem;
    std::vector<engine::Handle<::ShowRewardItem>> SevenShowRewardItem;
    std::vector<engine::Handle<engine::Image>> DailyGiftPackItemBg;
    std::vector<engine::Handle<engine::Text>> DailyGiftPackItemTitleTmp;
    std::vector<engine::Handle<engine::Node>> SevenAddTmp;
    /// The template of the rewards' count labels.
    engine::Handle<engine::Text> RewardItemTmp;
    /// The sprite folder of the rewards' icons.
    std::string Atlas = ::ShowRewardItem::kItemAtlas;
    /// The lettering's outline in each day style: plain, highlighted, claimed.
    std::vector<engine::Colour> TmpMaterial;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, GetBtn, GetTipTmp, SiginSign, SevenSiginSign, ShowRewardItem,
                          SevenShowRewardItem, DailyGiftPackItemBg, DailyGiftPackItemTitleTmp, SevenAddTmp,
                          RewardItemTmp, Atlas, TmpMaterial)

    /// The style of each day's lettering; the big day's counts take the last.
    std::vector<int> tmpMaterialIndex{0, 1, 2, 1, 2, 2, 1};

    /// Index of the day to claim; -1 while none is due.
    int curSiginDay = -1;
    /// The record the panel was last drawn from.
    DailyGiftPackData data;
    /// The day styles: 0 plain, 1 highlighted, 2 claimed.
    static constexpr int kPlain = 0, kHighlighted = 1, kClaimed = 2;

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    void Draw();
    /// Gives the text the outline of a day style; a style with no entry leaves it as it is.
    void Letter(engine::Text* text, int style) const;
    void Claim();

    Tandu::Game::Subscriptions subscriptions_;
};
