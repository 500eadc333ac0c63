/*
 * Gives names to the numbers that tell one server operation from another. The values are
 * compile-time constants with no state behind them, so they can serve as case labels. Each value
 * is written out and not counted from its neighbour, so adding or removing a name leaves the rest
 * unchanged. No two names share a number, and that must stay so for a choice by number to be
 * unambiguous.
 */
#pragma once

#include <cstdint>

/// The protocol number of every business and pay operation. Business numbers come in blocks of 50 by feature; the
/// pay server's are the three of 30000 and above.
struct WebApiProtocol {
    static constexpr std::int32_t DORV_GetPlayerData = 3001;
    static constexpr std::int32_t DORV_TimeServerSync = 3002;
    static constexpr std::int32_t DORV_DelAccount = 3003;

    // A block starts at 3001 + 50 * n. With n = 1 that is 3051 to 3100, so 3052 to 3056 belong
    // together; a new operation of this group takes a free number below 3101.
    static constexpr std::int32_t DORV_CardUpgrade = 3052;
    static constexpr std::int32_t DORV_CardDecompose = 3053;
    static constexpr std::int32_t DORV_GetBoxReward = 3054;
    static constexpr std::int32_t DORV_CardOfYourChoice = 3055;
    static constexpr std::int32_t DORV_GemExchangeCardBag = 3056;

    static constexpr std::int32_t DORV_GetDailyGiftPackReward = 3101;

    static constexpr std::int32_t DORV_GetFlowerRankDetails = 3151;
    static constexpr std::int32_t DORV_GetFlowerRankReward = 3152;
    static constexpr std::int32_t DORV_FlowerRankStart = 3153;

    static constexpr std::int32_t DORV_GetHundredfoldCollectionDetails = 3201;
    static constexpr std::int32_t DORV_GetHundredfoldCollectionProgressReward = 3202;
    static constexpr std::int32_t DORV_GetHundredfoldCollectionReward = 3203;
    static constexpr std::int32_t DORV_HundredfoldCollectionStart = 3204;

    static constexpr std::int32_t DORV_HundredTreasureStart = 3251;
    static constexpr std::int32_t DORV_GetHundredTreasureReward = 3252;

    static constexpr std::int32_t DORV_StartLevel = 3301;
    static constexpr std::int32_t DORV_LevelBuy = 3302;
    static constexpr std::int32_t DORV_LevelUseItem = 3303;
    static constexpr std::int32_t DORV_LevelResult = 3304;

    static constexpr std::int32_t DORV_MallBuy = 3351;

    static constexpr std::int32_t DORV_BuyOperationPackage = 3401;

    static constexpr std::int32_t DORV_GetPlayerCompetitionDetails = 3451;
    static constexpr std::int32_t DORV_GetPlayerCompetitionReward = 3452;
    static constexpr std::int32_t DORV_PlayerCompetitionStart = 3453;
    static constexpr std::int32_t DORV_PlayerCompetitionActivityFail = 3454;

    static constexpr std::int32_t DORV_BuyAvatarInfo = 3501;
    static constexpr std::int32_t DORV_ChangeAvatarInfo = 3502;
    static constexpr std::int32_t DORV_ChangeNickName = 3503;
    static constexpr std::int32_t DORV_PowerRecover = 3504;

    static constexpr std::int32_t DORV_StartGooseLevel = 3551;
    static constexpr std::int32_t DORV_GooseLevelBuy = 3552;
    static constexpr std::int32_t DORV_GooseLevelUseItem = 3553;
    static constexpr std::int32_t DORV_GooseLevelWinResult = 3554;

    static constexpr std::int32_t DORV_UpdateStarProgress = 3601;

    // Stands outside the run of blocks, the last of which starts at 3601, and is also below 30000,
    // so a test by range has to treat it separately.
    static constexpr std::int32_t DORV_ReportPay = 10000;

    static constexpr std::int32_t DORV_GetAdOrder = 30022;
    static constexpr std::int32_t DORV_AdGetReward = 30023;
    static constexpr std::int32_t DORV_GetKzrPAYOrder = 30031;
};
