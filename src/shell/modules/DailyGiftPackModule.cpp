/*
 * Keeps two server-driven features on the client: the daily sign-in gift and the star ladder. Each
 * module reads its reward table in Inited and registers a receiver under its record's key, so
 * later record texts reach its setter; replies to its own requests go through the same setter. A
 * gift claim is checked against the stored day states before it is sent. For the ladder, the
 * setter notes the level and count before and after the change in updateInfo, and BuildSteps turns
 * those four numbers into the steps handed to ItemModule.
 */
#include "shell/modules/DailyGiftPackModule.h"

#include <algorithm>

#include "content/config/ConfigManager.h"
#include "shell/Game.h"
#include "shell/modules/EventRules.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/ModuleRoad.h"
#include "shell/modules/PlayerModule.h"
#include "shell/modules/PurchaseRoad.h"
#include "shell/net/MemberApiCnt.h"
#include "shell/net/ServerError.h"
#include "shell/net/records/EventMessages.h"
#include "shell/net/records/WebApiProtocol.h"

namespace Tandu::Game {

void DailyGiftPackModule::Inited() {
    GameModuleBase::Inited();
    dailyRewards = ConfigManager::Instance().daily_rewardLoader.GetAllItems().value_or(
        std::vector<std::shared_ptr<Conf::Daily_reward>>{});
    dailyRewardItems.clear();
    // Runs parallel to dailyRewards: a null row still adds an empty list, so one index addresses
    // the same day in both vectors.
    for (const auto& row : dailyRewards)
        dailyRewardItems.push_back(row ? purchase::RewardList(row->RewardItem) : ItemList{});
    // The callback holds a bare this, so the module has to outlive its registration with the
    // player module.
    if (auto* player = Game::Instance().GetModule<PlayerModule>())
        player->SetReceiver("DailyGiftPackData", [this](const std::string& text) { SetDailyGiftPackData(text); });
}

void DailyGiftPackModule::SetDailyGiftPackData(const std::string& text) {
    road::ReadRecordInto(text, dailyGiftPackData);
}

// Checks the claim locally before sending it. With day states {2, 1, 1} the first claimable index
// is 1: asking for 1 is sent, asking for 2 is refused with Error_6. With {2, 2, 2}, or before a
// record has arrived, first stays -1 and the refusal is Error_5.
engine::Promise<> DailyGiftPackModule::GetDailyGiftPackReward(int RewardIndex) {
    int first = -1;
    if (dailyGiftPackData) {
        const auto& days = dailyGiftPackData->DayStateLsit;
        const auto due = std::find(days.begin(), days.end(), kClaimable);
        if (due != days.end()) first = static_cast<int>(due - days.begin());
    }
    if (RewardIndex == -1 || first == -1) return road::Refuse(ServerError::GetDailyGiftPackReward_Error_5);
    if (RewardIndex != first) return road::Refuse(ServerError::GetDailyGiftPackReward_Error_6);
    GetDailyGiftPackRewardRequest request;
    request.RewardIndex = RewardIndex;
    return road::Send<GetDailyGiftPackRewardResponse>(WebApiProtocol::DORV_GetDailyGiftPackReward, request,
                                                      [this](const GetDailyGiftPackRewardResponse& reply) {
                                                          // The reply's record replaces the day states, so the
                                                          // claimed day is not marked here by hand.
                                                          SetDailyGiftPackData(reply.DailyGiftPackData.value_or(""));
                                                          road::ApplyRewards(reply, true);
                                                      });
}

void StarProgressModule::Inited() {
    GameModuleBase::Inited();
    starProgressJson = ConfigManager::Instance().star_progressLoader.GetAllItems().value_or(
        std::vector<std::shared_ptr<Conf::Star_progress>>{});
    // The state is stored rather than worked out on reading, and it depends on the clock as well
    // as the record, so it has to be recomputed at these moments too.
    events::OnStateMoments(subscriptions_, [this] { setStarProgressState(); });
    updateInfo.clear();
    if (auto* player = Game::Instance().GetModule<PlayerModule>())
        player->SetReceiver("StarProgressData", [this](const std::string& text) { SetStarProgressData(text); });
}

void StarProgressModule::SetStarProgressData(const std::string& text) {
    auto read = ReadRecordText<StarProgressData>(text);
    // Text that does not read leaves the present record, updateInfo and state untouched. If there
    // is no record yet, a default one is put in place so that the getter stops returning null.
    if (!read) {
        if (!starProgressData) starProgressData = std::make_shared<StarProgressData>();
        return;
    }
    // The old values must be taken before the record is replaced. Going from level 2 with 3 stars
    // to level 4 with 1 star gives {2, 3, 4, 1}; a first record counts from {0, 0}.
    updateInfo = starProgressData ? std::vector<int>{starProgressData->StarLevel, starProgressData->StarCount}
                                  : std::vector<int>{0, 0};
    starProgressData = std::make_shared<StarProgressData>(std::move(*read));
    updateInfo.push_back(starProgressData->StarLevel);
    updateInfo.push_back(starProgressData->StarCount);
    setStarProgressState();
}

void StarProgressModule::setStarProgressState() {
    // Before a record exists the state keeps its value, which starts at 1, idle.
    if (!starProgressData) return;
    // The ladder has no join flag: it awaits its result from the end second on, joined or not.
    const auto window = events::Window(ActivityTimeType::StarProgress);
    const std::int64_t now = events::Now();
    if (window && now >= window->EndTime)
        starProgressState = events::kAwaitingResult;
    else if (window && window->StartTime < now && now < window->EndTime)
        starProgressState = events::kRunning;
    else
        starProgressState = events::kIdle;
}

engine::Promise<int> StarProgressModule::UpdateStarProgress(int addCount) {
    // StarLevel is a zero-based index into the milestones, so a level equal to the table size
    // means the ladder is full. With five rows, levels 0 to 4 are sent and 5 is refused.
    if (starProgressData && starProgressData->StarLevel >= static_cast<int>(starProgressJson.size()))
        return engine::Promise<int>::Rejected(ServerError::UpdateStarProgress_Error_2);
    StarProgressData::UpdateStarProgressRequest request;
    request.AddCount = addCount;
    return MemberApiCnt::Inst().RequestData<StarProgressData::UpdateStarProgressResponse>(
        BusinessOperation::Of(WebApiProtocol::DORV_UpdateStarProgress), request,
        [this](const StarProgressData::UpdateStarProgressResponse& reply) {
            SetStarProgressData(reply.StarProgressData.value_or(""));
            road::ApplyRewards(reply, false);
            // Needs the updateInfo that SetStarProgressData fills, and must finish before the
            // steps are passed to ItemModule below.
            BuildSteps();
            if (ItemModule* items = road::Items())
                items->SetReturnMainShowStarProgressData(starProgressChangeList, reply.ShowItemData.value_or(""),
                                                         reply.ShowChestItem.value_or(""),
                                                         reply.ShowCardData.value_or(""));
            return reply.RewardStarCount;
        });
}

void StarProgressModule::BuildSteps() {
    starProgressChangeList.clear();
    // Empty after ClearUpdateInfo and until a record has been read; there is then no change to
    // show.
    if (updateInfo.size() < 4) return;
    const int oldLevel = updateInfo[0];
    const int oldCount = updateInfo[1];
    const int newLevel = updateInfo[2];
    const int newCount = updateInfo[3];
    const auto row = [this](int level) -> const Conf::Star_progress* {
        if (level < 0 || static_cast<std::size_t>(level) >= starProgressJson.size()) return nullptr;
        return starProgressJson[static_cast<std::size_t>(level)].get();
    };
    // Takes only the item id, the first number of the pair; 0 stands for no reward.
    const auto rewardOf = [](const Conf::Star_progress* milestone) {
        const std::vector<int> reward =
            milestone ? milestone->RewardItem.value_or(std::vector<int>{}) : std::vector<int>{};
        return reward.empty() ? 0 : reward[0];
    };
    // No milestone was passed, so a single step moves the count within the level and carries no
    // reward.
    if (oldLevel == newLevel) {
        const auto* milestone = row(oldLevel);
        starProgressChangeList.push_back({.StartCount = static_cast<float>(oldCount),
                                          .EndCount = newCount,
                                          .MaxCount = milestone ? static_cast<float>(milestone->CollectedNum) : 0,
                                          .CurLevel = oldLevel,
                                          .RewardItemId = 0});
        // An earlier true is kept: only ClearUpdateInfo resets the flag, so a later record without
        // a change cannot hide an unseen one.
        isUpdate = isUpdate || oldCount != newCount;
        return;
    }
    isUpdate = true;
    // One step per level touched. Going from level 1 with 4 stars to level 3 with 2, over
    // milestones of 10, 12 and 15, gives 4 to 10 with a reward, then up to 12 with a reward, then
    // up to 2 of 15 without one. Steps after the first leave StartCount at its default.
    for (int level = oldLevel; level <= newLevel; ++level) {
        // A level past the last milestone has no row: the ladder is full, and nothing more is shown.
        const auto* milestone = row(level);
        if (!milestone) break;
        StarProgressTweenData step{.MaxCount = static_cast<float>(milestone->CollectedNum), .CurLevel = level};
        if (level == oldLevel) {
            step.StartCount = static_cast<float>(oldCount);
            step.EndCount = milestone->CollectedNum;
            step.RewardItemId = rewardOf(milestone);
        } else if (level == newLevel) {
            step.EndCount = newCount;
        } else {
            step.EndCount = milestone->CollectedNum;
            step.RewardItemId = rewardOf(milestone);
        }
        starProgressChangeList.push_back(step);
    }
}

void StarProgressModule::ClearUpdateInfo() {
    isUpdate = false;
    starProgressChangeList.clear();
    updateInfo.clear();
}

}  // namespace Tandu::Game
