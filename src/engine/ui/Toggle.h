#pragma once

#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerReceivers.h"

namespace engine {

class ToggleSet;

/// A switch that flips on tap and shows its state by activating `checkmark`. In a group, at most one is on.
class Toggle : public Behaviour, public PressReceiver {
public:
    bool isOn = false;
    bool interactable = true;
    Handle<Node> checkmark;
    Handle<ToggleSet> group;

    ENGINE_DERIVED_FIELDS(Behaviour, isOn, interactable, checkmark, group)

    Signal<bool> onChanged;

    void SetOn(bool on);
    bool Tappable() const override;
    void OnClick(const PointerEvent&) override;
    void OnEnable() override { Sync(); }
    /// Also here, for toggles whose fields were set after they were added.
    void Start() override { Sync(); }

private:
    /// Joins the group and shows the state.
    void Sync();
};

/// Keeps at most one of its toggles on; with `allowSwitchOff` false, tapping the one that is on leaves it on.
class ToggleSet : public Component {
public:
    bool allowSwitchOff = false;

    ENGINE_DERIVED_FIELDS(Component, allowSwitchOff)

    /// Adds a member; it changes no state.
    void Join(Toggle& toggle);
    /// Turns off every member but `keep`.
    void TurnOffOthers(const Toggle& keep);
    Toggle* ActiveToggle() const;

private:
    std::vector<Handle<Toggle>> members_;
};

}  // namespace engine
