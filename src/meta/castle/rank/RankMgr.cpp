/*
 * Runs a ranking event on the device against made-up rivals. Init loads the saved record or builds
 * a fresh one, then books the next phase change with the timer, or makes it at once if its time
 * has passed. ChangeActive moves between phases, NewRank draws a leaderboard around the player's
 * score, and UpdateRank re-ranks and lets rivals gain points. AddRivals and NewRank change the
 * shared Data without storing it and leave Save to their callers.
 */
#include "meta/castle/rank/RankMgr.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/scene/World.h"
#include "framework/timer/TimerMgr.h"
#include "meta/castle/CastleMenus.h"
#include "meta/castle/CastleViewTipControl.h"
#include "storage/StoredClasses.h"
#include "storage/Vlt.h"

namespace {

// Static initialisation runs both registrations, so the stored types are known before Init reads a
// record; the value itself is not read.
[[maybe_unused]] const bool kStored =
    (Kvt::StoredClasses::Register<UserRank>("UserRank"), Kvt::StoredClasses::Register<IRankData>("IRankData"), true);

constexpr std::int64_t kDaySeconds = 24 * 3600;
constexpr int kOutsideRank = 50;
constexpr int kListSize = 20;
constexpr double kRivalGrowthHours = 2;
constexpr int kRivalGrowthMin = 10;
constexpr int kRivalGrowthMax = 19;

std::int64_t LocalOffset(std::int64_t at) {
    if (RankMgr::localOffset) return RankMgr::localOffset(at);
    const std::time_t t = static_cast<std::time_t>(at);
    std::tm local{};
    localtime_r(&t, &local);
    // Seconds east of UTC, daylight saving at that instant included: UTC+2 gives 7200.
    return local.tm_gmtoff;
}

std::mt19937& SharedRandom() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

int Draw(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

}  // namespace

const std::vector<ScoreRankSimulator::Band>& ScoreRankSimulator::scoreToRankMappings() {
    // The score ranges join without gaps from 0 to 9999, so a score in that range matches exactly
    // one band.
    static const std::vector<Band> bands = {{0, 10, 25, 50}, {11, 20, 15, 24}, {21, 30, 8, 14}, {31, 40, 5, 7},
                                            {41, 60, 3, 4},  {61, 80, 2, 2},   {81, 110, 1, 1}, {111, 9999, 1, 1}};
    return bands;
}

std::vector<int> ScoreRankSimulator::GenerateRankingList(int playerScore, int listSize) {
    return GenerateRankingList(playerScore, listSize, SharedRandom());
}

std::vector<int> ScoreRankSimulator::GenerateRankingList(int playerScore, int listSize, std::mt19937& random) {
    const auto& bands = scoreToRankMappings();
    // A score outside the table keeps this zero band: nothing is drawn above the player, and the
    // final sort alone places the score.
    Band own{0, 0, 0, 0};
    for (const Band& band : bands) {
        if (band.minScore <= playerScore && playerScore <= band.maxScore) {
            own = band;
            break;
        }
    }
    // A score of 90 can draw just place 1, so nothing goes above it; the scores for ranks 2 to 50
    // are at most 80, and it stays first.
    const int place = Draw(random, own.bestRank, own.worstRank);
    std::vector<int> scores;
    for (const Band& band : bands) {
        if (band.bestRank >= own.bestRank) continue;
        for (int i = band.bestRank; i <= std::min(band.worstRank, place - 1); ++i)
            scores.push_back(Draw(random, band.minScore, band.maxScore));
    }
    scores.push_back(playerScore);
    for (const Band& band : bands) {
        if (band.worstRank <= place) continue;
        for (int i = std::max(band.bestRank, place + 1); i <= band.worstRank; ++i)
            scores.push_back(Draw(random, band.minScore, band.maxScore));
    }
    while (static_cast<int>(scores.size()) < listSize) scores.push_back(bands.back().minScore);
    std::stable_sort(scores.begin(), scores.end(), std::greater<>());
    return scores;
}

std::int64_t RankMgr::Now() {
    if (now) return now();
    return engine::World::Current().GetClock().WallClockSeconds();
}

std::int64_t RankMgr::GetActiveFinishedTime(int day) {
    const std::int64_t utc = Now();
    const std::int64_t offset = LocalOffset(utc);
    // With an offset of 3600 and a time of 100000, local time is 103600, whose day starts at
    // 86400; two days on is 259200, or 255600 in UTC.
    const std::int64_t localMidnight = ((utc + offset) / kDaySeconds) * kDaySeconds;
    const std::int64_t target = localMidnight + day * kDaySeconds;
    // The offset is looked up again near the target, so a daylight saving change in between does
    // not shift the result off midnight.
    return target - LocalOffset(target - offset);
}

void RankMgr::Init() {
    if (Kvt::Vlt::HasKey(kSaveKey)) {
        Data = Kvt::Vlt::GetObject<IRankData>(kSaveKey, IRankData{});
    }
    // A record without a nickname counts as missing, which covers the default handed to GetObject.
    if (!Kvt::Vlt::HasKey(kSaveKey) || Data.MyRankInfo.NickName.empty()) {
        Data = IRankData{};
        Data.timestamp = Now();
        Data.MyRankInfo = UserRank{.RankIndex = 0, .NickName = "You", .Score = 0, .IsMine = 1};
        Data.FinishedTimeStamp = GetActiveFinishedTime(ActiveDay);
        Data.ActiveState = 1;
        Data.ShowTipState = 0;
        Kvt::Vlt::SetObject(kSaveKey, Data, false);
        // The order matters: EmptyRank clears the list, AddRivals appends rows, and NewRank fills
        // just the rows already there.
        EmptyRank();
        AddRivals();
        NewRank();
    }
    // A finished event gets no timer; it stays finished until ChangeActive is called from
    // elsewhere.
    if (Data.ActiveState == 1 || Data.ActiveState == 0) {
        const int next = Data.ActiveState == 1 ? 2 : 1;
        const std::int64_t left = Data.FinishedTimeStamp - Now();
        if (left <= 0) {
            ChangeActive(next);
        } else {
            Qv::RDCenter::TimerMgr::Inst().Register(static_cast<float>(left), Qv::RDCenter::ETimerUnitType::Second, 1,
                                                    false, {}, [next] { RankMgr::Inst().ChangeActive(next); });
        }
    }
    Save();
}

void RankMgr::AddRivals() {
    // The players the standings are simulated against; the new cycle gives them their scores and places.
    static constexpr const char* kNames[] = {"Bunny", "Milo",    "Pip",  "Luna",  "Toby", "Coco",   "Maple",
                                             "Ziggy", "Nova",    "Bean", "Rosie", "Otto", "Pepper", "Kiki",
                                             "Juno",  "Biscuit", "Finn", "Poppy", "Sunny"};
    for (const char* name : kNames) Data.LstUserData.push_back(UserRank{.RankIndex = 0, .NickName = name});
}

void RankMgr::EmptyRank() {
    Data.LstUserData.clear();
    Data.MyRankInfo.Score = 0;
    Data.MyRankInfo.RankIndex = kOutsideRank;
    Save();
}

void RankMgr::NewRank() {
    const std::vector<int> values = ScoreRankSimulator::GenerateRankingList(Data.MyRankInfo.Score, kListSize);
    for (std::size_t i = 0; i < Data.LstUserData.size() && i < values.size(); ++i) {
        Data.LstUserData[i].Score = values[i];
        Data.LstUserData[i].RankIndex = static_cast<int>(i) + 1;
        Data.LstUserData[i].IsMine = 0;
    }
    const auto found = std::find(values.begin(), values.end(), Data.MyRankInfo.Score);
    if (found == values.end()) {
        Data.MyRankInfo.RankIndex = kOutsideRank;
    } else {
        const std::size_t k = static_cast<std::size_t>(found - values.begin());
        Data.MyRankInfo.RankIndex = static_cast<int>(k) + 1;
        if (k < Data.LstUserData.size()) Data.LstUserData[k].IsMine = 1;
    }
    Data.MyRankInfo.IsMine = 1;
    if (Data.MyRankInfo.RankIndex != 1 && Data.LstUserData.size() >= 2) {
        const int s = Data.LstUserData[1].Score;
        const int low = s / 2;
        const int high = (3 * s) / 2;
        std::mt19937 fresh{std::random_device{}()};
        // For s = 40 this adds 20 to 59, so the leader gets 60 to 99. For s = 0 the bounds meet
        // and low is used, as the distribution needs a range that is not empty.
        Data.LstUserData[0].Score = s + (high > low ? std::uniform_int_distribution<int>(low, high - 1)(fresh) : low);
    }
}

void RankMgr::ChangeActive(int state) {
    switch (state) {
        case 0:
            Data.ActiveState = 0;
            Data.FinishedTimeStamp = GetActiveFinishedTime(ActiveCDDay);
            break;
        case 1:
            NewRank();
            Data.ActiveState = 1;
            // An event opened at 15:00 ends 33 hours later, at the start of the second day after,
            // if the clocks do not change.
            Data.FinishedTimeStamp = GetActiveFinishedTime(ActiveDay);
            Data.ShowTipState = 0;
            break;
        case 2:
            Data.ActiveState = 2;
            Data.FinishedTimeStamp = Now();
            break;
        default:
            break;
    }
    Save();
}

void RankMgr::Save() {
    // The player's entry is MyRankInfo, so no rival row may be stored with the player's mark.
    for (UserRank& rival : Data.LstUserData) rival.IsMine = 0;
    Data.MyRankInfo.IsMine = 1;
    Kvt::Vlt::SetObject(kSaveKey, Data, false);
}

void RankMgr::UpdateRank() {
    const double hours = static_cast<double>(Now() - Data.timestamp) / 3600.0;
    // The player goes in first, so the stable sort puts them ahead of rivals with an equal score.
    // Sorting pointers leaves LstUserData in its own order.
    std::vector<UserRank*> working{&Data.MyRankInfo};
    for (UserRank& rival : Data.LstUserData) {
        // Growth is one draw per rival however long the gap, and it needs two hours since the
        // previous call, because the timestamp is renewed either way.
        if (hours >= kRivalGrowthHours && rival.IsMine == 0) {
            std::mt19937 fresh{std::random_device{}()};
            rival.Score += Draw(fresh, kRivalGrowthMin, kRivalGrowthMax);
        }
        working.push_back(&rival);
    }
    std::stable_sort(working.begin(), working.end(),
                     [](const UserRank* a, const UserRank* b) { return a->Score > b->Score; });
    for (std::size_t i = 0; i < working.size(); ++i) working[i]->RankIndex = static_cast<int>(i) + 1;
    Data.timestamp = Now();
    Save();
}

int RankMgr::TryAddScore(int addSocre) {
    // Returns -1 for a refused amount; while the tip state is not 1, the points are dropped and
    // the unchanged score comes back.
    if (addSocre <= 0) return -1;
    if (Data.ShowTipState == 1) {
        Data.MyRankInfo.Score += addSocre;
        NeedShowFlowerEff = true;
        Save();
    }
    return Data.MyRankInfo.Score;
}

bool RankMgr::CheckRankTip() {
    if (Data.ShowTipState != 0) return false;
    auto* manager = CastleBuilding::UIManager::instance();
    if (manager && manager->_CastleViewTipControl) manager->_CastleViewTipControl->ShowRankStartTip();
    Data.ShowTipState = 1;
    Save();
    return true;
}

void RankMgr::SetShowTipState() {
    Data.ShowTipState = 1;
    Save();
}
