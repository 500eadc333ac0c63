/*
 * Lists the cards that can be upgraded or turned into gems and sends the player's selection to the
 * collection module. The panel reads its candidates from the window's "_" record, and the recycled
 * rows show them by index. Rows and panel share the same ShowCardData objects: a tap writes
 * IsSelect into the candidate, and Confirm later reads it from the list. One panel class serves
 * both lists, with kind choosing the record type, the row contents, the request and the panels
 * closed afterwards.
 */
#include "meta/cards/CardUpgradePanel.h"

#include "engine/core/Broadcast.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "meta/cards/CardItem.h"
#include "meta/cards/CardPanels.h"
#include "meta/cards/CodexRewardPanel.h"
#include "shell/sdk/Analytics.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"

namespace Tandu::Cards {

ENGINE_COMPONENT(CardUpgradeItem)
ENGINE_COMPONENT(CardTransformItem)
ENGINE_COMPONENT(CardUpgradePanel)
ENGINE_COMPONENT(CardTransformPanel)

using Qv::RDCenter::Vista::QvVista;

namespace {
// An upgrade makes one card of the next quality from three.
constexpr int kUpgradeSet = 3;
constexpr int kUpgradeType = 1;
}  // namespace

void CardUpgradeItem::InitItem(const std::string& ui, const std::string& icon, std::string notSelectSprite,
                               std::string selectSprite) {
    // A recycled row comes here on each bind, so the folder doubles as the mark that setup is
    // done.
    if (!uiAtlas.empty()) return;
    uiAtlas = ui;
    iconAtlas = icon;
    NotSelectSprite = std::move(notSelectSprite);
    SelectSprite = std::move(selectSprite);
    // With an empty folder name the early return above never triggers, and this flag then keeps a
    // second listener from being added. Two listeners would toggle the row twice per tap and leave
    // it unchanged.
    if (ClickBtn && !clickBound) {
        clickBound = true;
        ClickBtn->AddListener([this](UIButton&) {
            PlayButton();
            changeSelectState(isSelect);
        });
    }
}

void CardUpgradeItem::SetCardItemData(bool isNew, std::shared_ptr<ShowCardData> convert,
                                      std::shared_ptr<ShowCardData> result, int gems) {
    convertCardData = std::move(convert);
    SetActive(ShowNew.Get(), isNew);
    // The toy's model comes from the candidate and serves both card pictures, since the result is
    // drawn with the same model. Without a card row it is 0.
    const int model = convertCardData && convertCardData->CardJson ? convertCardData->CardJson->ModelID : 0;
    if (ConvertCardItem) {
        ConvertCardItem->InitItem(iconAtlas, false, {});
        ConvertCardItem->SetCardItemData(false, model, convertCardData, false);
    }
    if (ResultCardItem) {
        // Recycled rows may still show the result of an earlier candidate, so the card is hidden
        // when there is no result.
        SetActive(ResultCardItem.Get(), result != nullptr);
        ResultCardItem->InitItem(iconAtlas, false, {});
        if (result) ResultCardItem->SetCardItemData(false, model, result, false);
    }
    if (GemCount) GemCount->text = "x" + std::to_string(gems);
    // Comes last and takes the state from the candidate, so a reused row does not keep the
    // selection of the one it showed before.
    ShowSelection(convertCardData && convertCardData->IsSelect);
}

void CardUpgradeItem::changeSelectState(bool wasSelected) {
    ShowSelection(!wasSelected);
    // The candidate is shared with the panel's list, which makes this write the one that Confirm
    // sees. ShowSelection has already set isSelect to the new state.
    if (convertCardData) convertCardData->IsSelect = isSelect;
}

void CardUpgradeItem::ShowSelection(bool selected) {
    isSelect = selected;
    const std::string marks = uiAtlas.empty() ? std::string(kCardAtlas) : uiAtlas;
    SetSprite(ArrowImage.Get(), marks + (selected ? "codex_upgrade_arrow_select" : "codex_upgrade_arrow_not"));
    SetSprite(BgImage.Get(), selected ? SelectSprite : NotSelectSprite);
    SetSprite(Tick.Get(), marks + (selected ? "tick_on" : "tick_off"));
    if (GemCount) {
        GemCount->fillTop = selected ? engine::Colour{1, 1, 1, 1} : engine::Colour{0.9f, 0.9f, 0.9f, 1};
        GemCount->fillBottom = selected ? engine::Colour{1, 0.94f, 0.98f, 1} : engine::Colour{0.75f, 0.75f, 0.75f, 1};
        // A virtual call, so a decompose row can bring its own outline colours while the rest of
        // the drawing stays common.
        GemCount->outlineColour = GemMaterial(selected);
    }
}

engine::Colour CardUpgradeItem::GemMaterial(bool selected) const {
    return selected ? engine::Colour{0.416f, 0.047f, 0.227f, 1} : engine::Colour{0.28f, 0.28f, 0.28f, 1};
}

engine::Colour CardTransformItem::GemMaterial(bool selected) const {
    const std::size_t entry = selected ? 0 : 1;
    // A list with too few entries falls back to the base colours: with one entry, selected uses it
    // and taken out uses the base grey.
    return entry < TmpMaterial.size() ? TmpMaterial[entry] : CardUpgradeItem::GemMaterial(selected);
}

std::string CardUpgradePanel::Key() const {
    return std::string(kind == Kind::Upgrade ? UIPanelName::CardUpgradePanel : UIPanelName::CardTransformPanel);
}

int CardUpgradePanel::GemsOf(const ShowCardData& card) const {
    Game::CodexModule* codex = Codex();
    if (!codex || !card.CardJson) return 0;
    const auto& gems = codex->GetCardDecomposeGemList();
    const int quality = card.CardJson->Quality;
    // Qualities count from 1 and the gem list from 0. Three cards of quality 4 give three times
    // entry 3; a quality outside the list gives 0.
    const int each = quality >= 1 && quality <= static_cast<int>(gems.size()) ? gems[std::size_t(quality - 1)] : 0;
    return each * card.CardCount;
}

void CardUpgradePanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    const auto* record = uiWindow() ? uiWindow()->GetUserData("_", false) : nullptr;
    // The list is emptied first, so opening without a record shows no rows instead of the previous
    // candidates.
    list.clear();
    if (record && kind == Kind::Upgrade) {
        // The opener has to store exactly the type read here: a plain card list for upgrades, a
        // pair of decompose type and card list for gems.
        list = record->GetUserObject<Game::CodexModule::CardList>();
    } else if (record) {
        auto pair = record->GetUserObject<std::pair<int, Game::CodexModule::CardList>>();
        transformType = pair.first;
        list = std::move(pair.second);
    }
    Game::CodexModule* codex = Codex();
    // Kept while the panel is open, to tell which upgrade results the player does not own yet.
    codexData = codex ? codex->GetCodexData() : nullptr;
    if (CloseBtn)
        CloseBtn->AddListener([this](UIButton&) {
            PlayButton();
            QvVista::ClosePanelUIWindow(Key());
        });
    if (UpgradeBtn)
        UpgradeBtn->AddListener([this](UIButton&) {
            PlayButton();
            Confirm();
        });
    if (listView) {
        // The bind hook goes in before the count and the rebind, so that RebindAll can fill the
        // rows from the new list.
        bindListener =
            listView->bindCell.Add(*this, [this](int index, engine::Node& row) { OnGetItemByIndex(index, row); });
        listView->SetItemCount(static_cast<int>(list.size()));
        listView->RebindAll();
    }
    if (kind == Kind::Upgrade) {
        Analytics::Inst().Report_illustrate_click("upgradeall", 0, "");
    } else if (!list.empty() && list.front()->CardJson) {
        Analytics::Inst().Report_illustrate_click("carddecompose", list.front()->CardJson->ModelID,
                                                  CardName(list.front()->CardJson->ID));
    }
}

