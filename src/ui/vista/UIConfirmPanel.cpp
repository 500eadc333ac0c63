/*
 * Shows a confirm dialog and returns its answer through a pooled record. Opening attaches the
 * record to the window's user data and gives it to the caller to fill in; the view reads it when
 * it opens. A click reports its answer to the handler and to the pending waits. Closing detaches
 * the record and sends it back to the pool, so a caller must not hold on to it after that.
 */
#include "ui/vista/UIConfirmPanel.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "framework/extensions/TransformExt.h"
#include "framework/routines/AwaitExtensions.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIRoot.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(UIConfirmPanel)

// ---- The request ----

UIConfirmData& UIConfirmData::addButtonText(const std::string& text) {
    _btnTextList.push_back(text);
    // The count only grows here: from the initial 1, the first text leaves it at 1 and the second
    // makes it 2.
    btnNumber = std::max(btnNumber, static_cast<int>(_btnTextList.size()));
    return *this;
}

void UIConfirmData::callOnConfirmClick(int flag) {
    // The answer is stored before the handler runs, so a wait begun inside the handler resolves at
    // once, and a close from there does not report a second answer of 0.
    confirmFlag = flag;
    if (onConfirmClick) onConfirmClick(uiWindow.Get(), flag);
    // Every pending wait sees the answer; the record stays out of the pool until they have.
    const std::vector<engine::Promise<int>> waits = std::move(_waits);
    _waits.clear();
    for (const engine::Promise<int>& wait : waits) {
        --_waitCount;
        wait.Resolve(flag);
    }
}

engine::Promise<int> UIConfirmData::waitForConfirm() {
    if (confirmFlag) return engine::Promise<int>::Resolved(*confirmFlag);
    ++_waitCount;
    engine::Promise<int> wait;
    _waits.push_back(wait);
    return wait;
}

void UIConfirmData::onWindowClose() {
    // Closing without an answer counts as 0, the same as a click on the background. It must come
    // before the release, which drops the handler.
    if (!confirmFlag) callOnConfirmClick(0);
    // The dialog does not wait for the record to go home; a release that fails is a fault, not a silence.
    AwaitExtensions::WrapErrors(ReleaseWhenIdle());
}

engine::Promise<void> UIConfirmData::ReleaseWhenIdle() {
    // Every wait still pending must see the answer before the record can be handed out again. A pooled record lives
    // as long as its pool, so the handler may keep its address.
    UIConfirmData* record = this;
    return engine::Promise<int>::All(_waits).Then([record](const std::vector<int>&) { Pool().ReleaseObject(record); });
}

void UIConfirmData::onGetFromPool(IObjectPool*) {
    // The answer is reset on taking the record out, not on returning it, while the release drops
    // the handler and window so that the pool does not keep them.
    confirmFlag.reset();
    _waitCount = 0;
    _waits.clear();
}

void UIConfirmData::onReleaseToPool(IObjectPool*) {
    _btnTextList.clear();
    onConfirmClick = nullptr;
    uiWindow = {};
}

// ---- The dialog ----

UIConfirmData* UIConfirmPanel::OpenConfirmPanel(const std::string& title, const std::string& message,
                                                const std::string& assetKey,
                                                const std::optional<std::string>& layerName) {
    UIWindow* window = QvVista::OpenPanelUIWindow(assetKey, layerName);
    // No record has been taken from the pool yet, so there is nothing to give back.
    if (!window) return nullptr;
    UIConfirmData* data = UIConfirmData::GetUIConfirmData();
    window->GetUserData(std::string(kDataKey), true)->userObject = data;
    data->uiWindow = engine::Handle<UIWindow>(window);
    data->title = title;
    data->message = message;
    data->btnNumber = 1;
    // Texts and button count are read once, in OnViewOpen, so the caller has to set them before
    // the view opens.
    return data;
}

void UIConfirmPanel::CloseConfirmPanel(UIConfirmData* data) {
    // The window handle is empty once the record has been released, which makes a late close
    // harmless to call.
    if (!data || !data->uiWindow) return;
    if (UIRoot* root = UIRoot::Instance()) root->CloseUIWindow(data->uiWindow.Get());
}

namespace {

engine::Text* FirstLabel(engine::Component* under) {
    return under ? under->GetNode().FindInChildren<engine::Text>(true) : nullptr;
}

}  // namespace

