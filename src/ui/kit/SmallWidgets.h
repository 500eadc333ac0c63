#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerReceivers.h"
#include "engine/ui/RawImage.h"
#include "ui/kit/VideoClip.h"

/// A frame-by-frame animation of sprites on the image of its object, stepped by the physics time step.
class SpriteAnimVista : public engine::Behaviour {
public:
    std::vector<std::string> sprites;
    float frameTime = 0.03f;
    float curTime = 0;
    bool loop = true;
    bool playState = true;
    int curIndex = 0;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, sprites, frameTime, loop, playState)

    void OnEnable() override;
    void OnUpdate() override;
};

/// Marks a layout of 3D content; it has no behaviour of its own.
class GridLayoutGroup3D : public engine::Behaviour {
public:
    ENGINE_FIELDS()
};

/// The picture of a full-screen video, which answers a tap.
class VideoImage : public engine::Behaviour, public engine::PressReceiver {
public:
    engine::Handle<engine::RawImage> image;
    int width = 1080;
    int height = 1920;
    std::function<void()> onClick;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, image)

    /// Centres a picture 1920 high in a taller rectangle.
    void Resize();
    bool Tappable() const override;
    void OnClick(const engine::PointerEvent&) override;
};

/// A full-screen portrait video played once, with a skip button that shows for 3 s after each tap.
class GameVideoPlayer : public engine::Behaviour {
public:
    std::string clip = "videos/intro.ogv";
    engine::Handle<engine::Node> canvas;
    engine::Handle<VideoImage> videoImage;
    engine::Handle<engine::Node> skipButton;
    bool isPlayingVideo = false;
    float hideSkipTimer = std::numeric_limits<float>::max();
    /// Plays as its scene opens.
    bool playOnStart = true;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, clip, canvas, videoImage, skipButton, playOnStart)

    static constexpr float kSkipSeconds = 3;

    void Start() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Play();
    /// Plays the video and waits until it has ended or been skipped.
    engine::Routine CheckAndPlayVideo();
    void OnVideoClick();
    void OnVideoPlayFinish();
    void OnSkipBtnClick();

private:
    VideoClip video_;
    /// The texture the video is drawn into, shown by the video image.
    VideoTexture videoTex;
    double seconds_ = 0;
};
