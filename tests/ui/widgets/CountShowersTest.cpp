/*
 * Sets counts on the small display widgets with Flash and reads back what they drew. The fixture
 * builds one digit row that the tests hand to the widgets, and the row's current number stands for
 * what the player would see. Widgets with a label are checked through its text, and hidden widgets
 * must ignore Flash.
 */
#include "WidgetFixture.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "ui/widgets/CountShowers.h"

namespace {

class CountShowersTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        for (int d = 0; d < 10; ++d) ui.Sprites().Register("digits/" + std::to_string(d), {.pixelSize = {30, 50}});
        row = Element("row");
        auto digit = Element("digit", row);
        digit->Add<engine::Image>();
        digit->SetActive(false);
        digits = &row->Add<NumImgTipCom>();
        // Sprite names are pushed in digit order, so the index in the table is the digit it draws.
        for (int d = 0; d < 10; ++d) digits->sprites0_9.push_back("digits/" + std::to_string(d));
        digits->numObjTemplate = digit;
    }
    int Drawn() const { return digits->curNum; }

    engine::Handle<engine::Node> row;
    NumImgTipCom* digits = nullptr;
};

TEST_F(CountShowersTest, StaminaSwitchesBetweenFullPictureAndDigitsAboveFour) {
    auto node = Element("stamina");
    auto& shower = node->Add<StaminaIconShower>();
    shower.text = engine::Handle<engine::Text>(&Element("label", node)->Add<engine::Text>());
    shower.fullImgObj = Element("full", node);
    shower.plusObj = Element("plus", node);
    shower.staminaNumImgTipCom = engine::Handle<NumImgTipCom>(digits);
    struct Case {
        int val;
        bool full;
    };
    // The values alternate across the boundary between 4 and 5, so each call must undo what the
    // one before it switched.
    for (const Case c : {Case{5, true}, Case{4, false}, Case{30, true}, Case{0, false}}) {
        shower.Flash(c.val);
        EXPECT_EQ(shower.fullImgObj->ActiveSelf(), c.full) << c.val;
        EXPECT_EQ(shower.plusObj->ActiveSelf(), !c.full) << c.val;
        EXPECT_EQ(shower.text->GetNode().ActiveSelf(), !c.full) << c.val;
        EXPECT_EQ(Drawn(), c.val) << "the digit row follows in both cases";
    }
    // The loop ended on 0, so a hidden widget that still drew would show up as 2 here.
    node->SetActive(false);
    shower.Flash(2);
    EXPECT_EQ(Drawn(), 0) << "an inactive display changes nothing";
}

TEST_F(CountShowersTest, MoneyCachePrefersTheDigitRowAndFallsBackOnTheLabel) {
    auto node = Element("money");
    auto& shower = node->Add<TheMoneyCacheShowIcon>();
    shower.text = engine::Handle<engine::Text>(&node->Add<engine::Text>());
    shower.numImgTipCom = engine::Handle<NumImgTipCom>(digits);
    shower.Flash(250);
    EXPECT_EQ(Drawn(), 250);
    EXPECT_EQ(shower.text->text, "");
    // The row goes at once, so the shower's handle is already empty at the next Flash. The raw
    // pointer in digits dangles from here on, so Drawn() must not be called again in this test.
    engine::DestroyNow(row);
    shower.Flash(75);
    EXPECT_EQ(shower.text->text, "75") << "a destroyed digit row counts as unset";

    auto& plain = Element("bits")->Add<TheBitBsNumShowIcon>();
    plain.text = engine::Handle<engine::Text>(&plain.GetNode().Add<engine::Text>());
    // A label prints the minus sign.
    plain.Flash(-3);
    EXPECT_EQ(plain.text->text, "-3");
    auto& money = Element("money")->Add<TheMoneyIconShow>();
    money.text = engine::Handle<engine::Text>(&money.GetNode().Add<engine::Text>());
    money.Flash(1200);
    EXPECT_EQ(money.text->text, "1200");
    money.GetNode().SetActive(false);
    money.Flash(5);
    EXPECT_EQ(money.text->text, "1200") << "a hidden display is left as it was";
}

}  // namespace
