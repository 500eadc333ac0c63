/*
 * Drives the navigation bar: OnTap reports a tap and, for shop, cards and home, calls clickChange
 * to leave the old button and select the new one. setBtn does both halves: it opens or closes the
 * panel, restyles the button and moves the shared name and highlight to it. curClickIndex holds
 * the selected button and must follow each change, because OnTap compares against it and
 * OnViewClose closes its panel. Messages asking for shop or home run the button's own click
 * callback, so they take the same path as a tap.
 */
#include "meta/menu/BottomPanel.h"

#include "engine/scene/ComponentTypes.h"
#include "framework/events/MessageName.h"
#include "level/ui/GuidePanel.h"
#include "meta/menu/MenuRoads.h"
#include "meta/menu/MenuUse.h"
#include "shell/sdk/Analytics.h"
#include "storage/Vlt.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/widgets/UIUtils.h"

ENGINE_COMPONENT(BottomBtnItem)
ENGINE_COMPONENT(BottomPanel)

using Qv::RDCenter::Vista::QvVista;
using Tandu::Game::MainSceneType;

namespace {

constexpr const char* kGooseMenuScene = "DaEmainScene";
constexpr const char* kGooseLevelScene = "CastleIn_daE";
/// Saved once the card collection's guide has shown: the start-item guide is then no longer to come.
constexpr const char* kStartItemGuideKey = "guide_StartItem";
constexpr const char* kStartItemGuideCome = "2";
constexpr glm::vec2 kCodexSpotlight{72, 85};
constexpr float kGuideFingerRise = 60;
constexpr float kGuideFingerTurn = 180;

bool OnGooseScreen() {
    auto* scenes = menu::Module<Tandu::Game::SceneModule>();
    return scenes && (scenes->curSceneName == kGooseMenuScene || scenes->curSceneName == kGooseLevelScene);
}

}  // namespace

void BottomBtnItem::SetBtn(int setType, int btnPositionY, const std::string& bgSprite) {
    // Only the height changes; setBtn later reads the untouched x to line up the name and the
    // highlight.
    if (BtnRectTransform) BtnRectTransform->anchoredPosition.y = static_cast<float>(btnPositionY);
    if (IconTransfrom) {
        const glm::vec3 scale = setType == 1 ? clickScale : notScale;
        // The icon's depth scale stays 1: a flat picture has none, and 0 would make its transform singular.
        IconTransfrom->SetLocalScale({scale.x, scale.y, 1});
    }
    if (BgImage && !bgSprite.empty()) BgImage->sprite = bgSprite;
}

BottomBtnItem* BottomPanel::ItemAt(int index) const {
    switch (index) {
        case kShop:
            return MallBtnItem.Get();
        case kCodex:
            return CodexBtnItem.Get();
        case kHome:
            return HomeBtnItem.Get();
        case kUnion:
            return LaborunionBtnItem.Get();
        case kRank:
            return RankBtnItem.Get();
        default:
            return nullptr;
    }
}

void BottomPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    for (int index = kShop; index <= kRank; ++index)
        if (BottomBtnItem* item = ItemAt(index); item && item->ClickBtn)
            item->ClickBtn->AddListener([this, index](UIButton&) { OnTap(index); });
    // Must come before setBtn below, since PanelKeyOf picks the home panel by sceneType.
    RefreshSceneType();
    // Dropped first so that opening again cannot leave two handlers for one message.
    subscriptions_.Clear();
    subscriptions_.Listen<>(MessageName::MN_Show_MallPanel, [this] { showMall(); });
    // A screen of the bar that closes itself, such as the card collection's back button, leads home through the bar,
    // so that the bar's selection follows and the home screen opens in its place.
    subscriptions_.Listen<>(MessageName::MN_Show_HomePanel, [this] {
        if (HomeBtnItem && HomeBtnItem->ClickBtn) HomeBtnItem->ClickBtn->RunClickCallBack();
    });
    subscriptions_.Listen<>(MessageName::MN_CodexRed_Refresh, [this] { checkCodexRed(); });
    curClickIndex = kHome;
    setBtn(kHome, kSelect);
    checkCodexRed();
}

void BottomPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (int index = kShop; index <= kRank; ++index)
        if (BottomBtnItem* item = ItemAt(index); item && item->ClickBtn) item->ClickBtn->RemoveAllListeners();
    subscriptions_.Clear();
    // Closes the panel of the button still selected, which would otherwise stay open without its
    // bar.
    setBtn(curClickIndex, kLeave);
}

std::string BottomPanel::PanelKeyOf(int index) const {
    switch (index) {
        case kShop:
            return std::string(UIPanelName::MallPanel);
        case kCodex:
            return std::string(UIPanelName::CodexPanel);
        case kHome:
            return std::string(sceneType == MainSceneType::GooseLevel ? UIPanelName::DaEMainPanel
                                                                      : UIPanelName::MainPanel);
        default:
            return {};
    }
}

void BottomPanel::ShowHighlight(int index) {
    if (BtnClickSpriteShow.empty()) return;
    for (const auto& variant : BtnClickSpriteShow) menu::SetActive(variant.Get(), false);
    // With three variants the shop gets 0, the rank 2 and the buttons between them 1. With a
    // single variant, index 1 is out of range and the middle buttons show none.
    const std::size_t shown = index == kShop ? 0 : index == kRank ? BtnClickSpriteShow.size() - 1 : 1;
    if (shown < BtnClickSpriteShow.size()) menu::SetActive(BtnClickSpriteShow[shown].Get(), true);
}

