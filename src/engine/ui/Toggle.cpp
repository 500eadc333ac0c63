/*
 * Flips a toggle on a tap and keeps a group to at most one on. Turning one on makes the group call
 * SetOn(false) on the other members, so their signals are raised before its own.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/ui/Button.h"

namespace engine {

ENGINE_COMPONENT(Toggle)
ENGINE_COMPONENT(ToggleSet)

void Toggle::Sync() {
    if (group) {
        group->Join(*this);
        if (isOn) group->TurnOffOthers(*this);
    }
    if (checkmark) checkmark->SetActive(isOn);
}

bool Toggle::Tappable() const {
    return InteractableInTree(GetNode(), interactable);
}

void Toggle::OnClick(const PointerEvent&) {
    if (!Tappable()) return;
    if (isOn && group && !group->allowSwitchOff) return;
    SetOn(!isOn);
}

void Toggle::SetOn(bool on) {
    // Setting the state it already has raises no signal, which also ends the calls that
    // TurnOffOthers makes on members already off.
    if (on == isOn) return;
    if (group) group->Join(*this);
    isOn = on;
    if (checkmark) checkmark->SetActive(on);
    if (on && group) group->TurnOffOthers(*this);
    onChanged.Raise(on);
}

void ToggleSet::Join(Toggle& toggle) {
    std::erase_if(members_, [](const Handle<Toggle>& member) { return !member; });
    const Handle<Toggle> handle(&toggle);
    if (std::find(members_.begin(), members_.end(), handle) == members_.end()) members_.push_back(handle);
}

void ToggleSet::TurnOffOthers(const Toggle& keep) {
    // Walks a copy, since SetOn raises onChanged and a listener may make another toggle join,
    // which would invalidate iterators into members_.
    const std::vector<Handle<Toggle>> members = members_;
    for (const Handle<Toggle>& member : members) {
        if (member && member.Get() != &keep) member->SetOn(false);
    }
}

Toggle* ToggleSet::ActiveToggle() const {
    for (const Handle<Toggle>& member : members_) {
        if (member && member->isOn) return member.Get();
    }
    return nullptr;
}

}  // namespace engine
