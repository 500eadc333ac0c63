#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "shell/modules/SceneModule.h"
#include "shell/modules/Subscriptions.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

/// The look of one button of the bottom bar: raised and larger while selected.
class BottomBtnItem : public engine::Behaviour {
public:
    engine::Handle<UIButton> ClickBtn;
    engine::Handle<engine::UiRect> BtnRectTransform;
    engine::Handle<engine::Node> IconTransfrom;
    engine::Handle<engine::Image> BgImage;
    engine::Handle<engine::Text> BtnName;
    glm::vec3 clickScale{0.35f, 0.35f, 0};
    glm::vec3 notScale{0.5f, 0.5f, 0};
    ENGINE_DERIVED_FIELDS(engine::Behaviour, ClickBtn, BtnRectTransform, IconTransfrom, BgImage, BtnName, clickScale,
                          notScale)

    /// `setType` 1 gives the icon `clickScale`, any other `notScale`.
    void SetBtn(int setType, int btnPositionY, const std::string& bgSprite);
};

/// The navigation bar of both front screens: shop, cards, home, team and rank. Shop, cards and home each open
/// their panel and close the one left; team and rank only report the tap.
class BottomPanel : public UIPanelViewBase {
public:
    enum Index { kShop = 0, kCodex = 1, kHome = 2, kUnion = 3, kRank = 4 };
    static constexpr int kSelect = 0;
    static constexpr int kLeave = 1;

    engine::Handle<BottomBtnItem> MallBtnItem;
    engine::Handle<BottomBtnItem> CodexBtnItem;
    engine::Handle<BottomBtnItem> HomeBtnItem;
    engine::Handle<BottomBtnItem> LaborunionBtnItem;
    engine::Handle<BottomBtnItem> RankBtnItem;
    engine::Handle<engine::UiRect> BtnClickSprite;
    engine::Handle<engine::Text> BtnName;
    engine::Handle<engine::UiRect> BtnNameTransform;
    std::vector<engine::Handle<engine::Node>> BtnClickSpriteShow;
    engine::Handle<engine::Node> CodexRed;
    std::vector<std::string> IconBg;
    engine::Handle<engine::Image> codexIcon;
    /// The codex guide's spotlight shape; when empty, the codex icon's own picture.
    std::string coedxIconSprite;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, MallBtnItem, CodexBtnItem, HomeBtnItem, LaborunionBtnItem, RankBtnItem,
                          BtnClickSprite, BtnName, BtnNameTransform, BtnClickSpriteShow, CodexRed, IconBg, codexIcon,
                          coedxIconSprite)

    /// Anchored heights of a selected and a deselected button.
    std::array<int, 2> btnPosition{128, 85};
    std::array<std::string, 5> btnName{"Main_shop", "Main_Codex", "Main_Level", "Main_Laborunion", "Main_Rank"};
    int curClickIndex = kHome;
    Tandu::Game::MainSceneType sceneType = Tandu::Game::MainSceneType::Level;

    void OnViewOpen() override;
    void OnViewClose() override;

    /// Selects (`moveIndex` 0) or leaves (1) the button at `clickIndex`, opening or closing its panel.
    void setBtn(int clickIndex, int moveIndex);
    void checkCodexRed();
    void RefreshSceneType();
    void showMall();
    void TweenDither();
    /// Points the guide at the card collection button and marks the start-item guide as come.
    void CodexGuide();
    void clickChange(int clickIndex);
    glm::vec3 getLevelIconPos() const;

    BottomBtnItem* ItemAt(int index) const;

private:
    void OnTap(int index);
    /// The panel key of a button, or empty for team and rank.
    std::string PanelKeyOf(int index) const;
    void ShowHighlight(int index);

    Tandu::Game::Subscriptions subscriptions_;
};
