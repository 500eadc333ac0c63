/*
 * Shows short messages in a panel window that closes when the last item has run out. ShowToast
 * puts the text in a queue kept in the window's user data and asks the window to call
 * ShowNextMessage once its view is open, so a toast sent before that is kept. Each such call moves
 * one text into a pooled UIToastItem, whose routine grows it, waits and reports back to
 * OnItemShowComplete.
 */
#include "ui/vista/UIToastPanel.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"
#include "framework/extensions/TransformExt.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(UIToastItem)
ENGINE_COMPONENT(UIToastPanel)

namespace {

double RealNow() {
    return engine::World::Current().GetClock().RealTime();
}

}  // namespace

void UIToastItem::OnCreate() {
    _rectXF = GetNode().Find<engine::UiRect>();
    if (_rectXF) m_OriginRectSize = TransformExt::GetRectSize(_rectXF);
}

void UIToastItem::ShowMessage(const std::string& msg, float duration, std::function<void(UIToastItem&)> onComplete) {
    StartRoutine(Show(msg, duration, std::move(onComplete)));
}

engine::Routine UIToastItem::Show(std::string msg, float duration, std::function<void(UIToastItem&)> onComplete) {
    std::optional<glm::vec2> endSize;
    if (m_Message) {
        m_Message->text = msg;
        // The label takes its size from its text at the next layout, which has run by the end of the frame.
        co_await engine::EndOfFrame();
        // The label may have gone during the wait, so the handle is tested again.
        if (m_Message) {
            endSize = TransformExt::GetRectSize(m_Message->GetNode().Find<engine::UiRect>()) + m_TextPadding;
            if (m_FadeTimePadding <= 0 && _rectXF) TransformExt::SetRectSize(_rectXF, endSize->x, endSize->y);
        }
    }
    if (duration <= 0) {
        if (onComplete) onComplete(*this);
        co_return;
    }
    // Taken after the wait for the layout, so that frame does not shorten the showing.
    const double start = RealNow();
    // The growth ends on the text's size exactly, even when no frame falls on the end of the growing time.
    bool grown = false;
    for (;;) {
        // Subtracted as doubles and narrowed afterwards: at 100000 seconds a float clock would
        // step by about 0.008 seconds.
        const auto elapsed = static_cast<float>(RealNow() - start);
        if (m_FadeTimePadding > 0 && !grown && endSize && _rectXF) {
            const float t = std::clamp(elapsed / m_FadeTimePadding, 0.0f, 1.0f);
            grown = t >= 1;
            // With a width of 100 growing to 300 over 0.2 seconds, 0.05 seconds give t = 0.25 and
            // a width of 150.
            const glm::vec2 size = m_OriginRectSize + t * (*endSize - m_OriginRectSize);
            TransformExt::SetRectSize(_rectXF, size.x, size.y);
        }
        if (elapsed >= duration) {
            if (onComplete) onComplete(*this);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void UIToastPanel::OnCreate() {
    // The name must match the one ShowToast queues, or the call ends in a logged warning and the
    // message stays in the queue.
    RegisterMethodAction([this] { ShowNextMessage(); }, "ShowNextMessage");
}

void UIToastPanel::ShowToast(const std::string& message, const std::string& assetKey,
                             const std::optional<std::string>& layerName) {
    UIWindow* window = QvVista::GetOrOpenPanelUIWindow(assetKey, layerName);
    if (!window) return;
    UIWindowUserData* data = window->GetUserData(std::string(kQueueKey), true);
    if (!data) return;
    auto queue = data->GetUserObject<MessageQueue>();
    if (!queue) {
        queue = std::make_shared<std::deque<std::string>>();
        data->userObject = queue;
    }
    queue->push_back(message);
    // One call is queued per message, even when the name is already waiting: three toasts before
    // the view opens give three calls, and each takes one message.
    window->InvokeViewMethodAfterOpen("ShowNextMessage");
}

UIToastPanel::MessageQueue UIToastPanel::Queue(bool create) {
    UIWindow* window = uiWindow();
    UIWindowUserData* data = window ? window->GetUserData(std::string(kQueueKey), create) : nullptr;
    return data ? data->GetUserObject<MessageQueue>() : nullptr;
}

void UIToastPanel::ShowNextMessage() {
    // Without a pool or a place to stack, the message waits in the queue.
    if (!m_ItemPool || !m_LayoutGroup) return;
    const MessageQueue queue = Queue(false);
    if (!queue || queue->empty()) return;
    // Copied before the pop, which destroys the string in the queue.
    const std::string message = queue->front();
    queue->pop_front();
    UIToastItem* item = m_ItemPool->GetObject<UIToastItem>(&m_LayoutGroup->GetNode());
    if (!item) return;
    item->ShowMessage(message, m_ShowTime, [this](UIToastItem& done) { OnItemShowComplete(done); });
    _showingItems.emplace_back(item);
}

void UIToastPanel::OnItemShowComplete(UIToastItem& item) {
    if (m_ItemPool) m_ItemPool->ReleaseObject(&item);
    // Dead handles go too, so a destroyed item cannot keep the panel open. With a show time of 1
    // second and toasts at 0 and 0.4, the first end leaves one item and the panel stays; the end
    // at about 1.4 empties the list and closes the window.
    std::erase_if(_showingItems,
                  [&item](const engine::Handle<UIToastItem>& showing) { return !showing || showing.Get() == &item; });
    if (_showingItems.empty()) {
        if (UIWindow* window = uiWindow()) window->CloseMyself();
    }
}

void UIToastPanel::OnViewOpen() {
    _showingItems.clear();
}

void UIToastPanel::OnViewClose() {
    _showingItems.clear();
}

}  // namespace Qv::RDCenter::Vista
