/*
 * Holds the player's card collection and sends the requests that upgrade, decompose, choose or buy
 * cards and claim the box reward. Inited copies the card tables and limits from the configuration
 * and registers the receivers; from then on codex texts, pushed or in replies, go through
 * SetCodexData, which replaces the record, marks new cards, refreshes the cached card lists and
 * broadcasts. The upgrade and transform queries read those cached lists, so they find nothing
 * until a first record has arrived. Some requests are checked locally first and refused without
 * reaching the server.
 */
#include "shell/modules/CodexModule.h"

#include <algorithm>
#include <stdexcept>

#include "content/config/ConfigManager.h"
#include "engine/core/Broadcast.h"
#include "shell/Game.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/ModuleRoad.h"
#include "shell/modules/PlayerModule.h"
#include "shell/net/BusinessOperation.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/net/NetHooks.h"
#include "shell/net/ServerError.h"
#include "shell/net/records/CodexMessages.h"
#include "shell/net/records/WebApiProtocol.h"
#include "storage/Vlt.h"

namespace Tandu::Game {

namespace {

// The text key of the toast shown when the gems do not cover a card pack.
constexpr std::string_view kGemPackTip = "Collection_tips_1";

// Empty parts are kept, so "a||b" gives three parts and an empty text gives one empty part;
// callers rely on this to count and place the parts.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    for (std::string::size_type start = 0;;) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

/// A decimal number of a change text; anything else fails the reply's handling.
int Decimal(const std::string& text) {
    try {
        return ConfigManager::ParseInt(text);
    } catch (const std::exception&) {
        throw std::invalid_argument("卡牌数据错误: '" + text + "' is no decimal number");
    }
}

/// The record text with an absent or empty progress (and the parts after it) read as zeros, as a codex that has
/// not started its progress yet is sent.
std::string WithProgress(const std::string& text) {
    // Part 1 is the progress. A text "x" becomes "x|0,0,0,0|0|0|0|0", and "x||5" becomes
    // "x|0,0,0,0|5|0|0|0": later parts that hold something are kept.
    constexpr std::size_t kProgressPart = 1;
    constexpr std::size_t kParts = 6;
    std::vector<std::string> parts = Split(text, '|');
    // A text with a progress passes through untouched, even if parts after it are empty.
    if (parts.size() > kProgressPart && !parts[kProgressPart].empty()) return text;
    parts.resize(std::max(parts.size(), kParts));
    parts[kProgressPart] = "0,0,0,0";
    std::string whole;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) whole += '|';
        // The part before the progress stays as sent, even when empty, since the zeros are for the
        // parts after it.
        whole += i > kProgressPart && parts[i].empty() ? "0" : parts[i];
    }
    return whole;
}

// Turns a request down without sending it: the caller gets an already rejected promise and handles
// it like any other failure. The error goes out as given, so a caller that wants it localised does
// that first, while the toast is localised here.
template <class T>
engine::Promise<T> Refuse(std::string_view error, std::optional<std::string_view> toast = std::nullopt) {
    if (toast) NetHooks::ShowToast(NetHooks::Localise(std::string(*toast)), BusinessOperation::kToastSeconds);
    return engine::Promise<T>::Rejected(std::string(error));
}

// Posts the request under its protocol number. The apply function runs on the reply, and what it
// returns is what the caller's promise resolves with.
template <class Response, class Request, class Apply>
auto Send(std::int32_t protocol, const Request& request, Apply apply) {
    return MemberApiCnt::Inst().RequestData<Response>(BusinessOperation::Of(protocol), request, std::move(apply));
}

// GetModelCardList returns a reference, so an unknown model needs an empty list that outlives the
// call.
const CodexModule::CardList kNoCards;

}  // namespace

