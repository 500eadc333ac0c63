/*
 * Runs two guide steps on the castle screen: an information button lifted over a dim, and a finger
 * and tip pointing at the star collector. The screen is reached only through the hooks in
 * Screen(), which may be empty. Show stores the castle kind that OnClickInfoBtn later passes on,
 * and GuideCollectStar stores the collector's parent that GuideCollectStarEnd gives back, so each
 * opening call has to come before its closing one.
 */
#include "level/ui/PlayGuideEntryUIManager.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/ui/UiSystem.h"
#include "level/ui/LevelUiKit.h"
#include "level/ui/PlayerGuideManager.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Game {

ENGINE_COMPONENT(PlayGuideEntryUIManager)

namespace {

/// The dim and the button are lifted over the castle screen, the button over the dim.
constexpr int kMaskOrder = 3;
constexpr int kButtonOrder = 4;
/// How far the finger stands off the collector, and the tip off the finger, along the tip control's up direction.
constexpr float kFingerOffset = 100;
constexpr float kTipOffset = 350;

// The added canvas sorts by its own order instead of its parent's. The caller keeps the handle, as
// Drop needs it to undo the lift.
engine::Handle<engine::UiCanvas> Lift(engine::Node& node, int order) {
    engine::UiCanvas& canvas = node.Add<engine::UiCanvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = order;
    return engine::Handle<engine::UiCanvas>(&canvas);
}

// Removes the canvas component and leaves its node. Clearing the handle lets the next Show lift
// the node again; an empty handle is fine.
void Drop(engine::Handle<engine::UiCanvas>& canvas) {
    if (canvas) engine::Destroy(engine::Handle<engine::Object>(canvas.Get()));
    canvas = {};
}

// Calling an empty std::function throws, so a hook the screen has not set is skipped.
template <class... Args, class F>
void Call(const F& hook, Args... args) {
    if (hook) hook(args...);
}

}  // namespace

// One object shared by all callers and built on first use, so the hooks can be set before an
// overlay exists and outlive it.
PlayGuideEntryUIManager::CastleScreen& PlayGuideEntryUIManager::Screen() {
    static CastleScreen screen;
    return screen;
}

void PlayGuideEntryUIManager::OnCreate() {
    if (PlayGuideEntryUIManager* bound = instance.Get(); bound && bound != this) {
        engine::LogInfo("PlayGuideEntryUIManager: {} already bound, {} removes itself", bound->GetNode().Name(),
                        GetNode().Name());
        engine::Destroy(engine::Handle<engine::Object>(this));
        return;
    }
    instance = engine::Handle<PlayGuideEntryUIManager>(this);
    const engine::Handle<PlayGuideEntryUIManager> alive(this);
    if (infoBtnObj)
        if (auto* button = infoBtnObj->FindInChildren<::UIButton>(true))
            button->AddListener([alive](::UIButton&) {
                if (alive) alive->OnClickInfoBtn();
            });
    // A tap on the dim beside the information button passes it by, without the combine information.
    if (maskObj)
        if (auto* button = maskObj->FindInChildren<::UIButton>(true))
            button->AddListener([alive](::UIButton&) {
                // The star step shows the same dim without the button. Without this check a tap
                // there would hide the dim and advance the guide's state.
                if (alive && alive->infoBtnObj && alive->infoBtnObj->ActiveInTree()) alive->OnClickInfoBtnInsert();
            });
}

void PlayGuideEntryUIManager::OnDestroy() {
    if (instance.Get() == this) instance = {};
}

void PlayGuideEntryUIManager::Show(int tp) {
    if (maskObj) {
        maskObj->SetActive(true);
        // A repeated Show keeps the canvas it has, so one Drop is enough to undo it.
        if (!maskCanvas) maskCanvas = Lift(*maskObj, kMaskOrder);
    }
    levelui::SetActive(infoBtnObj, true);
    if (engine::Image* image = infoBtnImg.Get()) {
        // Any other kind leaves the sprite as it was, yet is still cached below.
        if (tp == kDifficult) image->sprite = diffInfoBtn;
        if (tp == kNormal) image->sprite = normalInfoBtn;
        if (engine::UiSystem* ui = engine::UiSystem::Current()) image->SetNativeSize(ui->Sprites());
        if (!infoBtnCanvas) infoBtnCanvas = Lift(image->GetNode(), kButtonOrder);
    }
    castleTpCache = tp;
}

