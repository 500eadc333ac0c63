#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "content/rows/ConfRows.h"
#include "content/rows/EventRows.h"
#include "content/rows/LevelRows.h"
#include "content/rows/ShopRows.h"

namespace standin {

/// The card collection's settings of the public settings table; each list is indexed by quality minus 1.
struct CardSettings {
    std::vector<std::int32_t> mainLineQualityOdds = {60, 25, 10, 4, 1};
    std::vector<std::int32_t> gooseNormalQualityOdds = {50, 30, 12, 6, 2};
    std::vector<std::int32_t> gooseDifficultyQualityOdds = {30, 30, 20, 14, 6};
    /// Collection points for a card the player never owned before.
    std::vector<std::int32_t> score = {1, 3, 8, 20, 50};
    std::vector<std::int32_t> breakdownGems = {1, 3, 8, 20, 50};
    std::int32_t upgradeMaxQuality = 5;
    std::int32_t decomposeMaxQuality = 4;
    std::int32_t choiceQuality = 3;
    std::int32_t choicePrice = 150;
    std::int32_t packPrice = 100;
    std::int32_t upgradeConsumeCount = 3;
    /// The pack that gems buy.
    std::int32_t gemPackId = 2003;
};

/// The settings of the public settings table that the server's rules use, with the values of the baked content as
/// defaults for a content folder that lacks the table.
struct ServerSettings {
    std::int32_t goldId = 1;
    std::int32_t powerId = 2;
    std::int32_t maxPower = 5;
    std::int32_t powerRecoverySeconds = 1800;
    std::int32_t changeNickNameMaxCount = 3;
    /// (item id, count) taken by a main-line start.
    std::vector<std::int32_t> startConsume = {2, 1};
    std::vector<std::int32_t> levelStartItems = {4, 5};
    /// Entry 1 is the coins of a main-line win.
    std::vector<std::int32_t> resultBaseReward = {1, 20};
    /// Coins for each leftover model of a win.
    std::int32_t resultModelReward = 1;
    /// (item id, count) pairs of a new player.
    std::vector<std::vector<std::int32_t>> starterItems = {{1, 500}, {2, 5}};
    /// Goose levels that may be won a day, in the normal and the difficult grade.
    std::int32_t gooseNormalDailyCount = 3;
    std::int32_t gooseDifficultyDailyCount = 2;
    /// (item id, count) pairs of a watched advert's reward; no table sells adverts.
    std::vector<std::vector<std::int32_t>> advertReward = {{1, 50}};
    /// Steps of each race track, from the first.
    std::vector<std::int32_t> raceTrackSteps = {10, 15, 20};
    /// The treasure climb's last platform and the size of its field.
    std::int32_t treasureLastLevel = 7;
    std::int32_t treasureField = 100;
    /// The card collection's settings.
    CardSettings cards;
};

/// The configuration tables that the server's rules read: the same files as the game's, read without the game.
struct Tables {
    std::vector<Tandu::Game::Conf::Castle> castles;
    std::vector<Tandu::Game::Conf::Shop_coin> coinShop;
    std::vector<Tandu::Game::Conf::Vatara> avatars;
    std::vector<Tandu::Game::Conf::Frame> frames;
    std::vector<Tandu::Game::Conf::Collection_card> cards;
    std::vector<Tandu::Game::Conf::Function_unlock> unlocks;
    std::vector<Tandu::Game::Conf::LimitTimeItems> timedItems;
    std::vector<Tandu::Game::Conf::CastleDaETheme> gooseLevels;
    std::vector<Tandu::Game::Conf::Shop_cash> cashShop;
    std::vector<Tandu::Game::Conf::Collection_card_pack> cardPacks;
    std::vector<Tandu::Game::Conf::Collection_score_reward> scoreRewards;
    std::vector<Tandu::Game::Conf::Chest_list> chests;
    std::vector<Tandu::Game::Conf::Shop_endless> endlessShop;
    std::vector<Tandu::Game::Conf::Shop_time_limited> timeLimitedShop;
    std::vector<Tandu::Game::Conf::Shop_condition> conditionShop;
    std::vector<Tandu::Game::Conf::Event_time> eventTimes;
    std::vector<Tandu::Game::Conf::Daily_reward> dailyRewards;
    std::vector<Tandu::Game::Conf::Star_progress> starLadder;
    std::vector<Tandu::Game::Conf::Flower_leaderboard> flowerRanks;
    std::vector<Tandu::Game::Conf::Hundredfold_leaderboard> hundredfoldRanks;
    std::vector<Tandu::Game::Conf::Hundredfold_progress> hundredfoldLadder;
    std::vector<Tandu::Game::Conf::Hundred_fight> treasureSteps;
    std::vector<Tandu::Game::Conf::Players_race> raceRewards;
    ServerSettings settings;

    /// Reads `folder`/tables/<table>.json for each table, where the bake puts them; a missing file is an empty table.
    /// Throws std::runtime_error naming the file for one that is there but cannot be read.
    static Tables Load(const std::filesystem::path& folder);

    const Tandu::Game::Conf::Shop_coin* CoinShopRowFor(std::int32_t itemId) const;
    /// The cash-shop row sold under a store product id in a channel; rows of channel 0 are sold in every channel.
    const Tandu::Game::Conf::Shop_cash* CashShopRowFor(std::int32_t productId, std::int32_t channel) const;
    const Tandu::Game::Conf::Castle* Level(std::int32_t levelId) const;
    /// The timed-buff row of an item, when the item is a timed buff.
    const Tandu::Game::Conf::LimitTimeItems* TimedItem(std::int32_t itemId) const;
    /// The highest level id of the main line; with no level table, no level is the last.
    std::int32_t LastLevel() const;
    /// The goose level of a grade (1 normal, 2 difficult); rows with a negative time are no level.
    const Tandu::Game::Conf::CastleDaETheme* GooseLevel(std::int32_t grade, std::int32_t levelId) const;
    /// The highest goose level of a grade, or 0 when it has none.
    std::int32_t LastGooseLevel(std::int32_t grade) const;
    /// The lowest goose level of a grade, where a new player starts it, or 0 when it has none.
    std::int32_t FirstGooseLevel(std::int32_t grade) const;
};

}  // namespace standin
