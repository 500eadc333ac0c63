#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/rows/CardRows.h"
#include "engine/core/Promise.h"
#include "engine/fields/OrderedMap.h"
#include "framework/events/MessageName.h"
#include "shell/GameModuleBase.h"
#include "shell/modules/ReturnMainShowData.h"
#include "shell/net/records/CodexData.h"

namespace Tandu::Game {

/// The card collection: the codex record as the server last sent it, a per-model view of every card with the owned
/// counts, the models with cards the player has not looked at yet (the red list, kept on the device), the upgrade and
/// decompose candidates, and the five card operations of the server.
class CodexModule : public GameModuleBase {
public:
    using CardRef = std::shared_ptr<ShowCardData>;
    using CardList = std::vector<CardRef>;
    using CardRow = std::shared_ptr<Conf::Collection_card>;

    static constexpr std::string_view kRedListKey = "CodexRedList";
    static constexpr std::string_view kRedRefresh = MessageName::MN_CodexRed_Refresh;
    /// Change texts: a card-pack show text, or a plain card list.
    enum ChangeType { kPackShowText = 1, kPlainList = 2 };

    void Inited() override;

    /// Stores a new record and applies a change text. Throws, keeping the previous record, for a record or change
    /// text that does not read.
    void SetCodexData(const std::string& data, const std::string& changeCardData, int type);
    /// A plain card list as fresh cards; empty when any entry lacks its "*". With `showPositive`, counts of 0 or
    /// less are left out. Throws for a count or id that is no decimal number.
    CardList ConvertStringToShowCardData(const std::string& str, bool showPositive) const;
    /// Forgets one occurrence of the model in the red list and saves the list when one was there.
    void RemoveRedList(int modelId);

    std::shared_ptr<const CodexData> GetCodexData() const { return codexData; }
    const std::vector<std::shared_ptr<Conf::Collection_score_reward>>& GetCodexBoxListJson() const {
        return codexBoxListJson;
    }
    int GetCardOfYourChoiceConsume() const { return cardOfYourChoiceConsume; }
    int GetGemExchangeCardBagConsume() const { return gemExchangeCardBagConsume; }
    std::vector<int>& GetRedCardIdList() { return codexRedList; }
    const engine::OrderedMap<int, CardRow>& GetCardDicJson() const { return cardDicJson; }
    const std::vector<int>& GetCardDecomposeGemList() const { return cardDecomposeGemList; }
    int GetCardOfYourChoiceMaxQuality() const { return cardOfYourChoiceMaxQuality; }
    std::pair<const std::vector<int>&, const engine::OrderedMap<int, CardList>&> GetShowCardData() const {
        return {cardModelIdList, userCollectionCardDic};
    }
    /// The cached cards of a model; empty for a model without cards.
    const CardList& GetModelCardList(int modelId) const;
    bool IsNew(int modelId) const;

    /// Upgrade candidates of one model, or of all with -1: count = the cards a full set of upgrades takes.
    CardList GetUpgradeCard(int modelId) const;
    /// Decompose candidates of one model (the whole count of every card below the ceiling), or of all with -1
    /// (each model keeps its best card).
    CardList GetTransformCard(int modelId) const;

    engine::Promise<CardList> CardUpgradeRequest(int upgradeType, std::vector<int> cardUpgradeIds);
    engine::Promise<int> CardDecompose(int decomposeType, std::vector<int> cardDecomposeIds, std::string transformStr);
    /// Resolves with the reward item text.
    engine::Promise<std::string> GetBoxReward();
    engine::Promise<> CardOfYourChoice(int cardId);
    engine::Promise<CardList> GemExchangeCardBag();

    // Configuration, taken at `Inited`.
    engine::OrderedMap<int, CardRow> cardDicJson;
    std::vector<std::shared_ptr<Conf::Collection_score_reward>> codexBoxListJson;
    std::vector<int> cardDecomposeGemList;
    int cardUpgradeMaxQuality = 0;
    int cardDecomposeMaxQuality = 0;
    int cardOfYourChoiceMaxQuality = 0;
    int cardOfYourChoiceConsume = 0;
    int gemExchangeCardBagConsume = 0;
    int cardUpgradeConsumeCount = 0;

    std::shared_ptr<const CodexData> codexData;
    engine::OrderedMap<int, CardList> userCollectionCardDic;
    std::vector<int> cardModelIdList;
    std::vector<int> codexRedList;

private:
    CardList checkUpgradeCard(int modelId) const;
    CardList checkTransformCard(int modelId) const;
    CardRef Card(const CardRow& row, int count, bool selected) const;
    void SaveRedList() const;
    int GemCount() const { return codexData ? codexData->GemCount : 0; }
};

}  // namespace Tandu::Game
