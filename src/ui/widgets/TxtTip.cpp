/*
 * Puts a message in the text, shows the bubble, and starts a routine that waits, hides the bubble
 * and calls onHideAction if set.
 */
#include "ui/widgets/TxtTip.h"

#include "engine/scene/ComponentTypes.h"

ENGINE_COMPONENT(TxtTip)

void TxtTip::Log(std::string val, float duration) {
    if (shappe) shappe->SetActive(true);
    if (text) {
        text->key.clear();
        text->text = std::move(val);
    }
    StartRoutine(HideAfter(duration));
}

engine::Routine TxtTip::HideAfter(float duration) {
    co_await engine::RealSeconds(duration);
    if (shappe) shappe->SetActive(false);
    if (onHideAction) onHideAction();
}