void CodexModule::Inited() {
    GameModuleBase::Inited();
    ConfigManager& config = ConfigManager::Instance();
    cardDicJson = config.collection_cardLoader.DicItem;
    codexBoxListJson = config.collection_score_rewardLoader.GetAllItems().value_or(decltype(codexBoxListJson){});
    cardDecomposeGemList = config.CardBreakdownGemCount.value_or(std::vector<int>{});
    cardUpgradeMaxQuality = config.CardUpgradeMaxQuality;
    cardDecomposeMaxQuality = config.CardDecomposeMaxQuality;
    cardOfYourChoiceMaxQuality = config.CardOfYourChoiceMaxQuality;
    cardOfYourChoiceConsume = config.CardOfYourChoiceConsume;
    gemExchangeCardBagConsume = config.GemExchangeCardBag;
    cardUpgradeConsumeCount = config.CardUpgradeConsumeCount;
    // Emptying the lists makes the next SetCodexData rebuild them from the card table just copied,
    // instead of updating single counts.
    cardModelIdList.clear();
    userCollectionCardDic.clear();
    codexRedList = Kvt::Vlt::GetIntList(kRedListKey);
    // Both receivers capture this module, so it has to live as long as they can be called. This
    // one passes no change text, so it marks no card as new.
    if (auto* player = Game::Instance().GetModule<PlayerModule>())
        player->SetReceiver("CodexData", [this](const std::string& text) { SetCodexData(text, "", kPackShowText); });
    // Every reply that carries the codex hands it here, with the cards it changed.
    road::CodexReceiver() = [this](const std::string& text, const std::string& change, int kind) {
        SetCodexData(text, change, kind);
    };
}

// Makes a fresh object on each call, so that a list offered to a caller can carry its own count
// and selection without touching the cached card.
CodexModule::CardRef CodexModule::Card(const CardRow& row, int count, bool selected) const {
    auto card = std::make_shared<ShowCardData>();
    card->CardJson = row;
    card->CardCount = count;
    card->IsSelect = selected;
    return card;
}

void CodexModule::SetCodexData(const std::string& data, const std::string& changeCardData, int type) {
    if (data.empty()) {
        // An empty text creates an empty record the first time and otherwise keeps the current
        // one; the change text is not looked at, and nothing is broadcast.
        if (!codexData) codexData = std::make_shared<CodexData>();
        return;
    }
    // Everything is read before anything changes, so that a text that does not read leaves the module as it was.
    // A record without its progress part reads as zeros.
    auto parsed = ReadRecordText<CodexData>(WithProgress(data));
    CardList changed;
    if (!changeCardData.empty()) {
        // The two kinds of change text are read differently: pack text goes through the item
        // module, and without that module no card counts as changed. Its cards may lack a table
        // row, which the loops below need, so those are dropped.
        if (type == kPackShowText) {
            if (auto* items = Game::Instance().GetModule<ItemModule>()) {
                for (const CardPackRef& pack : items->ConvertStringToReturnMainShowCardPackData(changeCardData))
                    for (const CardRef& card : pack->CardPackShowCardData)
                        if (card->CardJson) changed.push_back(card);
            }
        } else {
            changed = ConvertStringToShowCardData(changeCardData, false);
        }
    }

    bool appended = false;
    for (const CardRef& card : changed) {
        // Compared with the old record, which is why this runs before codexData is replaced;
        // afterwards the new cards would already be in it. With no record yet, each changed card
        // counts as new.
        if (codexData && codexData->CodexCardDic.contains(card->CardJson->ID)) continue;
        // The list holds model ids, one entry per new card, so two new cards of one model add its
        // id twice.
        codexRedList.push_back(card->CardJson->ModelID);
        appended = true;
    }
    if (appended) SaveRedList();

    auto record = std::make_shared<CodexData>(std::move(*parsed));
    codexData = record;
    // A card missing from the new record counts as zero copies.
    auto owned = [&record](int id) {
        auto found = record->CodexCardDic.find(id);
        return found == record->CodexCardDic.end() ? 0 : found->second;
    };
    // The first record builds a list for each model in the table, unowned cards included with
    // count 0. Models and their cards keep the table's order, which checkTransformCard depends on.
    if (userCollectionCardDic.empty()) {
        for (const auto& [id, row] : cardDicJson) {
            if (!row) continue;
            auto list = userCollectionCardDic.find(row->ModelID);
            if (list == userCollectionCardDic.end()) {
                cardModelIdList.push_back(row->ModelID);
                list = userCollectionCardDic.try_emplace(row->ModelID).first;
            }
            list.value().push_back(Card(row, owned(id), true));
        }
    } else {
        // Later records refresh just the cards named in the change text. The count comes from the
        // record, not from that text: a change "1*12" with 4 copies of card 12 in the record sets
        // 4. The cached object is changed in place, so whoever shares it sees the new count.
        for (const CardRef& card : changed) {
            auto list = userCollectionCardDic.find(card->CardJson->ModelID);
            if (list == userCollectionCardDic.end()) continue;
            for (const CardRef& cached : list->second)
                if (cached->CardJson && cached->CardJson->ID == card->CardJson->ID)
                    cached->CardCount = owned(card->CardJson->ID);
        }
    }
    // Sent last, so that listeners read the new record, lists and marks.
    engine::Broadcast::Send(std::string(kRedRefresh));
}

