#pragma once

#include "content/rows/RowValues.h"

namespace Tandu::Game::Conf {

/// The rhythm of a timed event.
struct Event_time {
    int ID = 0;
    int EventType = 0;
    int Duration = 0;
    int CD = 0;
    int RotateType = 0;
    ENGINE_FIELDS(ID, EventType, Duration, CD, RotateType)
};

/// A rank reward of the flower ranking.
struct Flower_leaderboard {
    int ID = 0;
    IntList RewardItem;
    ENGINE_FIELDS(ID, RewardItem)
};

/// A step of star progress.
struct Star_progress {
    int LevelId = 0;
    int CollectedNum = 0;
    IntList RewardItem;
    ENGINE_FIELDS(LevelId, CollectedNum, RewardItem)
};

/// A round of the hundred-player fight.
struct Hundred_fight {
    int ID = 0;
    IntList RemainPeople;
    ENGINE_FIELDS(ID, RemainPeople)
};

/// A place reward of the players' race.
struct Players_race {
    int ID = 0;
    IntList RewardItem;
    ENGINE_FIELDS(ID, RewardItem)
};

/// A rank reward of the hundredfold ranking.
struct Hundredfold_leaderboard {
    int ID = 0;
    IntList RewardItem;
    ENGINE_FIELDS(ID, RewardItem)
};

/// A step of hundredfold progress.
struct Hundredfold_progress {
    int LevelId = 0;
    IntList RewardItem;
    int CollectedNum = 0;
    ENGINE_FIELDS(LevelId, RewardItem, CollectedNum)
};

/// The reward of one day of the daily gift.
struct Daily_reward {
    int LevelId = 0;
    int Days = 0;
    IntTable RewardItem;
    ENGINE_FIELDS(LevelId, Days, RewardItem)
};

}  // namespace Tandu::Game::Conf
