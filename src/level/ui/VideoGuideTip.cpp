/*
 * Shows two guide pages and stops the game clock while they are up. Opening puts the pages in
 * their starting places and wires the buttons; the confirm button slides the first page out and
 * the second in, then starts the two animations in turn. Closing puts the time scale back to 1.
 * The slide waits in real seconds, because a wait in game time would not end at time scale 0.
 */
#include "level/ui/VideoGuideTip.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "level/ui/DaEBottomBtnS.h"
#include "level/ui/LevelUiKit.h"
#include "shell/sdk/Analytics.h"
#include "ui/kit/UIPanelName.h"

namespace Tandu::Game {

ENGINE_COMPONENT(VideoGuideTip)

namespace {

constexpr float kFrameSeconds = 0.03f;
constexpr float kFixedStep = 0.02f;

void Close() {
    levelui::Close(UIPanelName::VideoGuideTip);
}

/// A page's place as it is laid out: its anchored position when it is an interface rectangle.
glm::vec3 PlaceOf(const engine::Node& page) {
    if (const auto* rect = page.Find<engine::UiRect>()) return {rect->anchoredPosition, page.LocalPosition().z};
    return page.LocalPosition();
}

void SetPlace(engine::Node& page, glm::vec3 place) {
    // The setter must pick the same kind of position as PlaceOf, or a place read from the one
    // would be written into the other. A rectangle takes x and y and keeps its depth.
    if (auto* rect = page.Find<engine::UiRect>())
        rect->anchoredPosition = glm::vec2(place);
    else
        page.SetLocalPosition(place);
}

}  // namespace

void VideoGuideTip::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    Analytics::Inst().Report_game_event("target_info_view", 0, "0%", goose::kGooseMode, goose::Grade());
    StartRoutine(setTimeScale());
    // The starting places are recorded on the first opening alone. By a later one the pages may
    // stand where the slide left them, so they are put back instead.
    if (hadOpen) {
        resetPos();
    } else {
        if (guide1Obj) guide1ObjOriPos = PlaceOf(*guide1Obj);
        if (guide2Obj) guide2ObjOriPos = PlaceOf(*guide2Obj);
    }
    hadOpen = true;
    // A reused view starts with no handlers of its earlier openings.
    for (const auto& button : {btnClose, btnNext, btnGuide1Confirm})
        if (button) button->RemoveAllListeners();
    if (btnClose)
        btnClose->AddListener([](UIButton&) {
            levelui::PlayBtn();
            Close();
        });
    if (btnGuide1Confirm)
        btnGuide1Confirm->AddListener([this](UIButton&) {
            levelui::PlayBtn();
            playGuide2();
        });
    if (btnNext)
        btnNext->AddListener([](UIButton&) {
            levelui::PlayBtn();
            Close();
        });
}

void VideoGuideTip::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    engine::World::Current().GetClock().SetTimeScale(1);
    looping_ = false;
    for (const auto& button : {btnClose, btnNext, btnGuide1Confirm})
        if (button) button->RemoveAllListeners();
    Analytics::Inst().Report_game_event("target_info_click", 0, "0%", goose::kGooseMode, goose::Grade());
}

engine::Routine VideoGuideTip::setTimeScale() {
    co_await engine::EndOfFrame();
    engine::World::Current().GetClock().SetTimeScale(0);
}

void VideoGuideTip::playGuide2() {
    moveGuidePos();
    loopAnim();
}

void VideoGuideTip::moveGuidePos() {
    StartRoutine(movetoTarget(guide1Obj, kPageOutX));
    StartRoutine(movetoTarget(guide2Obj, kPageInX));
}

// Moves x in steps of 0.02 s over 0.25 s, which makes 13 steps. From 0 to -800 the first step
// lands at -64, and the last, at 0.26 s, is clamped to the full distance. Y and z are read anew at
// each step and kept.
engine::Routine VideoGuideTip::movetoTarget(engine::Handle<engine::Node> page, float targetX) {
    if (!page) co_return;
    const float start = PlaceOf(*page).x;
    float elapsed = 0;
    while (elapsed < kSlideSeconds) {
        elapsed += kFixedStep;
        glm::vec3 at = PlaceOf(*page);
        at.x = start + (targetX - start) * std::clamp(elapsed / kSlideSeconds, 0.0f, 1.0f);
        SetPlace(*page, at);
        // Real time: the game's time stands still while the introduction shows.
        co_await engine::RealSeconds(kFixedStep);
        if (!page) co_return;
    }
    glm::vec3 at = PlaceOf(*page);
    at.x = targetX;
    SetPlace(*page, at);
}

// Plays the phone animation, then the video, then calls itself again. The callbacks hold handles
// and test them, since the view may be gone when an animation ends; an inactive node ends the
// loop.
void VideoGuideTip::loopAnim() {
    if (!GetNode().ActiveInTree() || !animPhone || !animVideo) return;
    engine::Handle<VideoGuideTip> self(this);
    engine::Handle<updateSpriteAnimLogic> video = animVideo;
    animPhone->PlayAnim(kFrameSeconds).Then([self, video] {
        if (!self || !video || !self->GetNode().ActiveInTree()) return;
        video->PlayAnim(kFrameSeconds).Then([self] {
            if (self) self->loopAnim();
        });
    });
}

float VideoGuideTip::PageX(const engine::Handle<engine::Node>& page) const {
    return page ? PlaceOf(*page).x : 0;
}

void VideoGuideTip::resetPos() {
    if (guide1Obj) SetPlace(*guide1Obj, guide1ObjOriPos);
    if (guide2Obj) SetPlace(*guide2Obj, guide2ObjOriPos);
}

engine::Routine VideoGuideTip::closeguide() {
    co_await engine::RealSeconds(0.1f);
    levelui::Close(UIPanelName::GuidePanel);
}

}  // namespace Tandu::Game
