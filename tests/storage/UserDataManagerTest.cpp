/*
 * Drives the player's record manager through first starts, restarts, day changes and damaged
 * records. Tests write raw keys into the fixture's store, call Startup to make the manager read
 * them, and then check its answers or the keys it wrote. Time comes from a variable the tests move
 * forward, and zone and language are fixed, so date texts are known in advance. The manager is one
 * shared instance, so each test has to go through Startup before it relies on what the manager
 * holds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>

#include "StoreFixture.h"
#include "engine/core/Faults.h"
#include "engine/scene/World.h"
#include "storage/UserDataManager.h"
#include "storage/Vlt.h"

namespace {

using Kvt::DateCulture;
using Kvt::GuideSteps;

constexpr double kDay = 24 * 60 * 60;
constexpr double kMorning = 1798761600 + 10 * 60 * 60;  // 2027-01-01 10:00 UTC

/// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // The old value is copied into a string before the variable is overwritten, as the pointer
    // from getenv may not outlive setenv. The tzset call makes the C library take up a changed TZ.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
        ::tzset();
    }
    // A variable that did not exist before is removed again instead of being left empty.
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
        ::tzset();
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the literals used here do.
    const char* name_;
    // Empty optional means the variable was not set, which differs from set to an empty text.
    std::optional<std::string> old_;
};

class UserDataManagerTest : public Kvt::testing::StoreFixture {
protected:
    UserDataManagerTest() {
        engine::ResetFaults();
        // The clock asks for the time through this lambda, so changing now moves the date for code
        // that reads the world's clock.
        world.GetClock().SetWallClockSource([this] { return now; });
    }
    // Makes a test fail when a fault was recorded during it, even if its own checks pass; the
    // constructor's reset starts the count at zero.
    ~UserDataManagerTest() override { EXPECT_EQ(engine::FaultCount(), 0); }

    // Local time is what days are counted in; a fixed zone and language make the texts known.
    ScopedEnvironment zone{"TZ", "UTC"};
    ScopedEnvironment language{"LC_ALL", "en_US.UTF-8"};

    // Calling this again makes the shared manager read its records anew, which is how the tests
    // imitate a new start after changing the store.
    UserDataManager& Started() {
        UserDataManager& manager = UserDataManager::Instance();
        manager.Startup();
        return manager;
    }

    double now = kMorning;
    // Declared after now, so it is destroyed first and its clock does not outlive the variable it
    // reads.
    engine::World world;
};

TEST_F(UserDataManagerTest, AFreshInstallStartsAtStageOneAndItsRecordsSurviveARestart) {
    UserDataManager& manager = Started();
    EXPECT_EQ(store->GetInt("MSFInstPk1"), 1);
    EXPECT_EQ(store->GetInt("PlayGuideStatePk1"), 0);
    EXPECT_EQ(store->GetInt("EquitShapeLinePk1"), 0);
    EXPECT_TRUE(store->Has("DaeTodayCatch"));
    EXPECT_EQ(store->GetString("DaeTodayCatchTime"), "");
    EXPECT_EQ(store->GetString("CollectStarPk1"), "1/1/2027 10:00:00 AM");
    EXPECT_EQ(manager.collectionStartTime, static_cast<std::time_t>(kMorning));
    EXPECT_EQ(manager.surveyState, 0);
    EXPECT_TRUE(manager.readDataDone);
    EXPECT_EQ(Qv::RDCenter::UILogger::versionPrefix, "Ver3:");

    // Asking uses the answer up: the first call gives true and records the run, so the second
    // gives false.
    EXPECT_TRUE(manager.ifFirstRun());
    EXPECT_FALSE(manager.ifFirstRun());
    EXPECT_TRUE(manager.ifdaeGuide());
    EXPECT_TRUE(manager.ifFirstRundaeThenSet());
    EXPECT_FALSE(manager.ifFirstRundaeThenSet());
    manager.guide->SetState(7);
    manager.equitShapeLineState = -1;
    manager.SaveData();
    manager.SaveData();  // dropped: the first save is still running
    EXPECT_TRUE(manager.storing);
    // A save finishes within one frame of the world, and only then is the storing flag cleared.
    world.RunFrame(false);
    EXPECT_FALSE(manager.storing);

    Restart();
    // A day later, so a start time that was wrongly taken from the clock again would differ from
    // kMorning.
    now += kDay;
    UserDataManager& again = Started();
    // The stage was 1 after the first start and is 3 once an existing install starts again.
    EXPECT_EQ(store->GetInt("MSFInstPk1"), 3);
    EXPECT_EQ(again.guide->State(), 7);
    EXPECT_EQ(again.equitShapeLineState, -1);
    EXPECT_EQ(again.collectionStartTime, static_cast<std::time_t>(kMorning)) << "the countdown keeps its start";
}

TEST_F(UserDataManagerTest, TheFirstRecordVersionMigratesAFinishedGuide) {
    struct Case {
        int storedStep;
        int stage;
        int guideState;
    };
    // Step 14 is the boundary. A stored 14 counts as finished, so the stage becomes 2 and the
    // money state is cleared to 0; a stored 13 stays at stage 1 with guide state 13 and its money
    // state of 5.
    for (const Case& c : {Case{14, 2, GuideSteps::kFinished}, Case{13, 1, 13}}) {
        // Set again in each round, because the startup of the round before has already moved the
        // stage on.
        store->SetInt("MSFInstPk1", 1);
        store->SetInt("PlayGuideStatePk1", c.storedStep);
        store->SetInt("PlayGuideStateMoneyPk1", 5);
        UserDataManager& manager = Started();
        EXPECT_EQ(store->GetInt("MSFInstPk1"), c.stage);
        EXPECT_EQ(manager.guide->State(), c.guideState);
        EXPECT_EQ(manager.guide->MoneyState(), c.storedStep >= 14 ? 0 : 5);
    }
}

TEST_F(UserDataManagerTest, GooseDayRecordsStartAgainEachDay) {
    UserDataManager& manager = Started();
    EXPECT_EQ(manager.addDaeChallengeTimes(), 1);
    EXPECT_EQ(manager.addDaeChallengeTimes(), 2);
    EXPECT_EQ(manager.addDaeChallengeTimes(), 3);

    // Within a day the best only rises, also after a best stored with its time of day.
    EXPECT_TRUE(manager.SaveDaEgrade(50));
    // 40 is below the 50 just stored, so it is refused; 60 then replaces 50, and 55 is refused in
    // turn.
    EXPECT_FALSE(manager.SaveDaEgrade(40));
    EXPECT_TRUE(manager.SaveDaEgrade(60));
    EXPECT_FALSE(manager.SaveDaEgrade(55));
    EXPECT_EQ(manager.getDaEgrade(), 60);

    // The number before the bar ranks the catch and the text after it is what is shown. An equal
    // rank does not replace, so the frog at 3 loses to the duck, while the frog at 4 wins.
    manager.saveDaeCatchToday("3|duck");
    manager.saveDaeCatchToday("3|frog");
    EXPECT_EQ(manager.getDaeCatchToday(), "duck");
    manager.saveDaeCatchToday("4|frog");
    EXPECT_EQ(manager.getDaeCatchToday(), "frog");
    // A text without a number in front is ignored and leaves today's catch as it was.
    manager.saveDaeCatchToday("");
    manager.saveDaeCatchToday("best|bear");
    EXPECT_EQ(manager.getDaeCatchToday(), "frog");

    // Asking changes the stored state, so the order of these calls matters: three calls give 1, 2,
    // 1, and after a share the answer is 2 both times.
    EXPECT_EQ(manager.getdaefuhuoState(), 1);
    EXPECT_EQ(manager.getdaefuhuoState(), 2);
    EXPECT_EQ(manager.getdaefuhuoState(), 1);
    manager.daeFuhuoShare();
    EXPECT_EQ(manager.getdaefuhuoState(), 2);
    EXPECT_EQ(manager.getdaefuhuoState(), 2);

    // On the next day the count restarts at 1, a grade of 40 is accepted although 60 was stored,
    // and a catch of rank 1 is taken although the last had rank 4.
    now += kDay;
    EXPECT_EQ(manager.addDaeChallengeTimes(), 1);
    EXPECT_TRUE(manager.SaveDaEgrade(40));
    EXPECT_FALSE(manager.istodayCatchDae());
    EXPECT_EQ(manager.getDaeCatchToday(), "");
    manager.saveDaeCatchToday("1|cat");
    EXPECT_EQ(manager.getDaeCatchToday(), "cat");
    EXPECT_EQ(manager.getdaefuhuoState(), 1);
}

TEST_F(UserDataManagerTest, TheGooseThemeIsDrawnOncePerDay) {
    UserDataManager& manager = Started();
    std::vector<int> levels;
    manager.readDaEthemeData();  // no theme table yet: nothing is drawn, nothing stored
    EXPECT_FALSE(store->Has("lastDaEentryDate"));

    manager.links.gooseThemeLevelIds = [] { return std::vector<int>{101, 102, 103, 104, 105, 106, 107, 108}; };
    manager.links.setGooseLevelIndex = [&levels](int level) { levels.push_back(level); };
    manager.readDaEthemeData();
    manager.readDaEthemeData();
    // Both calls pass a level on, the second one the level stored by the first, so the theme is
    // set again on each read without a new draw.
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0], levels[1]);
    EXPECT_GE(levels[0], 101);
    std::set<int> drawn;
    // Twenty fresh draws from eight levels would practically never all give the same one, so a
    // single distinct level means the draw is stuck.
    for (int day = 1; day <= 20; ++day) {
        now += kDay;
        manager.readDaEthemeData();
        drawn.insert(levels.back());
    }
    EXPECT_GT(drawn.size(), 1u);
}

TEST_F(UserDataManagerTest, StoredDatesThatDoNotParseCountAsMissing) {
    store->SetInt("MSFInstPk1", 3);
    store->SetString("CollectStarPk1", "not a date");
    store->SetInt("LsCollectStarTimeLgPk1", 0);
    store->SetString("DaeTodayCatch", "5|duck");
    store->SetInt("DaEChallengeTimes", 9);
    store->SetInt("DaEBestGrade", 90);
    // The texts fail in different ways: no date, empty, month 13, hour 25, a twelve-hour time
    // without its AM or PM, and year-first order, which this language does not read.
    for (const char* text : {"garbage", "", "13/45/2027", "1/1/2027 25:00:00 AM", "1/1/2027 10:00:00", "2027-01-01"}) {
        store->SetString("DaeTodayCatchTime", text);
        store->SetString("DaEchallengeTimesTime", text);
        store->SetString("DaEBestGradeTime", text);
        UserDataManager& manager = Started();
        EXPECT_EQ(manager.collectionStartTime, static_cast<std::time_t>(now)) << text;
        EXPECT_FALSE(manager.istodayCatchDae()) << text;
        // Were the date accepted as today, the stored 9 would be counted on from; as missing, the
        // count starts at 1.
        EXPECT_EQ(manager.addDaeChallengeTimes(), 1) << text;
        // 10 is far below the stored 90, so it is accepted only because that best has no valid
        // day.
        EXPECT_TRUE(manager.SaveDaEgrade(10)) << text;
        // The accepted 10 has just replaced the best, so 90 is put back for the next text to be
        // tested against.
        store->SetInt("DaEBestGrade", 90);
    }
}

TEST_F(UserDataManagerTest, RandomStoredValuesNeverUpsetTheRecords) {
    const char* const keys[] = {"MSFInstPk1",    "PlayGuideStatePk1",  "CollectStarPk1",       "LsCollectStarTimeLgPk1",
                                "DaeTodayCatch", "DaeTodayCatchTime",  "lastDaEentryDate",     "DaEthemeId",
                                "DaEBestGrade",  "DaEBestGradeTime",   "DaEChallengeTimes",    "DaEchallengeTimesTime",
                                "daeFuhuoType",  "daefuhuoWindowTime", "daefuhuoHadShareTime", "surveyPk1"};
    // The fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        for (const char* key : keys) {
            std::string text(random() % 24, ' ');
            // These are the characters of dates, ranks and separators, so the texts come close to
            // real records and get further into the parsers than plain noise would.
            for (char& c : text) c = "0123456789/: APM|x-"[random() % 19];
            if (random() % 3 == 0) {
                // About a third of the writes put a number, possibly a negative one, where the
                // reader may expect a text.
                store->SetInt(key, static_cast<int>(random()));
            } else {
                store->SetString(key, text);
            }
        }
        UserDataManager& manager = Started();
        manager.links.gooseThemeLevelIds = [] { return std::vector<int>{1}; };
        manager.readDaEthemeData();
        manager.istodayCatchDae();
        manager.getDaeCatchToday();
        manager.saveDaeCatchToday("2|duck");
        // Only bounds can be checked, since random content decides the answer; the fixture's
        // destructor also checks that no fault was recorded.
        EXPECT_GE(manager.addDaeChallengeTimes(), 1);
        manager.SaveDaEgrade(50);
        const int revive = manager.getdaefuhuoState();
        EXPECT_TRUE(revive == 1 || revive == 2);
    }
}

TEST(DateCulture, EachLanguageWritesDatesItReadsBack) {
    ScopedEnvironment zone("TZ", "UTC");
    const std::time_t evening = 1798761600 + 21 * 3600 + 3 * 60 + 4;  // 2027-01-01 21:03:04
    // Pairs a language index with its text for the same moment. Separators, padding, field order
    // and the place of the half-day mark differ, and -1 falls back to the same form as 0.
    const std::pair<int, const char*> cultures[] = {
        {0, "1/1/2027 9:03:04 PM"},     {1, "01/01/2027 21:03:04"}, {2, "2027/1/1 下午 09:03:04"},
        {3, "01/01/2027 09:03:04 م"},   {4, "01/01/2027 21:03:04"}, {5, "2027/01/01 21:03:04"},
        {6, "2027-01-01 오후 9:03:04"}, {7, "1/1/2027 9:03:04 PM"}, {-1, "1/1/2027 9:03:04 PM"}};
    for (const auto& [index, text] : cultures) {
        const DateCulture culture = UserDataManager::GetNewLanguageCulture(index);
        EXPECT_EQ(culture.DefaultText(evening), text) << index;
        EXPECT_EQ(culture.Parse(text), evening) << index;
        // A date without a time reads back as midnight, so 21:03:04 is taken off the expected
        // value.
        EXPECT_EQ(culture.Parse(culture.ShortDate(evening)), evening - (21 * 3600 + 3 * 60 + 4)) << index;
    }
    EXPECT_EQ(UserDataManager::GetNewLanguageCulture(7).Name(), "en");
    // 12 AM is hour 0: December 31 lies 364 days after January 1, and 1798761600 + 364 * 86400 =
    // 1830211200.
    EXPECT_EQ(DateCulture::ForLanguage(0).Parse("12/31/2027 12:00:00 AM"), std::time_t{1830211200});
    // A day the month does not have is refused, not carried over into March.
    EXPECT_FALSE(DateCulture::ForLanguage(0).Parse("2/30/2027"));
}

TEST_F(UserDataManagerTest, SdkRecordsAndAgeLevels) {
    UserDataManager& manager = Started();
    std::vector<std::string> names;
    manager.links.setAccountName = [&names](const std::string& name) { names.push_back(name); };
    // A two-character id is only logged as too short and does not reach the account name link, yet
    // the phone number is kept, as the check of loginPhone below shows.
    manager.Login({.userId = "ab"}, "123");
    EXPECT_EQ(logs, std::vector<std::string>{"长度太短，应该是错误的"});
    manager.Login260({.userId = "player-1"});
    EXPECT_EQ(names, std::vector<std::string>{"player-1"});
    EXPECT_EQ(manager.loginPhone, "123");

    manager.SetAdultInfo({1, 1, 20});
    manager.SetRealAuthStatus(2);
    // Read through the typed store, so the keys and types under which the setters keep their
    // records are checked too.
    EXPECT_EQ(Kvt::Vlt::GetObject<SdkAdultInfo>("SdkAdultInfo").age, 20);
    EXPECT_EQ(Kvt::Vlt::GetObject<std::int32_t>("realAuthStatus"), 2);

    // The ages sit on both sides of each boundary: 7 gives level 1 and 8 gives 2, 17 still gives 2
    // and 18 gives 0.
    for (auto [age, level] : {std::pair{18, 0}, {8, 2}, {7, 1}, {0, 1}, {17, 2}, {-3, 2}}) {
        manager.SetAge(age);
        EXPECT_EQ(manager.ageLevel, level) << age;
    }

    int exitCode = 0;
    // Quitting is replaced, so the test process lives on and can see which exit code was asked
    // for.
    manager.links.quit = [&exitCode](int code) { exitCode = code; };
    manager.ClearAccountData();
    EXPECT_EQ(store->Size(), 0u);
    EXPECT_EQ(exitCode, UserDataManager::kClearedAccountExitCode);
}

}  // namespace
