#include <gtest/gtest.h>

#include "content/config/ConfigManager.h"
#include "engine/assets/StringTable.h"
#include "standin/sdk/StoreCatalogue.h"
#include "ui/vista/BakedRoot.h"

namespace Qv::RDCenter::Vista {
namespace {

// The store lists the products of the baked shop and offer tables by their store ids, in the player's language.
class StoreCatalogue : public BakedRoot {
protected:
    void SetUp() override {
        BakedRoot::SetUp();
        engine::StringTable::Get().Load(engine::ContentFolder() / "strings");
        ConfigManager& config = ConfigManager::Instance();
        for (int frame = 0; frame < kLoadFrames && !config.loadDone; ++frame) world.RunFrames(1);
        ASSERT_TRUE(config.loadDone);
        config.ChangeJsonData(kChannel);
    }
    void TearDown() override {
        engine::StringTable::Get().SetLanguage("en");
        BakedRoot::TearDown();
    }
    static constexpr int kLoadFrames = 600;
    static constexpr int kChannel = 1;
};

TEST_F(StoreCatalogue, ListsEachKindOfProductByNameAndPriceWithCurrency) {
    const struct {
        const char* language;
        const char* productId;
        const char* name;
        const char* price;
    } cases[] = {
        {"en", "100101", "Starter Pack", "$0.99"},        // a gift pack by its shop title
        {"en", "100202", "2800 Coins", "$4.99"},          // gold by the coins it brings
        {"ja", "100202", "コイン2800枚", "$4.99"},        // in the player's language
        {"pt", "100203", "6000 moedas", "US$9.99"},       // with the language's currency
        {"en", "100401", "Limited-Time Offer", "$2.99"},  // a time-limited offer by its pack name
        {"en", "100302", "Treasure Trail", "$1.99"},      // an endless offer
    };
    for (const auto& item : cases) {
        engine::StringTable::Get().SetLanguage(item.language);
        const auto listed = standin::ListStoreProduct(item.productId);
        ASSERT_TRUE(listed) << item.productId;
        EXPECT_EQ(listed->name, item.name) << item.productId << " in " << item.language;
        EXPECT_EQ(listed->price, item.price) << item.productId << " in " << item.language;
    }
}

TEST_F(StoreCatalogue, AProductItDoesNotSellIsNotListed) {
    for (const char* productId : {"200101", "424242", "0", "-5", "100101x", ""}) {
        EXPECT_FALSE(standin::ListStoreProduct(productId)) << '"' << productId << '"';
    }
}

}  // namespace
}  // namespace Qv::RDCenter::Vista
