#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "ui/widgets/TxtTip.h"

/// Plays a list of sprites on its image at a fixed frame time, in real time.
class updateSpriteAnimLogic : public engine::Behaviour {
public:
    int index = 0;
    engine::Handle<engine::Image> image;
    std::vector<std::string> sprites;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, sprites)

    /// Resolves after the wait that follows the last frame; at once for an empty list, which shows nothing.
    engine::Promise<> PlayAnim(float curFrameDurtion);

private:
    engine::Routine Frames(float curFrameDurtion, engine::Promise<> done);
};

/// An endless flipbook, such as a spinning coin, while its object is active.
class Coinitem : public engine::Behaviour {
public:
    std::vector<std::string> sprites;
    engine::Handle<engine::Image> images;
    int index = 0;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, sprites, images)

    static constexpr float kFrameSeconds = 0.02f;

    void OnEnable() override;

private:
    engine::Routine Flip();
};

/// Holds the icon-arrival effect and a text tip that the message bus's tip messages show.
class UIEffectMgr : public engine::Behaviour {
public:
    engine::Handle<engine::Node> fx_IconEnt_lizi;
    engine::Handle<TxtTip> _TxtTip;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, fx_IconEnt_lizi, _TxtTip)

    static constexpr float kTipSeconds = 3;

    void ShowTip(const std::string& val, float time);
    /// The message's text, for three seconds.
    void OnShowTip(const std::any& msg);
    void PlayIconEntEff(const glm::vec3& pos_w);

    void Start() override;
    void OnDestroy() override;
};

/// A bar whose length is a fraction of the length it was made with.
class ImageFlashLine : public engine::Behaviour {
public:
    engine::Handle<engine::UiRect> rectT;
    float defaultLength = 0;
    /// 0 horizontal, 1 vertical.
    int axisSet = 0;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, axisSet)

    void Start() override;
    void Flash(float ratio);
};
