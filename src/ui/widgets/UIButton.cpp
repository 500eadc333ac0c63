/*
 * Turns pointer events into a pressed look and calls to the click handlers. A press swaps the
 * sprite and starts a shrink; a release or an exit puts the sprite back and starts a return to
 * scale 1. The scale runs in a coroutine over several frames, while the flags and pressTime carry
 * the state of a press from one event to the next.
 */
#include "ui/widgets/UIButton.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

ENGINE_COMPONENT(UIButton)

void UIButton::AddListener(Handler action, UIButtonEvent buttonEvent) {
    switch (buttonEvent) {
        case UIButtonEvent::CLICK:
            onClick.push_back(std::move(action));
            break;
        case UIButtonEvent::DOWN:
            onDown.push_back(std::move(action));
            break;
        case UIButtonEvent::UP:
            onUp.push_back(std::move(action));
            break;
        case UIButtonEvent::EXIT:
            onExit.push_back(std::move(action));
            break;
        case UIButtonEvent::PRESS:
            onPress.push_back(std::move(action));
            break;
    }
}

void UIButton::RemoveAllListeners() {
    onClick.clear();
    onDown.clear();
    onUp.clear();
    onExit.clear();
    onPress.clear();
}

void UIButton::RunClickCallBack() {
    // Over a copy: a handler may clear the list, as a panel closing itself does.
    const std::vector<Handler> handlers = onClick;
    for (const Handler& handler : handlers) handler(*this);
}

void UIButton::ShowBtn() {
    GetNode().SetActive(true);
    for (auto& scenit : scenits) {
        if (scenit) scenit->SetActive(true);
    }
}

void UIButton::HideBtn() {
    GetNode().SetActive(false);
    for (auto& scenit : scenits) {
        if (scenit) scenit->SetActive(false);
    }
}

float UIButton::GameTime() const {
    return static_cast<float>(engine::World::Current().GetClock().Time());
}

void UIButton::OnPointerDown(const engine::PointerEvent&) {
    isPressed = true;
    pressTime = GameTime();
    isLongPressed = false;
    ShowPressedFace(true);
    // The goal is relative to the present scale: a node at 1 shrinks to 0.9, one at 2 to 1.8. The
    // release goes to an absolute 1.
    StartRoutine(Scale(glm::vec3(kPressedScale), true));
}

void UIButton::OnPointerUp(const engine::PointerEvent&) {
    isPressed = false;
    // With the default clickTime of 0.2, a release after 0.3 seconds of game time marks a long
    // press and one after 0.1 does not, as long as isClicked is false.
    if (GameTime() - pressTime > clickTime && !isClicked) isLongPressed = true;
    ShowPressedFace(false);
    StartRoutine(Scale(glm::vec3(1), false));
    isClicked = false;
}

void UIButton::OnPointerClick(const engine::PointerEvent&) {
    if (isPressed && !isLongPressed) isClicked = true;
    RunClickCallBack();
}

void UIButton::OnPointerEnter(const engine::PointerEvent&) {}

// Ends the press without the long-press test, so isLongPressed keeps its value until the next
// press clears it.
void UIButton::OnPointerExit(const engine::PointerEvent&) {
    isPressed = false;
    ShowPressedFace(false);
    StartRoutine(Scale(glm::vec3(1), false));
    isClicked = false;
}

void UIButton::ShowPressedFace(bool pressed) {
    if (pressedSprite.empty()) return;
    auto* image = GetNode().Find<engine::Image>();
    if (!image) return;
    // A second press must not store the pressed face as the resting one, or the release would have
    // nothing else to restore.
    if (pressed && image->sprite != pressedSprite) {
        restSprite_ = image->sprite;
        image->sprite = pressedSprite;
    } else if (!pressed && !restSprite_.empty()) {
        image->sprite = restSprite_;
    }
}

engine::Routine UIButton::Scale(glm::vec3 target, bool fromCurrentTimesTarget) {
    engine::Clock& clock = engine::World::Current().GetClock();
    const glm::vec3 start = GetNode().LocalScale();
    const glm::vec3 goal = fromCurrentTimesTarget ? start * target : target;
    const double began = clock.RealTime();
    // Stops without a last write: the scale stays at the last frame's value, close to the goal.
    while (clock.RealTime() - began < scaleDuration) {
        const float f = std::clamp(static_cast<float>(clock.RealTime() - began) / scaleDuration, 0.0f, 1.0f);
        GetNode().SetLocalScale(start + (goal - start) * f);
        for (auto& scenit : scenits) {
            if (scenit) scenit->SetLocalScale(GetNode().LocalScale());
        }
        co_await engine::NextFrame();
    }
}
