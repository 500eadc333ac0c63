/*
 * Runs a confirm dialog from the request stored in its window. OnViewOpen saves the buttons'
 * places, hides and centres the sides as the request demands, sets the texts and adds the
 * listeners. Each button ends in Answer, which closes the dialog and then runs the chosen action.
 * OnViewClose undoes the listeners and the layout, so that another opening starts from the same
 * state.
 */
#include "ui/kit/WarningPanel.h"

#include "content/audio/AudioManager.h"
#include "content/strings/LocalizationStringManager.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/ui/UiRect.h"
#include "ui/kit/UIPanelName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

ENGINE_COMPONENT(WarningPanel)

using Qv::RDCenter::Vista::QvVista;

// An absent key and an empty one differ: an empty ConfirmKey still shows the button, while
// std::nullopt hides it. Inside the initialisers the names in parentheses are the parameters, not
// the members.
warningData::warningData(std::optional<std::string> TitleKey, std::optional<std::string> DescKey,
                         std::optional<std::string> ConfirmKey, std::optional<std::string> CancelKey,
                         std::function<void()> confirmAction, std::function<void()> cancelAction, bool multiLuaguege)
    : multiLuaguege(multiLuaguege),
      TitleKey(std::move(TitleKey)),
      DescKey(std::move(DescKey)),
      ConfirmKey(std::move(ConfirmKey)),
      CancelKey(std::move(CancelKey)),
      confirmAction(std::move(confirmAction)),
      cancelAction(std::move(cancelAction)) {}

namespace {

// Null when the component is missing or its node has no rectangle; the placing helpers below then
// do nothing.
engine::UiRect* RectOf(engine::Component* component) {
    return component ? component->GetNode().Find<engine::UiRect>() : nullptr;
}

glm::vec2 PlaceOf(engine::Component* component) {
    engine::UiRect* rect = RectOf(component);
    return rect ? rect->anchoredPosition : glm::vec2(0);
}

void Place(engine::Component* component, glm::vec2 place) {
    if (engine::UiRect* rect = RectOf(component)) rect->anchoredPosition = place;
}

void CentreX(engine::Component* component) {
    if (engine::UiRect* rect = RectOf(component)) rect->anchoredPosition.x = 0;
}

/// The label when it stands beside its button; a label inside its button already moves with it.
engine::Component* Beside(engine::Component* label, engine::Component* button) {
    // Without a button there is nothing the label could be inside, so the label itself is
    // returned. The walk starts at the parent, so a label on the button's own node also counts as
    // beside it.
    if (!label || !button) return label;
    for (engine::Node* node = label->GetNode().Parent(); node; node = node->Parent())
        if (node == &button->GetNode()) return nullptr;
    return label;
}

void SetActive(engine::Component* component, bool active) {
    if (component) component->GetNode().SetActive(active);
}

void SetText(engine::Text* label, const std::optional<std::string>& value, bool localised) {
    // The same optional serves both modes: verbatim, an absent value shows as empty text;
    // localised, it goes through the string lookup.
    if (!label) return;
    label->key.clear();
    if (!localised) {
        label->text = value.value_or("");
    } else {
        // An absent key is looked up as the empty key: the miss is logged and the label stays empty.
        label->text = LocalizationStringManager::Instance().GetLanguageByKey(value.value_or(""));
    }
}

void PlayButtonSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(AudioEnum::BTN);
}

}  // namespace