void BottomPanel::setBtn(int clickIndex, int moveIndex) {
    // An index outside the bar is ignored, which also keeps the btnName lookup below in range.
    if (clickIndex < kShop || clickIndex > kRank) return;
    std::string key = PanelKeyOf(clickIndex);
    if (!key.empty()) {
        if (moveIndex == kLeave) {
            QvVista::ClosePanelUIWindow(key);
            // Selecting home may have opened DaEMainPanel by scene name although sceneType gives
            // MainPanel, so leaving home closes that one too.
            if (clickIndex == kHome) QvVista::ClosePanelUIWindow(std::string(UIPanelName::DaEMainPanel));
        } else {
            // The scene name is read at this moment, while sceneType is only as fresh as the last
            // RefreshSceneType.
            if (clickIndex == kHome && OnGooseScreen()) key = std::string(UIPanelName::DaEMainPanel);
            QvVista::GetOrOpenPanelUIWindow(key);
            ShowHighlight(clickIndex);
        }
    } else if (moveIndex == kSelect) {
        ShowHighlight(clickIndex);
    }
    BottomBtnItem* item = ItemAt(clickIndex);
    if (!item) return;
    const std::size_t at = moveIndex == kSelect ? 0 : 1;
    // moveIndex doubles as setType. With the default values, selecting passes 0 and gives notScale
    // (0.5) and height 128; leaving passes 1 and gives clickScale (0.35) and height 85. IconBg
    // follows the same order, and a missing entry leaves the background as it is.
    item->SetBtn(moveIndex, btnPosition[at], at < IconBg.size() ? IconBg[at] : std::string());
    if (BtnName) {
        BtnName->text.clear();
        BtnName->key = btnName[static_cast<std::size_t>(clickIndex)];
    }
    const float x = item->BtnRectTransform ? item->BtnRectTransform->anchoredPosition.x : 0;
    if (BtnNameTransform) BtnNameTransform->anchoredPosition.x = x;
    if (BtnClickSprite) BtnClickSprite->anchoredPosition.x = x;
}

void BottomPanel::OnTap(int index) {
    menu::PlayButtonSound();
    // The sound and the closing of the reward show also happen for a tap on the button already
    // selected.
    menu::CloseRewardShow();
    Analytics& analytics = Analytics::Inst();
    switch (index) {
        case kShop:
            if (curClickIndex == kShop) return;
            analytics.Report_bottom_nav_click("shop");
            break;
        case kCodex:
            if (curClickIndex == kCodex) return;
            // The road is a callable that may be unset, so it is tested before it is called.
            if (MenuRoads::Get().guideGuiding && MenuRoads::Get().guideGuiding())
                QvVista::ClosePanelUIWindow(std::string(UIPanelName::GuidePanel));
            analytics.Report_bottom_nav_click("areas");
            analytics.Report_main_page_click("illustrateguide", "");
            break;
        case kHome:
            if (curClickIndex == kHome) return;
            analytics.Report_bottom_nav_click("main");
            break;
        case kUnion:
            analytics.Report_bottom_nav_click("union");
            // No clickChange follows, so the bar's selection and the open panel stay as they were.
            return;
        case kRank:
            analytics.Report_bottom_nav_click("achievement");
            return;
        default:
            return;
    }
    clickChange(index);
}

void BottomPanel::clickChange(int clickIndex) {
    // Leaving comes first because both calls move the shared name and its position. From home to
    // shop, setBtn(2, 1) puts them at home and setBtn(0, 0) then at the shop; the other order
    // would end with the name of the button just left.
    setBtn(curClickIndex, kLeave);
    setBtn(clickIndex, kSelect);
    curClickIndex = clickIndex;
}

void BottomPanel::checkCodexRed() {
    // The card collection's module says when a score chest can be claimed; until it is there the dot stays hidden.
    const auto& road = MenuRoads::Get().codexRewardWaiting;
    menu::SetActive(CodexRed.Get(), road && road());
}

void BottomPanel::RefreshSceneType() {
    // Without the scene module the last known type stays, which is Level at first.
    if (auto* scenes = menu::Module<Tandu::Game::SceneModule>()) sceneType = scenes->GetMainScene();
}

void BottomPanel::showMall() {
    if (MallBtnItem && MallBtnItem->ClickBtn) MallBtnItem->ClickBtn->RunClickCallBack();
}

void BottomPanel::TweenDither() {
    if (CodexBtnItem) UIUtils::PunchScale(CodexBtnItem->GetNode());
}

void BottomPanel::CodexGuide() {
    // Saved before the checks below, so the mark is set even when no guide can be shown.
    Kvt::Vlt::SetString(kStartItemGuideKey, kStartItemGuideCome);
    if (!codexIcon) return;
    auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::GuidePanel));
    if (!window) return;
    Tandu::Game::guidePanelData guide;
    guide.sprite = coedxIconSprite.empty() ? codexIcon->sprite : coedxIconSprite;
    guide.uiPos = codexIcon->GetNode().Position();
    guide.isMultiLauguage = true;
    guide.size = kCodexSpotlight;
    guide.bkText = "Collection_desc_5";
    guide.fingerPos = codexIcon->GetNode().Position();
    guide.fingerEase = {0, kGuideFingerRise};
    guide.fingerRot = kGuideFingerTurn;
    window->GetUserData("_", true)->userObject = guide;
}

glm::vec3 BottomPanel::getLevelIconPos() const {
    // A missing home button gives the zero vector, which a caller cannot tell from a real position
    // there.
    return HomeBtnItem ? HomeBtnItem->GetNode().Position() : glm::vec3(0);
}
