/*
 * Keeps a highlight hole over a target. The view clones a mask object from its template, the
 * mask's camera draws into a texture sized from the screen, and the view shows that texture on its
 * background picture. The mask is made on the first maskRT() call, which may come before or after
 * the view opens, so both places try to start following the screen size. Closing drops the
 * listeners and destroys the mask, and the next opening starts afresh.
 */
#include "ui/vista/UIMaskWithFollower.h"

#include <cmath>

#include "engine/render/CanvasCamera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RawImage.h"
#include "ui/vista/UIRoot.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(UIMaskWithFollowerRT)
ENGINE_COMPONENT(UIMaskWithFollowerView)

namespace {

// Counts from 1 and makes names such as "mask 1" and "mask 2", so that masks made without a
// renderer do not share one.
int NextTextureNumber() {
    static int next = 0;
    return ++next;
}

}  // namespace

// ---- The mask object ----

void UIMaskWithFollowerRT::OnCreate() {
    // Followers start disabled; SetFollowTarget enables at most one of them. The list keeps
    // component order, which decides which follower is asked first.
    if (m_Follower) {
        for (std::size_t i = 0; i < m_Follower->ComponentCount(); ++i) {
            if (auto* follower = dynamic_cast<IUIFollower*>(&m_Follower->ComponentAt(i))) {
                follower->setFollowerEnabled(false);
                _followerList.push_back(follower);
            }
        }
    }
    if (m_Highlight) _defaultSprite = m_Highlight->sprite;
}

// The search runs once, even when it finds nothing. It also fills _canvasCamera, which is why
// canvasCamera() calls this first and ignores the result.
engine::UiCanvas* UIMaskWithFollowerRT::canvas() {
    if (!_lookedUp) {
        _lookedUp = true;
        _canvas = engine::Handle<engine::UiCanvas>(GetNode().FindInChildren<engine::UiCanvas>(true));
        if (_canvas)
            if (const auto* binding = _canvas->GetNode().Find<engine::CanvasCamera>()) _canvasCamera = binding->camera;
    }
    return _canvas.Get();
}

engine::SceneCamera* UIMaskWithFollowerRT::canvasCamera() {
    canvas();
    return _canvasCamera.Get();
}

IUIFollower* UIMaskWithFollowerRT::activeFollower() const {
    for (IUIFollower* follower : _followerList)
        if (follower->followerEnabled()) return follower;
    return nullptr;
}

// Without followers or a target the present follower stays as it is. The loop goes on after a
// match because the remaining followers must still be switched off; when none can follow the
// target, all end disabled.
void UIMaskWithFollowerRT::SetFollowTarget(engine::Component* target) {
    if (_followerList.empty() || !target) return;
    IUIFollower* chosen = nullptr;
    for (IUIFollower* follower : _followerList) {
        const bool take = !chosen && follower->CanFollowTarget(target);
        if (take) chosen = follower;
        follower->setFollowerEnabled(take);
    }
    if (chosen) chosen->SetFollowTarget(target);
}

void UIMaskWithFollowerRT::UpdateRenderTexture(UIRoot* root, glm::vec2 screenSize) {
    engine::SceneCamera* camera = canvasCamera();
    if (!camera) return;
    // The mask's canvas scales as the interface does, so that the hole sits where the interface shows the target.
    if (engine::UiCanvas* own = canvas(); own && root && root->canvas()) {
        const engine::UiCanvas& from = *root->canvas();
        own->scaleWithScreen = from.scaleWithScreen;
        own->matchWidthOrHeight = from.matchWidthOrHeight;
        own->referenceResolution = from.referenceResolution;
    }
    // A scale of zero or less counts as 1. Sizes round up, so a screen of 1080 by 1921 at 0.5
    // gives 540 by 961, and a screen with any extent never gives an empty texture.
    const float s = scaleRT > 0 ? scaleRT : 1;
    const glm::ivec2 size{static_cast<int>(std::ceil(screenSize.x * s)), static_cast<int>(std::ceil(screenSize.y * s))};
    // Nothing changes while the size is the same and the camera still draws into this texture.
    // Otherwise the old target goes back before a new one is taken.
    if (_renderTexture && camera->targetTexture == *_renderTexture && _renderTextureSize == size) return;
    engine::RenderSystem* system = engine::RenderSystem::Current();
    if (_renderTexture && system) system->ReleaseTemporaryTarget(*_renderTexture);
    // Without a renderer the name alone is kept, for the camera to draw into once there is one.
    _renderTexture = system ? system->TakeTemporaryTarget(size) : "mask " + std::to_string(NextTextureNumber());
    _renderTextureSize = size;
    camera->targetTexture = *_renderTexture;
    camera->targetSize = glm::vec2(size);
}

