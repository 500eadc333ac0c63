/*
 * Holds the guide's overlay in a level scene and the camera that draws lifted toys above its dim.
 * PlayerGuideManager's steps reach the overlay through the static instance handle to show the
 * mask, finger and tips; the tap handlers here hide them and move the guide's state on. The two
 * components meet only in the mask: on each late update GuideLayerCamera looks whether it is
 * active, and takes the guide's layer from the level's camera or gives it back.
 */
#include "level/ui/PlayGuideCastleUIManager.h"

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "level/play/PlayerControl.h"
#include "level/play/SceneManger.h"
#include "level/ui/CastleGoalDisplayer.h"
#include "level/ui/LevelUiKit.h"
#include "level/ui/PlayerGuideManager.h"
#include "level/ui/UIManager.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Game {

ENGINE_COMPONENT(PlayGuideCastleUIManager)
ENGINE_COMPONENT(GuideLayerCamera)

void PlayGuideCastleUIManager::OnCreate() {
    // The first overlay keeps the binding; a duplicate returns before it binds or adds a listener.
    if (PlayGuideCastleUIManager* bound = instance.Get(); bound && bound != this) {
        engine::LogInfo("PlayGuideCastleUIManager: {} already bound, {} removes itself", bound->GetNode().Name(),
                        GetNode().Name());
        engine::Destroy(engine::Handle<engine::Object>(this));
        return;
    }
    instance = engine::Handle<PlayGuideCastleUIManager>(this);
    // The goal-icon tip is tapped to say the goal was seen.
    if (goalsIconTip)
        if (auto* button = goalsIconTip->Find<::UIButton>())
            button->AddListener([alive = engine::Handle<PlayGuideCastleUIManager>(this)](::UIButton&) {
                if (alive) alive->OnGoalSIconClick();
            });
}

void PlayGuideCastleUIManager::OnDestroy() {
    // A duplicate being destroyed must not unbind the overlay that is still in use.
    if (instance.Get() == this) instance = {};
}

void PlayGuideCastleUIManager::showTip3Boom(const std::string& key) {
    levelui::SetActive(tip3BoomTip, true);
    levelui::SetKey(tip3BoomTmp, key);
}

void PlayGuideCastleUIManager::HideFinger() {
    levelui::SetActive(fingerRect, false);
}

void PlayGuideCastleUIManager::HideMask() {
    levelui::SetActive(mask, false);
}

void PlayGuideCastleUIManager::OnClickMagicToolTip(int /*tp*/) {
    HideFinger();
    HideMask();
    PlayerGuideManager::Instance().state = PlayerGuideManager::kDone;
}

void PlayGuideCastleUIManager::OnGoalSIconClick() {
    levelui::SetActive(goalsIconTip, false);
    levelui::SetActive(tipVirusEgg, false);
    HideFinger();
    HideMask();
    PlayerGuideManager& guide = PlayerGuideManager::Instance();
    // Toys not yet in the stack get their layer, shadows and physics back, and the goal icon loses
    // its lifting canvas.
    guide.EndGoalStep();
    if (UIManager* hud = UIManager::Get())
        if (CastleGoalDisplayer* goals = hud->_CastleGoalDisplayer.Get())
            if (guide.castleGoalDisplayerInitParent) goals->GetNode().SetParent(guide.castleGoalDisplayerInitParent);
    guide.state += 1;
    // The goal step narrowed picking to the guide's layer; without the scene's own mask the rest
    // of the pile would stay unpickable.
    if (PlayerControl* picking = levelui::Ptr(PlayerControl::instance))
        if (SceneManger* scene = levelui::Ptr(SceneManger::instance)) picking->puppetLayer = scene->puppetLayerMaks;
}

void GuideLayerCamera::OnLateUpdate() {
    engine::SceneCamera* own = GetNode().Find<engine::SceneCamera>();
    PlayerControl* picking = levelui::Ptr(PlayerControl::instance);
    engine::SceneCamera* level = follow ? follow.Get() : (picking ? picking->cam.Get() : nullptr);
    if (!own || !level) return;
    GetNode().SetPosition(level->GetNode().Position());
    GetNode().SetRotation(level->GetNode().Rotation());
    own->orthographic = level->orthographic;
    own->fieldOfView = level->fieldOfView;
    own->orthographicHalfHeight = level->orthographicHalfHeight;
    own->nearPlane = level->nearPlane;
    own->farPlane = level->farPlane;
    own->viewport = level->viewport;
    PlayGuideCastleUIManager* overlay = PlayGuideCastleUIManager::instance.Get();
    const bool dimmed = overlay && overlay->mask && overlay->mask->ActiveInTree();
    // narrowed_ doubles as the flag, so the layers are saved once per dim; saving again would
    // record the narrowed list.
    if (dimmed && !narrowed_) {
        // Every named layer but the guide's, so that the lifted toys are drawn once, above the dim.
        saved_ = level->layers;
        std::vector<std::string> others;
        for (int layer = 0; layer < engine::kLayerCount; ++layer) {
            const std::string_view name = engine::LayerName(layer);
            if (!name.empty() && name != PlayerGuideManager::guideOverlayLayer) others.emplace_back(name);
        }
        // An empty list counts as all layers: erasing a name from it would hide nothing, so the
        // names are spelled out instead.
        level->layers = saved_.empty() ? others : saved_;
        std::erase(level->layers, std::string(PlayerGuideManager::guideOverlayLayer));
        // Restoring goes to this camera, even if follow or the picking camera has changed since.
        narrowed_ = engine::Handle<engine::SceneCamera>(level);
    } else if (!dimmed && narrowed_) {
        Restore();
    }
}

void GuideLayerCamera::Restore() {
    if (engine::SceneCamera* level = narrowed_.Get()) level->layers = saved_;
    narrowed_ = {};
    saved_.clear();
}

void GuideLayerCamera::OnDestroy() {
    // If this goes while the dim shows, the level's camera would otherwise keep leaving the
    // guide's layer out.
    Restore();
}

}  // namespace Tandu::Game
