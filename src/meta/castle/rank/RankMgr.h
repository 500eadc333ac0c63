#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/fields/Fields.h"
#include "framework/base/Singleton.h"

/// One entry of the castle screen's local standings.
struct UserRank {
    std::int32_t RankIndex = 0;
    std::string NickName;
    std::int32_t Score = 0;
    std::int32_t IsMine = 0;
    ENGINE_FIELDS(RankIndex, NickName, Score, IsMine)
};

/// The saved state of the local ranking event.
struct IRankData {
    std::vector<UserRank> LstUserData;
    std::int64_t timestamp = 0;
    UserRank MyRankInfo;
    std::int64_t FinishedTimeStamp = 0;
    /// 0 cool-down, 1 active, 2 finished.
    std::int32_t ActiveState = 0;
    /// Whether this cycle's start tip was shown.
    std::int32_t ShowTipState = 0;
    ENGINE_FIELDS(LstUserData, timestamp, MyRankInfo, FinishedTimeStamp, ActiveState, ShowTipState)
};

/// Makes up a leaderboard around the player's score: the score band gives the player's place.
class ScoreRankSimulator {
public:
    struct Band {
        int minScore, maxScore, bestRank, worstRank;
    };
    static const std::vector<Band>& scoreToRankMappings();
    /// Scores highest first; the first occurrence of `playerScore` stands where its band puts it.
    static std::vector<int> GenerateRankingList(int playerScore, int listSize, std::mt19937& random);
    static std::vector<int> GenerateRankingList(int playerScore, int listSize);
};

/// The castle screen's ranking event, kept only on the device: a two-day cycle, then the result, then a day of
/// cool-down, on local calendar days. Its record is saved under "SAVEKEY_RANK" after every change.
class RankMgr : public Qv::RDCenter::Singleton<RankMgr> {
public:
    static constexpr int ActiveDay = 2;
    static constexpr int ActiveCDDay = 1;
    static constexpr const char* kSaveKey = "SAVEKEY_RANK";

    IRankData Data;
    /// Points were added and their effect has not played yet.
    bool NeedShowFlowerEff = false;
    /// The clock in unix seconds and the offset of local time from UTC; the game's by default.
    static inline std::function<std::int64_t()> now;
    static inline std::function<std::int64_t(std::int64_t)> localOffset;

    void Init() override;
    void Dispose() override {}

    /// Local midnight at the start of the day `day` days after today, as unix seconds.
    static std::int64_t GetActiveFinishedTime(int day);
    void EmptyRank();
    /// Gives a new record its rivals, one row short of the window's twenty.
    void AddRivals();
    void NewRank();
    void ChangeActive(int state);
    void ChangeActiveTo0() { ChangeActive(0); }
    void Save();
    void UpdateRank();
    void AddRank() {}
    const std::vector<UserRank>& GetRankList() const { return Data.LstUserData; }
    UserRank& GetMyRank() { return Data.MyRankInfo; }
    int GetCurrScore() const { return Data.MyRankInfo.Score; }
    std::int64_t FinisheTime() const { return Data.FinishedTimeStamp; }
    int GetActiveState() const { return Data.ActiveState; }
    int GetShowStartState() const { return Data.ShowTipState; }
    int TryAddScore(int addSocre);
    bool CheckRankTip();
    void SetShowTipState();

    static std::int64_t Now();
};
