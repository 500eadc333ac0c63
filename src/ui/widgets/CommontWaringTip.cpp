/*
 * Shows a warning panel with a message and runs a stored action when the panel is hidden. OK and
 * close both lead to HideWind, so they end the same way. The information page works by putting a
 * temporary action in place of the stored one.
 */
#include "ui/widgets/CommontWaringTip.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/ui/Button.h"

ENGINE_COMPONENT(CommontWaringTip)

namespace {

void SetActive(const engine::Handle<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

engine::Button* ButtonOf(const engine::Handle<engine::Node>& node) {
    return node ? node->Find<engine::Button>() : nullptr;
}

// The pointer form of any_cast gives null on a type mismatch instead of throwing. A string literal
// put into an any is held as const char*, so both types are tried.
std::string TextOf(const std::any& message) {
    if (const auto* text = std::any_cast<std::string>(&message)) return *text;
    if (const auto* literal = std::any_cast<const char*>(&message)) return *literal;
    return {};
}

}  // namespace

void CommontWaringTip::OnEnable() {
    Inst = engine::Handle<CommontWaringTip>(this);
}

void CommontWaringTip::Start() {
    SetActive(PanelGO, false);
    if (auto* button = ButtonOf(CloseGo)) closeListener_ = button->onClick.Add(*this, [this] { HideWind(); });
    if (auto* button = ButtonOf(OkGo)) okListener_ = button->onClick.Add(*this, [this] { HideWind(); });
    if (auto* button = ButtonOf(infoBtn)) button->onClick.Add(*this, [this] { OnClickInfo(); });
}

void CommontWaringTip::OnDestroy() {
    if (auto* button = ButtonOf(CloseGo)) button->onClick.Remove(closeListener_);
    if (auto* button = ButtonOf(OkGo)) button->onClick.Remove(okListener_);
}

void CommontWaringTip::ShowWind(const std::any& TipMsg) {
    SetActive(PanelGO, true);
    SetActive(maskGo, true);
    SetActive(infoBtn, isInfo);
    if (LbContent) {
        LbContent->GetNode().SetActive(true);
        LbContent->key.clear();
        LbContent->text = TextOf(TipMsg);
    }
    SetActive(ScrollViewGO, false);
}

void CommontWaringTip::HideWind() {
    // Hidden before the action runs, because the action may show the panel again, as the one set
    // by OnClickInfo does.
    SetActive(PanelGO, false);
    SetActive(maskGo, false);
    // A copy: the action may replace itself.
    if (std::function<void()> action = OnOkAction) action();
}

void CommontWaringTip::OnClickInfo() {
    SetActive(infoBtn, false);
    if (LbContent) LbContent->GetNode().SetActive(false);
    SetActive(ScrollViewGO, true);
    std::function<void()> previous = OnOkAction;
    const std::string message = LbContent ? LbContent->text : std::string();
    engine::Handle<CommontWaringTip> self(this);
    // Once this is set, the first hide brings the message back and restores the earlier action,
    // and the second hide runs that action. The handle turns the call into a no-op if the window
    // is gone by then.
    OnOkAction = [self, previous, message] {
        if (!self) return;
        SetActive(self->infoBtn, true);
        self->ShowWind(message);
        self->OnOkAction = previous;
    };
}
