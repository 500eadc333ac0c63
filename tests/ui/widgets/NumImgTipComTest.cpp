/*
 * Shows numbers as rows of digit images and checks which sprites are active, where the row sits
 * and when the drawing is finished. The fixture gives the widget an inactive digit as its template
 * and a table of ten sprites. A row under a grid layout needs a frame before it can draw, so those
 * tests run the world between Show and the checks. A clock and a row that fetches its own number
 * reuse the same table.
 */
#include "WidgetFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/SpriteRegistry.h"
#include "ui/widgets/NumImgTipCom.h"

namespace {

class NumImgTipComTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        for (int d = 0; d < 10; ++d) {
            const std::string name = "digits/" + std::to_string(d);
            // Digits differ in width, as drawn digits do.
            ui.Sprites().Register(name, {.pixelSize = {30.0f + d, 50}});
            table.push_back(name);
        }
        row = Element("row");
        row->Find<engine::UiRect>()->anchoredPosition = {100, 40};
        auto digit = Element("digit", row);
        digit->Add<engine::Image>();
        digit->SetActive(false);
        number = &row->Add<NumImgTipCom>();
        number->sprites0_9 = table;
        number->numObjTemplate = digit;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        // Images left over from a longer number stay in the list but are inactive, so they are
        // skipped and the rest read from the highest digit down.
        for (auto& [image, rect] : number->numImgS) {
            if (image->GetNode().ActiveSelf()) shown.push_back(image->sprite);
        }
        return shown;
    }
    float AnchorX() const { return row->Find<engine::UiRect>()->anchoredPosition.x; }

    std::vector<std::string> table;
    engine::Handle<engine::Node> row;
    NumImgTipCom* number = nullptr;
};

TEST_F(NumImgTipComTest, DrawsDigitsKeepsImagesAndCentresOnTheFirstAnchor) {
    number->needMoveLeft = true;
    // Zero needs its own check: taking digits off until nothing is left would give it none.
    number->Show(0);
    EXPECT_EQ(Shown(), std::vector<std::string>{"digits/0"}) << "a fresh widget draws zero";
    number->Show(123);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"digits/1", "digits/2", "digits/3"}));
    EXPECT_FLOAT_EQ(number->widthAllWord, 31 + 32 + 33);
    number->Show(7);
    EXPECT_EQ(number->numImgS.size(), 3u) << "images are hidden, never destroyed";
    EXPECT_EQ(Shown(), std::vector<std::string>{"digits/7"});
    // The row moves left by half its width: the digit 7 is 37 wide, so 100 - 18.5 = 81.5.
    EXPECT_FLOAT_EQ(AnchorX(), 100 - 37 / 2.0f);
    // This row is 31 + 3 x 30 = 121 wide and moves the anchor further. If shifts were taken from
    // the current place, the 7 after it would land elsewhere.
    number->Show(1000);
    number->Show(7);
    EXPECT_FLOAT_EQ(AnchorX(), 100 - 37 / 2.0f) << "every row is placed from the same captured anchor";
    EXPECT_TRUE(number->showDone);
}

TEST_F(NumImgTipComTest, NegativeShowsZero) {
    number->Show(-42);
    EXPECT_EQ(Shown(), std::vector<std::string>{"digits/0"});
}

TEST_F(NumImgTipComTest, GridGivesWayToARowAndTheLatestValueWins) {
    auto& grid = row->Add<engine::CellGridLayout>();
    grid.childAlignment = engine::ChildAlignment::MiddleCentre;
    // Alignment and padding are set on the grid so that the test can see them carried over to the
    // row layout that replaces it.
    grid.padding.left = 6;
    number->Show(12);
    EXPECT_FALSE(number->showDone);
    // Comes while the first value still waits for the new layout, so two changes are open when the
    // frame runs.
    number->Show(345);
    world.RunFrame();
    EXPECT_TRUE(number->showDone);
    EXPECT_EQ(row->Find<engine::CellGridLayout>(), nullptr);
    auto* layout = row->Find<engine::RowLayout>();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->childAlignment, engine::ChildAlignment::MiddleCentre);
    EXPECT_EQ(layout->padding.left, 6);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"digits/3", "digits/4", "digits/5"}))
        << "the change that waited for the layout does not overwrite the later one";
}

TEST_F(NumImgTipComTest, ClockCapsTensAtNine) {
    auto& clock = row->Add<ComTimeHMS>();
    clock.numTexS = table;
    std::vector<engine::Image*> images;
    // The names run from hour tens to second ones, so joining the sprites in list order reads like
    // a clock face.
    for (const char* name : {"h10", "h01", "m10", "m01", "s10", "s01"})
        images.push_back(&Element(name, row)->Add<engine::Image>());
    clock.hour10 = engine::Handle<engine::Image>(images[0]);
    clock.hour01 = engine::Handle<engine::Image>(images[1]);
    clock.min10 = engine::Handle<engine::Image>(images[2]);
    clock.min01 = engine::Handle<engine::Image>(images[3]);
    clock.sec10 = engine::Handle<engine::Image>(images[4]);
    clock.sec01 = engine::Handle<engine::Image>(images[5]);
    // 123 hours have 12 tens, which is cut to 9, while the ones digit stays 3. Minutes and seconds
    // below ten get a leading zero.
    clock.Show(123, 5, 9);
    std::string shown;
    // The sprite names end in their digit, so the last character is enough.
    for (auto* image : images) shown += image->sprite.back();
    EXPECT_EQ(shown, "930509");
}

}  // namespace

namespace {

TEST_F(NumImgTipComTest, TheLevelRowShowsTheCurrentLevelEachTimeItComesBack) {
    auto levelRow = Element("levelRow");
    auto digit = Element("digit", levelRow);
    digit->Add<engine::Image>();
    digit->SetActive(false);
    // Off until the template, the sprites and the source of the level are in place, because
    // switching on is what makes the row fetch its number.
    levelRow->SetActive(false);
    auto& level = levelRow->Add<NumImgTipCom1>();
    level.sprites0_9 = table;
    level.numObjTemplate = digit;
    int current = 37;
    NumImgTipCom1::currentLevel() = [&current] { return current; };
    levelRow->SetActive(true);
    world.RunFrames(1);
    EXPECT_EQ(level.curNum, 37);
    current = 105;
    // Off and on again is the trigger for the second reading.
    levelRow->SetActive(false);
    levelRow->SetActive(true);
    world.RunFrames(1);
    EXPECT_EQ(level.curNum, 105);
    // The source is shared beyond this test and captures a local variable by reference, so it is
    // cleared before that variable goes out of scope.
    NumImgTipCom1::currentLevel() = nullptr;
}

}  // namespace
