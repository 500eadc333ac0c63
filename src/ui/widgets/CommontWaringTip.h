#pragma once

#include <any>
#include <functional>
#include <string>

#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

/// The common warning window: a message with OK and close, and an optional information page.
class CommontWaringTip : public engine::Behaviour {
public:
    engine::Handle<engine::Node> CloseGo, OkGo;
    engine::Handle<engine::Node> PanelGO;
    engine::Handle<engine::Text> LbContent;
    engine::Handle<engine::Node> maskGo;
    /// The copy that became active last.
    static inline engine::Handle<CommontWaringTip> Inst;
    engine::Handle<engine::Node> infoBtn;
    engine::Handle<engine::Node> ScrollViewGO;
    /// Runs after every hide; it stays set afterwards.
    std::function<void()> OnOkAction;
    bool isInfo = true;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, CloseGo, OkGo, PanelGO, LbContent, maskGo, infoBtn, ScrollViewGO, isInfo)

    /// Shows the message, a text; anything else shows an empty message. A second call replaces the message.
    void ShowWind(const std::any& TipMsg);
    void HideWind();
    /// Opens the information page; the next hide comes back to the message instead of finishing.
    void OnClickInfo();

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::ListenerId closeListener_ = 0, okListener_ = 0;
};
