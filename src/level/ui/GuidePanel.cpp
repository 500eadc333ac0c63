#include "level/ui/GuidePanel.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiSystem.h"
#include "level/play/PlayerControl.h"
#include "level/play/SceneManger.h"
#include "level/ui/LevelUiKit.h"
#include "level/ui/PlayerGuideManager.h"
#include "level/ui/UIManager.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/UIViewBase.h"
#include "ui/vista/UIWindow.h"
#include "ui/widgets/UIButton.h"

namespace Tandu::Game {

ENGINE_COMPONENT(HoleMask)
ENGINE_COMPONENT(GuidePanel)

namespace {

/// The finger's drawing points up-left; a step's angle is measured from there.
constexpr float kFingerBaseAngle = 40;

bool IsZero(glm::vec3 v) {
    return v == glm::vec3(0);
}

}  // namespace

bool HoleMask::IsRaycastLocationValid(bool insideRect) const {
    if (!Enabled() || !GetNode().ActiveInTree()) return true;
    return !insideRect;
}

void GuidePanel::CloseSelf() {
    levelui::Close(UIPanelName::GuidePanel);
}

void GuidePanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    // A dialog that a tap opened over the level while the step was on its way would lie under the guide, paused and
    // out of reach: the guide takes over from it, and the clock runs on.
    UIManager* hud = UIManager::Get();
    if (levelui::IsOpen(UIPanelName::CastlePauseTip) && hud) hud->ShowPauseTip(false);
    if (levelui::IsOpen(UIPanelName::QuitCastleTip)) {
        levelui::Close(UIPanelName::QuitCastleTip);
        if (hud) hud->TurnPause(false);
        if (SceneManger::instance) SceneManger::instance->PauseTimeWarningBack();
    }
    for (const std::string_view dialog : {UIPanelName::castleinBuyPanel, UIPanelName::daeBuyPanel})
        if (levelui::IsOpen(dialog)) levelui::Close(dialog);
    PlayerGuideManager::Instance().guidestateUNLOCK();
    isguiding = true;

    const auto* record = uiWindow()->GetUserData("_", false);
    const guidePanelData* data = record ? std::any_cast<guidePanelData>(&record->userObject) : nullptr;
    hasRecord = data != nullptr;
    uiPos = data ? *data : guidePanelData{};
    const guidePanelData& r = uiPos;
    engine::Node& space = thisRect ? thisRect->GetNode() : GetNode();

    for (const auto& cover : justcoverObj) levelui::SetActive(cover, r.justCover);

    for (const auto& source : r.uiObjs) {
        engine::Node* original = source.Get();
        if (!original) continue;
        engine::Handle<engine::Node> copy = engine::Clone(*original, engine::Handle<engine::Node>(&GetNode()));
        copy->SetActive(true);
        // A copied panel is a picture over the dim, not a panel of its own: left on, its view would be taken in as
        // a second window that empties itself, and its canvas would keep the panel's own place under the dim.
        for (auto* view : copy->FindAllInChildren<UIViewBase>(true)) view->SetEnabled(false);
        for (auto* canvas : copy->FindAllInChildren<engine::UiCanvas>(true)) canvas->overrideSorting = false;
        const glm::vec3 at = levelui::WorldToLocal(space, original->Position());
        // The copy keeps its size but hangs from the panel's centre, so that the panel's layout keeps it over the
        // original, whatever edge the original was anchored to.
        auto* copyRect = copy->Find<engine::UiRect>();
        const auto* originalRect = original->Find<engine::UiRect>();
        const auto* panelRect = GetNode().Find<engine::UiRect>();
        if (copyRect && originalRect && panelRect) {
            copyRect->anchorMin = copyRect->anchorMax = glm::vec2(0.5f);
            copyRect->sizeDelta = originalRect->Size();
            copyRect->anchoredPosition = glm::vec2(at) - panelRect->Size() * (glm::vec2(0.5f) - panelRect->pivot);
            copy->SetLocalPosition(at);
        } else {
            levelui::PlaceLocal(*copy, at);
        }
        copy->SetLocalScale(original->LossyScale() / GetNode().LossyScale());
        insObjs.push_back(copy);
        if (auto* image = copy->Find<engine::Image>()) image->raycastTarget = false;
        for (auto* graphic : copy->FindAllInChildren<engine::Graphic>(true)) graphic->raycastTarget = false;
        for (auto* button : copy->FindAllInChildren<UIButton>(true)) button->SetEnabled(false);
    }

