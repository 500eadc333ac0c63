/*
 * Two panels for getting cards with gems. The first shows the gem count and both prices, buys a
 * pack through the codex module's asynchronous call, and leads to the second panel or to the
 * transform panel. The second lists the models in a grid, remembers the tapped one, and exchanges
 * for its card of one set quality. A finished exchange opens the reward panel and broadcasts a
 * refresh, which is how the first panel, still listening, learns its new gem count.
 */
#include "meta/cards/CardOptionalPanel.h"

#include "content/config/ConfigManager.h"
#include "engine/core/Broadcast.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"
#include "framework/events/MessageName.h"
#include "meta/cards/CardItem.h"
#include "meta/cards/CardPanels.h"
#include "meta/cards/CodexPanel.h"
#include "meta/cards/CodexRewardPanel.h"
#include "shell/sdk/Analytics.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"

namespace Tandu::Cards {

ENGINE_COMPONENT(CardOptionalPanel)
ENGINE_COMPONENT(CardOfYourChoicePanel)

using Qv::RDCenter::Vista::QvVista;

namespace {
// The two codes go to different receivers: `kAllModels` tells the transform panel what its list
// covers, while `kEveryModel` takes the place of a model id in the module's `GetTransformCard`.
enum TransformType { kAllModels = 2 };
constexpr int kEveryModel = -1;
}  // namespace

/// The card pack that the pack panel shows: the pack record, where it enters from (none: its default spot), its
/// start scale, and whether it is the last pack of its show.
using CardPackShow = std::tuple<CardPackRef, glm::vec3, glm::vec3, bool>;

void CardOptionalPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    Game::CodexModule* codex = Codex();
    if (!codex) return;
    // Both prices are read once per open and before `ReadGems`, which writes them to the labels as
    // well; a later refresh reads only the codex data again.
    cardOfYourChoiceConsume = codex->GetCardOfYourChoiceConsume();
    gemExchangeCardBagConsume = codex->GetGemExchangeCardBagConsume();
    ReadGems();
    // A chosen card bought from here spends gems: the panel shows and tests what is left, not what it opened with.
    refreshListener = engine::Broadcast::Listen<>(MessageName::MN_CodexRefresh, *this, [this] { ReadGems(); });
    if (CloseBtn)
        CloseBtn->AddListener([](UIButton&) {
            PlayButton();
            QvVista::ClosePanelUIWindow(std::string(UIPanelName::CardOptionalPanel));
            engine::Broadcast::Send(MessageName::MN_Codex_ShowEffect);
        });
    if (BuyCardPackgeBtn)
        BuyCardPackgeBtn->AddListener([this](UIButton&) {
            PlayButton();
            ShowWaiting();
            if (auto* module = Codex())
                module->GemExchangeCardBag()
                    .Then(*this,
                          [this](const Game::CodexModule::CardList& cards) {
                              ReadGems();
                              // The module answers with the cards alone, so the record the pack
                              // panel needs is put together here, with its item id taken from the
                              // config.
                              auto pack = std::make_shared<ReturnMainShowCardPackData>();
                              pack->CardPackItemId = ConfigManager::Instance().GemExchangeGetCardBagId;
                              pack->CardPackShowCardData = cards;
                              OpenWithData(UIPanelName::CardPackRewardPanel,
                                           CardPackShow(pack, glm::vec3(0), glm::vec3(0), true), false);
                              // The pack's cards and points are the codex's as well: its grid and its score bar
                              // would show the counts from before the pack until the codex opened again.
                              engine::Broadcast::Send(MessageName::MN_CodexRefresh);
                          })
                    .Catch(*this, [](const std::string& message) { Warn("gem pack", message); })
                    .Finally([] { HideWaiting(); });
        });
    if (CardOfYourChoicBtn)
        CardOfYourChoicBtn->AddListener([this](UIButton&) {
            PlayButton();
            // Missing data counts as no gems. At a price of 50, 49 gems give the toast and 50 open
            // the panel; nothing is spent until the exchange there.
            const int gems = codexData ? codexData->GemCount : 0;
            if (gems < cardOfYourChoiceConsume) return Toast("CardOptionalPanel_CardOfYourChoic_Error");
            OpenWithData(UIPanelName::CardOfYourChoicePanel, {});
        });
    if (TransformAllBtn)
        TransformAllBtn->AddListener([](UIButton&) {
            PlayButton();
            Game::CodexModule* module = Codex();
            auto candidates = module ? module->GetTransformCard(kEveryModel) : Game::CodexModule::CardList{};
            if (candidates.empty()) return Toast("Codex_Transform_Error");
            OpenWithData(UIPanelName::CardTransformPanel,
                         std::pair<int, Game::CodexModule::CardList>(kAllModels, candidates));
        });
}

