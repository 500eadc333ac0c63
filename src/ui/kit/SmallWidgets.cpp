/*
 * Holds small widgets for sprite animation and full-screen video. In the video player, Play
 * decodes the clip and shows the canvas, OnUpdate picks the frame from the elapsed time, and both
 * the last frame and the skip button end in OnVideoPlayFinish. A tap on the picture only brings up
 * the skip button, whose countdown runs in the same OnUpdate.
 */
#include "ui/kit/SmallWidgets.h"

#include "engine/core/Clock.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "ui/widgets/UIButton.h"

ENGINE_COMPONENT(SpriteAnimVista)
ENGINE_COMPONENT(GridLayoutGroup3D)
ENGINE_COMPONENT(VideoImage)
ENGINE_COMPONENT(GameVideoPlayer)

namespace {

constexpr float kPictureHeight = 1920;

void SizeToSprite(engine::Image& image) {
    if (engine::UiSystem* ui = engine::UiSystem::Current()) image.SetNativeSize(ui->Sprites());
}

}  // namespace

void SpriteAnimVista::OnEnable() {
    curIndex = 0;
    curTime = 0;
    // An animation with no sprites has nothing to show.
    auto* image = GetNode().Find<engine::Image>();
    if (sprites.empty() || !image) return;
    image->sprite = sprites[0];
    SizeToSprite(*image);
}

void SpriteAnimVista::OnUpdate() {
    if (!playState || sprites.empty()) return;
    curTime += engine::Clock::kPhysicsStepSeconds;
    if (curTime < frameTime) return;
    // The remainder is dropped, so a sprite stays for a whole number of updates, and a frameTime
    // shorter than one step still advances only one sprite per update.
    curTime = 0;
    ++curIndex;
    if (curIndex >= static_cast<int>(sprites.size())) {
        if (loop) {
            curIndex = 0;
        } else {
            curIndex = static_cast<int>(sprites.size()) - 1;
            // The last sprite stays up. OnEnable rewinds the index but does not set playState, so
            // playing again needs it set to true.
            playState = false;
        }
    }
    if (auto* image = GetNode().Find<engine::Image>()) image->sprite = sprites[static_cast<std::size_t>(curIndex)];
}

void VideoImage::Resize() {
    auto* rect = GetNode().Find<engine::UiRect>();
    if (!rect) return;
    // Taking off the rectangle's own size change gives the height it would have without it. For
    // one stretched over a parent 2340 high, sizeDelta.y becomes -(2340 - 1920) = -420. A second
    // call finds 1920 + 420 = 2340 again, so repeating it changes nothing.
    const float height = engine::UiRect::BoxOf(GetNode()).Size().y - rect->sizeDelta.y;
    if (height > kPictureHeight) rect->sizeDelta.y = -(height - kPictureHeight);
}

bool VideoImage::Tappable() const {
    return GetNode().ActiveInTree();
}

void VideoImage::OnClick(const engine::PointerEvent&) {
    if (onClick) onClick();
}

void GameVideoPlayer::Start() {
    if (videoImage) videoImage->onClick = [this] { OnVideoClick(); };
    if (UIButton* skip = skipButton ? skipButton->Find<UIButton>() : nullptr) {
        // The listener holds a handle because the button may outlive the player.
        skip->AddListener([alive = engine::Handle<GameVideoPlayer>(this)](UIButton&) {
            if (GameVideoPlayer* player = alive.Get()) player->OnSkipBtnClick();
        });
    }
    if (playOnStart) StartRoutine(CheckAndPlayVideo());
}

engine::Routine GameVideoPlayer::CheckAndPlayVideo() {
    Play();
    const auto playing = [this] { return isPlayingVideo; };
    while (playing()) co_await engine::NextFrame();
}

void GameVideoPlayer::Play() {
    // Decoded on the first play and kept, so changing clip afterwards has no effect. After a
    // failed decode the canvas is not shown, and the next Play tries again.
    if (video_.frames.empty()) {
        try {
            video_ = VideoClip::Decode(engine::ContentPath(clip).string());
        } catch (const std::exception& error) {
            engine::LogError("video: {}", error.what());
            return;
        }
    }
    if (canvas) canvas->SetActive(true);
    if (skipButton) skipButton->SetActive(false);
    if (videoImage) videoImage->Resize();
    seconds_ = 0;
    isPlayingVideo = true;
    if (videoImage && videoImage->image) videoImage->image->texture = videoTex.Show(video_, 0);
}

void GameVideoPlayer::OnUpdate() {
    if (isPlayingVideo) {
        seconds_ += engine::World::Current().GetClock().DeltaTime();
        // At 30 frames a second, 0.5 seconds gives frame 15. The index comes from time and not
        // from a counter, so slow updates skip frames instead of slowing the video.
        const auto frame = static_cast<std::size_t>(seconds_ * video_.fps);
        // Of 90 frames, reaching index 89 ends the video. Adding 1 on the left avoids subtracting
        // from an unsigned size.
        if (frame + 1 >= video_.frames.size()) {
            OnVideoPlayFinish();
        } else if (videoImage && videoImage->image) {
            videoImage->image->texture = videoTex.Show(video_, frame);
        }
    }
    hideSkipTimer -= engine::World::Current().GetClock().DeltaTime();
    if (hideSkipTimer < 0) {
        if (skipButton) skipButton->SetActive(false);
        // The largest float stands for no countdown: taking a frame's time from it leaves it
        // unchanged by rounding. A tap sets 3 seconds, and a further tap starts them afresh.
        hideSkipTimer = std::numeric_limits<float>::max();
    }
}

void GameVideoPlayer::OnVideoClick() {
    if (skipButton) skipButton->SetActive(true);
    hideSkipTimer = kSkipSeconds;
}

void GameVideoPlayer::OnSkipBtnClick() {
    OnVideoPlayFinish();
}

// Only hides the canvas; the decoded frames stay, so Play can start over without decoding.
void GameVideoPlayer::OnVideoPlayFinish() {
    isPlayingVideo = false;
    if (canvas) canvas->SetActive(false);
}

void GameVideoPlayer::OnDestroy() {
    videoTex.Release();
}
