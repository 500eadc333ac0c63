/*
 * Interface animations that work on their own node or a rect they hold. The fade and the slide run
 * as routines that wait between steps, while the fill follower and the spinner act from frame
 * callbacks. The fade goes through collect, blank, wait, restore, collect again, then scale and
 * reveal. The slide and the follower share two helpers that treat an anchored position as x and y
 * from the rect and z from the node.
 */
#include "ui/widgets/ShowAnimations.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"

ENGINE_COMPONENT(SpringFadeUIRoot)
ENGINE_COMPONENT(UIMoveLeftActor)
ENGINE_COMPONENT(MovePosFillProcess)
ENGINE_COMPONENT(RotateOnAxis)
ENGINE_COMPONENT(KivLocalRotate)

namespace {

glm::vec3 AnchoredOf(const engine::UiRect& rect) {
    return {rect.anchoredPosition, rect.GetNode().LocalPosition().z};
}

// Drops z: the rect holds only x and y, so the node's depth stays as it was.
void SetAnchored(engine::UiRect& rect, const glm::vec3& position) {
    rect.anchoredPosition = glm::vec2(position);
}

}  // namespace

void SpringFadeUIRoot::OnEnable() {
    isDone = false;
    Play();
}

void SpringFadeUIRoot::Collect() {
    images.clear();
    for (engine::Graphic* graphic : GetNode().FindAllInChildren<engine::Graphic>(true)) {
        // A template switched off under the root does not fade: faded with the rest, it would hand its see-through
        // colour to every copy made of it during the fade (the digits of a number), which no step restores.
        bool switchedOff = false;
        // The walk starts at the graphic's own node and stops below the root, so the root's own
        // switch does not count.
        for (const engine::Node* node = &graphic->GetNode(); node && node != &GetNode(); node = node->Parent())
            if (!node->ActiveSelf()) switchedOff = true;
        if (switchedOff) continue;
        const bool ignored = std::any_of(ignorColTransfS.begin(), ignorColTransfS.end(),
                                         [graphic](const auto& node) { return node.Get() == &graphic->GetNode(); });
        if (!ignored) images.emplace_back(graphic);
    }
    // Kept the same length as `images`, because the fade pairs the two lists by index.
    initColorS.assign(images.size(), engine::kClear);
}

void SpringFadeUIRoot::TurnTransparent() {
    shownAlphaS.assign(images.size(), 1.0f);
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (!images[i]) continue;
        // The alpha has to be saved before the colour is overwritten below, since Show puts it
        // back after the delay.
        shownAlphaS[i] = images[i]->colour.a;
        initColorS[i] = images[i]->colour;
        initColorS[i].a = 0;
        images[i]->colour = initColorS[i];
    }
}

void SpringFadeUIRoot::Play() {
    if (!inited) {
        inited = true;
        Collect();
        if (timeS.empty()) timeS = {kDefaultSeconds};
    }
    TurnTransparent();
    StartRoutine(Show());
}

engine::Routine SpringFadeUIRoot::Show() {
    co_await engine::EndOfFrame();
    for (int frame = 0; frame < delayFrameCount; ++frame) co_await engine::EndOfFrame();
    // Graphics made during the delay take part too. What was turned see-through at the start gets its colour back
    // first: a graphic switched off since then (a count shown later) drops out of the fade and would stay unseen.
    for (std::size_t i = 0; i < images.size(); ++i)
        if (images[i]) images[i]->colour.a = shownAlphaS[i];
    Collect();
    // Records the alphas again, which is why the restore comes first: a graphic still blanked here
    // would be saved with alpha 0.
    TurnTransparent();
    // A segment needs two scale keys, and only the first segment raises the alpha, so with fewer
    // than two keys the graphics stay see-through.
    for (std::size_t i = 0; i + 1 < scaleStateS.size(); ++i) {
        const float seconds = i < timeS.size() ? timeS[i] : timeS.front();
        const float reciprocal = 1.0f / seconds;
        // Progress per wait: a segment of 0.1 s gives 0.02 / 0.1, so p grows by about 0.2 a step.
        const float step = reciprocal * kStepSeconds;
        float p = step;
        for (;;) {
            GetNode().SetLocalScale(glm::mix(scaleStateS[i], scaleStateS[i + 1], std::clamp(p, 0.0f, 1.0f)));
            if (i == 0) {
                for (std::size_t g = 0; g < images.size(); ++g) {
                    if (!images[g]) continue;
                    engine::Colour colour = initColorS[g];
                    colour.a = p;
                    images[g]->colour = colour;
                }
            }
            co_await engine::RealSeconds(kStepSeconds);
            // Tested after drawing, so the step that reaches 1 is shown and the clamp lands the
            // scale exactly on the end key.
            if (p >= 1) break;
            p += step;
        }
    }
    isDone = true;
}

