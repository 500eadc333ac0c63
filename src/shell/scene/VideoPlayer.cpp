/*
 * Decodes a whole clip up front and picks the frame to show from the time that has passed. The
 * player publishes its state through a shared handle and bReady; the picture and the mask poll
 * both each frame, so the three may start in any order.
 */
#include "shell/scene/VideoPlayer.h"
#include "framework/base/FirstOfKind.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

ENGINE_COMPONENT(VideoPlayerMgr)
ENGINE_COMPONENT(MyVideo)
ENGINE_COMPONENT(VideoMasker)

namespace {

constexpr float kMaskSeconds = 1.0f;

engine::Handle<VideoPlayerMgr>& Bound() {
    static engine::Handle<VideoPlayerMgr> bound;
    return bound;
}

}  // namespace

VideoPlayerMgr* VideoPlayerMgr::instance() {
    return Bound().Get();
}

void VideoPlayerMgr::OnCreate() {
    Qv::RDCenter::BindFirstOfKind(Bound(), *this, "VideoPlayerMgr");
}

void VideoPlayerMgr::OnDestroy() {
    Qv::RDCenter::UnbindFirstOfKind(Bound(), *this);
    screen_.Release();
}

void VideoPlayerMgr::Start() {
    // The video's scene plays it as it opens.
    Init1();
}

void VideoPlayerMgr::Init1() {
    try {
        video_ = VideoClip::Decode(engine::ContentPath(clip).string());
    } catch (const std::exception& error) {
        // A failed decode leaves bReady as it was, false on the first call. OnUpdate then shows
        // nothing, the picture gets no texture and the mask stays up.
        engine::LogError("video: {}", error.what());
        return;
    }
    seconds_ = 0;
    bReady = true;
    ShowFrame(0);
}

void VideoPlayerMgr::OnUpdate() {
    if (!bReady) return;
    seconds_ += engine::World::Current().GetClock().DeltaTime();
    // The frame follows elapsed time and not the number of updates, so a slow update skips frames
    // and does not slow the clip. At 30 fps, 2.5 seconds give index 75; in a clip of 60 frames
    // that shows frame 15.
    const auto index = static_cast<std::size_t>(seconds_ * video_.fps);
    // At the end the clip starts over.
    ShowFrame(index % video_.frames.size());
}

void VideoPlayerMgr::ShowFrame(std::size_t index) {
    screen_.Show(video_, index);
}

void MyVideo::Start() {
    instance = engine::Handle<MyVideo>(this);
}

void MyVideo::OnUpdate() {
    VideoPlayerMgr* player = VideoPlayerMgr::instance();
    // A texture id of 0 means there is no frame yet, so the image keeps what it had until the
    // player can supply one.
    if (!rawImage || !player || !player->bReady || !player->Texture()) return;
    rawImage->texture = player->Texture();
    rawImage->colour = engine::Colour{1, 1, 1, 1};
}

void VideoMasker::Start() {
    StartRoutine(HideWhenReady());
}

engine::Routine VideoMasker::HideWhenReady() {
    while (!MyVideo::instance) co_await engine::EndOfFrame();
    while (!VideoPlayerMgr::instance() || !VideoPlayerMgr::instance()->bReady) co_await engine::EndOfFrame();
    co_await engine::Seconds(kMaskSeconds);
    if (maskUIObj) maskUIObj->SetActive(false);
}
