/*
 * Opens the test panel over the real window root, closes it and opens it again, then counts log
 * lines to see how many requests one press sends. The fixture records the log from before the
 * first opening until its teardown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "ui/dev/TestPanel.h"
#include "ui/vista/BakedRoot.h"
#include "ui/vista/QvVista.h"

namespace {

using Qv::RDCenter::Vista::QvVista;

class TestPanelTest : public Qv::RDCenter::Vista::BakedRoot {
protected:
    void SetUp() override {
        BakedRoot::SetUp();
        logId_ = engine::AddLogListener([this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    // The listener writes into this fixture's lines, so it is taken off before the root is torn
    // down and the fixture goes.
    void TearDown() override {
        engine::RemoveLogListener(logId_);
        BakedRoot::TearDown();
    }
    TestPanel* Open() {
        QvVista::GetOrOpenPanelUIWindow("TestPanel");
        world.RunFrames(3);
        return ViewOf<TestPanel>("TestPanel");
    }
    // Counts only lines equal to the whole text, so a longer line that contains it is not counted.
    long Logged(std::string_view text) const { return std::ranges::count(lines, text); }

    std::vector<std::string> lines;

private:
    int logId_ = 0;
};

TEST_F(TestPanelTest, AReopenedPanelSendsEachRequestOnce) {
    TestPanel* first = Open();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->closeBtn);
    first->closeBtn->RunClickCallBack();
    world.RunFrames(3);
    EXPECT_EQ(ViewOf<TestPanel>("TestPanel"), nullptr);

    TestPanel* again = Open();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->t3Btn);
    again->t3Btn->RunClickCallBack();
    EXPECT_EQ(Logged("OVERSEATourist"), 1) << "one press, one login request, however often the panel opened";
    again->closeBtn->RunClickCallBack();
    world.RunFrames(3);
}

}  // namespace
