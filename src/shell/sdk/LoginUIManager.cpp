#include "shell/sdk/LoginUIManager.h"
#include "framework/base/FirstOfKind.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "framework/events/SimpleEventManager.h"
#include "shell/sdk/LoginDialogs.h"

ENGINE_COMPONENT(LoginUIManager)

namespace {

constexpr float kBusTipSeconds = 3.0f;

engine::Handle<LoginUIManager>& Bound() {
    static engine::Handle<LoginUIManager> bound;
    return bound;
}

Qv::RDCenter::MessageCallback TipCallback(LoginUIManager* manager, void (LoginUIManager::*method)(const std::any&)) {
    return Qv::RDCenter::MessageCallback::Bind(manager, method);
}

}  // namespace

LoginUIManager* LoginUIManager::instance() {
    return Bound().Get();
}

void LoginUIManager::OnCreate() {
    Qv::RDCenter::BindFirstOfKind(Bound(), *this, "LoginUIManager");
}

void LoginUIManager::OnEnable() {
    if (Bound().Get() != this) return;
    Qv::RDCenter::SimpleEventManager::Inst().On(Qv::RDCenter::MessageType::GAME_SHOWTIP,
                                                TipCallback(this, &LoginUIManager::OnShowTip));
}

void LoginUIManager::OnDisable() {
    Qv::RDCenter::SimpleEventManager::Inst().Off(Qv::RDCenter::MessageType::GAME_SHOWTIP,
                                                 TipCallback(this, &LoginUIManager::OnShowTip));
}

void LoginUIManager::OnDestroy() {
    Qv::RDCenter::UnbindFirstOfKind(Bound(), *this);
}

void LoginUIManager::ShowTip(const std::string& text, float seconds) {
    if (txtTip) txtTip->Log(text, seconds);
}

void LoginUIManager::OnShowTip(const std::any& text) {
    if (const auto* shown = std::any_cast<std::string>(&text)) ShowTip(*shown, kBusTipSeconds);
}

void LoginUIManager::Activate(const engine::Handle<engine::Node>& root) {
    if (root) root->SetActive(true);
}

LoginInfoTip* LoginUIManager::GetLoginInfoTip() {
    return loginUIObj ? loginUIObj->Find<LoginInfoTip>() : nullptr;
}
