#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "ui/widgets/TweenScale.h"

/// Shrinks an element on press and restores it on release; a release never cuts the shrink short.
class ClickScaleEffect : public engine::Behaviour {
public:
    engine::Handle<TweenScale1> tweenScale1;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, tweenScale1)

    static constexpr float kPressSeconds = 0.05f;

    void OnClickDown();
    void OnClickUp();

private:
    engine::Routine PlayAfterCurrent(glm::vec3 from, glm::vec3 to);
};

/// Shows a pressed picture for a moment.
class ImageTwinkle : public engine::Behaviour {
public:
    std::string pressTex, defaultTex;
    engine::Handle<engine::Image> image;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, pressTex, defaultTex, image)

    static constexpr float kPressSeconds = 0.1f;

    void OnPress();
    void OnLease();

private:
    engine::Routine Restore();
};

/// The same on a raw image with textures.
class RawImgTwinkle : public engine::Behaviour {
public:
    std::uint32_t pressTex = 0, defaultTex = 0;
    engine::Handle<engine::RawImage> rawImage;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, pressTex, defaultTex, rawImage)

    void OnPress();
    void OnLease();

private:
    engine::Routine Restore();
};

/// A control with pressed, released and clicked events, raised whether or not it is interactable.
class CustBtn : public engine::Button {
public:
    /// A parameterless event whose listeners the template or code sets.
    using ButtonClickedEvent = engine::Signal<>;
    ButtonClickedEvent m_OnClickDown, m_OnClickUp, m_OnClick;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void OnClick(const engine::PointerEvent& event) override;
};

/// Shows one list of objects and hides another; an object in both ends hidden.
class DEnableObjsBtn : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::Node>> enableObjS, disableObjS;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, enableObjS, disableObjS)
    void OnClik();
};

/// Names a sound for a button; pressing it plays nothing.
class AudioPlayBtn : public engine::Behaviour {
public:
    std::string clipN = "btn";
    ENGINE_DERIVED_FIELDS(engine::Behaviour, clipN)
    void OnClick() {}
};
