#pragma once

#include "meta/cards/CardPanels.h"

#include <memory>

#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "shell/modules/CodexModule.h"
#include "ui/kit/UIPanelViewBase.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Cards {

/// The gem panel: the player's gems and what they buy, a card pack or a chosen card, and decomposing everything.
class CardOptionalPanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    engine::Handle<UIButton> BuyCardPackgeBtn;
    engine::Handle<UIButton> CardOfYourChoicBtn;
    engine::Handle<UIButton> TransformAllBtn;
    engine::Handle<engine::Text> GemCountTmp;
    engine::Handle<engine::Text> CardOfYourChoiceTmp;
    engine::Handle<engine::Text> BuyCardPackgeTmp;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, BuyCardPackgeBtn, CardOfYourChoicBtn, TransformAllBtn, GemCountTmp,
                          CardOfYourChoiceTmp, BuyCardPackgeTmp)

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    void ShowGems();
    /// Takes the record again and shows its gems.
    void ReadGems();

    int cardOfYourChoiceConsume = 0;
    int gemExchangeCardBagConsume = 0;
    std::shared_ptr<const CodexData> codexData;
    engine::ListenerId refreshListener{};
};

/// The chosen card: every toy's card of the quality on offer; the player picks one and buys it with gems.
class CardOfYourChoicePanel : public UIPanelViewBase {
public:
    engine::Handle<UIButton> CloseBtn;
    engine::Handle<UIButton> ExchangeBtn;
    engine::Handle<engine::RecyclingList> grid;
    engine::Handle<engine::Node> ViewContent;
    engine::Handle<engine::Node> SelectShowRect;
    /// The sprite folder of the cards' faces and toys.
    std::string IconSpriteAtlas = kCardAtlas;
    ENGINE_DERIVED_FIELDS(UIPanelViewBase, CloseBtn, ExchangeBtn, grid, ViewContent, SelectShowRect, IconSpriteAtlas)

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    void OnGetItemByRowColumn(int index, engine::Node& cell);
    void Select(int modelId, engine::Node& cell);
    std::shared_ptr<ShowCardData> CardOf(int modelId) const;

    int cardOfYourChoiceMaxQuality = 0;
    std::vector<int> list;
    engine::OrderedMap<int, Game::CodexModule::CardList> userCollectionCardDic;
    std::shared_ptr<ShowCardData> selectCard;
    int selectModel = 0;
    engine::ListenerId bindListener{};
};

}  // namespace Tandu::Cards
