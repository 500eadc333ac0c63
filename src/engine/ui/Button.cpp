/*
 * Turns pointer events into a held state and a click signal, and eases tint and scale towards that
 * state on each update. Whether the button can be used is worked out afresh at each use from its
 * own flag and the groups above it.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "engine/ui/UiGroup.h"

namespace engine {

ENGINE_COMPONENT(Button)

bool InteractableInTree(const Node& node, bool own) {
    if (!own) return false;
    for (const Node* at = &node; at; at = at->Parent()) {
        const auto* group = at->Find<UiGroup>();
        if (group && group->Enabled() && !group->interactable) return false;
    }
    return true;
}

Graphic* Button::TintTarget() const {
    return target ? target.Get() : GetNode().Find<Graphic>();
}

void Button::OnPointerDown(const PointerEvent&) {
    held_ = IsInteractable();
}

void Button::OnClick(const PointerEvent&) {
    // Asked again here, since the button may have been disabled after the press.
    if (IsInteractable()) onClick.Raise();
}

void Button::Start() {
    restScale_ = GetNode().LocalScale();
    // Starts at the wanted colour, so a new button does not fade in.
    shownTint_ = IsInteractable() ? normalColour : disabledColour;
}

void Button::OnUpdate() {
    const float step = fadeSeconds > 0 ? World::Current().GetClock().RealDeltaTime() / fadeSeconds : 1.0f;
    const float blend = std::min(1.0f, step);
    const Colour wanted = !IsInteractable() ? disabledColour : held_ ? pressedColour : normalColour;
    // Moves by a share of the remaining distance: a 0.02 s frame with a 0.1 s fade covers a fifth
    // of it.
    shownTint_ += (wanted - shownTint_) * blend;
    if (tint) {
        if (Graphic* graphic = TintTarget()) graphic->SetTint(shownTint_);
    }
    if (pressScale != 1) {
        heldAmount_ += ((held_ ? 1.0f : 0.0f) - heldAmount_) * blend;
        GetNode().SetLocalScale(restScale_ * (1 + (pressScale - 1) * heldAmount_));
    }
}

void Button::OnDisable() {
    // A button hidden while held comes back at rest.
    held_ = false;
    if (pressScale != 1 && heldAmount_ > 0) GetNode().SetLocalScale(restScale_);
    heldAmount_ = 0;
}

}  // namespace engine
