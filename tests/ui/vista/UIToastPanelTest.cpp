/*
 * Plays toast messages through the real panel and checks that items appear in order, grow to fit
 * their text and go away in time. A message goes in through the static ShowToast, which opens the
 * panel if needed; each message gets an item under the panel's layout group, and the panel closes
 * after its last one. Time passes through the world's frames, so the waits are frame counts.
 */
#include <gtest/gtest.h>

#include "ui/vista/BakedRoot.h"

#include <filesystem>
#include <memory>

#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "framework/extensions/TransformExt.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIToastPanel.h"
#include "ui/vista/UIWindow.h"
#include "ui/vista/ViewAssetLoader.h"

namespace Qv::RDCenter::Vista {
namespace {

constexpr const char* kKey = "UIToastPanel";

/// The real root and the toast panel's template, from the baked content.
class Toasts : public BakedRoot {
protected:
    static UIToastPanel* Panel() { return ViewOf<UIToastPanel>(kKey); }
    // Items come in the order of the nodes under the layout group, which the first test relies on
    // as the order the messages were sent.
    static std::vector<UIToastItem*> Items(UIToastPanel& panel) {
        std::vector<UIToastItem*> shown;
        for (UIToastItem* item : panel.m_LayoutGroup->GetNode().FindAllInChildren<UIToastItem>()) shown.push_back(item);
        return shown;
    }
};

TEST_F(Toasts, MessagesSentBeforeThePanelOpensShowTogetherAndThePanelClosesAfterTheLast) {
    // No frame runs between the calls, so all three are waiting when the panel opens.
    for (const char* message : {"Saved", "Ten coins", "A new card"}) UIToastPanel::ShowToast(message, kKey);
    world.RunFrames(4);
    UIToastPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->ShowingCount(), 3u);
    const auto items = Items(*panel);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->m_Message->text, "Saved");
    EXPECT_EQ(items[2]->m_Message->text, "A new card");

    // Each item grows from its template size to its text's, then stays its time.
    world.RunFrames(30);
    const glm::vec2 grown = TransformExt::GetRectSize(items[1]->GetNode().Find<engine::UiRect>());
    const glm::vec2 text = TransformExt::GetRectSize(items[1]->m_Message->GetNode().Find<engine::UiRect>());
    EXPECT_NEAR(grown.x, text.x + items[1]->m_TextPadding.x, 1);
    EXPECT_NE(grown.x, items[1]->m_OriginRectSize.x);

    // Sixty frames make a second here, so a show time of 2 would give 130 frames, ten of them to
    // spare.
    world.RunFrames(static_cast<int>(panel->m_ShowTime * 60) + 10);
    EXPECT_EQ(QvVista::GetPanelUIWindow(kKey), nullptr) << "the panel goes with its last message";
}

TEST_F(Toasts, AMessageAddedWhileOpenGetsItsOwnItemAndAnInstantItemTakesItsSizeAtOnce) {
    UIToastPanel::ShowToast("First", kKey);
    world.RunFrames(4);
    UIToastPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    UIToastPanel::ShowToast("Second", kKey);
    world.RunFrames(2);
    EXPECT_EQ(panel->ShowingCount(), 2u);
    EXPECT_EQ(QvVista::GetPanelUIWindowList(kKey)->size(), 1u) << "the open panel takes the message";

    // Taken straight from the pool, so the padding can be changed before the message is shown and
    // the end is reported to the test's own callback.
    UIToastItem& item = *panel->m_ItemPool->GetObject<UIToastItem>(&panel->m_LayoutGroup->GetNode());
    item.m_FadeTimePadding = 0;
    bool done = false;
    item.ShowMessage("At once", 1, [&](UIToastItem&) { done = true; });
    world.RunFrames(2);
    const glm::vec2 size = TransformExt::GetRectSize(item.GetNode().Find<engine::UiRect>());
    const glm::vec2 text = TransformExt::GetRectSize(item.m_Message->GetNode().Find<engine::UiRect>());
    EXPECT_NEAR(size.x, text.x + item.m_TextPadding.x, 1);
    EXPECT_FALSE(done);
    // One second is sixty frames, so 72 in all are past the end, while the first two were not.
    world.RunFrames(70);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace Qv::RDCenter::Vista
