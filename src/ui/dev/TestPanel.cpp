/*
 * Binds the panel's buttons to platform calls each time the view opens and strips them each time
 * it closes. Answers come back through callbacks that only write to the log. Those callbacks hold
 * no pointer to the panel, so an answer may arrive after the panel has closed.
 */
#include "ui/dev/TestPanel.h"

#include <fmt/format.h>

#include "content/strings/LocalizationStringManager.h"
#include "engine/core/Log.h"
#include "engine/fields/Json.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "storage/SdkRecords.h"
#include "ui/vista/QvVista.h"
// The buttons drive the platform bridge; only this file knows the shell.
#include "shell/sdk/AndMgr.h"

ENGINE_COMPONENT(TestPanel)

namespace {

// Kept here because UIPanelName's table has no entry for this panel; the close button closes the
// window by this key.
constexpr const char* kPanelKey = "TestPanel";
// The string table needs a title and a content for each number from 1 to this one,
// Share_revive_title_1 to Share_revive_title_4 for example.
constexpr int kShareVariants = 4;

void LogAnswer(std::int64_t reqId, std::int64_t code, const std::string& result) {
    engine::LogWarning("reqId: {} code: {} result: {}", reqId, code, result);
}

void TouristLogin() {
    engine::LogInfo("OVERSEATourist");
    AndMgr::Instance().channelLogin(AndMgr::ChannelType::OVERSEATourist,
                                    [](std::int64_t, std::int64_t code, const std::string& result) {
                                        // Zero is the only code treated as success; with another
                                        // code the result is not parsed at all.
                                        if (code != 0) {
                                            engine::LogError("OVERSEATourist login failed");
                                            return;
                                        }
                                        try {
                                            // Parsing can throw on an answer of the wrong shape.
                                            // The catch below logs it, so that a std::exception
                                            // does not escape into the platform's callback.
                                            const auto info = engine::FromJson<SdkLoginInfo>(result);
                                            engine::LogInfo("userId :{}", info.userId);
                                        } catch (const std::exception& error) {
                                            engine::LogError("{}", error.what());
                                        }
                                    });
}

void Share() {
    // The upper end is excluded, so 1 to 5 draws a variant from 1 to 4. Title and text use the
    // same draw, which keeps them a matching pair.
    const int n = engine::World::Current().GetRandom().Range(1, kShareVariants + 1);
    const auto& strings = LocalizationStringManager::Instance();
    ShareData data;
    data.title = strings.GetLanguageByKey(fmt::format("Share_revive_title_{}", n));
    data.text = strings.GetLanguageByKey(fmt::format("Share_revive_content_{}", n));
    AndMgr::Instance().ShareCall(data, &LogAnswer);
}

}  // namespace

// A view that lacks one of the buttons is allowed: an empty handle is skipped and its handler is
// dropped.
void TestPanel::Bound(engine::Handle<UIButton>& button, UIButton::Handler handler) {
    if (button) button->AddListener(std::move(handler));
}

void TestPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    Bound(loginBtn, [](UIButton&) {
        AndMgr::Instance().channelLogin(AndMgr::ChannelType::GOOGLE,
                                        [](std::int64_t reqId, std::int64_t code, const std::string&) {
                                            engine::LogWarning("reqId: {} code: {}", reqId, code);
                                        });
    });
    Bound(payBtn, [](UIButton&) {});
    Bound(t3Btn, [](UIButton&) { TouristLogin(); });
    Bound(t4Btn, [](UIButton&) { AndMgr::Instance().ShowAdReward(&LogAnswer); });
    Bound(closeBtn, [](UIButton&) { Qv::RDCenter::Vista::QvVista::ClosePanelUIWindow(kPanelKey); });
    Bound(shareBtn, [](UIButton&) { Share(); });
}

// RemoveAllListeners also takes off listeners that other code put on these buttons, so those have
// to be added again after a closing. t5Btn is emptied too, although opening the view binds nothing
// to it.
void TestPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    // Handlers added at every opening go at every closing, so that a press never sends a request twice.
    for (auto* button : {&closeBtn, &loginBtn, &payBtn, &t4Btn, &t3Btn, &t5Btn, &shareBtn})
        if (*button) (*button)->RemoveAllListeners();
}