void UIMaskWithFollowerRT::OnDestroy() {
    if (engine::SceneCamera* camera = _canvasCamera.Get();
        camera && _renderTexture && camera->targetTexture == *_renderTexture) {
        // It goes with the mask: drawing on the screen meanwhile would wipe the frame.
        camera->SetEnabled(false);
        camera->targetTexture.clear();
        if (engine::RenderSystem* system = engine::RenderSystem::Current())
            system->ReleaseTemporaryTarget(*_renderTexture);
    }
    _renderTexture.reset();
}

// ---- The view ----

UIMaskWithFollowerRT* UIMaskWithFollowerView::maskRT() {
    // A clone without the mask component is destroyed at once and nothing is remembered, so the
    // next call tries the template again.
    if (_maskRT || !maskTemplate) return _maskRT.Get();
    engine::Handle<engine::Node> made = engine::Clone(*maskTemplate);
    if (!made) return nullptr;
    made->SetActive(true);
    auto* mask = made->Find<UIMaskWithFollowerRT>();
    if (!mask) {
        engine::Destroy(engine::Handle<engine::Object>(made.Get()));
        return nullptr;
    }
    _maskRT = engine::Handle<UIMaskWithFollowerRT>(mask);
    // The highlight button stays over the hole.
    if (m_Highlight && mask->m_Follower) {
        if (auto* follower = m_Highlight->GetNode().Find<UIRectUIFollower>())
            follower->SetFollowTarget(mask->m_Follower->Find<engine::UiRect>());
    }
    // Made while the view is open, as when the opener names the target after the opening: it follows the screen
    // from now on, or it would never get a texture.
    if (_open) FollowScreen();
    return mask;
}

void UIMaskWithFollowerView::FollowScreen() {
    UIRoot* root = UIRoot::Instance();
    // A non-zero _sizeListener means the view follows already, so repeated calls add no second
    // listener.
    if (!_maskRT || !root || _sizeListener) return;
    _sizeListener = root->onScreenSizeChanged.Add([this](glm::vec2 size) { OnScreenSize(size); });
    // The signal is raised on changes alone, so the present size has to be applied by hand.
    OnScreenSize(root->screenSize());
}

void UIMaskWithFollowerView::SetFollowTarget(engine::Component* target) {
    if (UIMaskWithFollowerRT* mask = maskRT()) mask->SetFollowTarget(target);
}

void UIMaskWithFollowerView::OnScreenSize(glm::vec2 size) {
    UIMaskWithFollowerRT* mask = _maskRT.Get();
    if (!mask) return;
    mask->UpdateRenderTexture(UIRoot::Instance(), size);
    if (!m_Background) return;
    // Handed over on each size change, since a new size may come with a texture of another name.
    if (auto* picture = m_Background->GetNode().Find<engine::RawImage>(); picture && mask->renderTexture())
        picture->renderTexture = *mask->renderTexture();
}

void UIMaskWithFollowerView::OnViewOpen() {
    _open = true;
    FollowScreen();
    if (m_Background)
        _backgroundListener = m_Background->onClick().Add([this](UIButton&) { _onMaskClick.Raise(false); });
    if (m_Highlight) _highlightListener = m_Highlight->onClick().Add([this](UIButton&) { _onMaskClick.Raise(true); });
}

void UIMaskWithFollowerView::OnViewClose() {
    _open = false;
    if (UIRoot* root = UIRoot::Instance(); root && _sizeListener) root->onScreenSizeChanged.Remove(_sizeListener);
    // Zero lets FollowScreen subscribe again at the next opening.
    _sizeListener = 0;
    if (_maskRT) engine::Destroy(engine::Handle<engine::Object>(&_maskRT->GetNode()));
    _maskRT = {};
    if (m_Background) m_Background->onClick().Remove(_backgroundListener);
    if (m_Highlight) m_Highlight->onClick().Remove(_highlightListener);
    // Subscribers go too: whoever wants the taps must add itself again for each opening.
    _onMaskClick.Clear();
}

}  // namespace Qv::RDCenter::Vista
