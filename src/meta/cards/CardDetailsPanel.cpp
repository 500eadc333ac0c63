/*
 * Shows the cards of one model, whose id arrives as the window's user data. The last owned card in
 * the module's list goes to the large cell and the rest to the small ones. The upgrade and
 * transform buttons ask the codex module for candidates at the moment of the tap, then open the
 * matching panel with them or show a toast when there are none. Listeners added on open are taken
 * off on close.
 */
#include "meta/cards/CardDetailsPanel.h"

#include "engine/core/Broadcast.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/events/MessageName.h"
#include "meta/cards/CardItem.h"
#include "meta/cards/CardPanels.h"
#include "meta/cards/CodexPanel.h"
#include "shell/sdk/Analytics.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"

namespace Tandu::Cards {

ENGINE_COMPONENT(CardDetailsPanel)

using Qv::RDCenter::Vista::QvVista;

namespace {
// Goes first in the pair the transform panel is opened with; CardOptionalPanel.cpp sends 2 in the
// same place for a list over all models.
enum TransformType { kOneModel = 1 };
}  // namespace

void CardDetailsPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    if (CloseBtn)
        CloseBtn->AddListener([](UIButton&) {
            PlayButton();
            engine::Broadcast::Send(MessageName::MN_Codex_ShowEffect);
            QvVista::ClosePanelUIWindow(std::string(UIPanelName::CardDetailsPanel));
        });
    if (UpdateBtn)
        UpdateBtn->AddListener([this](UIButton&) {
            PlayButton();
            Game::CodexModule* codex = Codex();
            // `modelId` is set further down, after this listener is added; the lambda reads it
            // through `this` when tapped, so it sees the final value.
            auto candidates = codex ? codex->GetUpgradeCard(modelId) : Game::CodexModule::CardList{};
            if (candidates.empty()) return Toast("Codex_Upgrade_Error");
            OpenWithData(UIPanelName::CardUpgradePanel, candidates);
        });
    if (TransformBtn)
        TransformBtn->AddListener([this](UIButton&) {
            PlayButton();
            Game::CodexModule* codex = Codex();
            auto candidates = codex ? codex->GetTransformCard(modelId) : Game::CodexModule::CardList{};
            if (candidates.empty()) return Toast("Collection_tips_3");
            OpenWithData(UIPanelName::CardTransformPanel,
                         std::pair<int, Game::CodexModule::CardList>(kOneModel, candidates));
        });
    const auto* record = uiWindow() ? uiWindow()->GetUserData("_", false) : nullptr;
    modelId = record ? record->GetUserObject<int>() : 0;
    Game::CodexModule* codex = Codex();
    if (!codex) return;
    const Game::CodexModule::CardList& cards = codex->GetModelCardList(modelId);
    if (cards.empty()) return;
    std::size_t best = cards.size();
    // No break: a later owned card replaces an earlier one. Counts of 2, 0, 1, 0 give best = 2,
    // and `best` stays at `cards.size()` when none is owned.
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i]->CardCount > 0) best = i;
    // The best card stands large; the others fill the small cells from the last one back, so that they read in
    // rising quality. With no card owned the first card is the large one, shown as its empty back.
    std::size_t large = best == cards.size() ? 0 : best;
    if (HeightCardItem) {
        HeightCardItem->InitItem(IconSpriteAtlas, false, {});
        HeightCardItem->SetCardItemData(false, modelId, cards[large]);
    }
    // Cells are filled from the back. With four cards, the large one at index 2 and three cells,
    // cards 3, 1 and 0 go to cells 2, 1 and 0. With too few cells the first cards are left out.
    std::size_t cell = CardItemList.size();
    for (std::size_t i = cards.size(); i-- > 0;) {
        if (i == large) continue;
        if (cell == 0) break;
        CardItem* item = CardItemList[--cell].Get();
        if (!item) continue;
        item->InitItem(IconSpriteAtlas, false, {});
        item->SetCardItemData(false, modelId, cards[i]);
    }
    // The toy's name heads its cards.
    if (TitleTmp) {
        TitleTmp->key.clear();
        TitleTmp->text = CardName(cards.front()->CardJson->ID);
    }
    Analytics::Inst().Report_illustrate_click("carddetaill", cards.front()->CardJson->ModelID,
                                              CardName(cards.front()->CardJson->ID));
}

// Each open adds the listeners anew, so any left here would answer one tap twice after the next
// open.
void CardDetailsPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (UIButton* button : {CloseBtn.Get(), UpdateBtn.Get(), TransformBtn.Get()})
        if (button) button->RemoveAllListeners();
    if (CodexPanel* codex = CodexPanel::Open()) codex->setWindow(false);
}

}  // namespace Tandu::Cards
