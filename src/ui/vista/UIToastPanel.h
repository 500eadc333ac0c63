#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "framework/pool/ComponentPool.h"
#include "ui/vista/UIViewBase.h"
#include "ui/vista/UIWindow.h"

namespace Qv::RDCenter::Vista {

/// One short message of the toast panel: it grows to its text and stays for its time.
class UIToastItem : public engine::Behaviour {
public:
    engine::Handle<engine::Text> m_Message;
    /// Added to the text's size.
    glm::vec2 m_TextPadding{0};
    /// Seconds over which the item grows to its text; 0 or less takes the text's size at once.
    float m_FadeTimePadding = 0.2f;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, m_Message, m_TextPadding, m_FadeTimePadding)

    glm::vec2 m_OriginRectSize{0};

    void OnCreate() override;
    /// Shows the message for `duration` seconds of real time after its first frame, then calls `onComplete`.
    void ShowMessage(const std::string& msg, float duration, std::function<void(UIToastItem&)> onComplete);

private:
    engine::Routine Show(std::string msg, float duration, std::function<void(UIToastItem&)> onComplete);
    engine::UiRect* _rectXF = nullptr;
};

/// A panel that stacks short messages side by side and closes itself when the last has gone.
class UIToastPanel : public UIViewBase {
public:
    static constexpr const char* kQueueKey = "msgQueue";
    using MessageQueue = std::shared_ptr<std::deque<std::string>>;

    engine::Handle<ComponentPool> m_ItemPool;
    engine::Handle<engine::LayoutGroup> m_LayoutGroup;
    float m_ShowTime = 1;
    ENGINE_DERIVED_FIELDS(UIViewBase, m_ItemPool, m_LayoutGroup, m_ShowTime)

    /// Queues the message on the newest window of `assetKey` (opening one when there is none) and shows it once
    /// the view is open.
    static void ShowToast(const std::string& message, const std::string& assetKey,
                          const std::optional<std::string>& layerName = std::nullopt);
    /// Shows the oldest queued message in an item of its own.
    void ShowNextMessage();

    void OnCreate() override;
    void OnViewOpen() override;
    void OnViewClose() override;
    std::size_t ShowingCount() const { return _showingItems.size(); }

private:
    MessageQueue Queue(bool create);
    void OnItemShowComplete(UIToastItem& item);
    std::vector<engine::Handle<UIToastItem>> _showingItems;
};

}  // namespace Qv::RDCenter::Vista
