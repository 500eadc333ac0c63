#include <gtest/gtest.h>

#include "content/strings/MutiLanguageManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace content::testing {
namespace {

TEST(MutiLanguageManager, TheIndexIsFixedAtCreation) {
    engine::World world;
    int storeIndex = 3;
    MutiLanguageManager::languageIndexSource = [&] { return storeIndex; };
    MutiLanguageManager& manager = MutiLanguageManager::Instance();
    EXPECT_EQ(manager.curLanguegeIndex, 3);
    EXPECT_TRUE(manager.IsArlabic());
    storeIndex = 5;
    EXPECT_EQ(MutiLanguageManager::Instance().curLanguegeIndex, 3) << "a later change of the store does not reach it";
    EXPECT_EQ(manager.puTaoYaCharS, (std::vector<char>{'_', 'p', 't', '_', 'B', 'R'}));
    for (const int index : {-1, 0, 1, 2, 4, 5, 6}) {
        manager.curLanguegeIndex = index;
        EXPECT_FALSE(manager.IsArlabic()) << index;
    }
    MutiLanguageManager::languageIndexSource = nullptr;
}

}  // namespace
}  // namespace content::testing