void CardUpgradePanel::OnGetItemByIndex(int index, engine::Node& rowNode) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    auto* row = rowNode.FindInChildren<CardUpgradeItem>(true);
    if (!row) return;
    row->InitItem(UISpriteAtlas, IconSpriteAtlas, NotSelectSprite, SelectSprite);
    const auto& candidate = list[std::size_t(index)];
    // A decompose row has no result card; the gem total takes its place.
    if (kind == Kind::Transform) return row->SetCardItemData(false, candidate, nullptr, GemsOf(*candidate));
    Game::CodexModule* codex = Codex();
    std::shared_ptr<ShowCardData> result;
    if (codex && candidate->CardJson) {
        // The upgraded card is looked up under the next id. When the table has no such id, the
        // result stays null and the row hides its result card.
        auto next = codex->GetCardDicJson().find(candidate->CardJson->ID + 1);
        if (next != codex->GetCardDicJson().end()) {
            result = std::make_shared<ShowCardData>();
            result->CardJson = next->second;
            // Whole sets only: 7 cards make 2, and the seventh is not counted.
            result->CardCount = candidate->CardCount / kUpgradeSet;
        }
    }
    // Without a collection record a result counts as new.
    const bool isNew = result && (!codexData || !codexData->CodexCardDic.contains(result->CardJson->ID));
    row->SetCardItemData(isNew, candidate, result);
}

