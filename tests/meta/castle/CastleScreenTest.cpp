/*
 * Checks the castle screens' small calculations by exact value: unlock labels per language, the
 * limits of the language arrows and the text of the star countdown. Those tests need neither a
 * world nor a node. The manager tests build a world and run frames, because the removal of a
 * duplicate and the cleanup after a destroyed screen are checked only once a frame has passed.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "meta/castle/CastleCommon.h"
#include "meta/castle/CastleMenus.h"
#include "meta/castle/CastleSettings.h"
#include "meta/castle/StarCollect.h"

namespace {

TEST(CastleScreenTest, LockedShopItemsNameTheirLevelInTheScreensLanguage) {
    EXPECT_EQ(BtnShop::UnlockText(3, 90), "90 فتح عند المستوى ");
    EXPECT_EQ(BtnShop::UnlockText(2, 50), "在50關解鎖");
    EXPECT_EQ(BtnShop::UnlockText(6, 100), "레벨 100에서 해제");
    EXPECT_EQ(BtnShop::UnlockText(0, 80), "Unlock in level 80");
    // Index 9 has no wording of its own, so it gets the same English text as index 0.
    EXPECT_EQ(BtnShop::UnlockText(9, 80), "Unlock in level 80");
}

TEST(CastleScreenTest, TheLanguageArrowsStopAtBothEnds) {
    struct Case {
        // A start of -1 counts as 0 before the step is taken, so a step of 1 gives 1 and not 0.
        int from, dir, to;
    } cases[] = {{5, 1, 6}, {6, 1, 6}, {1, -1, 0}, {0, -1, 0}, {-1, 1, 1}, {-1, -1, 0}, {3, 0, 3}};
    for (const Case& c : cases) EXPECT_EQ(SettingTip::NextLanguage(c.from, c.dir), c.to) << c.from << " " << c.dir;
}

TEST(CastleScreenTest, TheStarCountdownStartsAt72HoursAndNeverShowsANegativeTime) {
    const long long start = 1'000'000;
    EXPECT_EQ(castle::Hms(StartCollectStarTip::Left(start, start + 24 * 3600)), "48:00:00");
    EXPECT_EQ(castle::Hms(StartCollectStarTip::Left(start, start + 24 * 3600 + 1)), "47:59:59");
    // Opened after the 72 hours: zero until the first tick starts over.
    EXPECT_EQ(castle::Hms(StartCollectStarTip::Left(start, start + 80 * 3600)), "00:00:00");
    EXPECT_EQ(castle::Hms(StartCollectStarTip::Tick(0)), "72:00:00");
    // One tick takes one second: 18060 becomes 18059, which is 05:00:59.
    EXPECT_EQ(castle::Hms(StartCollectStarTip::Tick(5 * 3600 + 60)), "05:00:59");
    EXPECT_EQ(castle::Hms(StartCollectStarTip::Tick(5 * 3600)), "04:59:59");
    EXPECT_EQ(castle::Hms(3600 + 5 * 60 + 9), "01:05:09");
}

/// The castle view's and the entry screen's managers: the first of each kind binds itself, a later one goes, and once
/// the first is gone with its screen the next screen's manager binds.
template <class Manager>
void ExpectFirstBinds() {
    engine::World world;
    engine::Handle<engine::Node> firstScreen = engine::Node::Create("first");
    Manager* first = &firstScreen->Add<Manager>();
    // Held by handle and not by raw pointer, because it is tested after its object has been
    // destroyed.
    const engine::Handle<Manager> second(&engine::Node::Create("second")->Add<Manager>());
    world.RunFrame(false);
    EXPECT_EQ(Manager::instance(), first);
    EXPECT_FALSE(second) << "a second manager destroys itself";

    engine::Destroy(engine::Handle<engine::Object>(firstScreen.Get()));
    world.RunFrame(false);
    EXPECT_EQ(Manager::instance(), nullptr);
    Manager* next = &engine::Node::Create("next")->Add<Manager>();
    // No frame runs between Add and this check, so the manager has to bind during Add itself.
    EXPECT_EQ(Manager::instance(), next);
}

TEST(CastleScreenTest, TheFirstViewAndEntryManagerBindsAndALaterOneGoes) {
    ExpectFirstBinds<CastleViewUIManager>();
    ExpectFirstBinds<EntryUIManager>();
}

}  // namespace
