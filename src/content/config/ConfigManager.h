#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "content/config/JsonDataLoader.h"
#include "content/rows/ConfRows.h"
#include "framework/base/StageSingleton.h"

/// The 31 configuration tables, the values derived from the public settings table and the shop lists of the build's
/// sales channel. `loadDone` rises once, when all tables have loaded or the first has failed.
class ConfigManager : public Qv::RDCenter::StageSingleton<ConfigManager> {
public:
    template <class T>
    using Loader = JsonDataLoader<T>;
    using IntList = std::optional<std::vector<int>>;
    using IntTable = std::optional<std::vector<std::vector<int>>>;
    template <class T>
    using RowList = std::optional<std::vector<std::shared_ptr<T>>>;
    /// What a list text parses to: a flat list, or a list of lists when it holds a "|".
    using ParsedList = std::variant<std::vector<int>, std::vector<std::vector<int>>>;

    static constexpr int kTableCount = 31;

    Loader<Tandu::Game::Conf::ModelID> modelIDLoader;
    Loader<Tandu::Game::Conf::Chest_list> chest_listLoader;
    Loader<Tandu::Game::Conf::Items> itemsLoader;
    Loader<Tandu::Game::Conf::LimitTimeItems> limitTimeItemsLoader;
    Loader<Tandu::Game::Conf::Castle> castleLoader;
    Loader<Tandu::Game::Conf::Castle_spec> castle_specLoader;
    Loader<Tandu::Game::Conf::Event_time> event_timeLoader;
    Loader<Tandu::Game::Conf::CastleMoney> castleMoneyLoader;
    Loader<Tandu::Game::Conf::Shop_coin> shop_coinLoader;
    Loader<Tandu::Game::Conf::Shop_cash> shop_cashLoader;
    Loader<Tandu::Game::Conf::Shop_condition> shop_condition;
    Loader<Tandu::Game::Conf::Shop_endless> shop_endlessLoader;
    Loader<Tandu::Game::Conf::Shop_time_limited> shop_time_limitedLoader;
    Loader<Tandu::Game::Conf::CastleMonster> castleMonsterLoader;
    Loader<Tandu::Game::Conf::PublicConfig> publicConfigLoader;
    Loader<Tandu::Game::Conf::Vatara> vataraLoader;
    Loader<Tandu::Game::Conf::Frame> frameLoader;
    Loader<Tandu::Game::Conf::Collection_card_pack> collection_card_packLoader;
    Loader<Tandu::Game::Conf::Collection_card> collection_cardLoader;
    Loader<Tandu::Game::Conf::Collection_score_reward> collection_score_rewardLoader;
    Loader<Tandu::Game::Conf::Guide_position> guide_positionLoader;
    Loader<Tandu::Game::Conf::Function_unlock> function_unlockLoader;
    Loader<Tandu::Game::Conf::Flower_leaderboard> flower_leaderboardLoader;
    Loader<Tandu::Game::Conf::Star_progress> star_progressLoader;
    Loader<Tandu::Game::Conf::Hundred_fight> hundred_fightLoader;
    Loader<Tandu::Game::Conf::Players_race> players_raceLoader;
    Loader<Tandu::Game::Conf::Hundredfold_leaderboard> hundredfold_leaderboardLoader;
    Loader<Tandu::Game::Conf::Hundredfold_progress> hundredfold_progressLoader;
    Loader<Tandu::Game::Conf::Daily_reward> daily_rewardLoader;
    Loader<Tandu::Game::Conf::CastleDaETheme> castleDaEThemeLoder;
    Loader<Tandu::Game::Conf::CastleDaEPool> castleDaEPoolLoder;

    bool loadDone = false;
    /// Why the load ended without a whole configuration; the entry shows it and does not start the game.
    std::optional<std::string> loadError;

    static constexpr std::string_view moneyPuppetN = "MoneyPp";
    static constexpr std::string_view moneyConfusePpN = "MoneyConfuse";
    int maxCastleIndex = -1;

    // Values derived from the public settings; 0 and absent until the load has ended.
    IntList MainLineQualityProbability;
    IntList GooseNormalQualityProbability;
    IntList GooseDifficultyQualityProbability;
    IntList CardScore;
    IntList CardBreakdownGemCount;
    IntTable StarterItemList;
    int MaxPowerCount = 0;
    int CardUpgradeMaxQuality = 0;
    int CardDecomposeMaxQuality = 0;
    int CardOfYourChoiceMaxQuality = 0;
    int CardOfYourChoiceConsume = 0;
    int GemExchangeCardBag = 0;
    int CardUpgradeConsumeCount = 0;
    IntList HundredTreasureRewardData;
    int HundredTreasureActiveMaxCount = 0;
    int MainLineResultModelRewardCount = 0;
    IntList MainLineResultBaseReward;
    IntList MainLineStartGameConsume;
    int ChangeNickNameMaxCount = 0;
    int GoldId = 0;
    int PowerId = 0;
    IntList MaxStageStepList;
    int HundredTreasureMaxLevel = 0;
    int HundredTreasureMaxCount = 0;
    IntList LevelStartItemList;
    int GemExchangeGetCardBagId = 0;
    IntTable winningStreakToRocketCount;
    IntList SpecialLevelReward;
    int PowerRecoverySeconds = 0;
    int GooseNormalLevelDailyCount = 0;
    int GooseDifficultyLevelDailyCount = 0;

    // The shop rows of the build's channel and of every channel, in table order; absent until first built.
    RowList<Tandu::Game::Conf::Shop_cash> Channel_Shop_Cashes;
    RowList<Tandu::Game::Conf::Shop_endless> Channel_Shop_Endless;
    RowList<Tandu::Game::Conf::Shop_time_limited> Channel_Shop_Time_Limited;
    RowList<Tandu::Game::Conf::Shop_condition> Channel_ConditionList;

    /// The build's sales channel, from the build settings; without it only the rows of every channel are sold.
    std::function<int()> buildChannel;

    /// Fills the derived values; throws at the first setting that is missing or does not parse.
    void setPublicConfigDBAargument();
    /// Throws std::invalid_argument for a piece that is no whole number.
    static ParsedList StringFormat(const std::optional<std::string>& str);
    static std::vector<std::vector<int>> StringFormat1(const std::optional<std::string>& str);
    /// A decimal 32-bit whole number, blanks around it and one sign allowed.
    static int ParseInt(std::string_view text);

    void ChangeJsonData(int changeChannel);
    /// Throws std::out_of_range for a model id the table lacks.
    std::string GetPrefabNameById(int id) const;
    static std::string GetPrefabNameByIdMoneyCastle(int id);
    std::string GetPuppetIconName(int id) const;
    std::string GetPuppetIconName(const std::string& puppetTp) const;
    const Tandu::Game::Conf::Castle* GetCastleById(int index) const;
    int GetMaxCastleIndex();
    bool HadCastleMoneyScene(int id) const;
    bool HadCastleMonsterScene(int id) const;
    int getRandomHeadId() const;
    int getrandomHeadBkId() const;

protected:
    /// Starts all table loads when the manager is created; they complete on later frames.
    void Init() override;

private:
    void EndLoad(const std::optional<std::string>& error);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