// Deals with the button alone: both callers hide the dim and drop its canvas themselves. Each call
// moves the guide on by one.
void PlayGuideEntryUIManager::CloseInfo() {
    levelui::SetActive(infoBtnObj, false);
    Drop(infoBtnCanvas);
    PlayerGuideManager::Instance().state += 1;
}

void PlayGuideEntryUIManager::OnClickInfoBtn() {
    CloseInfo();
    // The entry tip knows two kinds, so anything but normal becomes difficult. With a cached 2,
    // hideEntryTip gets 1 while showCombineInfo still gets 2.
    const int kind = castleTpCache != kNormal ? kDifficult : kNormal;
    Call(Screen().hideEntryTip, kind);
    levelui::SetActive(maskObj, false);
    Drop(maskCanvas);
    Call(Screen().showCombineInfo, castleTpCache);
}

void PlayGuideEntryUIManager::OnClickInfoBtnInsert() {
    CloseInfo();
    levelui::SetActive(maskObj, false);
    Drop(maskCanvas);
}

void PlayGuideEntryUIManager::GuideCollectStar() {
    levelui::SetActive(maskObj, true);
    engine::Handle<engine::Node> collector =
        Screen().starCollector ? Screen().starCollector() : engine::Handle<engine::Node>();
    engine::Handle<engine::Node> manager =
        Screen().screenManager ? Screen().screenManager() : engine::Handle<engine::Node>();
    engine::Handle<engine::Node> tips = Screen().tipControl ? Screen().tipControl() : engine::Handle<engine::Node>();
    if (collector) {
        collector->SetActive(true);
        // The parent has to be read before the move below. A second call without
        // GuideCollectStarEnd between would store the manager as the parent.
        if (engine::Node* parent = collector->Parent()) collectStarUIParentCache = engine::Handle<engine::Node>(parent);
        if (manager) {
            collector->SetParent(manager, true);
            collector->SetAsLastSibling();
        }
    }
    levelui::SetActive(guideFingerRect, true);
    levelui::SetActive(guideCollectStarTip, true);
    // Without a collector or tip control there is nothing to measure from, and the finger and tip
    // show where they already stand.
    if (!collector || !tips || !guideFingerRect) return;
    const glm::vec3 up = tips->Up();
    const glm::vec3 local = tips->InverseTransformPoint(collector->Position());
    // With up (0, 1) and the collector at (0, 500), the finger lands at (0, 400) and the tip,
    // measured from the finger, at (0, 50).
    const glm::vec2 finger = glm::vec2(local) - glm::vec2(up) * kFingerOffset;
    guideFingerRect->anchoredPosition = finger;
    const glm::vec2 tip = finger - glm::vec2(up) * kTipOffset;
    // A tip laid out by its rectangle takes the place through it, as the layout would move it back otherwise.
    if (auto* rect = guideCollectStarTip ? guideCollectStarTip->Find<engine::UiRect>() : nullptr)
        rect->anchoredPosition = tip;
    else if (guideCollectStarTip)
        guideCollectStarTip->SetLocalPosition(glm::vec3(tip, 0));
}

// Asks the screen for the collector again and moves it back only if a parent was stored; the
// collector itself stays active.
void PlayGuideEntryUIManager::GuideCollectStarEnd() {
    levelui::SetActive(maskObj, false);
    if (Screen().starCollector)
        if (engine::Handle<engine::Node> collector = Screen().starCollector(); collector && collectStarUIParentCache)
            collector->SetParent(collectStarUIParentCache, true);
    levelui::SetActive(guideFingerRect, false);
    levelui::SetActive(guideCollectStarTip, false);
}

}  // namespace Tandu::Game
