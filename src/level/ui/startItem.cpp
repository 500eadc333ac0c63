/*
 * Drives one start booster cell through three looks: locked, owned with a count that can be
 * toggled, and free for as long as a timed buff runs. Init must come first, as it sets the buff
 * type and atlas that ItemRefresh relies on. After that a broadcast each second updates the
 * countdown and falls back to the normal look when the buff ends. RemoveListener undoes the
 * subscriptions made by Init.
 */
#include "level/ui/startItem.h"

#include "engine/core/Broadcast.h"
#include "engine/scene/ComponentTypes.h"
#include "framework/events/MessageName.h"
#include "level/ui/LevelUiKit.h"
#include "shell/modules/ItemModule.h"
#include "shell/modules/LimitTimeItemUseModule.h"
#include "shell/modules/SystemUnlockModule.h"
#include "shell/modules/TimeModule.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Game {

ENGINE_COMPONENT(startItem)

namespace {

constexpr int kRocket = 4, kExtraTime = 5;
constexpr int kRocketBuff = 2, kExtraTimeBuff = 3;

// Without the module this gives 0, which the callers treat as no buff running.
std::int64_t BuffSecondsLeft(int type) {
    LimitTimeItemUseModule* buffs = levelui::Module<LimitTimeItemUseModule>();
    return buffs ? buffs->GetLimitItemTime(static_cast<LimitTimeItemType>(type)) : 0;
}

}  // namespace

// May be called again: the click listener is replaced, and listening_ prevents a second broadcast
// subscription.
void startItem::Init(const std::string& atlas) {
    spriteAtlas = atlas;
    if (ClickBtn) {
        ClickBtn->RemoveAllListeners();
        ClickBtn->AddListener([this](UIButton&) { OnClick(); });
    }
    if (LevelItemId == kRocket) curType = kRocketBuff;
    if (LevelItemId == kExtraTime) curType = kExtraTimeBuff;
    if (!listening_) {
        secondListener_ =
            engine::Broadcast::Listen<>(MessageName::MN_SecondTIME_REFRESH, *this, [this] { timeRefResh(); });
        listening_ = true;
    }
}

// The broadcast callback uses this cell directly, so the subscription should end before the cell's
// use does. Calling it twice is harmless.
void startItem::RemoveListener() {
    if (listening_) engine::Broadcast::Remove(MessageName::MN_SecondTIME_REFRESH, secondListener_);
    listening_ = false;
    if (ClickBtn) ClickBtn->RemoveAllListeners();
}

// Drops the player's selection, then works out the look afresh.
void startItem::ItemRefresh() {
    isuseState = false;
    SystemUnlockModule* unlocks = levelui::Module<SystemUnlockModule>();
    isUnlock = unlocks && unlocks->IsSystemUnlock(SystemFunction::StartItem);
    if (isUnlock) {
        refreshUnlimited();
        timeRefResh();
        return;
    }
    // ShowSelected writes the count and turns numBg on, so the lines after it must come later to
    // blank them. UnlimitedShow doubles as the holder of the unlock level tip.
    ShowSelected(false);
    levelui::SetActive(numBg, false);
    levelui::SetActive(useTag, false);
    levelui::SetActive(UnlimitedShow, true);
    levelui::SetText(num, "");
    int level = 0;
    if (unlocks)
        if (auto row = unlocks->GetSystemUnlockJsonData(SystemFunction::StartItem)) level = row->UnlockValue;
    levelui::SetText(UnlimitedDownTimeTmp, levelui::LocalisedWith("SystemFunction_Tip", std::to_string(level)));
}

void startItem::refreshUnlimited() {
    const std::int64_t t = BuffSecondsLeft(curType);
    const std::string icon = curType == kRocketBuff ? "startitem_1" : curType == kExtraTimeBuff ? "startitem_2" : "";
    if (t < 1) {
        isUnlimited = false;
        levelui::SetActive(UnlimitedShow, false);
        levelui::SetText(UnlimitedDownTimeTmp, "");
        ShowSelected(isuseState);
        if (!icon.empty()) levelui::SetSprite(IconImage, spriteAtlas + icon, false);
        return;
    }
    isUnlimited = true;
    levelui::SetActive(UnlimitedShow, true);
    // A running buff counts as selected, so GetIsUse returns true. ShowSelected also turns useTag
    // on, which is why it is hidden afterwards.
    ShowSelected(true);
    levelui::SetActive(useTag, false);
    if (!icon.empty()) levelui::SetSprite(IconImage, spriteAtlas + icon + "_0", false);
}

void startItem::timeRefResh() {
    if (!isUnlimited) return;
    const std::int64_t t = BuffSecondsLeft(curType);
    if (t <= 0) {
        // When the buff has run out, refreshUnlimited clears isUnlimited, so the nested call to
        // this method returns at its first line.
        ItemRefresh();
        return;
    }
    levelui::SetText(UnlimitedDownTimeTmp, "∞ " + TimeModule::FormatRemainingTime(t));
}

// Sets the state that GetIsUse reports as well as the look. The tag and the count exclude each
// other.
void startItem::ShowSelected(bool selected) {
    isuseState = selected;
    levelui::SetSprite(ItemBk, selected ? greenBk : yellowBk, false);
    if (selected) {
        levelui::SetText(num, "");
    } else {
        ItemModule* items = levelui::Module<ItemModule>();
        levelui::SetText(num, std::to_string(items ? items->GetItemData(LevelItemId).ItemCount : 0));
    }
    levelui::SetActive(useTag, selected);
    levelui::SetActive(numBg, !selected);
}

void startItem::OnClick() {
    levelui::PlayBtn();
    if (isUnlimited || !isUnlock) return;
    ShowSelected(!isuseState);
}

}  // namespace Tandu::Game
