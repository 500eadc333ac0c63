#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "shell/net/records/CodexData.h"
#include "shell/net/records/ItemData.h"
#include "standin/server/ServerCore.h"
#include "standin/server/Tables.h"

namespace standin {

/// The card collection's rules: card draws, pack odds and guarantees, collection points and score chests, and the
/// rewards that hold chests and packs. Other rules that give cards or rewards go through here, so that every card
/// earns its points and every pack is drawn the same way.
namespace cards {

/// The item that counts the player's gems; gems live in the codex record, not in the inventory.
inline constexpr std::int32_t kGemItem = 3;

/// The draws' randomness: one source for the server, seeded once, from TANDU_SERVER_SEED when it is set.
std::mt19937& Random();

/// A card and a count: copies given, or a count shown.
struct CardCount {
    std::int32_t cardId = 0;
    std::int32_t count = 0;
    bool operator==(const CardCount&) const = default;
};

/// "count*id" entries joined by "-", as the game reads a plain card list.
std::string PlainList(const std::vector<CardCount>& cards);

/// The codex of a new player: no cards, working towards the first score chest.
CodexData NewCodex(const Tables& tables);
/// The codex as stored, with its progress brought in line with its points; a record never made starts at level 1.
CodexData ReadCodex(const Player& player, const Tables& tables);
/// Stores the codex and gives its text.
std::string WriteCodex(Player& player, const CodexData& codex);

/// Adds copies of cards. A card the player never owned earns its quality's points once; the chest progress follows.
void AddCards(CodexData& codex, const Tables& tables, const std::vector<CardCount>& cards);
/// Sets the claimable level from the points: the level worked towards becomes claimable once its points are reached.
/// The last score row only marks the collection finished, so its level is never claimable.
void UpdateProgress(CodexProgressData& progress, const Tables& tables);

/// A card of the main line for a level: of the level's first goal toy when it has cards, by the main line's odds.
std::int32_t DrawLevelCard(const Tables& tables, std::int32_t levelId, std::mt19937& random);
/// A goose card by the grade's odds (1 normal, 2 difficult), of one of the level's card toys when any has cards.
std::int32_t DrawGooseCard(const Tables& tables, std::int32_t grade, const std::vector<std::int32_t>& models,
                           std::mt19937& random);
/// The cards of one pack by its row's odds and guarantees; `opened` counts the packs of its kind opened before,
/// for the guarantee that every so many packs keep. Empty for an id that names no pack.
std::vector<std::int32_t> DrawPack(const Tables& tables, std::int32_t packId, std::int32_t opened,
                                   std::mt19937& random);
/// Draws a pack for the player's codex, counts it opened and adds its cards.
std::vector<std::int32_t> OpenPack(CodexData& codex, const Tables& tables, std::int32_t packId, std::mt19937& random);

/// What a granted reward shows: the reward show's three texts and the records that changed (empty when unchanged).
struct GrantedReward {
    /// The items as given, chests and packs included: "count,id" joined by "|".
    std::string showItems;
    /// The chest ids opened, joined by "|".
    std::string showChests;
    /// Each pack opened, with its cards: "packId,plain card list" joined by "|".
    std::string showCards;
    std::string itemData;
    std::string codexData;
};

/// Grants reward items: chests open into their contents, packs are drawn into the codex, gems go to the codex and
/// everything else to the inventory.
GrantedReward GrantReward(Player& player, const Tables& tables, const std::vector<ItemData>& rewards,
                          std::mt19937& random = Random());

/// The decompose count of every card of a model under the all-models rule, which keeps the model's best card:
/// cards in rising quality, their owned counts, the ceiling quality.
std::vector<std::int32_t> KeepBestDecompose(const std::vector<std::pair<std::int32_t, std::int32_t>>& qualityCounts,
                                            std::int32_t ceiling);

/// Runs the card operations (upgrade, decompose, score chest, chosen card, gem pack); none for another protocol.
std::optional<OperationReply> Run(std::int32_t protocol, Operation& operation, std::string_view data);

}  // namespace cards
}  // namespace standin
