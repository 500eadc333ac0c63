/*
 * Keeps idle nodes in one queue per key, pushing at the back and taking from the front. A node can
 * go back at once, or through a routine that first waits for a delay or for a particle effect to
 * end. Both routines finish in PushIn, so a waiting node is neither counted nor handed out by this
 * pool on their account.
 */
#include "framework/pool/PoolGameObj.h"

#include "engine/scene/ComponentTypes.h"
#include "framework/debug/UILogger.h"
#include "framework/pool/IParticleLife.h"

namespace Qv::RDCenter {

ENGINE_COMPONENT(PoolGameObj)

engine::Handle<engine::Node> PoolGameObj::GetGObj(const std::string& key) {
    const auto found = dicPoolObjS.find(key);
    if (found == dicPoolObjS.end() || found->second.empty()) return {};
    engine::Handle<engine::Node> oldest = found->second.front();
    found->second.pop_front();
    // Drops the emptied queue, so keys no longer in use don't pile up in the map.
    if (found->second.empty()) dicPoolObjS.erase(found);
    return oldest;
}

void PoolGameObj::PushIn(const std::string& key, engine::Handle<engine::Node> gObj) {
    dicPoolObjS[key].push_back(gObj);
}

std::size_t PoolGameObj::Count(const std::string& key) const {
    const auto found = dicPoolObjS.find(key);
    return found == dicPoolObjS.end() ? 0 : found->second.size();
}

void PoolGameObj::PushInDelay(const std::string& key, engine::Handle<engine::Node> gObj, float time, bool state) {
    if (!gObj) {
        if (UILogger* logger = UILogger::Instance()) logger->Log("PushInDelay gObj NULL");
        return;
    }
    StartRoutine(ReturnLater(key, gObj, time, state));
}

// Takes the key by value because the routine outlives the call that started it; a reference could
// dangle after the wait.
engine::Routine PoolGameObj::ReturnLater(std::string key, engine::Handle<engine::Node> gObj, float time, bool state) {
    co_await engine::RealSeconds(time);
    // An object destroyed while it waited is dropped.
    if (!gObj) co_return;
    gObj->SetActive(state);
    PushIn(key, gObj);
}

void PoolGameObj::PushInParticleS(const std::string& key, engine::Handle<engine::Node> gObj) {
    if (!gObj) return;
    StartRoutine(ReturnAfterParticles(key, gObj));
}

engine::Routine PoolGameObj::ReturnAfterParticles(std::string key, engine::Handle<engine::Node> gObj) {
    IParticleLife* effect = gObj->FindInChildren<IParticleLife>();
    // The handle notices when the component is destroyed, which the bare interface pointer can't.
    // With no effect found it is null, and the node goes back without waiting.
    engine::Handle<engine::Component> effectHandle(dynamic_cast<engine::Component*>(effect));
    const auto alive = [gObj, effectHandle] {
        auto* life = dynamic_cast<IParticleLife*>(effectHandle.Get());
        return gObj && life && life->IsAlive();
    };
    while (alive()) co_await engine::EndOfFrame();
    if (!gObj) co_return;
    gObj->SetActive(false);
    PushIn(key, gObj);
}

}  // namespace Qv::RDCenter
