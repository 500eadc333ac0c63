/*
 * Gives pressed controls visible feedback and passes pointer events on to listeners. The scale and
 * picture effects set their pressed look in the press handler and leave timed work to routines, so
 * a routine checks its handle again after a wait.
 */
#include "ui/widgets/PressFeedback.h"

#include "engine/scene/ComponentTypes.h"

ENGINE_COMPONENT(ClickScaleEffect)
ENGINE_COMPONENT(ImageTwinkle)
ENGINE_COMPONENT(RawImgTwinkle)
ENGINE_COMPONENT(CustBtn)
ENGINE_COMPONENT(DEnableObjsBtn)
ENGINE_COMPONENT(AudioPlayBtn)

namespace {
constexpr glm::vec3 kReleased{1, 1, 1};
constexpr glm::vec3 kPressed{0.9f, 0.9f, 1};
}  // namespace

void ClickScaleEffect::OnClickDown() {
    StartRoutine(PlayAfterCurrent(kReleased, kPressed));
}

void ClickScaleEffect::OnClickUp() {
    StartRoutine(PlayAfterCurrent(kPressed, kReleased));
}

// Waits for a running tween to finish before loading the next one, so a quick tap still shows the
// full 0.05 second shrink before it grows back. The handle is tested after the wait because the
// tween may be gone by then.
engine::Routine ClickScaleEffect::PlayAfterCurrent(glm::vec3 from, glm::vec3 to) {
    engine::Handle<TweenScale1> tween = tweenScale1;
    auto running = [tween] { return tween && tween->tweening; };
    if (running()) co_await engine::While(running);
    if (!tween) co_return;
    tween->scaleStateS = {from, to};
    tween->scaleStateTimeS = {kPressSeconds};
    tween->Play();
}

void ImageTwinkle::OnPress() {
    if (!image) image = engine::Handle<engine::Image>(GetNode().Find<engine::Image>());
    if (!image) return;
    image->sprite = pressTex;
    StartRoutine(Restore());
}

void ImageTwinkle::OnLease() {
    if (!image) image = engine::Handle<engine::Image>(GetNode().Find<engine::Image>());
    if (image) image->sprite = defaultTex;
}

// The timer ends the pressed look after 0.1 seconds even if no release arrives; after an earlier
// release it just sets the default picture again.
engine::Routine ImageTwinkle::Restore() {
    co_await engine::Seconds(kPressSeconds);
    if (image) image->sprite = defaultTex;
}

void RawImgTwinkle::OnPress() {
    if (!rawImage) rawImage = engine::Handle<engine::RawImage>(GetNode().Find<engine::RawImage>());
    if (!rawImage) return;
    rawImage->texture = pressTex;
    StartRoutine(Restore());
}

void RawImgTwinkle::OnLease() {
    if (!rawImage) rawImage = engine::Handle<engine::RawImage>(GetNode().Find<engine::RawImage>());
    if (rawImage) rawImage->texture = defaultTex;
}

engine::Routine RawImgTwinkle::Restore() {
    co_await engine::Seconds(ImageTwinkle::kPressSeconds);
    if (rawImage) rawImage->texture = defaultTex;
}

void CustBtn::OnPointerDown(const engine::PointerEvent& event) {
    Button::OnPointerDown(event);
    m_OnClickDown.Raise();
}

void CustBtn::OnPointerUp(const engine::PointerEvent& event) {
    Button::OnPointerUp(event);
    m_OnClickUp.Raise();
}

// Unlike the down and up handlers, this does not forward to Button, so the base click handling
// does not run.
void CustBtn::OnClick(const engine::PointerEvent&) {
    m_OnClick.Raise();
}

void DEnableObjsBtn::OnClik() {
    for (const auto& node : enableObjS)
        if (node) node->SetActive(true);
    // Must stay the second loop: run first, it would leave an object listed in both visible.
    for (const auto& node : disableObjS)
        if (node) node->SetActive(false);
}
