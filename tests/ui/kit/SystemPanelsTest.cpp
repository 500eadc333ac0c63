/*
 * Runs the system panels from their baked templates through the real window root: toast, confirm
 * dialog, waiting overlay, loading panel and start-up canvas. A test asks for a window by key,
 * fills its user data if the panel needs any, and runs a few frames before it looks at the view,
 * because the view does not exist right after the request. Closing is followed by more frames for
 * the same reason. Timed checks turn seconds into frames and count the frames already run since
 * the opening.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Broadcast.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Faults.h"
#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "ui/kit/LoadingManager.h"
#include "ui/kit/SimpleTip.h"
#include "ui/kit/UIPanelName.h"
#include "ui/kit/WarningPanel.h"
#include "ui/kit/loadingPanel.h"
#include "ui/kit/waittingPanel.h"
#include "ui/vista/BakedRoot.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIRoot.h"
#include "ui/vista/UIWindow.h"
#include "ui/vista/ViewAssetLoader.h"
#include "ui/widgets/UIUtils.h"

namespace {

using Qv::RDCenter::Vista::QvVista;
using Qv::RDCenter::Vista::TemplateViewAssetLoader;
using Qv::RDCenter::Vista::UIRoot;
using Qv::RDCenter::Vista::UIWindow;

constexpr float kFrame = 1.0f / 60;

/// The real root and the real system panels' templates, from the baked content, on the panels' own canvas size.
class SystemPanels : public Qv::RDCenter::Vista::BakedRoot {
protected:
    SystemPanels() : BakedRoot({750, 1334}) {}
    void SetUp() override {
        BakedRoot::SetUp();
        logId_ = engine::AddLogListener([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) errors.emplace_back(text);
        });
    }
    // OnPanelViewClose is static and may hold a lambda that refers to a finished test's locals. It
    // is cleared before the root's teardown, so a panel closed there cannot call it.
    void TearDown() override {
        engine::RemoveLogListener(logId_);
        UIPanelViewBase::OnPanelViewClose = nullptr;
        BakedRoot::TearDown();
    }
    // Adding 0.5 rounds to the nearest frame. Without it a quotient such as 17.999 for 0.3 s would
    // be cut to 17 frames instead of 18.
    void RunSeconds(float seconds) { world.RunFrames(static_cast<int>(seconds / kFrame + 0.5f)); }
    template <class T>
    static T* View(const std::string& key) {
        // Null means that the window is not open, that its view is not there yet, or that the view
        // is of another type.
        UIWindow* window = QvVista::GetPanelUIWindow(key);
        return window ? dynamic_cast<T*>(window->viewBehaviour()) : nullptr;
    }
    // Tells only that the window exists; its view may still be loading.
    static bool Open(std::string_view key) { return QvVista::GetPanelUIWindow(std::string(key)) != nullptr; }

    std::vector<std::string> errors;
    int logId_ = 0;
};

TEST_F(SystemPanels, OnlyTheLastShownCallbackBeforeTheViewExistsRunsAndCloseObserverHearsEveryClose) {
    const std::string key(UIPanelName::waittingPanel);
    int first = 0, second = 0, third = 0;
    QvVista::GetOrOpenPanelUIWindow(key)->GetUserData("_", true)->OnShowed = [&] { ++first; };
    // Both calls reach the same user data of the same window, so this assignment replaces the
    // first callback before any view could run it.
    QvVista::GetOrOpenPanelUIWindow(key)->GetUserData("_", true)->OnShowed = [&] { ++second; };
    world.RunFrames(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Opened again while its view stands: the new callback is stored and never runs for this opening.
    QvVista::GetOrOpenPanelUIWindow(key)->GetUserData("_", true)->OnShowed = [&] { ++third; };
    world.RunFrames(3);
    EXPECT_EQ(third, 0);

    std::vector<std::string> closed;
    UIPanelViewBase::OnPanelViewClose = [&](UIPanelViewBase& panel) { closed.push_back(panel.assetKey()); };
    QvVista::ClosePanelUIWindow(key);
    // The list below must still hold a single entry, so a second close must not tell the observer
    // again.
    QvVista::ClosePanelUIWindow(key);  // nothing left to close
    world.RunFrames(2);
    EXPECT_EQ(closed, std::vector<std::string>{key});
    EXPECT_FALSE(Open(key));
}

TEST_F(SystemPanels, ToastShowsOnRealTimeDropsAMessageSentWhileItShowsAndClosesItself) {
    // Game time stands still from here, so a toast that counted it would never close.
    world.GetClock().SetTimeScale(0);
    SimpleTip::ShowTip("first", 1.5f);
    SimpleTip::ShowTip("second", 1.5f);
    world.RunFrames(3);
    auto* tip = View<SimpleTip>(std::string(UIPanelName::SimpleTip));
    ASSERT_TRUE(tip && tip->_TxtTip && tip->_TxtTip->text);
    EXPECT_EQ(tip->_TxtTip->text->Shown(), "second") << "of two in one frame, the later shows";
    EXPECT_TRUE(tip->_TxtTip->shappe->ActiveSelf());
    SimpleTip::ShowTip("dropped", 3);
    RunSeconds(1.0f);
    EXPECT_EQ(tip->_TxtTip->text->Shown(), "second");
    // 3 + 60 + 36 frames make 1.65 s, just past the toast's 1.5 s. Had the dropped message
    // restarted the count with its 3 s, the window would still be open.
    RunSeconds(0.6f);
    EXPECT_FALSE(Open(UIPanelName::SimpleTip)) << "closed after 1.5 real seconds while the game stood still";
}

TEST_F(SystemPanels, ConfirmDialogCentresTheOneAnswerRunsTheRightActionAndRestoresItsButtons) {
    const std::string key(UIPanelName::WarningPanel);
    struct Case {
        std::optional<std::string> confirm, cancel;
        const char* press;
        int confirms, cancels;
    };
    // A missing text hides its button. The close button comes and goes with the cancel button and
    // runs the cancel action, which the first case shows: no confirm text, closeBtn pressed, one
    // cancel.
    for (const Case& c : {Case{std::nullopt, "No", "closeBtn", 0, 1}, Case{"Yes", std::nullopt, "confirmBtn", 1, 0},
                          Case{"Yes", "No", "cancelBtn", 0, 1}}) {
        int confirms = 0, cancels = 0;
        UIWindow* window = QvVista::GetOrOpenPanelUIWindow(key);
        // The request has to be in place before the next frames run, because a dialog that opens
        // without one logs an error and closes.
        window->GetUserData("WarningData", true)->userObject = warningData(
            "Title", "Message", c.confirm, c.cancel, [&] { ++confirms; }, [&] { ++cancels; }, false);
        world.RunFrames(3);
        auto* panel = View<WarningPanel>(key);
        ASSERT_NE(panel, nullptr);
        const glm::vec2 confirmAt = panel->confirmBtn->GetNode().Find<engine::UiRect>()->anchoredPosition;
        const glm::vec2 cancelAt = panel->cancelBtn->GetNode().Find<engine::UiRect>()->anchoredPosition;
        EXPECT_EQ(panel->confirmBtn->GetNode().ActiveSelf(), c.confirm.has_value());
        EXPECT_EQ(panel->cancelBtn->GetNode().ActiveSelf(), c.cancel.has_value());
        EXPECT_EQ(panel->closeBtn->GetNode().ActiveSelf(), c.cancel.has_value());
        if (!c.confirm) {
            EXPECT_EQ(cancelAt.x, 0) << "the cancel button alone stands in the middle";
        }
        if (!c.cancel) {
            EXPECT_EQ(confirmAt.x, 0) << "the confirm button alone stands in the middle";
        }
        EXPECT_EQ(panel->titleTmp->Shown(), "Title");
        EXPECT_EQ(panel->confirmTmp->Shown(), c.confirm.value_or(""));

        UIButton* pressed = c.press == std::string("closeBtn")     ? panel->closeBtn.Get()
                            : c.press == std::string("confirmBtn") ? panel->confirmBtn.Get()
                                                                   : panel->cancelBtn.Get();
        pressed->RunClickCallBack();
        // Checked before another frame runs: the action belongs to the press itself and does not
        // wait for the closing animation.
        EXPECT_EQ(confirms, c.confirms) << c.press;
        EXPECT_EQ(cancels, c.cancels) << c.press;
        world.RunFrames(60);
        EXPECT_FALSE(Open(key));
        // The view object is read after its window has closed. Both buttons must be showing and
        // off the centre again, or the next case would take a centred place as the normal one.
        EXPECT_TRUE(panel->confirmBtn->GetNode().ActiveSelf() && panel->cancelBtn->GetNode().ActiveSelf());
        EXPECT_NE(panel->confirmBtn->GetNode().Find<engine::UiRect>()->anchoredPosition.x, 0)
            << "back at its remembered place";
        EXPECT_NE(panel->cancelBtn->GetNode().Find<engine::UiRect>()->anchoredPosition.x, 0);
        // Each case allows one action in all, so a handler that survived the close would bring the
        // sum to 2.
        pressed->RunClickCallBack();
        EXPECT_EQ(confirms + cancels, 1) << "handlers go with the close";
    }
}

TEST_F(SystemPanels, ConfirmDialogWithoutItsRequestLogsAndCloses) {
    QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::WarningPanel));
    world.RunFrames(60);
    EXPECT_FALSE(Open(UIPanelName::WarningPanel));
    EXPECT_FALSE(errors.empty());
}

TEST_F(SystemPanels, WaitingOverlaySpinsAfterAMomentAndGivesUpAfterFifteenSeconds) {
    const std::string key(UIPanelName::waittingPanel);
    QvVista::GetOrOpenPanelUIWindow(key);
    world.RunFrames(3);
    auto* panel = View<waittingPanel>(key);
    ASSERT_NE(panel, nullptr);
    // The spinner is found by its place among the children, so reordering them in the template
    // breaks this test.
    engine::Node& spinner = panel->GetNode().Child(1);
    // With the 3 frames before it this makes 2.35 s, still hidden. The next 0.3 s lead to 2.65 s,
    // so the spinner must appear between the two.
    RunSeconds(2.3f);
    EXPECT_FALSE(spinner.ActiveSelf());
    EXPECT_EQ(panel->loadingTween, nullptr);
    RunSeconds(0.3f);
    EXPECT_TRUE(spinner.ActiveSelf());
    ASSERT_NE(panel->loadingTween, nullptr);
    // Brings the total to 15.15 s, just over the limit of fifteen.
    RunSeconds(12.5f);
    EXPECT_FALSE(Open(key));
    EXPECT_FALSE(spinner.ActiveSelf());
    EXPECT_EQ(panel->loadingTween, nullptr);

    // Closed early, it never spins; opened again, it counts afresh.
    QvVista::GetOrOpenPanelUIWindow(key);
    world.RunFrames(3);
    RunSeconds(1.0f);
    QvVista::ClosePanelUIWindow(key);
    // 3.05 s after the opening, a delay that had outlived the close would have shown the spinner
    // by now.
    RunSeconds(2.0f);
    EXPECT_FALSE(spinner.ActiveSelf());
    QvVista::GetOrOpenPanelUIWindow(key);
    world.RunFrames(3);
    // 2.05 s is still below the delay, so a count that starts anew has not shown the spinner yet.
    RunSeconds(2.0f);
    EXPECT_FALSE(View<waittingPanel>(key)->GetNode().Child(1).ActiveSelf());
}

TEST_F(SystemPanels, LoadingPanelShowsOneTipAndCyclesItsText) {
    const std::string key(UIPanelName::loadingPanel);
    QvVista::GetOrOpenPanelUIWindow(key);
    world.RunFrames(2);
    auto* panel = View<loadingPanel>(key);
    ASSERT_NE(panel, nullptr);
    world.RunFrames(1);
    int shown = 0;
    for (std::size_t i = 0; i < panel->imgs.size(); ++i) {
        // ActiveSelf adds 1 for each visible picture. Pictures and names are paired by index and
        // must be switched together.
        shown += panel->imgs[i]->ActiveSelf();
        EXPECT_EQ(panel->imgs[i]->ActiveSelf(), panel->Names[i]->ActiveSelf());
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(panel->loadingTmp->Shown(), "Loading.");
    RunSeconds(0.9f);
    EXPECT_EQ(panel->loadingTmp->Shown(), "Loading..") << "the fifth step";
}

TEST_F(SystemPanels, SystemPanelsLieAboveNormalAndOutliveTheScene) {
    for (std::string_view key : {UIPanelName::loadingPanel, UIPanelName::waittingPanel, UIPanelName::SimpleTip}) {
        UIWindow* window = QvVista::GetOrOpenPanelUIWindow(std::string(key));
        world.RunFrames(3);
        // Lying outside Normal is what spares these panels when every view on that layer is
        // closed.
        EXPECT_NE(window->GetUILayer()->GetFixName(), "Normal") << key;
        ASSERT_NE(window->viewBehaviour(), nullptr) << key;
        EXPECT_TRUE(window->viewBehaviour()->keepAliveOnSceneChanged) << key;
        EXPECT_FALSE(window->viewBehaviour()->m_AnimateCloseUI) << key;
    }
}

TEST_F(SystemPanels, CloseAllViewAtLayerSparesTheIgnoredAndKnowsNoOtherLayer) {
    // The dialog needs a request even though nobody answers it; without one it would close by
    // itself and spoil the checks below.
    QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::WarningPanel))
        ->GetUserData("WarningData", true)
        ->userObject = warningData("t", "d", "c", "x", {}, {}, false);
    QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::waittingPanel));
    world.RunFrames(3);
    UIUtils::CloseAllViewAtLayer("Nowhere", {});
    UIUtils::CloseAllViewAtLayer("Normal", {std::string(UIPanelName::WarningPanel)});
    // A close takes some frames to finish, so one started by mistake gets the time to show before
    // the windows are checked.
    world.RunFrames(60);
    EXPECT_TRUE(Open(UIPanelName::WarningPanel));
    EXPECT_TRUE(Open(UIPanelName::waittingPanel)) << "another layer";
    UIUtils::CloseAllViewOnNormalLayerExceptMainPanel();
    world.RunFrames(60);
    EXPECT_FALSE(Open(UIPanelName::WarningPanel));
}

TEST_F(SystemPanels, StartUpCanvasComesAndGoesAndProgressWithoutAViewDoesNothing) {
    LoadingManager& manager = LoadingManager::Instance();
    int finished = 0;
    const engine::ListenerId listener = engine::Broadcast::Listen<>("MN_LoadingFinish", [&] { ++finished; });
    // No canvas has been made yet, so this call has nothing to show its value on and must simply
    // return.
    manager.SetProgress(5, false);
    manager.InitLoading();
    ASSERT_NE(manager.loadingObj(), nullptr);
    manager.SetProgress(40, true);
    manager.CloseLoading();
    world.RunFrames(1);
    EXPECT_EQ(manager.loadingObj(), nullptr);
    EXPECT_EQ(finished, 1);
    manager.SetProgress(100, true);
    manager.CloseLoading();
    // No frame has run since CloseLoading, so the message is sent within the call itself.
    EXPECT_EQ(finished, 2) << "told also when no canvas was left";
    // The broadcast list outlives this test, while the listener refers to the local counter, so it
    // has to be removed here.
    engine::Broadcast::Remove("MN_LoadingFinish", listener);
}

}  // namespace