// Reads entries of count and card id: "2*15-1*7" is two of card 15 and one of card 7. With
// showPositive, entries whose count is not above zero are left out. A part that is no number
// throws.
CodexModule::CardList CodexModule::ConvertStringToShowCardData(const std::string& str, bool showPositive) const {
    CardList cards;
    if (str.empty()) return cards;
    for (const std::string& entry : Split(str, '-')) {
        const std::vector<std::string> parts = Split(entry, '*');
        // One entry without both parts empties the whole result, including cards already read; a
        // trailing '-' is enough, as it leaves an empty last entry.
        if (parts.size() < 2) return {};
        const int count = Decimal(parts[0]);
        const int id = Decimal(parts[1]);
        if (showPositive && count <= 0) continue;
        // A card that the table lacks is skipped.
        auto row = cardDicJson.find(id);
        if (row == cardDicJson.end() || !row->second) continue;
        cards.push_back(Card(row->second, count, false));
    }
    return cards;
}

// Takes out one entry, so a model listed twice is still new after one call. The store is written
// only when something was removed.
void CodexModule::RemoveRedList(int modelId) {
    auto found = std::find(codexRedList.begin(), codexRedList.end(), modelId);
    if (found == codexRedList.end()) return;
    codexRedList.erase(found);
    SaveRedList();
}

void CodexModule::SaveRedList() const {
    Kvt::Vlt::SetIntList(kRedListKey, codexRedList, false);
}

bool CodexModule::IsNew(int modelId) const {
    return std::find(codexRedList.begin(), codexRedList.end(), modelId) != codexRedList.end();
}

const CodexModule::CardList& CodexModule::GetModelCardList(int modelId) const {
    auto found = userCollectionCardDic.find(modelId);
    return found == userCollectionCardDic.end() ? kNoCards : found->second;
}

CodexModule::CardList CodexModule::checkUpgradeCard(int modelId) const {
    CardList offered;
    // Guards the division below against a missing or zero setting; nothing can be upgraded then.
    if (cardUpgradeConsumeCount <= 0) return offered;
    for (const CardRef& card : GetModelCardList(modelId)) {
        // Whole sets only: at 3 cards a set, 7 copies make 2 sets and 6 cards are offered, while 2
        // copies make none.
        const int sets = card->CardCount / cardUpgradeConsumeCount;
        if (card->CardJson->Quality < cardUpgradeMaxQuality && sets >= 1)
            offered.push_back(Card(card->CardJson, sets * cardUpgradeConsumeCount, true));
    }
    return offered;
}

CodexModule::CardList CodexModule::GetUpgradeCard(int modelId) const {
    // -1 stands for all models.
    if (modelId != -1) return checkUpgradeCard(modelId);
    CardList all;
    for (const auto& [model, list] : userCollectionCardDic) {
        CardList one = checkUpgradeCard(model);
        all.insert(all.end(), one.begin(), one.end());
    }
    return all;
}

