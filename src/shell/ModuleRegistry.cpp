/*
 * Stores the game's modules in a flat list keyed by exact type and builds the full set from one
 * static table. Each table row carries a small factory that makes its module and adds it to the
 * registry it is given. Row order becomes list order, and `ForEach` calls its hooks in that order,
 * so moving a row changes when that module is initialised relative to the others.
 */
#include "shell/ModuleRegistry.h"

#include "shell/modules/ActivityTimeModule.h"
#include "shell/modules/CastleModule.h"
#include "shell/modules/CodexModule.h"
#include "shell/modules/DailyGiftPackModule.h"
#include "shell/modules/GooseLevelModule.h"
#include "shell/modules/HundredTreasureModule.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/LeaderboardModules.h"
#include "shell/modules/LevelModule.h"
#include "shell/modules/LimitTimeItemUseModule.h"
#include "shell/modules/MallModule.h"
#include "shell/modules/OperationPackageModule.h"
#include "shell/modules/PlayerCompetitionModule.h"
#include "shell/modules/PlayerModule.h"
#include "shell/modules/RoleModule.h"
#include "shell/modules/SceneModule.h"
#include "shell/modules/SettingModule.h"
#include "shell/modules/SystemUnlockModule.h"
#include "shell/modules/TimeModule.h"

namespace Tandu::Game {

// Adding a type a second time swaps the instance but keeps its place in the walk. The registry
// drops its share of the old module, so raw pointers from an earlier `Get` may dangle.
void ModuleRegistry::Add(std::type_index type, std::shared_ptr<GameModuleBase> module) {
    for (Entry& entry : entries_) {
        if (entry.type == type) {
            entry.module = std::move(module);
            return;
        }
    }
    entries_.push_back({type, std::move(module)});
}

// Matches the exact type only: asking for a base class of a registered module finds nothing and
// gives null.
GameModuleBase* ModuleRegistry::Find(std::type_index type) const {
    for (const Entry& entry : entries_)
        if (entry.type == type) return entry.module.get();
    return nullptr;
}

void ModuleRegistry::ForEach(const std::function<void(GameModuleBase&)>& hook) const {
    // A hook may look modules up, but never adds one: the table is filled once, before the first hook.
    for (const Entry& entry : entries_) hook(*entry.module);
}

namespace {
// The `shared_ptr<T>` argument selects the template `Add`, which derives the key from T, so key
// and instance cannot disagree.
template <class T>
ModuleSlot Slot(std::string_view name) {
    return {name, [](ModuleRegistry& registry) { registry.Add(std::make_shared<T>()); }};
}
}  // namespace

// The array size is fixed by `kModuleCount`, so change both together. A 25th row would not
// compile, while a removed row would leave an empty `make` at the end, which throws
// `std::bad_function_call` when called.
const std::array<ModuleSlot, kModuleCount>& ModuleTable() {
    static const std::array<ModuleSlot, kModuleCount> table = {
        Slot<PlayerModule>("PlayerModule"),
        Slot<TimeModule>("TimeModule"),
        Slot<ItemModule>("ItemModule"),
        Slot<SystemUnlockModule>("SystemUnlockModule"),
        Slot<OperationPackageModule>("OperationPackageModule"),
        Slot<RoleModule>("RoleModule"),
        Slot<LevelModule>("LevelModule"),
        Slot<CastleModule>("CastleModule"),
        Slot<CodexModule>("CodexModule"),
        Slot<DailyGiftPackModule>("DailyGiftPackModule"),
        Slot<FlowerRankModule>("FlowerRankModule"),
        Slot<HundredfoldCollectionModule>("HundredfoldCollectionModule"),
        Slot<HundredTreasureModule>("HundredTreasureModule"),
        Slot<LimitTimeItemUseModule>("LimitTimeItemUseModule"),
        Slot<MallModule>("MallModule"),
        Slot<PlayerCompetitionModule>("PlayerCompetitionModule"),
        Slot<SceneModule>("SceneModule"),
        Slot<StarProgressModule>("StarProgressModule"),
        Slot<SettingModule>("SettingModule"),
        Slot<AdModule>("AdModule"),
        Slot<GooseLevelModule>("GooseLevelModule"),
        Slot<BillingModule>("BillingModule"),
        Slot<ActivityTimeModule>("ActivityTimeModule"),
        Slot<PublicDataModule>("PublicDataModule"),
    };
    return table;
}

void RegisterModuleTable(ModuleRegistry& registry) {
    for (const ModuleSlot& slot : ModuleTable()) slot.make(registry);
}

}  // namespace Tandu::Game