// Runs on open, on each codex refresh and after a bought pack. If the module is gone, the last
// data read stays and is shown again.
void CardOptionalPanel::ReadGems() {
    if (Game::CodexModule* codex = Codex()) codexData = codex->GetCodexData();
    ShowGems();
}

void CardOptionalPanel::ShowGems() {
    if (CardOfYourChoiceTmp) CardOfYourChoiceTmp->text = "x" + std::to_string(cardOfYourChoiceConsume);
    if (BuyCardPackgeTmp) BuyCardPackgeTmp->text = "x" + std::to_string(gemExchangeCardBagConsume);
    if (GemCountTmp) GemCountTmp->text = std::to_string(codexData ? codexData->GemCount : 0);
}

void CardOptionalPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    for (UIButton* button : {CloseBtn.Get(), BuyCardPackgeBtn.Get(), CardOfYourChoicBtn.Get(), TransformAllBtn.Get()})
        if (button) button->RemoveAllListeners();
    // Pairs with the `Listen` in `OnViewOpen`; without it a closed panel would go on answering
    // refreshes, and each open would add one more listener.
    engine::Broadcast::Remove(MessageName::MN_CodexRefresh, refreshListener);
    if (CodexPanel* codex = CodexPanel::Open()) codex->setWindow(false);
}

// Finds the card by its place in the model's list, not by its `Quality`: entry quality - 1. The
// lists must therefore run by quality from 1 without gaps. A set quality of 5 reads entry 4; a
// model with four cards gives null, which the cell shows as an empty back.
std::shared_ptr<ShowCardData> CardOfYourChoicePanel::CardOf(int modelId) const {
    auto found = userCollectionCardDic.find(modelId);
    if (found == userCollectionCardDic.end()) return nullptr;
    const int position = cardOfYourChoiceMaxQuality - 1;
    if (position < 0 || position >= static_cast<int>(found->second.size())) return nullptr;
    return found->second[std::size_t(position)];
}

void CardOfYourChoicePanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    Game::CodexModule* codex = Codex();
    if (!codex) return;
    // Has to be read before the grid binds its cells, because `CardOf` picks each model's card by
    // it.
    cardOfYourChoiceMaxQuality = codex->GetCardOfYourChoiceMaxQuality();
    // Copies of the cards, each shown as one owned card, so that the module's counts stay untouched.
    userCollectionCardDic.clear();
    // `models` sets the order of the grid, while `cards` is only looked up by model id.
    const auto [models, cards] = codex->GetShowCardData();
    for (const auto& [model, own] : cards) {
        Game::CodexModule::CardList copies;
        for (const auto& card : own) {
            auto copy = std::make_shared<ShowCardData>();
            copy->CardJson = card->CardJson;
            copy->CardCount = 1;
            copies.push_back(copy);
        }
        userCollectionCardDic[model] = std::move(copies);
    }
    list = models;
    selectCard.reset();
    // Zero stands for no choice: binding compares each cell's model with it, so a model with id 0
    // would get the frame unasked.
    selectModel = 0;
    SetActive(SelectShowRect.Get(), false);
    if (CloseBtn)
        CloseBtn->AddListener([](UIButton&) {
            PlayButton();
            QvVista::ClosePanelUIWindow(std::string(UIPanelName::CardOfYourChoicePanel));
        });
    if (ExchangeBtn)
        ExchangeBtn->AddListener([this](UIButton&) {
            PlayButton();
            // Also catches a tapped model that has no card of the set quality, since `Select` then
            // stored null.
            if (!selectCard || !selectCard->CardJson) return Toast("Collection_tips_2");
            Game::CodexModule* module = Codex();
            if (!module) return;
            ShowWaiting();
            // The lambda keeps its own pointer, so the reward shows the card that was asked for
            // even if another is tapped, or the choice is reset, before the answer comes.
            const auto chosen = selectCard;
            module->CardOfYourChoice(chosen->CardJson->ID)
                .Then(*this,
                      [chosen] {
                          // The reward window is opened first, with no data, because the card list
                          // is then stored on that window under its own key.
                          OpenWithData(UIPanelName::CodexRewardPanel, {}, false);
                          if (auto* window = QvVista::GetPanelUIWindow(std::string(UIPanelName::CodexRewardPanel)))
                              window->GetUserData(std::string(CodexRewardPanel::kCardKey), true)->userObject =
                                  Game::CodexModule::CardList{chosen};
                          QvVista::ClosePanelUIWindow(std::string(UIPanelName::CardOfYourChoicePanel));
                          engine::Broadcast::Send(MessageName::MN_CodexRefresh);
                      })
                .Catch(*this, [](const std::string& message) { Warn("chosen card", message); })
                .Finally([] { HideWaiting(); });
        });
    // The callback goes in before the item count is set, and by now the list, the copies and the
    // cleared choice that it reads are ready.
    if (grid) {
        bindListener =
            grid->bindCell.Add(*this, [this](int index, engine::Node& cell) { OnGetItemByRowColumn(index, cell); });
        grid->SetItemCount(static_cast<int>(list.size()));
        if (auto* view = grid->GetNode().Find<engine::ScrollView>()) view->SetNormalizedPosition({0, 1});
        grid->RebindAll();
    }
    Analytics::Inst().Report_illustrate_click("selfchoice", 0, "");
}

