/*
 * Runs the demo classes against the fixture's store, once with a cipher and once without, and
 * compares the lines they report. Without a cipher the encrypted writes are refused and the demos
 * have to carry on with defaults.
 */
#include "StoreFixture.h"
#include "storage/Vlt.h"
#include "storage/demo/VltDemos.h"

namespace Kvt::testing {
namespace {

class VltDemosTest : public StoreFixture {};

TEST_F(VltDemosTest, ExamplesReadBackWhatTheyWrote) {
    // Has to come before Start, as some of the example's values are stored encrypted.
    Vlt::InitCrypto("demo-password");
    VltExample1 first;
    first.Start();
    ASSERT_EQ(first.lines.size(), 5u);
    EXPECT_EQ(first.lines[0], "lastLevel = 34");
    EXPECT_EQ(first.lines[1], "savedFoo.b = -1254");
    EXPECT_EQ(first.lines[2], "savedColor = RGBA(0.000, 1.000, 1.000, 1.000)");
    EXPECT_TRUE(first.lines[3].starts_with("lastGameDate = "));
    EXPECT_EQ(first.lines[4], "savedSettings[1] = False");

    VltExample2 second;
    second.Start();
    EXPECT_EQ(second.lines, std::vector<std::string>{"startX = -1"});
}

TEST_F(VltDemosTest, WithoutACipherTheEncryptedReadsAreSkipped) {
    VltExample1 first;
    EXPECT_NO_THROW(first.Start());
    ASSERT_EQ(first.lines.size(), 3u) << "no object and no list to read from";
    // The level falls back to its default of 0 instead of 34, while the color, stored unencrypted,
    // still reads back.
    EXPECT_EQ(first.lines[0], "lastLevel = 0");
    EXPECT_EQ(first.lines[1], "savedColor = RGBA(0.000, 1.000, 1.000, 1.000)");

    VltDemo demo;
    demo.Start();
    EXPECT_EQ(demo._secretString, "bla bla bla");
    demo._secretString = "hidden";
    demo.SaveSecret();
    EXPECT_TRUE(demo.lines.empty()) << "a refused encrypted write logs nothing further";
    demo._name = "Ada";
    demo.SaveName();
    // Cleared first, so the name seen after loading must come from the store.
    demo._name.clear();
    demo.LoadName();
    EXPECT_EQ(demo._name, "Ada");
    demo.LoadSecret();
    // The refused save stored nothing, so loading replaces "hidden" with the default text again.
    EXPECT_EQ(demo._secretString, "bla bla bla");
    EXPECT_EQ(demo.lines, (std::vector<std::string>{"Name saved.", "Name loaded.", "Secret loaded."}));
}

}  // namespace
}  // namespace Kvt::testing
