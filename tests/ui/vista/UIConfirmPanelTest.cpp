/*
 * Opens the confirm dialog from the baked content and follows its answer back to the caller.
 * OpenConfirmPanel hands out a pooled record at once; the texts and the callback set on it take
 * effect in the panel that appears some frames later. An answer, a button's position or 0 for a
 * close, goes through that record to the callback and to the waiter. The record then returns to
 * the pool, so a caller must not hold on to it.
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
#include "ui/vista/UIConfirmPanel.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIWindow.h"
#include "ui/vista/ViewAssetLoader.h"

namespace Qv::RDCenter::Vista {
namespace {

constexpr const char* kKey = "UIConfirmPanel";

/// The real root and the confirm dialog's template, from the baked content.
class Confirms : public BakedRoot {
protected:
    static UIConfirmPanel* Panel() { return ViewOf<UIConfirmPanel>(kKey); }
    // Raises the click event itself, so neither the pointer nor the layout plays a part.
    static void Click(UIButton* button) { button->onClick().Raise(*button); }
};

TEST_F(Confirms, ButtonsShowTheAddedTextsAndAClickAnswersItsPositionAndCloses) {
    UIConfirmData* data = UIConfirmPanel::OpenConfirmPanel("Leave?", "Your toys stay where they are.", kKey);
    ASSERT_NE(data, nullptr);
    data->addButtonText("Stay").addButtonText("Leave");
    std::optional<int> told;
    data->onConfirmClick = [&](UIWindow*, int answer) { told = answer; };
    std::optional<int> awaited;
    data->waitForConfirm().Then([&](int answer) { awaited = answer; });
    world.RunFrames(3);
    UIConfirmPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->m_ButtonList.size(), 3u);
    EXPECT_EQ(panel->m_Title->text, "Leave?");
    const auto label = [](UIButton* b) { return b->GetNode().FindInChildren<engine::Text>(true)->text; };
    EXPECT_EQ(label(panel->m_ButtonList[0].Get()), "Stay");
    EXPECT_EQ(label(panel->m_ButtonList[1].Get()), "Leave");
    EXPECT_FALSE(panel->m_ButtonList[2]->GetNode().ActiveSelf()) << "a third button has no text";

    // Answers count from 1, so the button at index 1 gives 2, and 0 stays free for a dialog closed
    // without a choice. The callback is told within the click; the waiter is checked after some
    // frames.
    Click(panel->m_ButtonList[1].Get());
    EXPECT_EQ(told, 2);
    world.RunFrames(3);
    EXPECT_EQ(awaited, 2);
    EXPECT_EQ(QvVista::GetPanelUIWindow(kKey), nullptr) << "the dialog closes itself";
    UIConfirmData* next = UIConfirmData::GetUIConfirmData();
    EXPECT_EQ(next, data) << "the answered record went back to the pool";
    EXPECT_FALSE(next->confirmFlag) << "and comes out of it fresh";
    // The record was taken only to look at it, so it goes back to the pool.
    UIConfirmData::Pool().ReleaseObject(next);
}

TEST_F(Confirms, AClosedDialogAnswersNoughtAndOneThatStaysOpenStillAnswers) {
    UIConfirmData* closed = UIConfirmPanel::OpenConfirmPanel("Title", "Message", kKey);
    ASSERT_NE(closed, nullptr);
    std::optional<int> told;
    closed->onConfirmClick = [&](UIWindow*, int answer) { told = answer; };
    world.RunFrames(3);
    QvVista::ClosePanelUIWindow(kKey);
    world.RunFrames(3);
    EXPECT_EQ(told, 0);

    UIConfirmData* open = UIConfirmPanel::OpenConfirmPanel("Title", "Message", kKey);
    ASSERT_NE(open, nullptr);
    std::vector<int> answers;
    open->onConfirmClick = [&](UIWindow*, int answer) { answers.push_back(answer); };
    world.RunFrames(3);
    UIConfirmPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // With closing switched off, a click on the background answers 0 as a close does, yet the
    // window stays open.
    panel->m_AutoClose = false;
    Click(panel->m_BackGround.Get());
    world.RunFrames(2);
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_NE(QvVista::GetPanelUIWindow(kKey), nullptr);
    // Reopening the same view must not add a second handler to its buttons.
    QvVista::ClosePanelUIWindow(kKey);
    world.RunFrames(3);
    UIConfirmData* again = UIConfirmPanel::OpenConfirmPanel("Title", "Message", kKey);
    int clicks = 0;
    again->onConfirmClick = [&](UIWindow*, int) { ++clicks; };
    world.RunFrames(3);
    Click(Panel()->m_ButtonList[0].Get());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Qv::RDCenter::Vista