void UIConfirmPanel::OnCreate() {
    if (m_Title) _title0 = m_Title->text;
    if (m_Message) _message0 = m_Message->text;
    _buttonText0.clear();
    for (const engine::Handle<UIButton>& button : m_ButtonList) {
        engine::Text* label = FirstLabel(button.Get());
        // A button without a label still gets an entry, so that the indexes keep matching
        // m_ButtonList.
        _buttonText0.push_back(label ? label->text : std::string());
    }
    // The difference is the frame around the message: a popup of 600 by 400 with a message of 500
    // by 200 gives 100 by 200. FitFrame adds it to the new message size, so 500 by 350 leads to
    // 600 by 550.
    if (m_PopupRoot && m_Message)
        _rectSizeDiff = TransformExt::GetRectSize(m_PopupRoot.Get()) -
                        TransformExt::GetRectSize(m_Message->GetNode().Find<engine::UiRect>());
}

// The result is null without a window, an entry or a record, as it is once OnViewClose has
// detached the record.
UIConfirmData* UIConfirmPanel::Data() const {
    UIWindow* window = uiWindow();
    UIWindowUserData* data = window ? window->GetUserData(std::string(kDataKey), false) : nullptr;
    return data ? data->GetUserObject<UIConfirmData*>() : nullptr;
}

engine::Routine UIConfirmPanel::FitFrame() {
    // The message label takes the size of its new text at the next layout.
    co_await engine::EndOfFrame();
    // Either object may have gone during the wait, so both are checked after it.
    if (!m_PopupRoot || !m_Message) co_return;
    const glm::vec2 size = TransformExt::GetRectSize(m_Message->GetNode().Find<engine::UiRect>()) + _rectSizeDiff;
    TransformExt::SetRectSize(m_PopupRoot.Get(), size.x, size.y);
}

void UIConfirmPanel::OnViewOpen() {
    if (UIConfirmData* data = Data()) {
        if (m_Title) m_Title->text = data->title ? *data->title : _title0;
        if (m_Message) {
            if (data->message) {
                m_Message->text = *data->message;
                StartRoutine(FitFrame());
            } else {
                m_Message->text = _message0;
            }
        }
        for (std::size_t i = 0; i < m_ButtonList.size(); ++i) {
            UIButton* button = m_ButtonList[i].Get();
            if (!button) continue;
            // With a count of 2 and three buttons, buttons 0 and 1 are shown and button 2 is
            // hidden.
            const bool shown = static_cast<int>(i) < data->btnNumber;
            button->GetNode().SetActive(shown);
            if (!shown) continue;
            if (engine::Text* label = FirstLabel(button)) {
                const auto& texts = data->btnTextList();
                // The caller's text comes first, then the label's text remembered by OnCreate,
                // then an empty one.
                label->text = i < texts.size() ? texts[i] : (i < _buttonText0.size() ? _buttonText0[i] : "");
            }
        }
    }
    std::vector<engine::Handle<UIButton>> senders = m_ButtonList;
    // The background joins a copy of the list, since a place in m_ButtonList decides a button's
    // answer.
    senders.push_back(m_BackGround);
    for (const engine::Handle<UIButton>& button : senders) {
        if (!button) continue;
        const engine::ListenerId id = button->onClick().Add([this](UIButton& sender) { OnUIButtonClick(&sender); });
        _listeners.emplace_back(button, id);
    }
}

void UIConfirmPanel::OnUIButtonClick(engine::Object* btnObj) {
    UIConfirmData* data = Data();
    if (!data) return;
    // The background answers 0, button i answers i + 1, and an unknown sender leaves -1.
    int answer = -1;
    if (btnObj && btnObj == m_BackGround.Get()) {
        answer = 0;
    } else {
        for (std::size_t i = 0; i < m_ButtonList.size(); ++i)
            if (btnObj && btnObj == m_ButtonList[i].Get()) answer = static_cast<int>(i) + 1;
    }
    data->callOnConfirmClick(answer);
    if (m_AutoClose) CloseConfirmPanel(data);
}

void UIConfirmPanel::OnViewClose() {
    // The listeners go by their ids, which spares those added by others; left in place, they would
    // answer twice after the view is opened again.
    for (auto& [button, id] : _listeners)
        if (button) button->onClick().Remove(id);
    _listeners.clear();
    if (UIConfirmData* data = Data()) {
        // The record may go back to the pool here; the window must no longer hand it out.
        if (UIWindow* window = uiWindow()) window->GetUserData(std::string(kDataKey), true)->userObject.reset();
        data->onWindowClose();
    }
}

}  // namespace Qv::RDCenter::Vista
