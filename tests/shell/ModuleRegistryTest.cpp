/*
 * Checks that a registry runs a hook over its modules in the order they were added, that it finds
 * a module by type, and that the module table fills a registry to its full count. The local
 * modules write their hooks into one shared list, so the test that reads the list clears it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/ModuleRegistry.h"

namespace Tandu::Game {
namespace {

std::vector<std::string> calls;

struct First : GameModuleBase {
    void Init() override { calls.push_back("init first"); }
    void Inited() override { calls.push_back("inited first"); }
};
struct Second : GameModuleBase {
    void Init() override { calls.push_back("init second"); }
    void Inited() override { calls.push_back("inited second"); }
    // Second sits between First and Third, so a walk that stops at this throw leaves Third's
    // focused at false.
    void OnApplicationFocus(bool) override { throw std::runtime_error("focus"); }
};
struct Third : GameModuleBase {
    bool focused = false;
    void OnApplicationFocus(bool value) override { focused = value; }
};
struct Unregistered : GameModuleBase {};

TEST(ModuleRegistryTest, WalksInRegistrationOrderAndFindsOnlyRegisteredTypes) {
    calls.clear();
    ModuleRegistry registry;
    registry.Add(std::make_shared<First>());
    registry.Add(std::make_shared<Second>());
    // The temporary shared pointer is gone after this line, so the reference stays good because
    // the registry keeps the module alive.
    Third& third = registry.Add(std::make_shared<Third>());
    registry.ForEach([](GameModuleBase& module) { module.Init(); });
    // A second full walk, so both inits come before the first inited. One walk calling both hooks
    // would log "inited first" ahead of "init second".
    registry.ForEach([](GameModuleBase& module) { module.Inited(); });
    EXPECT_EQ(calls, (std::vector<std::string>{"init first", "init second", "inited first", "inited second"}));

    EXPECT_EQ(registry.Get<Third>(), &third);
    EXPECT_EQ(registry.Get<Unregistered>(), nullptr);
    // A hook that throws ends the walk: the modules after it miss the call.
    EXPECT_THROW(registry.ForEach([](GameModuleBase& module) { module.OnApplicationFocus(true); }), std::runtime_error);
    EXPECT_FALSE(third.focused);
}

TEST(ModuleRegistryTest, TheTableHoldsTheTwentyFourModulesInTheirFixedOrder) {
    const auto& table = ModuleTable();
    EXPECT_EQ(table.front().name, "PlayerModule");
    EXPECT_EQ(table[1].name, "TimeModule");
    EXPECT_EQ(table[16].name, "SceneModule");
    EXPECT_EQ(table.back().name, "PublicDataModule");
    ModuleRegistry registry;
    RegisterModuleTable(registry);
    EXPECT_EQ(registry.Count(), kModuleCount);
}

}  // namespace
}  // namespace Tandu::Game