void WarningPanel::OnViewOpen() {
    UIPanelViewBase::OnViewOpen();
    // Saved before anything is centred, since centring overwrites x, and before the request is
    // checked, so that OnViewClose has true places to restore even when the request is missing.
    oriPosConfirm = PlaceOf(confirmBtn.Get());
    oriPosCancel = PlaceOf(cancelBtn.Get());
    const auto* record = uiWindow()->GetUserData("WarningData", false);
    // The pointer form of any_cast gives null on a wrong type instead of throwing, so a record
    // holding something else is treated like a missing one.
    const warningData* data = record ? std::any_cast<warningData>(&record->userObject) : nullptr;
    if (!data) {
        // Nothing to ask: a dialog without its request would offer buttons that do nothing.
        engine::LogError("WarningPanel opened without its WarningData; closing it");
        QvVista::ClosePanelUIWindow(std::string(UIPanelName::WarningPanel));
        return;
    }
    const bool hasConfirm = data->ConfirmKey.has_value();
    const bool hasCancel = data->CancelKey.has_value();
    ShowConfirmSide(hasConfirm);
    if (!hasConfirm) {
        // With one side hidden, the other moves to the middle on x and keeps its y. A label inside
        // the button is left out by Beside, because it moves along and would otherwise lose its
        // own offset.
        CentreX(cancelBtn.Get());
        CentreX(Beside(cancelTmp.Get(), cancelBtn.Get()));
    }
    ShowCancelSide(hasCancel);
    if (!hasCancel) {
        CentreX(confirmBtn.Get());
        CentreX(Beside(confirmTmp.Get(), confirmBtn.Get()));
    }
    SetText(titleTmp.Get(), data->TitleKey, data->multiLuaguege);
    SetText(descTmp.Get(), data->DescKey, data->multiLuaguege);
    SetText(confirmTmp.Get(), data->ConfirmKey, data->multiLuaguege);
    SetText(cancelTmp.Get(), data->CancelKey, data->multiLuaguege);

    // Copies, so that the listeners own their actions and do not depend on the window's record,
    // which data points into.
    const std::function<void()> confirm = data->confirmAction;
    const std::function<void()> cancel = data->cancelAction;
    if (confirmBtn) confirmBtn->AddListener([this, confirm](UIButton&) { Answer(confirm); });
    if (cancelBtn) cancelBtn->AddListener([this, cancel](UIButton&) { Answer(cancel); });
    // Closing by this button counts as cancelling and runs the same action.
    if (closeBtn) closeBtn->AddListener([this, cancel](UIButton&) { Answer(cancel); });
}

// The reference points into the listener that is running, and closing the panel can remove that
// listener through OnViewClose. The local copy therefore has to be made before the close. An empty
// action simply closes the dialog.
void WarningPanel::Answer(const std::function<void()>& action) {
    PlayButtonSound();
    // The dialog closes before the action runs, so that the action may ask again.
    const std::function<void()> keep = action;
    QvVista::ClosePanelUIWindow(std::string(UIPanelName::WarningPanel));
    if (keep) keep();
}

void WarningPanel::OnViewClose() {
    UIPanelViewBase::OnViewClose();
    // Listeners left in place would join those of the next opening, and one click would then
    // answer twice.
    for (UIButton* button : {confirmBtn.Get(), cancelBtn.Get(), closeBtn.Get()})
        if (button) button->RemoveAllListeners();
    ShowCancelSide(true);
    ShowConfirmSide(true);
    Place(confirmBtn.Get(), oriPosConfirm);
    // Only the buttons' places are saved, so a label beside its button takes the button's place;
    // one inside it is left alone.
    Place(Beside(confirmTmp.Get(), confirmBtn.Get()), oriPosConfirm);
    Place(cancelBtn.Get(), oriPosCancel);
    Place(Beside(cancelTmp.Get(), cancelBtn.Get()), oriPosCancel);
}

void WarningPanel::ShowConfirmSide(bool shown) {
    SetActive(confirmBtn.Get(), shown);
    SetActive(confirmTmp.Get(), shown);
}

// The close button belongs to this side because it gives the cancel answer: a dialog without a
// cancel text offers confirm alone.
void WarningPanel::ShowCancelSide(bool shown) {
    SetActive(cancelBtn.Get(), shown);
    SetActive(cancelTmp.Get(), shown);
    SetActive(closeBtn.Get(), shown);
}
