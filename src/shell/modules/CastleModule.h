#pragma once

#include <cstdint>
#include <string_view>

#include "engine/fields/Fields.h"
#include "shell/GameModuleBase.h"

namespace Tandu::Game {

/// The player's local level progress, as stored.
struct ICastleData {
    std::int32_t curCastleIndex = 1;
    std::int32_t curCastleMoneyIndex = -1;
    std::int32_t curCastleDaEindex = 0;
    std::int32_t curCastleMonsterIndex = -1;
    std::int32_t curCastleBuildViewIndex = 0;
    std::int32_t collectionIndex = 0;
    std::int32_t collectionCount = 0;

    ENGINE_FIELDS(curCastleIndex, curCastleMoneyIndex, curCastleDaEindex, curCastleMonsterIndex,
                  curCastleBuildViewIndex, collectionIndex, collectionCount)
};

/// The player's level progress on this device, the run's streak and failure counters, and the player score that
/// a main-line level is built for. A changed record is written at most once a second and on pause and quit.
class CastleModule : public GameModuleBase {
public:
    static constexpr std::string_view Key = "CastleModule";

    ICastleData Data;
    bool stayCurCastle = false;
    int collectionCountCache = 0;
    int castleCombineCount = -1;
    float castleCombineCountCache = 0;
    int castleSameFailCount = 0;
    int lastCastleIndex = 0;
    int lastCastleMonsterIndex = 0;
    int lastCastleMoneyIndex = 0;
    bool isDirtyData = false;
    float recordTime = 0;

    int curCastleIndex() const { return Data.curCastleIndex; }
    void curCastleIndex(int value) { Set(Data.curCastleIndex, value); }
    int curCastleDaeIndex() const { return Data.curCastleDaEindex; }
    void curCastleDaeIndex(int value) { Data.curCastleDaEindex = value; }
    int curCastleMoneyIndex() const { return Data.curCastleMoneyIndex; }
    void curCastleMoneyIndex(int value) { Set(Data.curCastleMoneyIndex, value); }
    int curCastleMonsterIndex() const { return Data.curCastleMonsterIndex; }
    void curCastleMonsterIndex(int value) { Set(Data.curCastleMonsterIndex, value); }
    int curCastleBuildViewIndex() const { return Data.curCastleBuildViewIndex; }
    void curCastleBuildViewIndex(int value) { Set(Data.curCastleBuildViewIndex, value); }
    int collectionIndex() const { return Data.collectionIndex; }
    void collectionIndex(int value) { Set(Data.collectionIndex, value); }
    int collectionCount() const { return Data.collectionCount; }
    void collectionCount(int value) { Set(Data.collectionCount, value); }

    void Load();
    void Save();
    void CastleIndexUp();
    void OnCastleBuildingDone();
    void CastleCombine();
    void ResetCastleCombine();
    void castleFail() { ++castleSameFailCount; }
    void ResetCastleFail() { castleSameFailCount = 0; }
    /// Win-streak bonus, plus a thousandth of item 1, less the repeated failures of the same level.
    int getPlayerPoint() const;
    /// The streak bonus and the count of item 1; given by the level and item modules once they exist.
    static int StreakBonus(int winningStreak);

    void Init() override;
    void OnUpdate(float deltaTime) override;
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationQuit() override;

private:
    void Set(std::int32_t& field, int value) {
        field = value;
        isDirtyData = true;
    }
    void SaveIfDirty();
};

}  // namespace Tandu::Game
