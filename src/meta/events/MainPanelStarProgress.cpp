// The main panel's star bar during the reward show: each step of a star change counts the bar up, and a reached
// milestone starts its chest or card pack from the bar's reward icon.
#include <fmt/format.h>

#include "engine/core/Broadcast.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "framework/events/MessageName.h"
#include "level/ui/GuidePanel.h"
#include "meta/menu/MainPanel.h"
#include "meta/menu/MenuUse.h"
#include "meta/menu/rewards/VictoryShowPanel.h"
#include "shell/modules/DailyGiftPackModule.h"
#include "shell/modules/ItemModule.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

using Qv::RDCenter::Vista::QvVista;

namespace {

constexpr float kCountSeconds = 0.5f;
constexpr float kNextMilestoneSeconds = 0.5f;
constexpr int kCardPackType = 4;
constexpr int kChestType = 6;
constexpr float kChestScale = 0.2f;
constexpr float kCardPackScale = 0.3f;

// The needed count is a float, and std::to_string would print it with six decimals, such as
// 20.000000. The format call leaves out that padding.
std::string BarText(int count, float needed) {
    return std::to_string(count) + "/" + fmt::format("{}", needed);
}

// Null when the show's window is not open or holds another behaviour; the caller then skips the
// reward and goes on with the bar.
victoryShowPanel* RewardShow() {
    auto* window = QvVista::GetPanelUIWindow(std::string(UIPanelName::VictoryShowPanel));
    return window ? dynamic_cast<victoryShowPanel*>(window->viewBehaviour()) : nullptr;
}

}  // namespace

// Plays one step per call: it animates the front of the change list, hands over a reached reward,
// removes the step and sends the next-step message. An empty list or missing module sends the
// message at once, so a listener is not left waiting.
engine::Routine MainPanel::PlayStarProgress() {
    auto* ladder = menu::Module<Tandu::Game::StarProgressModule>();
    if (!ladder || ladder->starProgressChangeList.empty()) {
        engine::Broadcast::Send(MessageName::MN_VictoryShow_NextStep);
        co_return;
    }
    // Copied, not referenced, because the list can change while the routine waits for frames.
    const Tandu::Game::StarProgressTweenData step = ladder->starProgressChangeList.front();
    const int from = static_cast<int>(step.StartCount);
    const float fillFrom = uiMaskSlider ? uiMaskSlider->fillAmount() : 0.0f;
    // A step without a needed count would divide by zero, so its bar goes to empty.
    const float fillTo = step.MaxCount > 0 ? static_cast<float>(step.EndCount) / step.MaxCount : 0.0f;
    for (float elapsed = 0; elapsed < kCountSeconds; elapsed += engine::World::Current().GetClock().DeltaTime()) {
        const float t = elapsed / kCountSeconds;
        // The cast cuts off the fraction: from 3 to 8 at half time gives 3 + 2 = 5.
        const int value = from + static_cast<int>(static_cast<float>(step.EndCount - from) * t);
        if (ProgressBarTmp) ProgressBarTmp->text = BarText(value, step.MaxCount);
        if (uiMaskSlider) uiMaskSlider->fillAmount(fillFrom + (fillTo - fillFrom) * t);
        co_await engine::NextFrame();
    }
    // The loop ends before t reaches 1, so the exact end values are set here.
    if (ProgressBarTmp) ProgressBarTmp->text = BarText(step.EndCount, step.MaxCount);
    if (uiMaskSlider) uiMaskSlider->fillAmount(fillTo);
    // Looked up again after the waits, since the module may have gone in the meantime.
    ladder = menu::Module<Tandu::Game::StarProgressModule>();
    if (step.RewardItemId == 0) {
        SetStarProgressData(step.CurLevel);
    } else {
        if (StarEffect) {
            // Switching the effect off and on makes it start over if it is still active from an
            // earlier milestone.
            StarEffect->SetActive(false);
            StarEffect->SetActive(true);
        }
        auto* items = menu::Module<Tandu::Game::ItemModule>();
        const auto row = items ? items->GetItemJson(step.RewardItemId) : nullptr;
        const glm::vec3 from3 = StarProgressItemIcon ? StarProgressItemIcon->GetNode().Position() : glm::vec3(0);
        if (victoryShowPanel* show = RewardShow(); show && row) {
            if (row->Type == kChestType) show->SetShowBoxInfo(step.RewardItemId, from3, glm::vec3(kChestScale));
            if (row->Type == kCardPackType)
                show->SetShowCardPackInfo(step.RewardItemId, from3, glm::vec3(kCardPackScale));
        }
        // The finished step is still at the front, so index 1 is the next one. The bar is emptied
        // for its level before the pause; without a next step it stays at its end value.
        if (ladder && ladder->starProgressChangeList.size() >= 2) {
            const Tandu::Game::StarProgressTweenData& next = ladder->starProgressChangeList[1];
            SetStarProgressData(next.CurLevel);
            if (uiMaskSlider) uiMaskSlider->fillAmount(0);
            if (ProgressBarTmp) ProgressBarTmp->text = BarText(0, next.MaxCount);
            co_await engine::Seconds(kNextMilestoneSeconds);
        }
    }
    ladder = menu::Module<Tandu::Game::StarProgressModule>();
    // The list is checked again after the waits. Removing the step before the message means the
    // next call starts on the following one.
    if (ladder && !ladder->starProgressChangeList.empty())
        ladder->starProgressChangeList.erase(ladder->starProgressChangeList.begin());
    engine::Broadcast::Send(MessageName::MN_VictoryShow_NextStep);
}

// Points the guide panel at the start button, using its shape, size and position. Without the
// button or the window, nothing is set up.
void MainPanel::GuideStartBtn() {
    if (!StartBtn) return;
    auto* window = QvVista::GetOrOpenPanelUIWindow(std::string(UIPanelName::GuidePanel));
    if (!window) return;
    Tandu::Game::guidePanelData guide;
    // The spotlight takes the start button's own shape.
    if (!startBtnMask.empty())
        guide.sprite = startBtnMask;
    else if (auto* image = StartBtn->GetNode().Find<engine::Image>())
        guide.sprite = image->sprite;
    // Without a rect on the button, the size keeps its default.
    if (auto* rect = StartBtn->GetNode().Find<engine::UiRect>()) guide.size = rect->sizeDelta;
    guide.uiPos = StartBtn->GetNode().Position();
    guide.isMultiLauguage = true;
    guide.bkText = "Guide_17";
    guide.bktextEase = {-50, -60};
    guide.fingerPos = StartBtn->GetNode().Position();
    guide.fingerEase = {0, 60};
    guide.fingerRot = 180;
    window->GetUserData("_", true)->userObject = guide;
}