void CardOfYourChoicePanel::OnGetItemByRowColumn(int index, engine::Node& cellNode) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    auto* cell = cellNode.FindInChildren<CardItem>(true);
    if (!cell) return;
    const int model = list[std::size_t(index)];
    // `InitItem` takes effect only on a cell's first bind, so this lambda stays with the cell
    // while its model changes. It captures the node but no model; the cell passes the id it shows
    // at the time of the tap.
    cell->InitItem(IconSpriteAtlas, false, [this, &cellNode](CardItem&, int modelId) { Select(modelId, cellNode); });
    cell->SetCardItemData(false, model, CardOf(model), false);
    // Cells are reused as the grid scrolls: the frame follows the chosen toy, not the cell it was put on.
    if (!SelectShowRect) return;
    // Say model 7 is chosen on cell A. When A is reused for model 12, the frame hanging there is
    // hidden; when 7 is bound to cell B, the frame moves to B. If B is bound first, A no longer
    // holds the frame and leaves it alone.
    if (model == selectModel) {
        (*SelectShowRect).SetParent(engine::Handle<engine::Node>(&cellNode));
        (*SelectShowRect).SetActive(true);
    } else if ((*SelectShowRect).Parent() == &cellNode) {
        (*SelectShowRect).SetActive(false);
    }
}

// One frame serves the whole grid: giving it a new parent takes it off the cell chosen before. The
// model is kept apart from the card so that binding can find the chosen cell again after
// scrolling.
void CardOfYourChoicePanel::Select(int modelId, engine::Node& cell) {
    selectCard = CardOf(modelId);
    selectModel = modelId;
    if (!SelectShowRect) return;
    engine::Node& frame = (*SelectShowRect);
    frame.SetParent(engine::Handle<engine::Node>(&cell));
    frame.SetAsLastSibling();
    frame.SetActive(true);
}

void CardOfYourChoicePanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    selectCard.reset();
    selectModel = 0;
    // The frame goes back under the panel's own node, so that it does not stay hanging in a grid
    // cell between opens.
    if (SelectShowRect) {
        (*SelectShowRect).SetParent(engine::Handle<engine::Node>(&GetNode()));
        (*SelectShowRect).SetActive(false);
    }
    for (UIButton* button : {CloseBtn.Get(), ExchangeBtn.Get()})
        if (button) button->RemoveAllListeners();
    // Each open adds a bind callback; one left behind would fill every cell twice after the next
    // open.
    if (grid) grid->bindCell.Remove(bindListener);
}

}  // namespace Tandu::Cards
