/*
 * Shows the player's power in one of three looks: unlimited, full or recovering.
 * `refreshLimitItem` decides whether a buff runs and otherwise leaves the choice to
 * `refreshPower`; the two flags they set tell the once-a-second handler which countdown to write,
 * if any. `Init` must run before the display works, and `CloseView` undoes its bindings.
 */
#include "meta/menu/PowerBtn.h"

#include "content/config/ConfigManager.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/ui/UiRect.h"
#include "framework/events/MessageName.h"
#include "meta/menu/MenuRoads.h"
#include "meta/menu/MenuUse.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/RoleModule.h"
#include "shell/modules/TimeModule.h"
#include "shell/sdk/Analytics.h"

ENGINE_COMPONENT(PowerBtn)

namespace {

constexpr int kPowerItemId = 2;
/// The time text sits beside the count, or closer to it when the add marker takes the count's place.
constexpr glm::vec2 kTimePlaceWithCount{19.7f, -1.2f};
constexpr glm::vec2 kTimePlaceWhenEmpty{3.7f, -1.2f};

// A missing item module reads as no power at all, so the button then shows its empty look.
int PowerCount() {
    auto* items = menu::Module<Tandu::Game::ItemModule>();
    return items ? items->GetItemData(kPowerItemId).ItemCount : 0;
}

std::int64_t UnlimitedSecondsLeft() {
    const auto& road = MenuRoads::Get().unlimitedPowerSeconds;
    return road ? road() : 0;
}

void Place(engine::Text* label, glm::vec2 place) {
    if (auto* rect = label ? label->GetNode().Find<engine::UiRect>() : nullptr) rect->anchoredPosition = place;
}

}  // namespace

void PowerBtn::Init() {
    if (PowerTimeBtn) PowerTimeBtn->AddListener([this](UIButton&) { OnTimeClick(); });
    subscriptions_.Clear();
    subscriptions_.Listen<>(MessageName::MN_RefreshPower, [this] { refreshPower(); });
    subscriptions_.Listen<>(MessageName::MN_RefreshLimitItem, [this] { refreshLimitItem(); });
    subscriptions_.Listen<>(MessageName::MN_SecondTIME_REFRESH, [this] { powerSecondTimeRefResh(); });
    // Must be set before the first refresh, since `refreshPower` compares the count with it to
    // tell full from recovering.
    maxPowerCount = ConfigManager::Instance().MaxPowerCount;
    refreshLimitItem();
    // Writes the recovery countdown at once; `refreshPower` only places that label, and its text
    // would otherwise wait for the next second's message.
    powerSecondTimeRefResh();
}

void PowerBtn::CloseView() {
    if (PowerTimeBtn) PowerTimeBtn->RemoveAllListeners();
    subscriptions_.Clear();
}

void PowerBtn::OnTimeClick() {
    menu::PlayButtonSound();
    menu::CloseRewardShow();
    // With power left, a tap only makes its sound and closes the reward show; the click report and
    // the purchase panel are for a count of 0.
    if (PowerCount() != 0) return;
    Analytics::Inst().Report_main_page_click("heart_topup", "");
    engine::Broadcast::Send(MessageName::MN_Show_PowerBuyPanel);
}

// This and `powerSecondTimeRefResh` call each other when a buff runs out between two reads. That
// ends because the time left is read again here: once it is 0, the flag stays false and
// `refreshPower` takes over.
void PowerBtn::refreshLimitItem() {
    isInfinitePowerTime = UnlimitedSecondsLeft() > 0;
    if (isInfinitePowerTime) {
        setPowerTypeShow(kUnlimited);
        powerSecondTimeRefResh();
    } else {
        refreshPower();
    }
}

void PowerBtn::refreshPower() {
    // Cleared before the early returns, so that an unlimited or full display leaves no recovery
    // countdown running.
    isPowerTime = false;
    if (isInfinitePowerTime) return;
    const int count = PowerCount();
    // The count may exceed the maximum: 7 with a maximum of 5 still shows as full, with 7 as its
    // text.
    if (count >= maxPowerCount) {
        setPowerTypeShow(kFull);
        if (PowerCountTmp) PowerCountTmp->text = std::to_string(count);
        return;
    }
    isPowerTime = true;
    // Has to come before the add marker is shown below, because it hides that marker along with
    // everything else.
    setPowerTypeShow(kRecovering);
    if (count > 0) {
        Place(PowerTimeTmp.Get(), kTimePlaceWithCount);
    } else {
        menu::SetActive(AddPower.Get(), true);
        Place(PowerTimeTmp.Get(), kTimePlaceWhenEmpty);
    }
    if (PowerCountTmp) PowerCountTmp->text = std::to_string(count);
}

// An unlimited buff takes precedence over recovery, and with neither flag set the message does
// nothing.
void PowerBtn::powerSecondTimeRefResh() {
    if (isInfinitePowerTime) {
        const std::int64_t left = UnlimitedSecondsLeft();
        if (left <= 0) {
            isInfinitePowerTime = false;
            refreshLimitItem();
            return;
        }
        if (LimitPowerTimeTmp) LimitPowerTimeTmp->text = Tandu::Game::TimeModule::FormatRemainingTime2(left);
        return;
    }
    if (!isPowerTime) return;
    auto* role = menu::Module<Tandu::Game::RoleModule>();
    std::int64_t left = role ? role->GetPowerRecoverDownTime() : 0;
    // The countdown has run out, so the count is read again: it may now be full, or a new recovery
    // may have begun. Setting `left` to 0 keeps a negative time out of the label.
    if (left <= 0) {
        refreshPower();
        left = 0;
    }
    if (PowerTimeTmp) PowerTimeTmp->text = Tandu::Game::TimeModule::FormatRemainingTime2(left);
}

// Hides every part first, so nothing of the previous look remains; a type outside the three leaves
// them all hidden. The add marker is never shown here, since only `refreshPower` knows whether the
// count is 0.
void PowerBtn::setPowerTypeShow(int type) {
    for (engine::Node* node : {PowerFullShow.Get(), PowerFullTmp.Get(), LimitPowerTimeShow.Get(), AddPower.Get()})
        menu::SetActive(node, false);
    menu::SetActive(LimitPowerTimeTmp.Get(), false);
    menu::SetActive(PowerTimeBtn.Get(), false);
    switch (type) {
        case kUnlimited:
            menu::SetActive(LimitPowerTimeShow.Get(), true);
            menu::SetActive(LimitPowerTimeTmp.Get(), true);
            break;
        case kRecovering:
            menu::SetActive(PowerTimeBtn.Get(), true);
            break;
        case kFull:
            menu::SetActive(PowerFullShow.Get(), true);
            menu::SetActive(PowerFullTmp.Get(), true);
            break;
        default:
            break;
    }
}
