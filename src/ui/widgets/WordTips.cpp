/*
 * Shows floating words for a set time and a mask while the game waits. Both Show calls of the
 * manager go through Take, which gets a node from the level's pool or clones the prefab, places it
 * and arranges its end before any text is set. The waiting mask is driven by two bus messages,
 * subscribed in Start and dropped in OnDestroy.
 */
#include "ui/widgets/WordTips.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "framework/debug/ADebug.h"
#include "framework/events/SimpleEventManager.h"
#include "framework/pool/PoolGameObj.h"

ENGINE_COMPONENT(WordTip)
ENGINE_COMPONENT(WordTipManager)
ENGINE_COMPONENT(WaittingTip)

using Qv::RDCenter::MessageCallback;
using Qv::RDCenter::MessageType;
using Qv::RDCenter::SimpleEventManager;

void WordTip::Show(const std::string& val) {
    if (!text) return;
    text->key.clear();
    text->text = val;
}

void WordTipManager::OnCreate() {
    if (instance && instance.Get() != this) {
        Qv::RDCenter::CustDebug::Log(GetNode().Name(), " log 存在WordTipManager@", instance->GetNode().Name());
        engine::Destroy(engine::Handle<engine::Object>(this));
        // Without this return the copy being destroyed would go on to replace the manager already
        // in place.
        return;
    }
    instance = engine::Handle<WordTipManager>(this);
}

// The caller passes an empty handle and reads the result from it; without a prefab it stays empty.
engine::Handle<engine::Node> WordTipManager::Take(float duration, const glm::vec3& pos,
                                                  engine::Handle<engine::Node>& taken) {
    if (!tipPrefab) return {};
    const std::string key = tipPrefab->Name();
    Qv::RDCenter::PoolGameObj* pool = levelPool ? levelPool() : nullptr;
    if (pool) taken = pool->GetGObj(key);
    // Covers both having no pool and a pool that returns nothing.
    if (!taken) taken = engine::Clone(*tipPrefab, NodeHandle());
    taken->SetActive(true);
    taken->SetPosition(pos);
    // With a pool, a fresh clone is handed over too, under the same key that was asked for.
    if (pool)
        pool->PushInDelay(key, taken, duration, false);
    else
        // Outside a level there is no pool to hand the word back to; it hides and stays here.
        StartRoutine(HideAfter(taken, duration));
    return taken;
}

engine::Routine WordTipManager::HideAfter(engine::Handle<engine::Node> tip, float duration) {
    co_await engine::RealSeconds(duration);
    // The node may be gone by the time the wait ends.
    if (tip) tip->SetActive(false);
}

void WordTipManager::Show(const std::string& val, float duration, const glm::vec3& pos) {
    engine::Handle<engine::Node> taken;
    Take(duration, pos, taken);
    if (!taken) return;
    if (auto* tip = taken->Find<WordTip>()) tip->Show(val);
}

// Leaves the word's text as it is, for prefabs that need no message.
void WordTipManager::Show(float duration, const glm::vec3& pos) {
    engine::Handle<engine::Node> taken;
    Take(duration, pos, taken);
}

void WaittingTip::Start() {
    if (maskGo) maskGo->SetActive(false);
    auto& bus = SimpleEventManager::instance();
    bus.On(MessageType::GAME_SHOW_WAITING, MessageCallback::Bind(this, &WaittingTip::OnShow));
    bus.On(MessageType::GAME_HIDE_WAITING, MessageCallback::Bind(this, &WaittingTip::OnHide));
}

void WaittingTip::OnDestroy() {
    auto& bus = SimpleEventManager::instance();
    // Binds the same object and methods as Start did, so that the bus does not go on calling a
    // destroyed widget.
    bus.Off(MessageType::GAME_SHOW_WAITING, MessageCallback::Bind(this, &WaittingTip::OnShow));
    bus.Off(MessageType::GAME_HIDE_WAITING, MessageCallback::Bind(this, &WaittingTip::OnHide));
}

void WaittingTip::OnShow(const std::any&) {
    if (maskGo) maskGo->SetActive(true);
}

void WaittingTip::OnHide(const std::any&) {
    if (maskGo) maskGo->SetActive(false);
}
