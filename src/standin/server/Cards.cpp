// The card collection: draws, packs, points, score chests, and the five card operations.
#include "standin/server/Cards.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numeric>

#include "shell/net/records/CodexMessages.h"
#include "shell/net/records/WebApiProtocol.h"
#include "standin/server/Replies.h"
#include "standin/server/Rules.h"

namespace standin::cards {
namespace {

using Tandu::Game::Conf::Collection_card;
using Tandu::Game::Conf::Collection_card_pack;

constexpr int kTopQuality = 5;
// Pack levels and the codex counter that each kind of pack keeps.
constexpr int kLastNormalPack = 2;
constexpr int kIntermediatePack = 3;
// Goose grades.
constexpr std::int32_t kGooseNormal = 1;
// Cards that goose levels give.
constexpr int kGooseSource = 2;

// Codes of the card operations.
constexpr std::int32_t kNotOwned = 4;
constexpr std::int32_t kNotAllowed = 5;
// The choice, pack and chest operations number their refusals on their own, so 4 or 5 has a
// meaning only together with the operation that answered it.
constexpr std::int32_t kChoiceUnknown = 4;
constexpr std::int32_t kChoiceQuality = 5;
constexpr std::int32_t kShortOfGems = 6;
constexpr std::int32_t kPackShortOfGems = 4;
constexpr std::int32_t kChestNotReached = 5;

enum DecomposeType { kOneModel = 1, kAllModels = 2 };

// Gives a pointer into the tables, not a copy, and null for an unknown id, which each caller tests
// before it reads the row.
const Collection_card* CardRow(const Tables& tables, std::int32_t id) {
    for (const Collection_card& row : tables.cards)
        if (row.ID == id) return &row;
    return nullptr;
}

const Collection_card_pack* PackRow(const Tables& tables, std::int32_t id) {
    for (const Collection_card_pack& row : tables.cardPacks)
        if (row.ID == id) return &row;
    return nullptr;
}

const Tandu::Game::Conf::Chest_list* ChestRow(const Tables& tables, std::int32_t id) {
    for (const auto& row : tables.chests)
        if (row.ChestID == id) return &row;
    return nullptr;
}

// Looks the card up without inserting it. That matters because AddCards takes the mere presence of
// an entry, even at count 0, as proof that the card has already earned its points.
std::int32_t Owned(const CodexData& codex, std::int32_t id) {
    auto found = codex.CodexCardDic.find(id);
    return found == codex.CodexCardDic.end() ? 0 : found->second;
}

// Qualities count from 1 and list positions from 0, so At({5, 10}, 2) is 10. A quality outside the
// list gives 0, which serves as no weight, no gems or no points.
std::int32_t At(const std::vector<std::int32_t>& list, int quality) {
    return quality >= 1 && static_cast<std::size_t>(quality) <= list.size() ? list[std::size_t(quality - 1)] : 0;
}

/// A quality from 1 drawn by weights; with no weight at all, the lowest allowed.
int DrawQuality(const std::vector<std::int32_t>& weights, int lowest, std::mt19937& random) {
    std::vector<int> allowed;
    std::vector<double> weight;
    for (int quality = lowest; quality <= kTopQuality; ++quality) {
        allowed.push_back(quality);
        // Negative weights count as 0. Both lists grow together, so the position drawn below also
        // finds its quality: weights {70, 20, 6, 3, 1} with lowest 3 leave 6, 3 and 1 for
        // qualities 3, 4 and 5, and 3 comes up six times in ten.
        weight.push_back(std::max(0, At(weights, quality)));
    }
    if (std::accumulate(weight.begin(), weight.end(), 0.0) <= 0) return lowest;
    std::discrete_distribution<std::size_t> pick(weight.begin(), weight.end());
    return allowed[pick(random)];
}

/// A card of the quality among the rows that `fits` allows; the nearest lower quality when it has none.
template <class Fits>
std::int32_t CardOfQuality(const Tables& tables, int quality, std::mt19937& random, Fits fits) {
    for (int wanted = quality; wanted >= 1; --wanted) {
        std::vector<std::int32_t> ids;
        for (const Collection_card& row : tables.cards)
            if (row.Quality == wanted && fits(row)) ids.push_back(row.ID);
        // Every fitting card of the quality has the same chance. The result is 0 when no quality
        // from the wanted one down to 1 has a fitting card, so callers must treat 0 as no card.
        if (!ids.empty()) return ids[std::uniform_int_distribution<std::size_t>(0, ids.size() - 1)(random)];
    }
    return 0;
}

/// Raises the lowest draws until at least `count` of them reach `quality`, each raised one drawn by the same odds
/// above that quality.
void Guarantee(std::vector<int>& qualities, int count, int quality, const std::vector<std::int32_t>& weights,
               std::mt19937& random) {
    // Draws start at quality 1, so a guarantee of quality 1 or less is already met by all of them.
    if (count <= 0 || quality <= 1) return;
    auto reached = [&] {
        return static_cast<int>(std::count_if(qualities.begin(), qualities.end(), [&](int q) { return q >= quality; }));
    };
    // The count is capped at the number of draws, since the loop could not end otherwise. While
    // too few have reached the quality, the lowest draw is below it, so each pass adds exactly
    // one: {1, 3, 2} with one card of quality 4 promised becomes {4 or 5, 3, 2}.
    while (reached() < std::min<int>(count, int(qualities.size()))) {
        *std::min_element(qualities.begin(), qualities.end()) = DrawQuality(weights, quality, random);
    }
}

// Returns a reference, so that OpenPack counts up the codex's own field. Levels up to 2 share one
// counter, level 3 has its own, and all higher levels share the third.
std::int32_t& OpenedCounter(CodexData& codex, int packLevel) {
    if (packLevel <= kLastNormalPack) return codex.OpenNormalCount;
    if (packLevel == kIntermediatePack) return codex.OpenIntermediateCount;
    return codex.OpenAdvancedCount;
}

std::string ItemsText(const std::vector<ItemData>& items) {
    std::string text;
    for (const ItemData& item : items) {
        if (!text.empty()) text += '|';
        text += WriteRecordText(item);
    }
    return text;
}

// An empty text marks the first part, which is why no separator is put before it.
void Join(std::string& text, char separator, const std::string& part) {
    if (!text.empty()) text += separator;
    text += part;
}

std::vector<CardCount> Singles(const std::vector<std::int32_t>& ids) {
    std::vector<CardCount> cards;
    for (std::int32_t id : ids) cards.push_back({id, 1});
    return cards;
}

// ---- The operations.

OperationReply Upgrade(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<CardUpgradeRequest>(data);
    const Tables& tables = operation.tables;
    const CardSettings& settings = tables.settings.cards;
    CodexData codex = ReadCodex(operation.player, tables);
    // Every count is taken before any change, as the game showed them, so that a card made by one upgrade is not
    // spent by the next one in the same request.
    const CodexData before = codex;
    // An id sent twice is kept once; otherwise its copies, read from the unchanged counts, would
    // be spent twice.
    std::vector<std::int32_t> ids;
    for (std::int32_t id : request.CardUpgradeIds)
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    if (ids.empty()) return Refuse<CardUpgradeResponse>(kNotOwned, "no card to upgrade");
    engine::OrderedMap<std::int32_t, std::int32_t> change;
    std::vector<CardCount> gained;
    // A refusal in the middle of this loop leaves the player as he was, because the changes are
    // made to a local codex that is written only after the last card has passed.
    for (std::int32_t id : ids) {
        const Collection_card* row = CardRow(tables, id);
        // The card to be made is looked for under the next id, and the test below accepts it only
        // if it is the same model exactly one quality higher.
        const Collection_card* next = CardRow(tables, id + 1);
        if (!row) return Refuse<CardUpgradeResponse>(kNotOwned, "no such card");
        if (row->Quality >= settings.upgradeMaxQuality || !next || next->ModelID != row->ModelID ||
            next->Quality != row->Quality + 1) {
            return Refuse<CardUpgradeResponse>(kNotAllowed, "the card cannot be upgraded");
        }
        // All whole sets are used at once and the rest stays: with 7 copies and 3 to a set, 2 sets
        // are made, 6 copies go and 1 is left.
        const std::int32_t sets = Owned(before, id) / settings.upgradeConsumeCount;
        if (sets < 1) return Refuse<CardUpgradeResponse>(kNotOwned, "not enough copies to upgrade");
        codex.CodexCardDic[id] -= sets * settings.upgradeConsumeCount;
        // A spent card is listed with 0 gained unless another upgrade of this request makes it.
        // With ids 11 and 12, the first step records 11 at 0 and 12 at its new sets; the second
        // then leaves the entry of 12 alone and adds 13.
        change.try_emplace(id, 0);
        change[next->ID] += sets;
        gained.push_back({next->ID, sets});
    }
    // New cards go in through AddCards, not straight into the dictionary, so that a card owned for
    // the first time earns its points and the progress is worked out anew before the codex is
    // written.
    AddCards(codex, tables, gained);
    std::vector<CardCount> listed;
    for (const auto& [id, count] : change) listed.push_back({id, count});
    CardUpgradeResponse reply;
    reply.CodexData = WriteCodex(operation.player, codex);
    reply.ChangeCardArray = PlainList(listed);
    return Answer(reply);
}

OperationReply Decompose(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<CardDecomposeRequest>(data);
    const Tables& tables = operation.tables;
    const CardSettings& settings = tables.settings.cards;
    CodexData codex = ReadCodex(operation.player, tables);
    // What may be given up is worked out from this copy for each id, so the order of the ids in
    // the request does not change the result.
    const CodexData before = codex;
    std::int32_t gems = 0;
    std::vector<std::int32_t> done;
    for (std::int32_t id : request.CardDecomposeIds) {
        // Unlike a card that is not owned, a repeated id is passed over without refusing the
        // request.
        if (std::find(done.begin(), done.end(), id) != done.end()) continue;
        done.push_back(id);
        const Collection_card* row = CardRow(tables, id);
        if (!row || Owned(before, id) <= 0) return Refuse<CardDecomposeResponse>(kNotOwned, "the card is not owned");
        std::int32_t count = 0;
        if (request.DecomposeType == kAllModels) {
            // The game offered the model's cards less its best one; the same rule gives the same counts here.
            std::vector<std::pair<std::int32_t, std::int32_t>> model;
            std::size_t position = 0;
            for (const Collection_card& card : tables.cards) {
                if (card.ModelID != row->ModelID) continue;
                // Remembers where the requested card stands in its model's list, because the rule
                // below answers for the whole model and only this card's count is wanted.
                if (card.ID == id) position = model.size();
                model.push_back({card.Quality, Owned(before, card.ID)});
            }
            count = KeepBestDecompose(model, settings.decomposeMaxQuality)[position];
        } else if (request.DecomposeType == kOneModel && row->Quality < settings.decomposeMaxQuality) {
            // In this mode all copies go, the last one included, but only for a card below the
            // quality limit. A card at the limit, or an unknown mode, leaves the count at 0 and is
            // refused below.
            count = Owned(before, id);
        }
        if (count <= 0) return Refuse<CardDecomposeResponse>(kNotAllowed, "the card cannot be decomposed");
        codex.CodexCardDic[id] -= count;
        // With 5 gems set for quality 2, three copies of such a card bring 15.
        gems += At(settings.breakdownGems, row->Quality) * count;
    }
    if (done.empty()) return Refuse<CardDecomposeResponse>(kNotOwned, "no card to decompose");
    codex.GemCount += gems;
    CardDecomposeResponse reply;
    reply.CodexData = WriteCodex(operation.player, codex);
    reply.GemCount = gems;
    return Answer(reply);
}

OperationReply ClaimScoreChest(Operation& operation, std::string_view data) {
    engine::FromJson<GetBoxRewardRequest>(data);
    const Tables& tables = operation.tables;
    CodexData codex = ReadCodex(operation.player, tables);
    const CodexProgressData& progress = codex.CodexProgress;
    // The level is copied because progress refers into the codex, and UpdateProgress changes the
    // reward level there before the work is done.
    const std::int32_t level = progress.RewardLevel;
    // RewardLevel is 0 while no chest is due, so the first test refuses that case and also keeps
    // the index below from running under the list.
    if (level < 1 || static_cast<std::size_t>(level) > tables.scoreRewards.size() ||
        progress.TotalPoints < tables.scoreRewards[std::size_t(level - 1)].NeedScore) {
        return Refuse<GetBoxRewardResponse>(kChestNotReached, "no score chest can be claimed");
    }
    const auto& reward = tables.scoreRewards[std::size_t(level - 1)].Reward;
    codex.CodexProgress.ProgressLevel = level + 1;
    UpdateProgress(codex.CodexProgress, tables);
    // The codex must be stored before the reward is granted: GrantReward reads it afresh from the
    // player and may store it again with new cards or gems. Written afterwards, this copy would
    // wipe those out.
    WriteCodex(operation.player, codex);
    std::vector<ItemData> items;
    // The reward is an id followed by a count, so {7, 3} stands for three of item 7.
    if (reward && reward->size() >= 2) items.push_back({.ItemCount = (*reward)[1], .ItemId = (*reward)[0]});
    const GrantedReward granted = GrantReward(operation.player, tables, items);
    GetBoxRewardResponse reply;
    reply.LimitTimeitemUseData = "";
    reply.RoleData = "";
    // Taken from the player after the grant, so it holds the raised level as well as any cards and
    // gems from the chest. The grant's own codex text is set only when the grant changed the
    // codex.
    reply.CodexData = operation.player.Text("CodexData");
    reply.ItemData = granted.itemData;
    reply.ShowItemData = granted.showItems;
    reply.ShowChestItem = granted.showChests;
    reply.ShowCardData = granted.showCards;
    return Answer(reply);
}

OperationReply ChosenCard(Operation& operation, std::string_view data) {
    const auto request = engine::FromJson<CardOfYourChoiceRequest>(data);
    const Tables& tables = operation.tables;
    const CardSettings& settings = tables.settings.cards;
    const Collection_card* row = CardRow(tables, request.CardId);
    if (!row) return Refuse<CardOfYourChoiceResponse>(kChoiceUnknown, "no such card");
    // The quality must match exactly; a lower card is refused just as a higher one is.
    if (row->Quality != settings.choiceQuality) {
        return Refuse<CardOfYourChoiceResponse>(kChoiceQuality, "that card is not of the quality on offer");
    }
    CodexData codex = ReadCodex(operation.player, tables);
    if (codex.GemCount < settings.choicePrice) return Refuse<CardOfYourChoiceResponse>(kShortOfGems, "not enough gems");
    codex.GemCount -= settings.choicePrice;
    // The chosen card counts like a drawn one, so a first copy also earns its points.
    AddCards(codex, tables, {{row->ID, 1}});
    CardOfYourChoiceResponse reply;
    reply.CodexData = WriteCodex(operation.player, codex);
    reply.CardOfYourChoiceData = PlainList({{row->ID, 1}});
    return Answer(reply);
}

OperationReply GemPack(Operation& operation, std::string_view data) {
    engine::FromJson<GemExchangeCardBagRequest>(data);
    const Tables& tables = operation.tables;
    const CardSettings& settings = tables.settings.cards;
    CodexData codex = ReadCodex(operation.player, tables);
    // A missing pack is refused before any gems are taken, with the same code as a lack of gems.
    if (!PackRow(tables, settings.gemPackId)) return Refuse<GemExchangeCardBagResponse>(kPackShortOfGems, "no pack");
    if (codex.GemCount < settings.packPrice) {
        return Refuse<GemExchangeCardBagResponse>(kPackShortOfGems, "not enough gems");
    }
    codex.GemCount -= settings.packPrice;
    // OpenPack changes only the codex in memory, so the lower gem count, the opened counter and
    // the new cards are all stored by the one write below.
    const std::vector<std::int32_t> drawn = OpenPack(codex, tables, settings.gemPackId, Random());
    GemExchangeCardBagResponse reply;
    reply.CodexData = WriteCodex(operation.player, codex);
    reply.ShowCardReward = PlainList(Singles(drawn));
    return Answer(reply);
}

}  // namespace

std::mt19937& Random() {
    // One source for the whole server: requests take the store one at a time, so the draws follow their order. A
    // scripted run names its seed, so that one script and one seed give one game.
    static std::mt19937 random = [] {
        // The seed is read once, at the first call, and an empty value counts as none. Later
        // changes to the environment have no effect on the draws.
        const char* seed = std::getenv("TANDU_SERVER_SEED");
        if (seed && *seed) {
            std::seed_seq sequence(seed, seed + std::strlen(seed));
            return std::mt19937(sequence);
        }
        return std::mt19937(std::random_device{}());
    }();
    return random;
}

// The count comes before the id: three of card 12 and one of card 15 give "3*12-1*15".
std::string PlainList(const std::vector<CardCount>& cards) {
    std::string text;
    for (const CardCount& card : cards) Join(text, '-', std::to_string(card.count) + '*' + std::to_string(card.cardId));
    return text;
}

CodexData NewCodex(const Tables& tables) {
    CodexData codex;
    UpdateProgress(codex.CodexProgress, tables);
    return codex;
}

CodexData ReadCodex(const Player& player, const Tables& tables) {
    CodexData codex = player.Get<CodexData>("CodexData");
    // The reward level and the value within the level follow from the points and the table, so
    // they are worked out at each read and stored values are not relied on.
    UpdateProgress(codex.CodexProgress, tables);
    return codex;
}

std::string WriteCodex(Player& player, const CodexData& codex) {
    return player.Put("CodexData", codex);
}

void UpdateProgress(CodexProgressData& progress, const Tables& tables) {
    const auto rows = static_cast<std::int32_t>(tables.scoreRewards.size());
    // The upper bound is at least 1 because clamp needs its bounds in order, even when the table
    // has no rows.
    progress.ProgressLevel = std::clamp(progress.ProgressLevel, 1, std::max(1, rows));
    const std::int32_t level = progress.ProgressLevel;
    // A level starts where the row before it was reached. With needs of 10, 30 and 60, level 2 and
    // 35 points, the start is 10, the value is 25, and the reward level is 2 because 35 covers 30.
    const std::int32_t reached = level > 1 ? tables.scoreRewards[std::size_t(level - 2)].NeedScore : 0;
    progress.ProgressValue = std::max(0, progress.TotalPoints - reached);
    const bool finished = level >= rows;
    // The finished test must come first, since with an empty table there is no row to index. At
    // the last level the reward level stays 0.
    progress.RewardLevel =
        !finished && progress.TotalPoints >= tables.scoreRewards[std::size_t(level - 1)].NeedScore ? level : 0;
}

void AddCards(CodexData& codex, const Tables& tables, const std::vector<CardCount>& cards) {
    for (const CardCount& card : cards) {
        // Points go by card and not by copy: three copies of a new card earn the score of its
        // quality once. Unknown cards and counts of 0 or less are passed over without an entry.
        const Collection_card* row = CardRow(tables, card.cardId);
        if (!row || card.count <= 0) continue;
        // A card once owned stays listed at count 0 when it is spent, so that it earns its points only once.
        auto added = codex.CodexCardDic.try_emplace(card.cardId, 0);
        if (added.second) codex.CodexProgress.TotalPoints += At(tables.settings.cards.score, row->Quality);
        added.first.value() += card.count;
    }
    UpdateProgress(codex.CodexProgress, tables);
}

std::int32_t DrawLevelCard(const Tables& tables, std::int32_t levelId, std::mt19937& random) {
    if (tables.cards.empty()) return 0;
    const int quality = DrawQuality(tables.settings.cards.mainLineQualityOdds, 1, random);
    const auto* level = tables.Level(levelId);
    // The first goal of the level names the model whose cards are preferred; 0 stands in when the
    // level or its goals are missing.
    const std::int32_t goal = level && level->GoalID && !level->GoalID->empty() ? level->GoalID->front() : 0;
    const bool goalHasCards = std::any_of(tables.cards.begin(), tables.cards.end(),
                                          [goal](const Collection_card& row) { return row.ModelID == goal; });
    if (goalHasCards) {
        return CardOfQuality(tables, quality, random,
                             [goal](const Collection_card& row) { return row.ModelID == goal; });
    }
    // Without cards for the goal, the draw is from all cards but those that goose levels give.
    // Only if that finds nothing at or below the quality does the next line drop the limit.
    const std::int32_t card =
        CardOfQuality(tables, quality, random, [](const Collection_card& row) { return row.Source != kGooseSource; });
    return card != 0 ? card : CardOfQuality(tables, quality, random, [](const Collection_card&) { return true; });
}

std::int32_t DrawGooseCard(const Tables& tables, std::int32_t grade, const std::vector<std::int32_t>& models,
                           std::mt19937& random) {
    if (tables.cards.empty()) return 0;
    const CardSettings& settings = tables.settings.cards;
    // Every grade other than the normal one uses the odds for difficulty.
    const int quality = DrawQuality(
        grade == kGooseNormal ? settings.gooseNormalQualityOdds : settings.gooseDifficultyQualityOdds, 1, random);
    // Only a toy the level lays in its pile can be caught, so the card stands for one of those.
    auto inPile = [&models](const Collection_card& row) {
        return std::find(models.begin(), models.end(), row.ModelID) != models.end();
    };
    if (std::any_of(tables.cards.begin(), tables.cards.end(), inPile)) {
        // The search widens step by step: goose cards of the pile's toys first, then cards of
        // those toys from any source, both at the drawn quality or the nearest below.
        const std::int32_t card = CardOfQuality(tables, quality, random, [&inPile](const Collection_card& row) {
            return row.Source == kGooseSource && inPile(row);
        });
        if (card != 0) return card;
        const std::int32_t below = CardOfQuality(tables, quality, random, inPile);
        if (below != 0) return below;
        // None so low: the toy's lowest card above the drawn quality.
        int best = 0;
        for (const Collection_card& row : tables.cards)
            if (inPile(row)) best = std::max(best, row.Quality);
        // Climbs one quality at a time, so the nearest card above wins. If the pile's toys have
        // cards only at 4 and 5 and the draw was 2, quality 3 finds none and 4 is taken.
        for (int wanted = quality + 1; wanted <= best; ++wanted) {
            const auto above = [&](const Collection_card& row) { return row.Quality == wanted && inPile(row); };
            if (std::any_of(tables.cards.begin(), tables.cards.end(), above))
                return CardOfQuality(tables, wanted, random, above);
        }
    }
    // No card of the level's toys: any goose card, else any card.
    const std::int32_t card =
        CardOfQuality(tables, quality, random, [](const Collection_card& row) { return row.Source == kGooseSource; });
    return card != 0 ? card : CardOfQuality(tables, quality, random, [](const Collection_card&) { return true; });
}

std::vector<std::int32_t> DrawPack(const Tables& tables, std::int32_t packId, std::int32_t opened,
                                   std::mt19937& random) {
    const Collection_card_pack* pack = PackRow(tables, packId);
    if (!pack || tables.cards.empty()) return {};
    // The order matters, because the position in this list is the quality: Silver is 1 and
    // Colorful is 5.
    const std::vector<std::int32_t> weights = {pack->Silver, pack->Gold, pack->Platinum, pack->Diamond, pack->Colorful};
    std::vector<int> qualities;
    for (int i = 0; i < pack->CardNum; ++i) qualities.push_back(DrawQuality(weights, 1, random));
    Guarantee(qualities, pack->SingleGuaranteeCardCount, pack->SingleGuaranteeCardQuality, weights, random);
    // Every so many packs of a kind hold a better card, however the odds fell.
    if (pack->GuaranteeCount > 0 && (opened + 1) % pack->GuaranteeCount == 0) {
        // The count passed in is the packs opened before this one, so with a guarantee every 10
        // packs it applies at 9, 19 and so on. Cards that already reach the quality count towards
        // it, including those raised by the single guarantee.
        Guarantee(qualities, pack->GuaranteeCardCount, pack->GuaranteeQuality, weights, random);
    }
    // The best cards come out last, so that the pack's opening ends on them.
    std::sort(qualities.begin(), qualities.end());
    std::vector<std::int32_t> cards;
    for (int quality : qualities) {
        // A quality without cards falls to the nearest lower one, and a draw that finds none is
        // left out, so the pack may hold fewer cards than its number.
        const std::int32_t card = CardOfQuality(tables, quality, random, [](const Collection_card&) { return true; });
        if (card != 0) cards.push_back(card);
    }
    return cards;
}

std::vector<std::int32_t> OpenPack(CodexData& codex, const Tables& tables, std::int32_t packId, std::mt19937& random) {
    const Collection_card_pack* pack = PackRow(tables, packId);
    if (!pack) return {};
    // The counter belongs to the kind of pack and not to its id, so different packs of one kind
    // bring each other's guarantee nearer.
    std::int32_t& opened = OpenedCounter(codex, pack->PackLevel);
    std::vector<std::int32_t> drawn = DrawPack(tables, packId, opened, random);
    // Counted only after the draw, because DrawPack adds the pack being opened by itself; counting
    // first would bring the guarantee one pack early.
    opened += 1;
    AddCards(codex, tables, Singles(drawn));
    return drawn;
}

GrantedReward GrantReward(Player& player, const Tables& tables, const std::vector<ItemData>& rewards,
                          std::mt19937& random) {
    GrantedReward granted;
    // Items and codex are each read once, changed in memory by all the rewards, and stored at the
    // end only if something touched them.
    ItemDatas items = player.Get<ItemDatas>("ItemData");
    CodexData codex = ReadCodex(player, tables);
    bool itemsChanged = false;
    bool codexChanged = false;
    std::vector<ItemData> shown;
    // Chests open into their contents, which may hold packs; a chest inside a chest opens too.
    std::vector<ItemData> pending(rewards.begin(), rewards.end());
    auto give = [&](const ItemData& item, bool show) {
        if (item.ItemCount <= 0) return;
        if (show) shown.push_back(item);
        if (const auto* chest = ChestRow(tables, item.ItemId)) {
            // Each copy queues its contents anew, so two chests holding {7, 5} add two entries of
            // five of item 7.
            for (int copy = 0; copy < item.ItemCount; ++copy) {
                Join(granted.showChests, '|', std::to_string(chest->ChestID));
                for (const std::vector<int>& content : chest->ChestContent.value_or(std::vector<std::vector<int>>{}))
                    if (content.size() >= 2) pending.push_back({.ItemCount = content[1], .ItemId = content[0]});
            }
        } else if (PackRow(tables, item.ItemId)) {
            // Packs are opened one at a time, so that each moves the guarantee on by one and has
            // its own entry, such as "30,1*12-1*15" for pack 30.
            for (int copy = 0; copy < item.ItemCount; ++copy) {
                const std::vector<std::int32_t> drawn = OpenPack(codex, tables, item.ItemId, random);
                Join(granted.showCards, '|', std::to_string(item.ItemId) + ',' + PlainList(Singles(drawn)));
            }
            codexChanged = true;
        } else if (item.ItemId == kGemItem) {
            codex.GemCount += item.ItemCount;
            codexChanged = true;
        } else {
            rules::Apply(items, {item});
            itemsChanged = true;
        }
    };
    // Taken before the loop, this separates the rewards as given, which are shown, from chest
    // contents added later, which are granted but not listed among the shown items.
    const std::size_t given = pending.size();
    // The size is read at each turn because opening chests makes the list longer. The entry is
    // passed as a copy, since that growth can move the list and leave a reference to it dangling.
    for (std::size_t i = 0; i < pending.size(); ++i) give(ItemData(pending[i]), i < given);
    granted.showItems = ItemsText(shown);
    if (itemsChanged) granted.itemData = player.Put("ItemData", items);
    if (codexChanged) granted.codexData = WriteCodex(player, codex);
    return granted;
}

// Goes from the last pair to the first, so the pairs must stand in rising quality. With ceiling 4
// and pairs (1,3), (3,2), (4,2), (5,0), one card of quality 4 is kept and the offer is 3, 2, 1, 0.
// Had a card of quality 5 been owned, both cards of quality 4 would be offered.
std::vector<std::int32_t> KeepBestDecompose(const std::vector<std::pair<std::int32_t, std::int32_t>>& qualityCounts,
                                            std::int32_t ceiling) {
    enum class Mark { None, HigherOwned, OneKept };
    std::vector<std::int32_t> offered(qualityCounts.size(), 0);
    Mark mark = Mark::None;
    for (std::size_t i = qualityCounts.size(); i-- > 0;) {
        const auto [quality, count] = qualityCounts[i];
        if (quality > ceiling) {
            // A card above the ceiling is itself never offered, but owning one means the model's
            // best is kept, so everything at or below the ceiling may go.
            if (count > 0) mark = Mark::HigherOwned;
            continue;
        }
        // Until a better card is known to stay, nothing is offered. With no card above the ceiling
        // and fewer than two at it, the lower cards are therefore not offered either.
        if (mark == Mark::None) {
            if (quality == ceiling && count >= 2) {
                mark = Mark::OneKept;
                offered[i] = count - 1;
            }
            continue;
        }
        if (count > 0) offered[i] = quality == ceiling && mark == Mark::OneKept ? count - 1 : count;
    }
    return offered;
}

// An empty result means that the protocol is not a card operation, which the caller can tell apart
// from a refusal, since a refusal is a reply.
std::optional<OperationReply> Run(std::int32_t protocol, Operation& operation, std::string_view data) {
    using P = WebApiProtocol;
    switch (protocol) {
        case P::DORV_CardUpgrade:
            return Upgrade(operation, data);
        case P::DORV_CardDecompose:
            return Decompose(operation, data);
        case P::DORV_GetBoxReward:
            return ClaimScoreChest(operation, data);
        case P::DORV_CardOfYourChoice:
            return ChosenCard(operation, data);
        case P::DORV_GemExchangeCardBag:
            return GemPack(operation, data);
        default:
            return std::nullopt;
    }
}

}  // namespace standin::cards