// Lists what one model can give up when all models are transformed together. Walking the list
// backwards is best-first only if the card table lists a model's cards by rising quality. Nothing
// is offered until the mark shows that a better card stays behind.
CodexModule::CardList CodexModule::checkTransformCard(int modelId) const {
    // From the best card down: a model keeps its best card, whether that is one above the ceiling or one copy of the
    // ceiling card.
    enum class Mark { None, HigherOwned, OneKept };
    const CardList& cards = GetModelCardList(modelId);
    CardList offered;
    Mark mark = Mark::None;
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        const CardRef& card = *it;
        const int quality = card->CardJson->Quality;
        if (quality > cardDecomposeMaxQuality) {
            // With a ceiling of 4 and a quality 5 card owned, 3 copies of quality 4 and 2 of
            // quality 3 are all offered, as the better card remains.
            if (card->CardCount > 0) mark = Mark::HigherOwned;
            continue;
        }
        if (mark == Mark::None) {
            // With no higher card owned, 3 copies of quality 4 offer 2 and keep one, and the 2 of
            // quality 3 below are then offered in full. A single copy leaves the mark unset, so
            // the cards below it are not offered either.
            if (quality == cardDecomposeMaxQuality && card->CardCount >= 2) {
                mark = Mark::OneKept;
                offered.push_back(Card(card->CardJson, card->CardCount - 1, true));
            }
            continue;
        }
        if (card->CardCount <= 0) continue;
        const bool keepOne = quality == cardDecomposeMaxQuality && mark == Mark::OneKept;
        offered.push_back(Card(card->CardJson, card->CardCount - (keepOne ? 1 : 0), true));
    }
    return offered;
}

CodexModule::CardList CodexModule::GetTransformCard(int modelId) const {
    CardList offered;
    // A single model follows a simpler rule than the sweep over all: each owned card below the
    // ceiling is offered in full and the ceiling card never. With ceiling 4, 3 copies of quality 4
    // and 2 of quality 3 give just the latter 2.
    if (modelId != -1) {
        for (const CardRef& card : GetModelCardList(modelId))
            if (card->CardCount > 0 && card->CardJson->Quality < cardDecomposeMaxQuality)
                offered.push_back(Card(card->CardJson, card->CardCount, true));
        return offered;
    }
    for (const auto& [model, list] : userCollectionCardDic) {
        CardList one = checkTransformCard(model);
        offered.insert(offered.end(), one.begin(), one.end());
    }
    return offered;
}

engine::Promise<CodexModule::CardList> CodexModule::CardUpgradeRequest(int upgradeType,
                                                                       std::vector<int> cardUpgradeIds) {
    ::CardUpgradeRequest request;
    request.UpgradeType = upgradeType;
    request.CardUpgradeIds = std::move(cardUpgradeIds);
    return Send<CardUpgradeResponse>(WebApiProtocol::DORV_CardUpgrade, request,
                                     [this](const CardUpgradeResponse& reply) {
                                         const std::string changed = reply.ChangeCardArray.value_or("");
                                         // The caller gets the cards with a count above zero,
                                         // while SetCodexData takes the whole text, so that
                                         // entries left out here have their cached counts
                                         // refreshed too.
                                         CardList gained = ConvertStringToShowCardData(changed, true);
                                         SetCodexData(reply.CodexData.value_or(""), changed, kPlainList);
                                         return gained;
                                     });
}

// The reply brings the record and the gems but no change text, so the caller passes the cards
// given up as transformStr, in the count*id form. It is captured by value because the reply comes
// after this call has returned.
engine::Promise<int> CodexModule::CardDecompose(int decomposeType, std::vector<int> cardDecomposeIds,
                                                std::string transformStr) {
    CardDecomposeRequest request;
    request.DecomposeType = decomposeType;
    request.CardDecomposeIds = std::move(cardDecomposeIds);
    return Send<CardDecomposeResponse>(WebApiProtocol::DORV_CardDecompose, request,
                                       [this, transformStr](const CardDecomposeResponse& reply) {
                                           SetCodexData(reply.CodexData.value_or(""), transformStr, kPlainList);
                                           return static_cast<int>(reply.GemCount);
                                       });
}

