#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Promise.h"
#include "engine/core/Signal.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "framework/pool/ObjectPool.h"
#include "framework/pool/PoolHooks.h"
#include "ui/vista/UICDButton.h"
#include "ui/vista/UIViewBase.h"
#include "ui/vista/UIWindow.h"

namespace Qv::RDCenter::Vista {

/// One request to the confirm dialog: its texts, how many buttons it shows, and the answer once given (0 for the
/// background or a close without an answer, i + 1 for button i, -1 for an unknown sender). Records come from `Pool`
/// and go back to it when the dialog has closed and every wait has seen the answer.
class UIConfirmData : public IGetFromPool, public IReleaseToPool {
public:
    static ObjectPool<UIConfirmData>& Pool() { return ObjectPool<UIConfirmData>::Instance(); }
    static UIConfirmData* GetUIConfirmData() { return Pool().GetObject(); }

    engine::Handle<UIWindow> uiWindow;
    std::optional<std::string> title;
    std::optional<std::string> message;
    int btnNumber = 1;
    std::function<void(UIWindow*, int)> onConfirmClick;
    std::optional<int> confirmFlag;

    std::vector<std::string>& btnTextList() { return _btnTextList; }
    /// Appends a button text and shows at least as many buttons as there are texts.
    UIConfirmData& addButtonText(const std::string& text);
    void callOnConfirmClick(int flag);
    /// Answers with the answer once it is given.
    engine::Promise<int> waitForConfirm();
    /// The dialog has closed: a dialog closed without an answer answers 0, and the record goes back to the pool
    /// once no wait is pending.
    void onWindowClose();
    int waitCount() const { return _waitCount; }

    void onGetFromPool(IObjectPool* pool) override;
    void onReleaseToPool(IObjectPool* pool) override;

private:
    /// Hands the record back to the pool once no wait is pending; settles when it has.
    engine::Promise<void> ReleaseWhenIdle();
    std::vector<std::string> _btnTextList;
    std::vector<engine::Promise<int>> _waits;
    int _waitCount = 0;
};

/// A dialog with a title, a message and up to as many buttons as its template has; the answer goes to the record
/// it was opened with.
class UIConfirmPanel : public UIViewBase {
public:
    static constexpr const char* kDataKey = "_";

    engine::Handle<engine::Text> m_Title;
    engine::Handle<engine::Text> m_Message;
    engine::Handle<engine::UiRect> m_PopupRoot;
    engine::Handle<UIButton> m_BackGround;
    std::vector<engine::Handle<UIButton>> m_ButtonList;
    bool m_AutoClose = true;
    ENGINE_DERIVED_FIELDS(UIViewBase, m_Title, m_Message, m_PopupRoot, m_BackGround, m_ButtonList, m_AutoClose)

    /// Opens a new dialog window; null when none could be opened.
    static UIConfirmData* OpenConfirmPanel(const std::string& title, const std::string& message,
                                           const std::string& assetKey,
                                           const std::optional<std::string>& layerName = std::nullopt);
    static void CloseConfirmPanel(UIConfirmData* data);

    void OnCreate() override;
    void OnViewOpen() override;
    void OnViewClose() override;
    virtual void OnUIButtonClick(engine::Object* btnObj);

private:
    UIConfirmData* Data() const;
    engine::Routine FitFrame();
    std::string _title0, _message0;
    std::vector<std::string> _buttonText0;
    glm::vec2 _rectSizeDiff{0};
    std::vector<std::pair<engine::Handle<UIButton>, engine::ListenerId>> _listeners;
};

}  // namespace Qv::RDCenter::Vista
