#pragma once

#include "content/rows/RowValues.h"

namespace Tandu::Game::Conf {

/// A main-line level: its clock, its goal models and the rest of its pile.
struct Castle {
    int LevelID = 0;
    int Time = 0;
    IntList GoalID;
    IntList GoalNum;
    IntList UngoalID;
    IntList UngoalNum;
    int LevelType = 0;
    FloatList GoalRatio;
    int HardLevel = 0;
    Text Background;
    Text DepositBoard;
    int SpecialEvent = 0;
    int ChickenID = 0;
    ENGINE_FIELDS(LevelID, Time, GoalID, GoalNum, UngoalID, UngoalNum, LevelType, GoalRatio, HardLevel, Background,
                  DepositBoard, SpecialEvent, ChickenID)
};

/// The special boxes, coffers and slots of a level.
struct Castle_spec {
    int ID = 0;
    int Type = 0;
    int SpecialNum = 0;
    IntList SpecialNeedType;
    IntList SpecialNeedNum;
    IntTable BoxContainType;
    IntTable BoxContainNum;
    IntTable CofferContainType;
    IntTable CofferContainNum;
    IntList SlotContainType;
    IntList SlotContainNum;
    ENGINE_FIELDS(ID, Type, SpecialNum, SpecialNeedType, SpecialNeedNum, BoxContainType, BoxContainNum,
                  CofferContainType, CofferContainNum, SlotContainType, SlotContainNum)
};

/// A coin level, offered at one main-line level.
struct CastleMoney {
    int LevelID = 0;
    int Time = 0;
    IntList GoalID;
    IntList GoalNum;
    IntList UngoalID;
    IntList UngoalNum;
    int Position = 0;
    ENGINE_FIELDS(LevelID, Time, GoalID, GoalNum, UngoalID, UngoalNum, Position)
};

/// A boss level, offered at one main-line level.
struct CastleMonster {
    int LevelID = 0;
    int Time = 0;
    IntList GoalID;
    IntList GoalNum;
    IntList UngoalID;
    IntList UngoalNum;
    int LevelType = 0;
    FloatList GoalRatio;
    int BossID = 0;
    int BossHP = 0;
    int Attack = 0;
    int Position = 0;
    ENGINE_FIELDS(LevelID, Time, GoalID, GoalNum, UngoalID, UngoalNum, LevelType, GoalRatio, BossID, BossHP, Attack,
                  Position)
};

/// A goose-mode level and the themed pools its pile is drawn from.
struct CastleDaETheme {
    int LevelID = 0;
    Text Theme;
    int Time = 0;
    IntList RemainModel;
    IntList UsefulModel;
    IntList Level_1;
    IntList Level_2;
    IntList Level_3;
    IntList Level_4;
    IntList Level_5;
    int PropTimes = 0;
    int ReviveTimes = 0;
    IntList ChickenID;
    IntList ChickenNum;
    int Container = 0;
    int ChallengeType = 0;
    ENGINE_FIELDS(LevelID, Theme, Time, RemainModel, UsefulModel, Level_1, Level_2, Level_3, Level_4, Level_5,
                  PropTimes, ReviveTimes, ChickenID, ChickenNum, Container, ChallengeType)
};

/// A pool of model ids of one theme.
struct CastleDaEPool {
    int ID = 0;
    Text Theme;
    int ModelType = 0;
    IntList ModelList;
    ENGINE_FIELDS(ID, Theme, ModelType, ModelList)
};

}  // namespace Tandu::Game::Conf
