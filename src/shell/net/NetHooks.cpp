/*
 * Routes what the server clients ask of the interface to a replaceable hook, or to a default when
 * no hook is set. The hooks live in one process-wide object and are looked up again at each call,
 * so an owner may install or replace one at any time and the next call uses it. The waiting calls
 * at the end have no hook and go straight to the message bus.
 */
#include "shell/net/NetHooks.h"

#include "content/strings/LocalizationStringManager.h"
#include "engine/scene/World.h"
#include "framework/events/SimpleEventManager.h"

using Qv::RDCenter::MessageType;
using Qv::RDCenter::SimpleEventManager;

NetHooks& NetHooks::Current() {
    static NetHooks hooks;
    return hooks;
}

void NetHooks::ShowToast(const std::string& text, float seconds) {
    if (Current().showToast) return Current().showToast(text, seconds);
    // GAME_SHOWTIP carries the text alone, so the requested duration has no effect on this path.
    SimpleEventManager::Inst().DispatchMsg(MessageType::GAME_SHOWTIP, text);
}

void NetHooks::ShowWarning(const std::string& text) {
    if (Current().showWarning) return Current().showWarning(text);
    SimpleEventManager::Inst().DispatchMsg(MessageType::GAME_SHOWWIND, text);
}

void NetHooks::AfterPlayerData(std::function<void()> work) {
    if (Current().afterPlayerData) return Current().afterPlayerData(std::move(work));
    // Without a queue owner the work runs inside this call, before it returns.
    work();
}

std::string NetHooks::Localise(const std::string& key) {
    if (Current().localise) return Current().localise(key);
    // The string tables are not consulted before a world exists; the caller gets the raw key as
    // its text.
    if (!engine::World::Exists()) return key;
    return LocalizationStringManager::Instance().GetLanguageByKey(key);
}

void ShowWaiting() {
    SimpleEventManager::Inst().DispatchMsg(MessageType::GAME_SHOW_WAITING);
}

void HideWaiting() {
    SimpleEventManager::Inst().DispatchMsg(MessageType::GAME_HIDE_WAITING);
}
