/*
 * Checks the debug output paths: tagged log lines, the on-screen message window and the text
 * logger. Log lines are read back through a listener, the window through its node tree and
 * simulated pointer input, and the logger through its buffer and a text sink. The message list,
 * its pause flag, the logger instance and its version prefix are shared by the whole process, so
 * fixtures and tests put them into a known state before relying on them. Changes made by input or
 * new messages reach the window's lines when the world runs a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Faults.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/debug/ADebug.h"
#include "framework/debug/DebugToScreen.h"
#include "framework/debug/TextLogSink.h"
#include "framework/debug/UILogger.h"
#include "support/BakedContentFolder.h"

namespace Qv::RDCenter {
namespace {

/// Collects the engine's log lines while it lives.
class LogCapture {
public:
    // Echo is off while expected errors are provoked. The destructor switches it on again whatever
    // it was before, and removes the listener, whose lambda holds a pointer to this object.
    LogCapture() {
        engine::SetLogEcho(false);
        id_ = engine::AddLogListener([this](engine::LogLevel level, std::string_view text) {
            // The level's tag goes in front, which is how the tests recognise an error by its
            // "[e]" prefix.
            lines.emplace_back(std::string(engine::LogTag(level)) + std::string(text));
        });
    }
    ~LogCapture() {
        engine::RemoveLogListener(id_);
        engine::SetLogEcho(true);
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

TEST(DebugOutputTest, OnlyErrorsSpeakAndAColourLastsOneMessage) {
    LogCapture capture;
    // None of the first four calls may leave a line, a failed Assert included; the count of 2
    // below comes from the two LogE calls alone.
    CustDebug::Log("静默", 1);
    ADebug::Log("t", "plain");
    ADebug::LogW("t", "warning");
    ADebug::Assert(false, "assert");
    ADebug::LogE("AssetLoaderUtil", "Async Load asset failed : {0}", {"ui/panel"});
    // Placeholders pick arguments by index, so "{1}{0}" with b and a gives "ab".
    ADebug::LogE(std::nullopt, "kept tag {1}{0}", {"b", "a"});
    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_TRUE(capture.lines[0].starts_with("[e]AssetLoaderUtil: [")) << capture.lines[0];
    EXPECT_TRUE(capture.lines[0].ends_with("]Async Load asset failed : ui/panel"));
    EXPECT_TRUE(capture.lines[1].starts_with("[e]AssetLoaderUtil: ")) << "a missing tag keeps the last one";
    EXPECT_TRUE(capture.lines[1].ends_with("kept tag ab"));

    DebugHelper helper("red");
    // Both colours are set before the first message. The second ends in "]two" without a closing
    // colour tag, which shows that the message colour was used up by the first.
    helper.TagColor({0, 0, 1, 1}).ColorRed().LogE("one");
    helper.LogE("two");
    ASSERT_EQ(capture.lines.size(), 4u);
    EXPECT_TRUE(capture.lines[2].starts_with("[e]<color=#0000FF>red</color>: <color=#FF0000>[")) << capture.lines[2];
    EXPECT_TRUE(capture.lines[2].ends_with("one</color>"));
    EXPECT_TRUE(capture.lines[3].ends_with("]two"));
    // Each channel is scaled to 255 and written as two hex digits: 0.92156863 gives 235, or EB,
    // and 0.015686275 gives 4, or 04. Alpha is left out.
    EXPECT_EQ(DebugHelper::Hex({1, 0.92156863f, 0.015686275f, 1}), "FFEB04");

    // Joined at once, so the worker has finished before the line count is read.
    std::thread([] { ADebug::LogE("t", "from a worker"); }).join();
    EXPECT_EQ(capture.lines.size(), 4u) << "other threads are dropped";
}

TEST(DebugOutputTest, ScreenMessagesAreNumberedAndPauseDropsThem) {
    DebugToScreen::Clear();
    // A list whose window has gone stays paused; this test starts from a running one.
    if (DebugToScreen::IsPaused()) DebugToScreen::TogglePause();
    DebugToScreen::PostException("first");
    // The message posted during the pause uses up no number: the one after it gets 1, not 2.
    DebugToScreen::TogglePause();
    DebugToScreen::PostException("dropped");
    DebugToScreen::TogglePause();
    DebugToScreen::PostException("second");
    EXPECT_EQ(DebugToScreen::Messages(), (std::vector<std::string>{" i = 0 first", " i = 1 second"}));
    DebugToScreen::Clear();
}

class DebugWindowTest : public testing::Test {
    // Labels are set in the game's fonts.
    engine::testing::UseBakedContent content_;

protected:
    // Messages outlive a test because the list is static, so it is emptied both here and in
    // TearDown. The fixed screen size goes with the fixed points the test touches.
    void SetUp() override {
        engine::ResetFaults();
        DebugToScreen::Clear();
        ui.SetScreenSize({1280, 800});
    }
    // Ends a pause that a failed test may have left on, so the next test starts with messages
    // being accepted.
    void TearDown() override {
        DebugToScreen::Clear();
        if (DebugToScreen::IsPaused()) DebugToScreen::TogglePause();
        EXPECT_EQ(engine::FaultCount(), 0);
    }
    /// The texts of the list's lines that show.
    std::vector<std::string> Lines() const {
        // Needs a window, so DoWindow must have run first. Inactive children are skipped, since
        // the content node may hold lines that do not show.
        std::vector<std::string> lines;
        const engine::Node* list = DebugToScreen::Instance().Window()->FindChild("frame/list/content");
        for (std::size_t i = 0; i < list->ChildCount(); ++i) {
            if (list->Child(i).ActiveSelf()) lines.push_back(list->Child(i).Find<engine::Text>()->text);
        }
        return lines;
    }
    bool InWindow(glm::vec2 point) {
        // A hit on any part of the window counts, because only the roots of the two trees are
        // compared. A point that hits nothing counts as outside.
        engine::Node* hit = ui.HitAt(point);
        return hit && &hit->Root() == &DebugToScreen::Instance().GetNode().Root();
    }
    void Tap(const std::string& name) {
        for (const auto& tappable : ui.Tappables()) {
            if (tappable.node->Name() != name) continue;
            // Pressing and releasing at the same point makes a tap and not a drag. The search
            // stops at the first button of that name, before anything the tap changed can matter
            // to the loop.
            ui.PointerDown(tappable.point);
            ui.PointerUp(tappable.point);
            return;
        }
        ADD_FAILURE() << "no button " << name;
    }

    // Declared before the UI system, which refers to it and must therefore be destroyed first.
    engine::World world;
    engine::UiSystem ui{world};
};

TEST_F(DebugWindowTest, TheWindowListsTheMessagesAndItsButtonsActOnThem) {
    DebugToScreen::PostException("first");
    DebugToScreen::PostException("second");
    DebugToScreen& screen = DebugToScreen::Instance();
    EXPECT_FALSE(screen.Window()) << "nothing is drawn before the window is";
    screen.DoWindow(0);
    ui.RunLayout();
    EXPECT_FALSE(ui.BuildDrawList().batches.empty());
    EXPECT_EQ(Lines(), (std::vector<std::string>{" i = 0 first", " i = 1 second"}));
    // The window starts at (10, 10) and measures 880 by 700, so it reaches to (890, 710). The four
    // points lie five units inside and outside its two opposite corners.
    EXPECT_TRUE(InWindow({15, 15}));
    EXPECT_TRUE(InWindow({885, 705}));
    EXPECT_FALSE(InWindow({5, 5}));
    EXPECT_FALSE(InWindow({895, 715}));

    DebugToScreen::PostException("third");
    // The new message shows without another DoWindow call; running a frame is enough.
    world.RunFrame(false);
    EXPECT_EQ(Lines().size(), 3u) << "a drawn window keeps up";
    Tap("Pause");
    EXPECT_TRUE(DebugToScreen::IsPaused());
    Tap("Pause");
    EXPECT_FALSE(DebugToScreen::IsPaused());
    Tap("Clear");
    world.RunFrame(false);
    EXPECT_TRUE(DebugToScreen::Messages().empty());
    EXPECT_TRUE(Lines().empty());
    // Numbering starts again at 0 after Clear.
    DebugToScreen::PostException("again");
    world.RunFrame(false);
    EXPECT_EQ(Lines(), std::vector<std::string>{" i = 0 again"});
    Tap("Close");
    EXPECT_TRUE(DebugToScreen::Messages().empty()) << "closing empties the list too";

    // The frame shows around the list, which scrolls rather than moves the window.
    ui.PointerDown({13, 13});
    ui.PointerMove({63, 38});
    ui.PointerMove({113, 63});
    ui.PointerUp({113, 63});
    // The pointer went from (13, 13) to (113, 63), a move of (100, 50). Added to the old corner
    // (10, 10) this gives (110, 60), and the size stays as it was.
    EXPECT_EQ(screen.windowRect, glm::vec4(110, 60, 880, 700)) << "dragged by its frame";
    ui.RunLayout();
    // Inside the window before the drag, this point now lies left of and above its new corner.
    EXPECT_FALSE(InWindow({100, 50}));
    EXPECT_TRUE(InWindow({115, 65}));
}

/// A text element that keeps what it is shown.
class FakeText : public engine::Component, public ITextSink {
public:
    void SetText(const std::string& value) override { shown = value; }
    std::string shown;
};

class UILoggerTest : public testing::Test {
protected:
    void SetUp() override {
        engine::ResetFaults();
        // The prefix is static, so each test sets the two characters that its length sums and
        // expected buffers count on.
        UILogger::versionPrefix = "V:";
        label = engine::Node::Create("label", root);
        // Hidden on purpose: only the logger's first frame can make it visible, which the first
        // test checks.
        label->SetActive(false);
        text = &label->Add<FakeText>();
        logger = &root->Add<UILogger>();
        world.RunFrame();
    }
    void TearDown() override { EXPECT_EQ(engine::FaultCount(), 0); }

    // Members are initialised in this order, so the world exists when the root node is created
    // below.
    engine::World world;
    engine::Handle<engine::Node> root = engine::Node::Create("log");
    engine::Handle<engine::Node> label;
    FakeText* text = nullptr;
    UILogger* logger = nullptr;
};

TEST_F(UILoggerTest, FindsItsTextTrimsAndSwitches) {
    EXPECT_TRUE(label->ActiveSelf()) << "the first frame shows the text as isOn says";
    // Each entry gains the two-character prefix and four trailing spaces, hence the 6 taken off.
    // The first entry fills 4990 characters and stays whole; the next 20 would make 5010, and 3000
    // of them are cut, leaving 2010.
    logger->Log(std::string(4990 - 6, 'x'));
    EXPECT_EQ(logger->Buffer().size(), 4990u);
    logger->Log(std::string(20 - 6, 'y'));
    EXPECT_EQ(logger->Buffer().size(), 2010u);
    EXPECT_EQ(text->shown, logger->Buffer());

    logger->Turn(false);
    EXPECT_FALSE(label->ActiveSelf());
    // While the logger is off the entry goes to the buffer alone. Turning it on adds "Turnlog "
    // without prefix and brings the text level with the buffer.
    logger->Log("quiet");
    EXPECT_NE(text->shown, logger->Buffer()) << "a hidden log still fills its buffer";
    logger->Turn(true);
    EXPECT_TRUE(logger->Buffer().ends_with("V:quiet    Turnlog "));
    EXPECT_EQ(text->shown, logger->Buffer());

    // The flag blocks both logging and switching: the buffer stays the same and the label stays
    // visible.
    logger->forbid = true;
    const std::string before = logger->Buffer();
    logger->Log("x");
    logger->Turn(false);
    EXPECT_EQ(logger->Buffer(), before);
    EXPECT_TRUE(label->ActiveSelf());
}

TEST_F(UILoggerTest, ASecondLoggerRemovesItselfAndTheBufferFlushes) {
    engine::Handle<engine::Node> other = engine::Node::Create("other");
    other->Add<UILogger>();
    // Checked with no frame in between, so the second logger must be gone as soon as Add returns.
    EXPECT_EQ(other->Find<UILogger>(), nullptr);
    EXPECT_EQ(UILogger::Instance(), logger);

    UILogerRell records;
    records.Print();
    EXPECT_EQ(logger->Buffer(), "") << "an unwritten buffer flushes nothing";
    records.Log("a");
    records.Log("b");
    // The collected text "a    b    " is passed on as one entry, so it gets one prefix and four
    // more spaces at the end. The second Print finds nothing new and adds nothing.
    records.Print();
    records.Print();
    EXPECT_EQ(logger->Buffer(), "V:a    b        ");
}

TEST(UILoggerTextTest, AnOffLoggerShowsInItsTextOnceTurnedOn) {
    engine::ResetFaults();
    engine::World world;
    UILogger::versionPrefix = "V:";
    engine::Handle<engine::Node> root = engine::Node::Create("log");
    engine::Handle<engine::Node> label = engine::Node::Create("label", root);
    auto& text = label->Add<engine::Text>();
    // A key is set so that the check on Shown can tell whether the log text takes its place.
    text.key = "Common_Error_1";
    label->Add<TextLogSink>();
    auto& logger = root->Add<UILogger>();
    // Set before the first frame, which is when the logger applies isOn to the label.
    logger.isOn = false;
    world.RunFrame(false);
    EXPECT_FALSE(label->ActiveSelf()) << "as shipped scenes place it: hidden";

    logger.Log("hi");
    EXPECT_EQ(text.text, "");
    logger.Turn(true);
    EXPECT_TRUE(label->ActiveSelf());
    EXPECT_EQ(text.Shown(), "V:hi    Turnlog ") << "the log is shown as written, not as a key";
    EXPECT_EQ(engine::FaultCount(), 0);
}

}  // namespace
}  // namespace Qv::RDCenter
