/*
 * Shows what one opening gained, read from the window's user data: gems win if that record holds a
 * value, otherwise the card list is shown. Short lists are cloned into a fixed container, while
 * longer ones go through a recycling grid that requests cells by index, and both routes end in the
 * same fill step. Closing undoes the opening, emptying the user data before it broadcasts the
 * refresh message.
 */
#include "meta/cards/CodexRewardPanel.h"

#include "engine/core/Broadcast.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/ScrollView.h"
#include "framework/events/MessageName.h"
#include "meta/cards/CardItem.h"
#include "meta/cards/CardPanels.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"

namespace Tandu::Cards {

ENGINE_COMPONENT(CodexRewardPanel)

using Qv::RDCenter::Vista::QvVista;

namespace {
enum Layout { kRow = 1, kBlock = 2 };
}  // namespace

void CodexRewardPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    if (CloseBtn)
        CloseBtn->AddListener([](UIButton&) {
            PlayButton();
            QvVista::ClosePanelUIWindow(std::string(UIPanelName::CodexRewardPanel));
        });
    // Hooked up before the item count is set below, so the handler is in place when the grid
    // starts asking for cells.
    if (grid)
        bindListener =
            grid->bindCell.Add(*this, [this](int index, engine::Node& cell) { OnGetItemByRowColumn(index, cell); });
    const auto* gems = uiWindow() ? uiWindow()->GetUserData(std::string(kGemKey), false) : nullptr;
    SetActive(Card.Get(), false);
    SetActive(Gem.Get(), false);
    // The record alone is not enough: closing resets the value inside it but leaves the record, so
    // the value is tested too.
    if (gems && gems->userObject.has_value()) {
        SetActive(Gem.Get(), true);
        if (GemCount) GemCount->text = "x" + std::to_string(gems->GetUserObject<int>());
        return;
    }
    const auto* cards = uiWindow() ? uiWindow()->GetUserData(std::string(kCardKey), false) : nullptr;
    list = cards ? cards->GetUserObject<Game::CodexModule::CardList>() : Game::CodexModule::CardList{};
    SetActive(Card.Get(), true);
    const int count = static_cast<int>(list.size());
    SetActive(grid.Get(), count > kBlockMost);
    // With 9 cards the grid gets 9 items; with 8 it gets 0 and the block takes over, and with 4 or
    // fewer the row does.
    if (grid) grid->SetItemCount(count > kBlockMost ? count : 0);
    if (count > kBlockMost) {
        if (auto* view = grid->GetNode().Find<engine::ScrollView>()) view->SetNormalizedPosition({0, 1});
        grid->RebindAll();
    } else {
        setItemShowData(count <= kRowMost ? kRow : kBlock);
    }
}

// Leaves the cell untouched when it has no CardItem or the card lacks its JSON row. Without a
// codex module the card counts as not new.
void CodexRewardPanel::Fill(engine::Node& cell, const std::shared_ptr<ShowCardData>& card) {
    auto* item = cell.FindInChildren<CardItem>(true);
    Game::CodexModule* codex = Codex();
    if (!item || !card || !card->CardJson) return;
    item->InitItem(IconSpriteAtlas, false, {});
    const int model = card->CardJson->ModelID;
    item->SetCardItemData(codex && codex->IsNew(model), model, card);
}

void CodexRewardPanel::setItemShowData(int type) {
    engine::Node* parent = (type == kRow ? HorizontalLayoutGroup : GridLayoutGroup).Get();
    SetActive(HorizontalLayoutGroup.Get(), type == kRow);
    SetActive(GridLayoutGroup.Get(), type == kBlock);
    if (!parent || !ShowCardItemObject) return;
    for (const auto& card : list) {
        engine::Handle<engine::Node> copy = engine::Clone(*ShowCardItemObject, engine::Handle<engine::Node>(parent));
        if (!copy) continue;
        copy->SetActive(true);
        Fill(*copy, card);
        // Remembered so that closing can destroy it; otherwise the next opening would add its
        // cards beside these.
        copies.push_back(copy);
    }
}

void CodexRewardPanel::OnGetItemByRowColumn(int index, engine::Node& cell) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    Fill(cell, list[std::size_t(index)]);
}

void CodexRewardPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (auto& copy : copies)
        if (copy) engine::Destroy(copy);
    copies.clear();
    SetActive(Card.Get(), false);
    SetActive(Gem.Get(), false);
    if (CloseBtn) CloseBtn->RemoveAllListeners();
    if (grid) grid->bindCell.Remove(bindListener);
    // The user data of this opening must not show again at the next one.
    if (uiWindow()) {
        if (auto* gems = uiWindow()->GetUserData(std::string(kGemKey), false)) gems->userObject.reset();
        if (auto* cards = uiWindow()->GetUserData(std::string(kCardKey), false)) cards->userObject.reset();
    }
    engine::Broadcast::Send(MessageName::MN_CodexRefresh);
}

}  // namespace Tandu::Cards
