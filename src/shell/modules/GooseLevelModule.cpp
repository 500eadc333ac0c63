/*
 * Runs the goose levels, in a normal and a difficult grade, and keeps the public level counters.
 * Each request first checks the stored record and the level's table row, and a failed check
 * refuses it without sending. Successful replies bring a new record text, which replaces progress
 * and use counts through SetGooseLevelData, and pass their other parts on to the modules
 * concerned. Advert and share calls instead wrap an SDK callback in a promise.
 */
#include "shell/modules/GooseLevelModule.h"
#include "ui/dev/GmPanel.h"

#include "content/config/ConfigManager.h"
#include "engine/core/Broadcast.h"
#include "engine/core/Log.h"
#include "engine/fields/Json.h"
#include "engine/scene/World.h"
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
#include "shell/net/NetHooks.h"
#include "shell/net/ServerError.h"
#include "shell/net/records/WebApiProtocol.h"
#include "shell/sdk/AndMgr.h"

namespace Tandu::Game {

namespace {
constexpr std::string_view kShowPowerBuy = MessageName::MN_Show_PowerBuyPanel;
// Number of title and content pairs GooseShare picks from; raising it needs localized entries with
// the new numbers.
constexpr int kShareTexts = 4;

// These two items are sold against the level's ReviveTimes; GooseLevelBuy sets no use limit on the
// others.
bool IsRevive(LevelItemIdEnum item) {
    return item == LevelItemIdEnum::GooseLevelRevive || item == LevelItemIdEnum::GooseLevelClear;
}

/// The toast of a goose tool that has been used as often as the level allows.
std::optional<std::string_view> UsedUpTip(LevelItemIdEnum item) {
    // Items outside these three yield no toast text.
    switch (item) {
        case LevelItemIdEnum::GooseLevelMove:
            return "Chicken_tips_3";
        case LevelItemIdEnum::GooseLevelMagnet:
            return "Chicken_tips_4";
        case LevelItemIdEnum::GooseLevelRest:
            return "Chicken_tips_5";
        default:
            return std::nullopt;
    }
}

template <class Record>
void ReadInto(const std::string& text, Record& record, bool& has) {
    // Readable text replaces the record. Unreadable text keeps the previous record, or resets it
    // to defaults when this is the first text. The flag is set in both cases, so it means that a
    // text has been handled, not that one was read successfully.
    auto read = ReadRecordText<Record>(text);
    if (read) {
        record = std::move(*read);
    } else if (!has) {
        record = Record{};
    }
    has = true;
}
}  // namespace

void GooseLevelModule::Inited() {
    GameModuleBase::Inited();
    ReadLevelStartCosts(LevelPowerConsume, goldId, shopCoinsItemIdDic);
    ConfigManager& config = ConfigManager::Instance();
    normalCastleDaEThemeDic.clear();
    difficultyCastleDaEThemeDic.clear();
    for (const auto& row :
         config.castleDaEThemeLoder.GetAllItems().value_or(std::vector<std::shared_ptr<Conf::CastleDaETheme>>{})) {
        // A level whose row has a negative Time ends up without a row, and the limit checks below
        // then treat it as having no limits to go by.
        if (!row || row->Time < 0) continue;
        auto& grade =
            row->ChallengeType == GooseLevelModelType::Normal ? normalCastleDaEThemeDic : difficultyCastleDaEThemeDic;
        grade.insert({row->LevelID, row});
    }
    gooseNormalLevelDailyCount = config.GooseNormalLevelDailyCount;
    gooseDifficultyLevelDailyCount = config.GooseDifficultyLevelDailyCount;
    if (auto* player = Game::Instance().GetModule<PlayerModule>())
        player->SetReceiver("GooseLevelData", [this](const std::string& text) { SetGooseLevelData(text); });
}

void GooseLevelModule::SetGooseLevelData(const std::string& text) {
    ReadInto(text, gooseLevelData, hasGooseLevelData);
}

// Any value other than Normal selects the difficult grade. The reference points into the stored
// record, so its contents change with the next record; copy it to keep values across a request.
const GooseLevelModelData& GooseLevelModule::GetGooseLevelData(int difficulty) const {
    return difficulty == GooseLevelModelType::Normal ? gooseLevelData.NormalModelData
                                                     : gooseLevelData.DifficultyModelData;
}

GooseLevelModelData& GooseLevelModule::Grade(int difficulty) {
    return difficulty == GooseLevelModelType::Normal ? gooseLevelData.NormalModelData
                                                     : gooseLevelData.DifficultyModelData;
}

// Only callers of this method see the forced level. The requests and CurrentRow read the stored
// CurLevel directly.
int GooseLevelModule::GetGooseLevelCurLevel(int difficulty) const {
    // While the developer panel lives, every goose start uses its level and the stored progress is ignored.
    if (const GmPanel* gm = GmPanel::Present()) return gm->ForcedGooseLevel();
    return GetGooseLevelData(difficulty).CurLevel;
}

// A missing entry reads as 0 uses here, whereas the limit checks below treat it as an unknown item
// and do not allow the use.
int GooseLevelModule::GetGooseLevelItemUseCount(int itemId) const {
    auto found = gooseLevelData.ItemUseCountDic.find(itemId);
    return found == gooseLevelData.ItemUseCountDic.end() ? 0 : found->second;
}

std::shared_ptr<const Conf::Shop_coin> GooseLevelModule::GetShopCoinsDic(LevelItemIdEnum item) const {
    return FindShopCoins(shopCoinsItemIdDic, item);
}

// Looks up the row of the level the player now stands on in that grade. The map keeps ownership;
// null means the table has no usable row for the level.
const Conf::CastleDaETheme* GooseLevelModule::CurrentRow(int difficulty) const {
    const auto& rows =
        difficulty == GooseLevelModelType::Normal ? normalCastleDaEThemeDic : difficultyCastleDaEThemeDic;
    auto found = rows.find(GetGooseLevelData(difficulty).CurLevel);
    return found == rows.end() ? nullptr : found->second.get();
}

bool GooseLevelModule::IsStartGooseLevel(int difficulty) const {
    const int daily =
        difficulty == GooseLevelModelType::Normal ? gooseNormalLevelDailyCount : gooseDifficultyLevelDailyCount;
    // Counts wins, not starts: with a daily limit of 3, a player with 2 wins may go on and one
    // with 3 may not. StartGooseLevel does not consult this.
    return GetGooseLevelData(difficulty).TodayWinCount < daily;
}

// True while another revive is left. With ReviveTimes of 2, counts of 0 and 1 pass and 2 does not.
// A missing use count or level row gives false.
bool GooseLevelModule::CheckGooseLevelUseItemState(int difficulty, LevelItemIdEnum item) const {
    auto uses = gooseLevelData.ItemUseCountDic.find(static_cast<int>(item));
    if (uses == gooseLevelData.ItemUseCountDic.end()) return false;
    const Conf::CastleDaETheme* row = CurrentRow(difficulty);
    return row && uses->second < row->ReviveTimes;
}

std::array<int, 2> GooseLevelModule::getGooseReviveType(int difficulty) const {
    // The sense is inverted: 0 means the revive is still available, 1 that it is not. The first
    // slot is GooseLevelRevive, the second GooseLevelClear.
    return {CheckGooseLevelUseItemState(difficulty, LevelItemIdEnum::GooseLevelRevive) ? 0 : 1,
            CheckGooseLevelUseItemState(difficulty, LevelItemIdEnum::GooseLevelClear) ? 0 : 1};
}

// Opposite in sense to CheckGooseLevelUseItemState: true means the tool is used up, measured
// against PropTimes. False also covers a missing count or row, so false alone does not promise
// that GooseLevelUseItem will accept the tool.
bool GooseLevelModule::checkBottomItemState(int difficulty, int itemId) const {
    auto uses = gooseLevelData.ItemUseCountDic.find(itemId);
    if (uses == gooseLevelData.ItemUseCountDic.end()) {
        engine::LogWarning("{},checkBottomItemState 没有找到道具id:{}", engine::ToJson(gooseLevelData.ItemUseCountDic),
                           itemId);
        return false;
    }
    const Conf::CastleDaETheme* row = CurrentRow(difficulty);
    if (!row) {
        const auto& rows =
            difficulty == GooseLevelModelType::Normal ? normalCastleDaEThemeDic : difficultyCastleDaEThemeDic;
        // Gathered only so that the warning can show which levels the grade does have.
        std::vector<int> levels;
        for (const auto& [level, _] : rows) levels.push_back(level);
        engine::LogWarning("{},checkBottomItemState 没有找到关卡:{}", engine::ToJson(levels),
                           GetGooseLevelData(difficulty).CurLevel);
        return false;
    }
    return uses->second >= row->PropTimes;
}

engine::Promise<> GooseLevelModule::StartGooseLevel(int difficulty) {
    const int level = GetGooseLevelData(difficulty).CurLevel;
    const auto* buffs = Game::Instance().GetModule<LimitTimeItemUseModule>();
    // Any remaining time on the power buff waives the power check.
    const bool freePower = buffs && buffs->GetLimitItemTime(LimitTimeItemType::Power) != 0;
    if (!freePower && !road::CanSpend({LevelPowerConsume})) {
        // Sent in addition to the refusal, so listeners can offer power while the caller still
        // sees the promise fail.
        engine::Broadcast::Send(std::string(kShowPowerBuy));
        return road::Refuse(ServerError::Power_Item_Insufficient_Props);
    }
    StartGooseLevelRequest request;
    request.GooseLevelId = level;
    request.ChannelId = ChannelIdOfSettings();
    request.ModelType = difficulty;
    request.ServerId = ServerIdOfSettings();
    return road::Send<StartGooseLevelResponse>(WebApiProtocol::DORV_StartGooseLevel, request,
                                               [this](const StartGooseLevelResponse& reply) {
                                                   SetGooseLevelData(reply.GooseLevelData.value_or(std::string()));
                                                   if (auto* role = Game::Instance().GetModule<RoleModule>())
                                                       role->SetRoleData(reply.RoleData.value_or(""));
                                                   road::RefreshItems(reply.ItemData);
                                                   road::HandOut("OperationPackageData", reply.OperationPackageData);
                                                   if (auto* counts = Game::Instance().GetModule<PublicDataModule>())
                                                       counts->SetPublicData(reply.PublicData.value_or(std::string()));
                                               });
}

engine::Promise<> GooseLevelModule::GooseLevelBuy(int difficulty, LevelItemIdEnum item, int buyType) {
    const int level = GetGooseLevelData(difficulty).CurLevel;
    // Fetched before the other checks because the price comes from it; an item without a shop row
    // cannot be bought by either way of paying.
    const auto row = GetShopCoinsDic(item);
    if (!row) return road::Refuse(ServerError::GooseLevelBuy_Error_4);
    if (IsRevive(item)) {
        // A revive is sold only within the level's revive limit; without a level row or a use count there is no
        // limit to go by, so nothing is sold.
        auto uses = gooseLevelData.ItemUseCountDic.find(static_cast<int>(item));
        const Conf::CastleDaETheme* levelRow = CurrentRow(difficulty);
        if (uses == gooseLevelData.ItemUseCountDic.end() || !levelRow) {
            return road::Refuse(ServerError::GooseLevelBuy_Error_3);
        }
        // With ReviveTimes of 2, a player who has used two revives is refused the third.
        if (uses->second >= levelRow->ReviveTimes) return road::Refuse(ServerError::GooseLevelBuy_Error_5);
    }
    if (buyType != kBuyWithCoins && buyType != kBuyWithAdvert) return road::Refuse(ServerError::GooseLevelBuy_Error_3);
    // Costs are passed as negative counts, so a price of 100 coins is checked as -100 of the gold
    // item. Paying by advert skips this check.
    if (buyType == kBuyWithCoins && !road::CanSpend({ItemData{.ItemCount = -row->NeedCoins, .ItemId = goldId}}))
        return road::Refuse(ServerError::InsufficientGoldTip, ServerError::InsufficientGoldTip);
    GooseLevelBuyRequest request;
    request.BuyType = buyType;
    request.GooseLevelId = level;
    request.ItemId = static_cast<std::int32_t>(item);
    request.ModelType = difficulty;
    return road::Send<GooseLevelBuyResponse>(WebApiProtocol::DORV_GooseLevelBuy, request,
                                             [this](const GooseLevelBuyResponse& reply) {
                                                 SetGooseLevelData(reply.GooseLevelData.value_or(std::string()));
                                                 road::RefreshItems(reply.ItemData);
                                             });
}

engine::Promise<> GooseLevelModule::GooseLevelUseItem(int difficulty, LevelItemIdEnum item) {
    const int level = GetGooseLevelData(difficulty).CurLevel;
    if (!GetShopCoinsDic(item)) return road::Refuse(ServerError::GooseLevelUseItem_Error_3);
    auto uses = gooseLevelData.ItemUseCountDic.find(static_cast<int>(item));
    const Conf::CastleDaETheme* levelRow = CurrentRow(difficulty);
    // Without a use count or a level row the level's limit cannot be checked: nothing is used.
    if (uses == gooseLevelData.ItemUseCountDic.end() || !levelRow)
        return road::Refuse(ServerError::GooseLevelUseItem_Error_3);
    // Comes before the stock check, so a player who has reached the level's limit is told that,
    // even when also out of the item.
    if (uses->second >= levelRow->PropTimes)
        return road::Refuse(ServerError::GooseLevelUseItem_Error_4, UsedUpTip(item));
    // A count of -1 asks for one piece of the tool.
    if (!road::CanSpend({ItemData{.ItemCount = -1, .ItemId = static_cast<std::int32_t>(item)}}))
        return road::Refuse(ServerError::Item_Insufficient_Props);
    GooseLevelUseItemRequest request;
    request.GooseLevelId = level;
    request.ItemId = static_cast<std::int32_t>(item);
    request.ModelType = difficulty;
    return road::Send<GooseLevelUseItemResponse>(WebApiProtocol::DORV_GooseLevelUseItem, request,
                                                 [this](const GooseLevelUseItemResponse& reply) {
                                                     // Uses are not counted up locally: the new
                                                     // ItemUseCountDic arrives with this record, and the
                                                     // next limit check reads it.
                                                     SetGooseLevelData(reply.GooseLevelData.value_or(std::string()));
                                                     road::RefreshItems(reply.ItemData);
                                                 });
}

engine::Promise<> GooseLevelModule::GooseLevelResult(int difficulty, bool isWin) {
    // A copy, because the reply arrives later and another record may have replaced the stored one
    // by then; the callback needs the drops of the level that was played.
    const GooseLevelModelData kept = GetGooseLevelData(difficulty);
    // Applies to losses as well as wins: without recorded drops no result is sent.
    if (kept.LevelDropCardDic.empty()) return road::Refuse(ServerError::GooseLevelWinResult_Error_3);
    GooseLevelResultRequest request;
    request.IsWin = isWin;
    request.ChannelId = ChannelIdOfSettings();
    request.ModelType = difficulty;
    request.ServerId = ServerIdOfSettings();
    return road::Send<GooseLevelResultResponse>(
        WebApiProtocol::DORV_GooseLevelWinResult, request, [this, kept, isWin](const GooseLevelResultResponse& reply) {
            if (isWin) {
                std::vector<int> cards;
                // Spreads the counts into single cards: {5: 2, 9: 1} becomes 5, 5, 9. A loss skips
                // this, so no cards are handed over to fly.
                for (const auto& [card, count] : kept.LevelDropCardDic)
                    for (int i = 0; i < count; ++i) cards.push_back(card);
                if (ItemModule* items = road::Items()) items->AddModelFlyDic(cards);
            }
            SetGooseLevelData(reply.GooseLevelData.value_or(std::string()));
            // The 2 equals CodexModule::kPlainList, the type for a plain card list.
            road::HandOutCodex(reply.CodexData, reply.AddCardData.value_or(std::string()), 2);
            road::HandOut("OperationPackageData", reply.OperationPackageData);
            if (auto* counts = Game::Instance().GetModule<PublicDataModule>())
                counts->SetPublicData(reply.PublicData.value_or(std::string()));
            if (auto* unlocks = Game::Instance().GetModule<SystemUnlockModule>())
                unlocks->SetSystemUnlockData(reply.SystemUnlockData.value_or(std::string()));
        });
}

engine::Promise<> GooseLevelModule::GoosePlayAdv() {
    engine::Promise<> done;
    // The callback captures the promise by value and settles it when the SDK answers; until then
    // the caller's promise stays pending.
    AndMgr::Instance().ShowAdReward([done](std::int64_t, std::int64_t code, const std::string&) {
        // Only code 0 counts as success. Every other code rejects the promise, so the caller's
        // success path does not run, and shows a toast.
        if (code == 0) {
            engine::LogInfo("-------------------ad--------------------收到sdk消息code=0");
            done.Resolve();
            return;
        }
        engine::LogInfo("-------------------ad--------------------收到sdk消息code!=0");
        done.Reject(std::make_exception_ptr(std::runtime_error("")));
        road::Toast("Adv_Failed");
    });
    return done;
}

engine::Promise<> GooseLevelModule::GooseShare() {
    // The bound passed is 5, one past the last text. The same number serves both keys below, so a
    // title keeps its matching content: 3 gives Share_revive_title_3 and Share_revive_content_3.
    const int n = engine::World::Current().GetRandom().Range(1, kShareTexts + 1);
    ShareData share;
    share.title = NetHooks::Localise("Share_revive_title_" + std::to_string(n));
    share.text = NetHooks::Localise("Share_revive_content_" + std::to_string(n));
    engine::Promise<> done;
    AndMgr::Instance().ShareCall(share, [done](std::int64_t, std::int64_t code, const std::string&) {
        // Follows the advert's rule: code 0 resolves, anything else rejects and shows the failure
        // toast.
        if (code == 0) {
            done.Resolve();
            return;
        }
        done.Reject(std::make_exception_ptr(std::runtime_error("")));
        road::Toast("Share_fail_tip");
    });
    return done;
}

void PublicDataModule::Inited() {
    GameModuleBase::Inited();
    if (auto* player = Game::Instance().GetModule<PlayerModule>())
        player->SetReceiver("PublicData", [this](const std::string& text) { SetPublicData(text); });
}

// Goose start and result replies call this directly, besides the receiver registered above.
// Unreadable text, such as the empty text used when a reply has no such part, keeps counters
// already stored.
void PublicDataModule::SetPublicData(const std::string& text) {
    ReadInto(text, publicData, hasPublicData);
}

std::array<std::int64_t, 2> PublicDataModule::GetGooseLevelPublicData() const {
    // Position carries the meaning: clears first, then starts.
    return {publicData.GooseLevelClearCount, publicData.GooseLevelStartCount};
}

}  // namespace Tandu::Game