void CardUpgradePanel::Confirm() {
    std::vector<int> ids;
    std::string cards;
    for (const auto& card : list) {
        if (!card->IsSelect || !card->CardJson) continue;
        ids.push_back(card->CardJson->ID);
        if (!cards.empty()) cards += '-';
        // Builds count*id pairs joined by dashes: 7 of card 1232 and 3 of card 1208 become
        // "7*1232-3*1208". Only the decompose request takes this text; the upgrade sends the ids
        // alone.
        cards += std::to_string(card->CardCount) + '*' + std::to_string(card->CardJson->ID);
    }
    Game::CodexModule* codex = Codex();
    // Checked before the overlay goes up, because no request would follow to take it down again.
    if (ids.empty() || !codex) return Toast(kind == Kind::Upgrade ? "Codex_Upgrade_Error" : "Codex_Transform_Error");
    ShowWaiting();
    if (kind == Kind::Upgrade) {
        codex->CardUpgradeRequest(kUpgradeType, ids)
            .Then(*this,
                  [this](const Game::CodexModule::CardList& gained) {
                      // Opened without a value and without an overlay of its own, as this
                      // request's Finally already hides the one shown above. The gained cards go
                      // under a separate key that tells the reward panel which kind of reward it
                      // has.
                      OpenWithData(UIPanelName::CodexRewardPanel, {}, false);
                      if (auto* window = QvVista::GetPanelUIWindow(std::string(UIPanelName::CodexRewardPanel)))
                          window->GetUserData(std::string(CodexRewardPanel::kCardKey), true)->userObject = gained;
                      QvVista::ClosePanelUIWindow(Key());
                      // The details panel is closed along with this one.
                      QvVista::ClosePanelUIWindow(std::string(UIPanelName::CardDetailsPanel));
                  })
            .Catch(*this, [](const std::string& message) { Warn("card upgrade", message); })
            .Finally([] { HideWaiting(); });
        return;
    }
    codex->CardDecompose(transformType, ids, cards)
        .Then(*this,
              [this](int gems) {
                  OpenWithData(UIPanelName::CodexRewardPanel, {}, false);
                  if (auto* window = QvVista::GetPanelUIWindow(std::string(UIPanelName::CodexRewardPanel)))
                      window->GetUserData(std::string(CodexRewardPanel::kGemKey), true)->userObject = gems;
                  QvVista::ClosePanelUIWindow(Key());
                  QvVista::ClosePanelUIWindow(std::string(UIPanelName::CardDetailsPanel));
                  // Decomposing can also start from the optional card panel, so that one is closed
                  // too.
                  QvVista::ClosePanelUIWindow(std::string(UIPanelName::CardOptionalPanel));
              })
        .Catch(*this, [](const std::string& message) { Warn("card decompose", message); })
        .Finally([] { HideWaiting(); });
}

void CardUpgradePanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    // OnViewOpen adds listeners on each opening; left in place, they would make one tap act
    // several times after a reopen.
    for (UIButton* button : {CloseBtn.Get(), UpgradeBtn.Get()})
        if (button) button->RemoveAllListeners();
    if (listView) listView->bindCell.Remove(bindListener);
}

}  // namespace Tandu::Cards
