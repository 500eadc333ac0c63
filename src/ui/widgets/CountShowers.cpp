/*
 * Puts counts on screen as digit rows, text labels or, for high stamina, a picture. Each Flash
 * returns without effect while its node is inactive in the tree, and the value is not stored, so
 * it has to be sent again once the node is active.
 */
#include "ui/widgets/CountShowers.h"

#include <string>

#include "engine/scene/ComponentTypes.h"

ENGINE_COMPONENT(StaminaIconShower)
ENGINE_COMPONENT(TheBitBsNumShowIcon)
ENGINE_COMPONENT(TheMoneyIconShow)
ENGINE_COMPONENT(TheMoneyCacheShowIcon)

namespace {

void SetActive(const engine::Handle<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

/// Writes the count as literal text, not a string key.
void Write(const engine::Handle<engine::Text>& label, int val) {
    if (!label) return;
    label->key.clear();
    label->text = std::to_string(val);
}

}  // namespace

void StaminaIconShower::Flash(int val) {
    if (!GetNode().ActiveInTree()) return;
    // The maximum itself still counts as not full: 4 shows the digits and the plus sign, 5 shows
    // the picture.
    const bool full = val > kFreeMaximum;
    SetActive(fullImgObj, full);
    if (text) text->GetNode().SetActive(!full);
    SetActive(plusObj, !full);
    if (staminaNumImgTipCom) staminaNumImgTipCom->Show(val);
}

void TheBitBsNumShowIcon::Flash(int val) {
    if (GetNode().ActiveInTree()) Write(text, val);
}

void TheMoneyIconShow::Flash(int val) {
    if (GetNode().ActiveInTree()) Write(text, val);
}

void TheMoneyCacheShowIcon::Flash(int val) {
    if (!GetNode().ActiveInTree()) return;
    if (numImgTipCom)
        numImgTipCom->Show(val);
    else
        Write(text, val);
}
