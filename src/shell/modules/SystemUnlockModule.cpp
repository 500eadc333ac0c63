/*
 * Keeps two views of the server's unlock list: the record itself, read by position, and a map from
 * function to flag and hint text. A new text arrives through the receiver registered with the
 * player module, replaces the record, updates the map and then tells the menus if a flag flipped.
 * The configured unlock table supplies the level shown in a hint and answers which function opens
 * next. System ids start at 1 while SystemFunction and the table positions start at 0, so
 * conversions shift by one.
 */
#include "shell/modules/SystemUnlockModule.h"

#include "content/config/ConfigManager.h"
#include "content/strings/LocalizationStringManager.h"
#include "engine/core/Broadcast.h"
#include "framework/events/MessageName.h"
#include "shell/Game.h"
#include "shell/modules/PlayerModule.h"

namespace Tandu::Game {

namespace {
// One more than SystemFunction::MainLevel, which is 16; its hint is a fixed text without a level.
constexpr std::int32_t kMainLevelSystemId = 17;
constexpr int kUnlockByLevel = 1;
constexpr int kRaceEventType = 5;
constexpr int kHundredfoldEventType = 3;

std::string Localised(const std::string& key) {
    return LocalizationStringManager::Instance().GetLanguageByKey(key);
}
}  // namespace

void SystemUnlockModule::Init() {
    GameModuleBase::Init();
    systemUnlockInfoDic.clear();
}

void SystemUnlockModule::Inited() {
    GameModuleBase::Inited();
    // A loader without rows leaves the present table as it is.
    if (const auto& rows = ConfigManager::Instance().function_unlockLoader.GetAllItems()) systemUnlockJson = *rows;
    subscriptions_.Listen<>(MessageName::MN_ChangeLanguage, [this] { RebuildHints(); });
    if (auto* player = Game::Instance().GetModule<PlayerModule>())
        player->SetReceiver("SystemUnlockData", [this](const std::string& text) { SetSystemUnlockData(text); });
}

void SystemUnlockModule::SetSystemUnlockData(const std::string& text) {
    auto read = ReadRecordText<SystemUnlockData>(text);
    if (!read) {
        // Unreadable text keeps the last good record. If there is none yet, an empty one takes its
        // place, and every function then reads as locked.
        if (!systemUnlockData) systemUnlockData = std::make_shared<SystemUnlockData>();
        return;
    }
    bool changed = false;
    if (systemUnlockData) {
        const auto& before = systemUnlockData->SystemUnlockList;
        const auto& after = read->SystemUnlockList;
        // Flags are compared by position over the length both lists share, so a first record or
        // added entries alone do not count as a change.
        for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
            changed = changed || before[i].IsUnlock != after[i].IsUnlock;
    }
    // Panels may still hold the old record; the new one replaces it whole.
    systemUnlockData = std::make_shared<const SystemUnlockData>(std::move(*read));
    for (const SystemUnlockItemData& item : systemUnlockData->SystemUnlockList) {
        // SystemId 1 becomes Mall, which is 0.
        const auto function = static_cast<SystemFunction>(item.SystemId - 1);
        // An entry already in the map keeps its hint and takes just the new flag; hints are made
        // anew when the language changes.
        auto [entry, added] = systemUnlockInfoDic.try_emplace(function);
        entry->second.IsUnlock = item.IsUnlock;
        // A function new to this run gets its hint the first time it is listed.
        if (added) entry->second.UnlcokTip = HintFor(item.SystemId);
    }
    // Refreshed menus must read the new flags, so the refresh goes out after they are in.
    if (changed) engine::Broadcast::Send(MessageName::MN_MainRefresh);
}

// Reads the list by position and not by SystemId, so the server must send it in id order:
// FlowerRank, 15, is the sixteenth entry.
bool SystemUnlockModule::IsSystemUnlock(SystemFunction systemFunction) const {
    const int position = static_cast<int>(systemFunction);
    if (!systemUnlockData || position < 0) return false;
    const auto& list = systemUnlockData->SystemUnlockList;
    return static_cast<std::size_t>(position) < list.size() && list[static_cast<std::size_t>(position)].IsUnlock;
}

// The row can be null both for a position outside the table and for an empty slot, so callers must
// test it.
SystemUnlockModule::Row SystemUnlockModule::GetSystemUnlockJsonData(SystemFunction systemFunction) const {
    const int position = static_cast<int>(systemFunction);
    if (position < 0 || static_cast<std::size_t>(position) >= systemUnlockJson.size()) return nullptr;
    return systemUnlockJson[static_cast<std::size_t>(position)];
}

std::string SystemUnlockModule::HintFor(std::int32_t systemId) const {
    if (systemId == kMainLevelSystemId) return Localised("Main_tips_2");
    std::string hint = Localised("SystemFunction_Tip");
    const Row row = GetSystemUnlockJsonData(static_cast<SystemFunction>(systemId - 1));
    const std::string value = row ? std::to_string(row->UnlockValue) : std::string();
    // Replaces the first placeholder, three characters long. For system id 3 the row at position 2
    // is used: an UnlockValue of 12 puts "12" in the text, and a missing row puts in nothing.
    if (const auto at = hint.find("{0}"); at != std::string::npos) hint.replace(at, 3, value);
    return hint;
}

// Rewrites the texts in the new language and leaves the flags alone.
void SystemUnlockModule::RebuildHints() {
    for (auto& [function, info] : systemUnlockInfoDic)
        info.UnlcokTip = HintFor(static_cast<std::int32_t>(function) + 1);
}

// Takes the first match in table order, not the lowest level, so the answer is the nearest unlock
// only if the level rows are sorted by UnlockValue.
SystemUnlockModule::Row SystemUnlockModule::GetCurLevelUnlockId(int curLevel) const {
    // An event counts as over when no time source has been set, or when it reports 0 or the -1 of
    // an unknown event. Its function is then not announced as the next one.
    const auto over = [this](int eventType) { return !eventTimeLeft_ || eventTimeLeft_(eventType) < 1; };
    for (const Row& row : systemUnlockJson) {
        if (!row || row->UnlockType != kUnlockByLevel || row->UnlockValue <= curLevel) continue;
        if (row->desc == "PlayerCompetitionTitle" && over(kRaceEventType)) continue;
        if (row->desc == "HundredfoldCollectionTitle" && over(kHundredfoldEventType)) continue;
        return row;
    }
    return nullptr;
}

// Gives the row just before the first one above the level. With level rows at 5, 10 and 20 and
// curLevel 12, this returns the row for 10 and GetCurLevelUnlockId the one for 20. Timed events
// are not filtered here, and the result is null if the first row is already above the level or no
// row is.
SystemUnlockModule::Row SystemUnlockModule::getLastLevelUnlockId(int curLevel) const {
    for (std::size_t i = 0; i < systemUnlockJson.size(); ++i) {
        const Row& row = systemUnlockJson[i];
        if (row && row->UnlockType == kUnlockByLevel && row->UnlockValue > curLevel)
            return i == 0 ? nullptr : systemUnlockJson[i - 1];
    }
    return nullptr;
}

}  // namespace Tandu::Game
