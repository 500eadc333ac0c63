#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerReceivers.h"

/// The kinds of handler a game button keeps.
enum class UIButtonEvent : std::int32_t { CLICK = 0, DOWN = 1, UP = 2, EXIT = 3, PRESS = 4 };

/// The game's button: click handlers, a shrink while pressed on real time, and attached objects that follow its
/// scale and visibility. It plays no sound; handlers do.
class UIButton : public engine::Behaviour, public engine::PressReceiver {
public:
    using Handler = std::function<void(UIButton&)>;

    std::vector<Handler> onClick;
    std::vector<Handler> onDown;
    std::vector<Handler> onUp;
    std::vector<Handler> onExit;
    std::vector<Handler> onPress;
    bool isSelected = false;
    bool isDisabled = false;
    float scaleDuration = 0.1f;
    float clickTime = 0.2f;
    float longPressTime = 1.0f;
    bool isPressed = false;
    bool isLongPressed = false;
    bool isClicked = false;
    float pressTime = 0;
    std::vector<engine::Handle<engine::Node>> scenits;
    /// The kit's pressed face, shown on the node's image while the pointer is down; none keeps the sprite.
    std::string pressedSprite;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, isSelected, isDisabled, scaleDuration, clickTime, longPressTime, scenits,
                          pressedSprite)

    void AddListener(Handler action, UIButtonEvent buttonEvent = UIButtonEvent::CLICK);
    void RemoveAllListeners();
    /// Calls the click handlers as a tap would, without the press animation.
    void RunClickCallBack();
    void ShowBtn();
    void HideBtn();

    // The pointer events; a tap that ends on the button brings enter, down, up, click and exit, a finger that slides
    // off it brings the exit first and no click.
    virtual void OnPointerClick(const engine::PointerEvent& event);
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnPointerEnter(const engine::PointerEvent& event) override;
    void OnPointerExit(const engine::PointerEvent& event) override;
    void OnClick(const engine::PointerEvent& event) override { OnPointerClick(event); }

private:
    static constexpr float kPressedScale = 0.9f;

    engine::Routine Scale(glm::vec3 target, bool fromCurrentTimesTarget);
    void ShowPressedFace(bool pressed);
    float GameTime() const;
    std::string restSprite_;
};