engine::Promise<std::string> CodexModule::GetBoxReward() {
    const CodexProgressData progress = codexData ? codexData->CodexProgress : CodexProgressData{};
    // Reward levels count from 1 and rows from 0, so level 3 is checked against row 2; points
    // equal to its NeedScore are enough. The range tests come first, as they keep the index inside
    // the table.
    const int level = progress.RewardLevel;
    // No claimable level, or one past the table, can never be claimed: refused like one whose points fall short.
    if (level < 1 || static_cast<std::size_t>(level) > codexBoxListJson.size() || !codexBoxListJson[level - 1] ||
        progress.TotalPoints < codexBoxListJson[level - 1]->NeedScore) {
        return Refuse<std::string>(NetHooks::Localise(ServerError::GetBoxReward_Error_5));
    }
    return Send<GetBoxRewardResponse>(
        WebApiProtocol::DORV_GetBoxReward, GetBoxRewardRequest{}, [this](const GetBoxRewardResponse& reply) {
            // The codex, role, items and buffs are brought up to date before the reward show is
            // queued. The card text here is pack text, hence the kind.
            SetCodexData(reply.CodexData.value_or(""), reply.ShowCardData.value_or(""), kPackShowText);
            road::SetRole(reply.RoleData);
            road::RefreshItems(reply.ItemData);
            road::SetBuffs(reply.LimitTimeitemUseData);
            road::QueueRewardShow(reply.ShowItemData, reply.ShowChestItem, reply.ShowCardData);
            return reply.ShowItemData.value_or("");
        });
}

engine::Promise<> CodexModule::CardOfYourChoice(int cardId) {
    auto row = cardDicJson.find(cardId);
    // The checks run from card to price: the card must be in the table, have exactly the quality
    // on offer, and be covered by the gems held. Each failure has its own error.
    if (row == cardDicJson.end() || !row->second) return Refuse<void>(ServerError::CardOfYourChoice_Error_4);
    if (row->second->Quality != cardOfYourChoiceMaxQuality) return Refuse<void>(ServerError::CardOfYourChoice_Error_5);
    if (GemCount() < cardOfYourChoiceConsume) return Refuse<void>(ServerError::CardOfYourChoice_Error_6);
    ::CardOfYourChoiceRequest request;
    request.CardId = cardId;
    return Send<CardOfYourChoiceResponse>(
        WebApiProtocol::DORV_CardOfYourChoice, request, [this, cardId](const CardOfYourChoiceResponse& reply) {
            // The change text is written here, one copy of the chosen card, so that its cached
            // count is refreshed and it is marked new if it was not owned.
            SetCodexData(reply.CodexData.value_or(""), "1*" + std::to_string(cardId), kPlainList);
        });
}

engine::Promise<CodexModule::CardList> CodexModule::GemExchangeCardBag() {
    // Having exactly the price is enough. Unlike the other refusals, this one also shows a toast.
    if (GemCount() < gemExchangeCardBagConsume)
        return Refuse<CardList>(ServerError::GemExchangeCardBag_Error_4, kGemPackTip);
    return Send<GemExchangeCardBagResponse>(WebApiProtocol::DORV_GemExchangeCardBag, GemExchangeCardBagRequest{},
                                            [this](const GemExchangeCardBagResponse& reply) {
                                                const std::string cards = reply.ShowCardReward.value_or("");
                                                // Entries with a zero count are kept here, unlike in
                                                // the upgrade reply.
                                                CardList received = ConvertStringToShowCardData(cards, false);
                                                SetCodexData(reply.CodexData.value_or(""), cards, kPlainList);
                                                return received;
                                            });
}

}  // namespace Tandu::Game
