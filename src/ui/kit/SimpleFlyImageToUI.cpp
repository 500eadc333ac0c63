/*
 * Flies an icon between two screen points with a move tween and a scale tween that run side by
 * side. Fly converts the points, dresses the icon in the source picture and starts FlyCor, which
 * builds the tweens and then waits to destroy the object. The tween list and the routine id
 * describe the current fly, so a new one first stops what the last one left.
 */
#include "ui/kit/SimpleFlyImageToUI.h"

#include "engine/animation/Tweens.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

ENGINE_COMPONENT(SimpleFlyImageToUI)

namespace {

/// A screen point in the plane of `space`, through the camera of the canvas above it.
std::optional<glm::vec2> ToLocal(const engine::Node* space, glm::vec2 screen) {
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!ui || !space) return {};
    return ui->ScreenToLocal(*space, screen);
}

}  // namespace

void SimpleFlyImageToUI::OnCreate() {
    // Remembered at creation because Fly overwrites the icon's size with that of the source
    // picture, and the landing scale needs the original width.
    if (m_ItemICon)
        if (auto* rect = m_ItemICon->GetNode().Find<engine::UiRect>()) _itemIconOriginRectSize = rect->sizeDelta;
}

void SimpleFlyImageToUI::OnDisable() {
    KillTweeners();
}

void SimpleFlyImageToUI::KillTweeners() {
    // The completion callback is cleared before the kill, so stopping a tween cannot set off what
    // was meant for its end.
    for (auto it = _flyTweenerList.rbegin(); it != _flyTweenerList.rend(); ++it) {
        if (!*it) continue;
        (*it)->OnComplete(nullptr);
        (*it)->Kill(false);
    }
    _flyTweenerList.clear();
}

void SimpleFlyImageToUI::Fly(const engine::Image& srcImage, glm::vec2 srcScreenPos, glm::vec2 dstScreenPos,
                             float flyTime) {
    // The old routine carries the pending self-destruction. Stopping it first keeps an earlier
    // fly's timer from removing the object in the middle of this one.
    StopRoutine(fly_);
    if (!m_ItemICon) return;
    // Both points are taken in the plane of the icon's parent, where the icon is placed by its anchored position.
    const engine::Node* space = m_ItemICon->GetNode().Parent();
    if (const auto from = ToLocal(space, srcScreenPos))
        if (auto* rect = GetNode().Find<engine::UiRect>()) rect->anchoredPosition = *from;
    // Converted after the object has moved: when the icon's parent is this object or lies below
    // it, that move shifts the plane in which the target is measured.
    const auto to = ToLocal(space, dstScreenPos);
    if (!to) return;
    m_ItemICon->sprite = srcImage.sprite;
    m_ItemICon->preserveAspect = srcImage.preserveAspect;
    glm::vec2 size{0};
    if (auto* source = srcImage.GetNode().Find<engine::UiRect>()) size = source->sizeDelta;
    if (auto* rect = m_ItemICon->GetNode().Find<engine::UiRect>()) rect->sizeDelta = size;
    fly_ = StartRoutine(FlyCor(*to, flyTime));
}

engine::Routine SimpleFlyImageToUI::FlyCor(glm::vec2 dstLocal, float flyTime) {
    KillTweeners();
    engine::Node& icon = m_ItemICon->GetNode();
    const engine::Handle<engine::UiRect> rect(icon.Find<engine::UiRect>());
    const float width = rect ? rect->sizeDelta.x : 0.0f;
    if (rect) {
        // The tween holds a handle and not a pointer, so once the rectangle is gone it reads zero
        // and writes nothing.
        auto move = engine::tweens::To<glm::vec2>([rect] { return rect ? rect->anchoredPosition : glm::vec2(0); },
                                                  [rect](const glm::vec2& at) {
                                                      if (rect) rect->anchoredPosition = at;
                                                  },
                                                  dstLocal, flyTime);
        move->SetEase(m_AnimationCurve).SetTarget(engine::Handle<engine::Object>(this));
        _flyTweenerList.push_back(move);
    }
    // The icon lands at its own width, whatever the size of the picture it took.
    const float landing = width > 0 ? _itemIconOriginRectSize.x / width : 1.0f;
    auto scale = engine::tweens::Scale(engine::Handle<engine::Node>(&icon), glm::vec3(landing, landing, 1), flyTime);
    scale->SetEase(m_AnimationCurve).SetTarget(engine::Handle<engine::Object>(this));
    _flyTweenerList.push_back(scale);
    if (m_DestroyTime < 0) co_return;
    // Counted from the start of the fly and independent of flyTime: a fly of 2 seconds with a
    // destroy time of 1 is cut off halfway.
    co_await engine::Seconds(m_DestroyTime);
    engine::Destroy(engine::Handle<engine::Object>(&GetNode()));
}
