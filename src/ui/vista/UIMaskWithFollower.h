#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/render/SceneCamera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCanvas.h"
#include "framework/events/EngineEvents.h"
#include "ui/vista/UICDButton.h"
#include "ui/vista/UIFollowers.h"
#include "ui/vista/UIViewBase.h"
#include "ui/vista/UIWindow.h"

namespace Qv::RDCenter::Vista {

class UIRoot;

/// The mask object of a highlight: a canvas drawn by a camera of its own into a texture the size of the screen (by
/// `scaleRT`), with a hole whose followers keep it over a target.
class UIMaskWithFollowerRT : public engine::Behaviour {
public:
    /// Kept for templates; the engine's render textures all take the same format.
    int formatRT = 1;
    float scaleRT = 0.5f;
    engine::Handle<engine::Node> m_Follower;
    engine::Handle<engine::Image> m_Highlight;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, formatRT, scaleRT, m_Follower, m_Highlight)

    engine::UiCanvas* canvas();
    engine::SceneCamera* canvasCamera();
    /// The render texture's name and size; none before the first update.
    const std::optional<std::string>& renderTexture() const { return _renderTexture; }
    glm::ivec2 renderTextureSize() const { return _renderTextureSize; }
    /// The first enabled follower, or null.
    IUIFollower* activeFollower() const;
    const std::vector<IUIFollower*>& followers() const { return _followerList; }

    /// Enables the first follower that can follow the target, which then follows it; disables the others.
    void SetFollowTarget(engine::Component* target);
    /// Matches the root canvas's scaling and sizes the texture to the screen.
    void UpdateRenderTexture(UIRoot* root, glm::vec2 screenSize);

    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::UiCanvas> _canvas;
    engine::Handle<engine::SceneCamera> _canvasCamera;
    bool _lookedUp = false;
    std::optional<std::string> _renderTexture;
    glm::ivec2 _renderTextureSize{0};
    std::vector<IUIFollower*> _followerList;
    std::string _defaultSprite;
};

/// A full-screen picture of the mask with a highlight over a target; tells whether a tap fell on the highlight
/// (true) or beside it (false).
class UIMaskWithFollowerView : public UIViewBase {
public:
    engine::Handle<engine::Node> maskTemplate;
    engine::Handle<UIButton> m_Background;
    engine::Handle<UIButton> m_Highlight;
    ENGINE_DERIVED_FIELDS(UIViewBase, maskTemplate, m_Background, m_Highlight)

    EngineEvent_Bool& onMaskClick() { return _onMaskClick; }
    /// The mask object, made from the template on first use; null without a usable template.
    UIMaskWithFollowerRT* maskRT();
    void SetFollowTarget(engine::Component* target);

    void OnViewOpen() override;
    void OnViewClose() override;

private:
    void OnScreenSize(glm::vec2 size);
    /// Sizes the mask's texture to the screen now and whenever the screen changes.
    void FollowScreen();
    engine::Handle<UIMaskWithFollowerRT> _maskRT;
    bool _open = false;
    engine::ListenerId _sizeListener = 0, _backgroundListener = 0, _highlightListener = 0;
    EngineEvent_Bool _onMaskClick;
};

}  // namespace Qv::RDCenter::Vista
