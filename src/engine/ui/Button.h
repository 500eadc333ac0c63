#pragma once

#include "engine/core/Colour.h"
#include "engine/core/Signal.h"
#include "engine/fields/GlmFields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerReceivers.h"

namespace engine {

/// Whether a node can be used now: its own flag and every group above it.
bool InteractableInTree(const Node& node, bool own);

/// A tappable area that raises `onClick`, with press feedback by tint and scale. Feedback runs on real time, so it
/// settles while the game's time is stopped.
class Button : public Behaviour, public PressReceiver {
public:
    bool interactable = true;
    /// The graphic that is tinted; the node's own when unset.
    Handle<Graphic> target;
    bool tint = true;
    Colour normalColour = kWhite;
    Colour pressedColour{0.78f, 0.78f, 0.78f, 1};
    Colour disabledColour{0.78f, 0.78f, 0.78f, 0.5f};
    /// The scale while held; 1 leaves the size alone.
    float pressScale = 1;
    float fadeSeconds = 0.1f;

    ENGINE_DERIVED_FIELDS(Behaviour, interactable, target, tint, normalColour, pressedColour, disabledColour,
                          pressScale, fadeSeconds)

    Signal<> onClick;

    bool IsInteractable() const { return InteractableInTree(GetNode(), interactable); }
    bool IsHeld() const { return held_; }
    bool Tappable() const override { return IsInteractable(); }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override { held_ = false; }
    void OnClick(const PointerEvent&) override;

    void Start() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    Graphic* TintTarget() const;
    bool held_ = false;
    float heldAmount_ = 0;
    glm::vec3 restScale_{1};
    Colour shownTint_ = kWhite;
};

}  // namespace engine