    if (!IsZero(r.uiPos)) {
        levelui::SetActive(hole, true);
        if (mask) maskPos = mask->Position();
        if (engine::Node* h = hole.Get()) {
            levelui::PlaceWorld(*h, r.uiPos);
            if (auto* image = h->Find<engine::Image>()) {
                image->sprite = r.sprite;
                if (r.size != glm::vec2(0)) {
                    if (auto* rect = h->Find<engine::UiRect>()) rect->sizeDelta = r.size;
                } else if (engine::UiSystem* ui = engine::UiSystem::Current(); ui && !r.sprite.empty()) {
                    image->SetNativeSize(ui->Sprites());
                }
            }
        }
        if (mask) levelui::PlaceWorld(*mask, maskPos);
        if (r.couldClickOutside)
            if (auto* dim = mask ? mask->Find<UIButton>() : nullptr)
                dim->AddListener([this](UIButton&) { CloseSelf(); });
    } else {
        levelui::SetActive(hole, false);
    }

    if (r.couldClickOutside && IsZero(r.uiPos)) {
        levelui::SetActive(textClick, true);
        levelui::SetActive(btnMask, true);
        if (btnMask) btnMask->AddListener([this](UIButton&) { CloseSelf(); });
    } else {
        levelui::SetActive(btnMask, false);
    }
    levelui::SetActive(textClick, r.couldClickOutside);

    if (engine::Text* bubbleText = text1.Get()) {
        engine::Node* bubble = bubbleText->GetNode().Parent();
        if (!r.bkText.empty() && bubble) {
            bubble->SetActive(true);
            if (r.isMultiLauguage)
                levelui::SetKey(text1, r.bkText);
            else
                levelui::SetText(text1, r.bkText);
            glm::vec3 at = IsZero(r.bktextPos) ? glm::vec3(0) : levelui::WorldToLocal(*bubble->Parent(), r.bktextPos);
            levelui::PlaceLocal(*bubble, at + glm::vec3(r.bktextEase, 0));
        } else if (bubble) {
            bubble->SetActive(false);
        }
    }

    if (IsZero(r.fingerPos)) {
        levelui::SetActive(finger, false);
        return;
    }
    if (engine::UiRect* f = finger.Get()) {
        engine::Node& node = f->GetNode();
        node.SetActive(true);
        glm::vec3 at = levelui::WorldToLocal(*node.Parent(), r.fingerPos);
        levelui::PlaceLocal(node, at + glm::vec3(r.fingerEase, 0));
        node.SetLocalEuler({0, 0, r.fingerRot - kFingerBaseAngle});
    }
}

void GuidePanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    isguiding = false;
    if (btnMask) btnMask->RemoveAllListeners();
    if (auto* dim = mask ? mask->Find<UIButton>() : nullptr) dim->RemoveAllListeners();
    if (PlayerControl* picking = levelui::Ptr(PlayerControl::instance))
        if (SceneManger* scene = levelui::Ptr(SceneManger::instance)) picking->puppetLayer = scene->puppetLayerMaks;
    for (const auto& copy : insObjs)
        if (copy) engine::Destroy(copy);
    insObjs.clear();
    // The step's callback may open the next step; it runs last, on a copy.
    std::function<void()> onClose = std::move(uiPos.onClose);
    uiPos = guidePanelData{};
    if (onClose) onClose();
}

}  // namespace Tandu::Game
