/*
 * Holds the player's level record and sends the requests of a level's life: start, purchase, item
 * use and result. Starting, buying and using first check the held record or price tables and the
 * inventory, and refuse locally when the terms are not met. The record and the inventory change
 * only when a reply is handled, with SetLevelData as the one way in for record text. Replies also
 * carry data for other modules, which is passed on from here. A win's card has to be read from the
 * old record before the reply replaces it.
 */
#include "shell/modules/LevelModule.h"
#include "ui/dev/GmPanel.h"

#include <algorithm>

#include "content/config/ConfigManager.h"
#include "engine/core/Broadcast.h"
#include "framework/events/MessageName.h"
#include "shell/Game.h"
#include "shell/GameInfoDef.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/LevelStartCosts.h"
#include "shell/modules/LimitTimeItemUseModule.h"
#include "shell/modules/ModuleRoad.h"
#include "shell/modules/PlayerModule.h"
#include "shell/modules/RoleModule.h"
#include "shell/modules/SystemUnlockModule.h"
#include "shell/net/ServerError.h"
#include "shell/net/records/LevelMessages.h"
#include "shell/net/records/WebApiProtocol.h"

namespace Tandu::Game {

namespace {
constexpr std::string_view kShowPowerBuy = MessageName::MN_Show_PowerBuyPanel;
constexpr std::string_view kInsufficientGoldTip = "InsufficientGoldTip";
// The purchase analytics of a level buy carry these values whatever was bought.
constexpr double kReportedPrice = 500;
constexpr int kReportedCount = 2;
constexpr int kMainLineMode = 1;
constexpr int kNoLevel = -1;
// A won level's card, as the card collection's change text names it: count, then card.
constexpr std::string_view kOneCard = "1*";

// A missing buff module reads as no time left, so StartLevel then charges for the item.
std::int64_t BuffLeft(LimitTimeItemType type) {
    const auto* buffs = Game::Instance().GetModule<LimitTimeItemUseModule>();
    return buffs ? buffs->GetLimitItemTime(type) : 0;
}

/// The buff that makes a start item free: Rocket for the rocket, ExtraTime for the extra time.
LimitTimeItemType BuffOf(LevelItemIdEnum item) {
    switch (item) {
        case LevelItemIdEnum::Rocket:
            return LimitTimeItemType::Rocket;
        case LevelItemIdEnum::ExtraTime:
            return LimitTimeItemType::ExtraTime;
        default:
            return LimitTimeItemType::None;
    }
}

// Module is named by the caller and Setter is deduced from the member pointer. The setter runs
// even when the reply lacks the field, with an empty string, so it has to cope with that; without
// the module nothing happens.
template <class Module, class Setter>
void Pass(Setter setter, const std::optional<std::string>& text) {
    if (auto* module = Game::Instance().GetModule<Module>()) (module->*setter)(text.value_or(std::string()));
}
}  // namespace

void LevelModule::Inited() {
    GameModuleBase::Inited();
    ReadLevelStartCosts(LevelPowerConsume, goldId, shopCoinsItemIdDic);
    ConfigManager& config = ConfigManager::Instance();
    levelStartItemList = config.LevelStartItemList.value_or(std::vector<int>{});
    guidePositionDic.clear();
    for (const auto& row :
         config.guide_positionLoader.GetAllItems().value_or(std::vector<std::shared_ptr<Conf::Guide_position>>{})) {
        if (row) guidePositionDic[static_cast<GuidePositionEnum>(row->ID)] = GuidePositionData{row, false};
    }
    // The receiver is set after the guide rows are loaded, because SetLevelData works out the
    // unlock flags over whatever rows the map holds at that moment.
    if (auto* player = Game::Instance().GetModule<PlayerModule>())
        player->SetReceiver("LevelData", [this](const std::string& text) { SetLevelData(text); });
}

void LevelModule::SetLevelData(const std::string& text) {
    auto read = ReadRecordText<LevelData>(text);
    if (!read) {
        // Text that does not read never overwrites a record already held; only when there is none
        // does a default one take its place. Either way hasLevelData ends up true, so it does not
        // prove that the server's record was read.
        if (!hasLevelData) levelData = LevelData{};
        hasLevelData = true;
        return;
    }
    levelData = std::move(*read);
    hasLevelData = true;
    RefreshGuidePositions();
}

void LevelModule::RefreshGuidePositions() {
    for (auto it = guidePositionDic.begin(); it != guidePositionDic.end(); ++it) {
        const auto& row = it->second.GuidePosition;
        // The flag is worked out afresh, so it can also go back to false. With AppearLevel 5,
        // level 4 leaves the position locked and level 5 opens it; an entry without a row stays
        // locked.
        it.value().isUnlock = row && levelData.CurLevel >= row->AppearLevel;
    }
}

// Returned by value so that the forced level stays out of the stored record. Methods here that
// read levelData directly, such as LevelBuy and LevelResult, do not see the forced level.
LevelData LevelModule::GetLevelData() const {
    // The developer panel's forced level applies while that panel lives; the stored record keeps its own.
    LevelData data = levelData;
    if (const GmPanel* gm = GmPanel::Present(); gm && gm->isGm && gm->levelIndex != -1) data.CurLevel = gm->levelIndex;
    return data;
}

int LevelModule::GetWinningStreakCount() const {
    return levelData.WinsStreaksCount;
}

std::shared_ptr<const Conf::Shop_coin> LevelModule::GetShopCoins(LevelItemIdEnum item) const {
    return FindShopCoins(shopCoinsItemIdDic, item);
}

bool LevelModule::GetGuidePositionData(GuidePositionEnum position) const {
    auto found = guidePositionDic.find(position);
    if (found == guidePositionDic.end()) return false;
    // A level forced by the developer panel opens what a player who got there would have.
    const auto& row = found->second.GuidePosition;
    // Since either side is enough, a forced level can open a position but never close one the
    // stored level has opened.
    return found->second.isUnlock || (row && GetLevelData().CurLevel >= row->AppearLevel);
}

engine::Promise<> LevelModule::StartLevel(const std::vector<LevelItemIdEnum>& items) {
    // Cleared before the checks, so a refused start resets the revive counts too.
    reviveType = {0, 0};
    std::vector<ItemData> spend;
    for (LevelItemIdEnum item : items) {
        const int id = static_cast<int>(item);
        if (std::find(levelStartItemList.begin(), levelStartItemList.end(), id) == levelStartItemList.end())
            return road::Refuse(ServerError::StartLevel_Error_4);
        // A running buff makes its item free. With Rocket and ExtraTime chosen and only the Rocket
        // buff running, spend holds a single entry, ExtraTime with count -1.
        if (BuffLeft(BuffOf(item)) == 0) spend.push_back(ItemData{.ItemCount = -1, .ItemId = id});
    }
    if (!road::CanSpend(spend)) return road::Refuse(ServerError::Item_Insufficient_Props);
    // Power is checked after the items, so a player short of both gets the item error and no
    // purchase panel. A running Power buff skips the cost check.
    if (BuffLeft(LimitTimeItemType::Power) == 0 && !road::CanSpend({LevelPowerConsume})) {
        engine::Broadcast::Send(std::string(kShowPowerBuy));
        return road::Refuse(ServerError::Power_Item_Insufficient_Props);
    }
    StartLevelRequest request;
    // The request names all chosen items, including those a buff makes free, which were left out
    // of spend.
    for (LevelItemIdEnum item : items) request.StartUseItems.push_back(static_cast<std::int32_t>(item));
    request.ChannelID = ChannelIdOfSettings();
    return road::Send<StartLevelResponse>(WebApiProtocol::DORV_StartLevel, request,
                                          [this](const StartLevelResponse& reply) {
                                              SetLevelData(reply.LevelData.value_or(std::string()));
                                              road::RefreshItems(reply.ItemData);
                                              road::HandOut("OperationPackageData", reply.OperationPackageData);
                                              Pass<RoleModule>(&RoleModule::SetRoleData, reply.RoleData);
                                              // The show queue is emptied on a successful start,
                                              // so the next return to the menu does not replay
                                              // what was queued before this level.
                                              if (ItemModule* itemModule = road::Items())
                                                  itemModule->ClearReturnMainShowData();
                                          });
}

engine::Promise<> LevelModule::LevelBuy(LevelItemIdEnum item) {
    const auto row = GetShopCoins(item);
    if (!row) return road::Refuse(ServerError::LevelBuy_Error_3);
    const bool revived = levelData.ReviveCount > 0;
    const bool firstForm = item == LevelItemIdEnum::LevelRevive || item == LevelItemIdEnum::LevelClear;
    const bool laterForm = item == LevelItemIdEnum::LevelRevive2 || item == LevelItemIdEnum::LevelClear2;
    // With ReviveCount 0 only LevelRevive and LevelClear can be bought; from 1 on only
    // LevelRevive2 and LevelClear2. Both pairs share the one counter, so a revive after lost time
    // also moves the full-bar purchase to its later form. Other items are not affected.
    if ((firstForm && revived) || (laterForm && levelData.ReviveCount == 0))
        return road::Refuse(ServerError::LevelBuy_Error_4);
    // CanSpend takes costs as negative counts, so a price of 900 is passed as -900 of the gold
    // item.
    if (!road::CanSpend({ItemData{.ItemCount = -row->NeedCoins, .ItemId = goldId}}))
        return road::Refuse(ServerError::Item_Insufficient_Props, kInsufficientGoldTip);
    LevelBuyRequest request;
    request.LevelItemId = static_cast<std::int32_t>(item);
    return road::Send<LevelBuyResponse>(
        WebApiProtocol::DORV_LevelBuy, request, [this, item](const LevelBuyResponse& reply) {
            SetLevelData(reply.LevelData.value_or(std::string()));
            // Outside a level (the menu's power purchase) there is no level clock: the countdown is 0.
            const int countdown = levelCountdown ? levelCountdown() : 0;
            Analytics::Inst().Report_game_purchase(countdown, static_cast<std::int32_t>(item), "", kReportedPrice,
                                                   kReportedCount, kMainLineMode, kNoLevel);
            road::RefreshItems(reply.ItemData);
        });
}

engine::Promise<> LevelModule::LevelUseItem(const std::vector<int>& itemIds) {
    const bool revived = levelData.ReviveCount > 0;
    for (int id : itemIds) {
        const auto item = static_cast<LevelItemIdEnum>(id);
        // Same first-and-later rule as in LevelBuy, but with a separate error for revives and for
        // clears. The whole list is checked before anything is sent, so one unfit id refuses all
        // of it.
        if ((item == LevelItemIdEnum::LevelRevive && revived) ||
            (item == LevelItemIdEnum::LevelRevive2 && levelData.ReviveCount == 0))
            return road::Refuse(ServerError::LevelUseItem_Error_3);
        if ((item == LevelItemIdEnum::LevelClear && revived) ||
            (item == LevelItemIdEnum::LevelClear2 && levelData.ReviveCount == 0))
            return road::Refuse(ServerError::LevelUseItem_Error_4);
    }
    std::vector<ItemData> spend;
    for (int id : itemIds) spend.push_back(ItemData{.ItemCount = -1, .ItemId = id});
    if (!road::CanSpend(spend)) return road::Refuse(ServerError::Item_Insufficient_Props);
    LevelUseItemRequest request;
    request.ItemIds.assign(itemIds.begin(), itemIds.end());
    return road::Send<LevelUseItemResponse>(WebApiProtocol::DORV_LevelUseItem, request,
                                            [this](const LevelUseItemResponse& reply) {
                                                SetLevelData(reply.LevelData.value_or(std::string()));
                                                road::RefreshItems(reply.ItemData);
                                            });
}

engine::Promise<> LevelModule::LevelResult(bool isWin, int levelTime, int modleCount, bool isGetCard) {
    LevelResultRequest request;
    request.SId = ServerIdOfSettings();
    request.IsWin = isWin;
    request.LevelTime = levelTime;
    request.ModleCount = modleCount;
    request.IsGetCard = isGetCard;
    // Counted only once the reply is handled below.
    lastResultRefused = true;
    // lastResultRefused was set before sending and is cleared only in this handler, so a request
    // that fails in whatever way leaves it true.
    return road::Send<LevelResultResponse>(
        WebApiProtocol::DORV_LevelResult, request, [this, isWin](const LevelResultResponse& reply) {
            lastResultRefused = false;
            curState = isWin ? 1 : 2;
            // The card announced by the start is the one that flies in on a win.
            std::string cardChange;
            // This has to come before SetLevelData, which replaces the record and with it
            // CurDropCard. Card 12 gives the change text "1*12"; 0 means no card was announced,
            // and the text then stays empty, as it does on a loss.
            if (isWin && levelData.CurDropCard != 0) {
                cardChange = std::string(kOneCard) + std::to_string(levelData.CurDropCard);
                if (ItemModule* items = road::Items()) items->AddModelFlyDic(std::vector<int>{levelData.CurDropCard});
            }
            SetLevelData(reply.LevelData.value_or(std::string()));
            road::RefreshItems(reply.ItemData);
            road::HandOutCodex(reply.CodexData, cardChange, 2);
            road::HandOut("HundredfoldCollectionData", reply.HundredfoldCollectionData);
            // The name matches the receiver that FlowerRankModule registers with PlayerModule, so
            // renaming one side means renaming the other.
            road::HandOut("FlowerRankData", reply.FlowerRankData);
            road::HandOut("HundredTreasureData", reply.HundredTreasureData);
            road::HandOut("PlayerCompetitionData", reply.PlayerCompetitionData);
            road::HandOut("OperationPackageData", reply.OperationPackageData);
            Pass<SystemUnlockModule>(&SystemUnlockModule::SetSystemUnlockData, reply.SystemUnlockData);
            Pass<LimitTimeItemUseModule>(&LimitTimeItemUseModule::SetLimitTimeItemUseData, reply.LimitTimeItemData);
            Pass<RoleModule>(&RoleModule::SetRoleData, reply.RoleData);
            if (ItemModule* items = road::Items())
                items->SetModelActivityString(reply.ActivityDataChangeString.value_or(std::string()));
        });
}

int LevelModule::GetWinState() {
    // Reading consumes the result: after a win the first call gives 1 and the next gives 0, until
    // another result reply arrives.
    const int state = curState;
    curState = 0;
    return state;
}

void LevelModule::setReviveType(int type) {
    // Type 1 counts in the first slot and type 2 in the second; other values are ignored.
    // StartLevel sets both back to 0.
    if (type == 1) ++reviveType[0];
    if (type == 2) ++reviveType[1];
}

}  // namespace Tandu::Game
