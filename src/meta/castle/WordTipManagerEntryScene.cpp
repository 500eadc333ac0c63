/*
 * Puts a copy of a template node on screen at a given spot for a given time. Both Show overloads
 * go through Take, which asks the UI manager's pool for a node, clones the template when the pool
 * has none, and books the node's return.
 */
#include "meta/castle/WordTipManagerEntryScene.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "meta/castle/CastleMenus.h"
#include "ui/widgets/WordTips.h"

ENGINE_COMPONENT(WordTipManagerEntryScene)

void WordTipManagerEntryScene::OnCreate() {
    // A later copy destroys itself and leaves the handle on the first.
    if (instance && instance.Get() != this) {
        engine::LogInfo("{} log 存在WordTipManagerEntryScene@{}", GetNode().Name(), instance->GetNode().Name());
        engine::Destroy(engine::Handle<engine::Object>(this));
        return;
    }
    instance = engine::Handle<WordTipManagerEntryScene>(this);
}

engine::Handle<engine::Node> WordTipManagerEntryScene::Take(float duration, const glm::vec3& pos) {
    auto* manager = CastleBuilding::UIManager::instance();
    Qv::RDCenter::PoolGameObj* pool = manager ? manager->_PoolGameObj.Get() : nullptr;
    if (!tipPrefab || !pool) return {};
    // Taking and returning must use the same key, or returned nodes would not be found again.
    const std::string key = tipPrefab->Name();
    engine::Handle<engine::Node> taken = pool->GetGObj(key);
    if (!taken) taken = engine::Clone(*tipPrefab, tipPrefab->ParentHandle());
    taken->SetActive(true);
    taken->SetPosition(pos);
    pool->PushInDelay(key, taken, duration, false);
    return taken;
}

void WordTipManagerEntryScene::Show(const std::string& val, float duration, const glm::vec3& pos) {
    engine::Handle<engine::Node> taken = Take(duration, pos);
    if (!taken) return;
    if (auto* tip = taken->Find<WordTip>()) tip->Show(val);
}

void WordTipManagerEntryScene::Show(float duration) {
    if (tipPrefab) Take(duration, tipPrefab->Position());
}
