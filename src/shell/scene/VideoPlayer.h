#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RawImage.h"
#include "ui/kit/VideoClip.h"

/// Plays a video of the content in an endless loop: decodes the clip once, then shows its frames by the clock,
/// starting over at the end.
class VideoPlayerMgr : public engine::Behaviour {
public:
    /// The clip, as a path inside the content.
    std::string clip = "videos/intro.ogv";
    bool bReady = false;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, clip)

    static VideoPlayerMgr* instance();

    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;
    void OnUpdate() override;
    /// Decodes the clip and starts it.
    void Init1();
    /// The texture of the frame showing now; 0 before the clip is ready.
    std::uint32_t Texture() const { return screen_.Id(); }

private:
    void ShowFrame(std::size_t index);

    VideoClip video_;
    double seconds_ = 0;
    VideoTexture screen_;
};

/// The picture the video shows on.
class MyVideo : public engine::Behaviour {
public:
    engine::Handle<engine::RawImage> rawImage;
    bool isProjection = false;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, rawImage, isProjection)

    static inline engine::Handle<MyVideo> instance;
    void Start() override;
    void OnUpdate() override;
};

/// Covers the video until a second after it is ready.
class VideoMasker : public engine::Behaviour {
public:
    engine::Handle<engine::Node> maskUIObj;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, maskUIObj)
    void Start() override;

private:
    engine::Routine HideWhenReady();
};