void UIMoveLeftActor::Move() {
    if (!moved_) {
        // Taken on the first move only, before anything has shifted, so that OnDisable can put
        // back both the place and the targets.
        moved_ = true;
        rectTransform = engine::Handle<engine::UiRect>(GetNode().Find<engine::UiRect>());
        if (rectTransform) initedPos = AnchoredOf(*rectTransform);
        initedRightP = rightP;
        initedLeftP = leftP;
    }
    // Once both legs have ended, further calls do nothing until OnDisable clears the flag, which
    // it does only with `resetInDisable`.
    if (!actDone) StartRoutine(Run());
}

engine::Routine UIMoveLeftActor::Run() {
    actDone = false;
    float p = 0;
    while (p < 1) {
        p += kLegSpeed * engine::World::Current().GetClock().DeltaTime();
        // Blends from the current place, not the starting one, so the leg eases. With frames of
        // 0.1 s, p is 0.3, 0.6, 0.9, then clamped to 1, and the distance left shrinks to 70 %, 28
        // %, 2.8 % and 0.
        if (rectTransform)
            SetAnchored(*rectTransform, glm::mix(AnchoredOf(*rectTransform), rightP, std::clamp(p, 0.0f, 1.0f)));
        co_await engine::EndOfFrame();
    }
    p = 0;
    while (p < 1) {
        p += kLegSpeed * engine::World::Current().GetClock().DeltaTime();
        // This leg has fixed ends and so moves evenly; it joins the first without a jump because
        // that one ended on `rightP`.
        if (rectTransform) SetAnchored(*rectTransform, glm::mix(rightP, leftP, std::clamp(p, 0.0f, 1.0f)));
        co_await engine::EndOfFrame();
    }
    actDone = true;
}

void UIMoveLeftActor::OnDisable() {
    if (!resetInDisable || !moved_) return;
    if (rectTransform) SetAnchored(*rectTransform, initedPos);
    actDone = false;
    rightP = initedRightP;
    leftP = initedLeftP;
}

void MovePosFillProcess::Cache() {
    // Tries again on later calls while the rect is unset. The cached position supplies the
    // coordinates that the fill does not drive.
    if (cached_ || !fillTransf) return;
    cached_ = true;
    fillImage = engine::Handle<engine::Image>(fillTransf->GetNode().Find<engine::Image>());
    posCache = AnchoredOf(*fillTransf);
}

void MovePosFillProcess::Start() {
    Cache();
}

void MovePosFillProcess::OnUpdate() {
    if (autoFollow) Follow();
}

void MovePosFillProcess::FlashFill() {
    Cache();
    Follow();
}

void MovePosFillProcess::Follow() {
    if (!fillImage || !fillTransf) return;
    const float f = fillImage->fillAmount;
    // An unchanged fill writes nothing, so the rect can be moved by others meanwhile. The last
    // ratio starts at 0, so a fill that begins at 0 leaves the rect where it was placed.
    if (f == lastFillRatio) return;
    lastFillRatio = f;
    switch (moveDir) {
        case 1:
            // With `maxPosPoint` 200, a fill of 0.25 puts x at 50, or at -50 for direction -1.
            posCache.x = f * maxPosPoint;
            break;
        case -1:
            posCache.x = -f * maxPosPoint;
            break;
        case 2:
            posCache.y = f * maxPosPoint;
            break;
        case -2:
            posCache.y = -f * maxPosPoint;
            break;
        default:
            break;
    }
    SetAnchored(*fillTransf, posCache);
}

// The angle is not scaled by time, so the spin follows the frame rate: 5 degrees a frame is 300
// degrees a second at 60 frames.
void RotateOnAxis::OnLateUpdate() {
    engine::Node& node = GetNode();
    glm::vec3 v;
    switch (axis) {
        case SpinAxis::x:
            v = node.Right();
            break;
        case SpinAxis::y:
            v = node.Up();
            break;
        case SpinAxis::z:
            v = node.Forward();
            break;
        default:
            return;
    }
    // The world direction read as a local axis, as the templates were tuned with.
    node.SetLocalRotation(node.LocalRotation() * glm::angleAxis(glm::radians(speed), glm::normalize(v)));
}
