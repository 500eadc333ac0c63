/*
 * Checks how the string manager chooses, saves and switches its language, using a one-key table
 * written to the fixture's folder. Startup settles the language, and a later drain of the
 * main-thread queue loads the table that key lookups read. The choice store and device language
 * are replaced by fixture members, so a test can set either and inspect what was saved. The string
 * table and broadcasts are shared beyond one test, so they are reset around each.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "content/strings/LocalizationStringManager.h"
#include "engine/assets/StringTable.h"
#include "engine/core/Broadcast.h"
#include "engine/core/MainThread.h"
#include "engine/device/PreferenceStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "storage/VltHelper.h"

namespace content::testing {
namespace {

/// A saved choice kept in memory.
struct MemoryChoice : ILanguageChoiceStore {
    // Empty until the first save; afterwards it holds the numeric value of a SystemLanguage.
    std::optional<int> saved;
    std::optional<int> LoadChoice() const override { return saved; }
    void SaveChoice(int language) override { saved = language; }
};

class Localization : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        engine::StringTable::Get().Clear();
        Write("strings/common.json",
              R"({"Common_OK": {"en": "OK", "es": "Aceptar", "pt": "Confirmar", "ar": "حسنًا", "ja": "はい",
                                "ko": "확인", "zh-CN": "确定", "zh-hant": "確定"}})");
        manager = &engine::Node::Create("strings")->Add<LocalizationStringManager>();
        manager->choiceStore = &choice;
        // Reads the member at each call, so a test can change device between two startups.
        manager->deviceLanguage = [this] { return device; };
        listener = engine::Broadcast::Listen<>("MN_ChangeLanguage", [this] { ++changes; });
    }
    // The listener captures this fixture, so it must be removed before the fixture is destroyed.
    // The shared table is emptied and set back to "en" so that the next test does not inherit a
    // language.
    void TearDown() override {
        engine::Broadcast::Remove("MN_ChangeLanguage", listener);
        engine::StringTable::Get().Clear();
        engine::StringTable::Get().SetLanguage("en");
        ContentFixture::TearDown();
    }
    // Fits a first start only, as it expects no table before the drain. A test that starts the
    // manager again calls Startup and drains by itself.
    void Start() {
        manager->Startup();
        EXPECT_EQ(manager->CurStringTable, nullptr) << "the table loads on a later frame";
        engine::DrainMainThreadQueue();
    }

    MemoryChoice choice;
    // French is not among the eight offered languages, so a start without a saved choice takes the
    // fallback to English.
    SystemLanguage device = SystemLanguage::French;
    engine::World world;
    LocalizationStringManager* manager = nullptr;
    int changes = 0;
    engine::ListenerId listener{};
};

TEST_F(Localization, TextsSwitchAmongTheEightLanguages) {
    Start();
    // The order matters: entry i is compared with entry i of the manager's list, which runs
    // alphabetically by English name.
    const std::pair<SystemLanguage, const char*> expected[] = {
        {SystemLanguage::Arabic, "حسنًا"},
        {SystemLanguage::ChineseSimplified, "确定"},
        {SystemLanguage::ChineseTraditional, "確定"},
        {SystemLanguage::English, "OK"},
        {SystemLanguage::Japanese, "はい"},
        {SystemLanguage::Korean, "확인"},
        {SystemLanguage::Portuguese, "Confirmar"},
        {SystemLanguage::Spanish, "Aceptar"},
    };
    const auto [index, list] = *manager->GetLanguageList();
    ASSERT_EQ(list->size(), 8u);
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Stepping through the list as the settings panel's arrows do.
        manager->SetLanguage((*list)[i].first);
        EXPECT_EQ(manager->GetLanguageByKey("Common_OK"), expected[i].second) << (*list)[i].second;
        EXPECT_EQ(choice.saved, static_cast<int>(expected[i].first));
        EXPECT_EQ(manager->GetLanguageList()->first, static_cast<int>(i));
    }
    EXPECT_EQ((*list)[0].second, "Arabic");
    // Startup broadcasts once even though no language was picked by hand, and the eight steps of
    // the loop add one each: 1 + 8 = 9.
    EXPECT_EQ(changes, 9) << "one for the start, one for each switch";
}

TEST_F(Localization, AnUnofferedDeviceLanguageShowsEnglishButIsKept) {
    Start();
    EXPECT_EQ(manager->curSystemLanguage, SystemLanguage::English);
    // Index 3 is English, after Arabic and the two Chinese entries. The shown language and the
    // saved one differ here: English is displayed while French stays stored.
    EXPECT_EQ(manager->GetLanguageList()->first, 3);
    EXPECT_EQ(choice.saved, static_cast<int>(SystemLanguage::French));
    // Japanese is offered, so a manager that asked the device again would switch to it. Staying in
    // English shows that the saved French was used and fell back once more.
    device = SystemLanguage::Japanese;
    manager->Startup();
    engine::DrainMainThreadQueue();
    EXPECT_EQ(manager->curSystemLanguage, SystemLanguage::English) << "the saved choice wins over the device";

    manager->SetLanguage(SystemLanguage::Chinese);
    EXPECT_EQ(manager->curSystemLanguage, SystemLanguage::English) << "generic Chinese is not simplified Chinese";
    EXPECT_EQ(engine::StringTable::Get().Language(), "en");
}

TEST_F(Localization, AbsentTextsAreEmptyWithAnError) {
    EXPECT_EQ(manager->GetLanguageByKey("Common_OK"), "") << "no table yet";
    EXPECT_FALSE(manager->GetLanguageList());
    Start();
    EXPECT_EQ(manager->GetLanguageByKey("Nothing"), "");
    // Both failed lookups count: the one before the table was loaded and the one for an unknown
    // key.
    EXPECT_EQ(ErrorsWith("找不到key"), 2);

    // The file has to go first, because std::filesystem::remove deletes a directory only when it
    // is empty.
    Remove("strings/common.json");
    std::filesystem::remove(folder / "strings");
    auto& failing = engine::Node::Create("failing")->Add<LocalizationStringManager>();
    failing.Startup();
    engine::DrainMainThreadQueue();
    EXPECT_EQ(ErrorsWith("加载多语言失败"), 1);
    EXPECT_EQ(failing.CurStringTable, nullptr);
}

TEST_F(Localization, TheChoiceIsKeptInTheTypedStore) {
    engine::PreferenceStore store(folder / "prefs.json");
    // Bound before the first LoadChoice, since StoredLanguageChoice is given no store of its own
    // and reads through this shared helper.
    Kvt::VltHelper::Instance().Bind(&store);
    StoredLanguageChoice stored;
    EXPECT_EQ(stored.LoadChoice(), std::nullopt);
    manager->choiceStore = &stored;
    Start();
    manager->SetLanguage(SystemLanguage::Korean);
    EXPECT_EQ(stored.LoadChoice(), static_cast<int>(SystemLanguage::Korean));

    // This manager is given neither a choiceStore nor a deviceLanguage, so Korean can reach it
    // only through the bound store.
    auto& next = engine::Node::Create("next run")->Add<LocalizationStringManager>();
    next.Startup();
    engine::DrainMainThreadQueue();
    EXPECT_EQ(next.curSystemLanguage, SystemLanguage::Korean) << "the next start comes up in the saved language";
    // The helper outlives this test while store is a local, so the pointer is cleared before store
    // is destroyed.
    Kvt::VltHelper::Instance().Bind(nullptr);
}

}  // namespace
}  // namespace content::testing
