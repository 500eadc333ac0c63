#pragma once

#include <deque>
#include <string>

#include <map>
#include "engine/scene/Behaviour.h"
#include "engine/scene/Node.h"

namespace Qv::RDCenter {

/// Idle scene objects kept for reuse under a key, usually their template's name, and handed out oldest first.
class PoolGameObj : public engine::Behaviour {
public:
    /// The oldest object under the key, unchanged, or null.
    engine::Handle<engine::Node> GetGObj(const std::string& key);
    /// Returns the object at once; duplicates are not checked.
    void PushIn(const std::string& key, engine::Handle<engine::Node> gObj);
    /// After `time` real seconds, sets the object's active state and returns it.
    void PushInDelay(const std::string& key, engine::Handle<engine::Node> gObj, float time, bool state);
    /// Once the object's particle effect has died out, deactivates and returns it.
    void PushInParticleS(const std::string& key, engine::Handle<engine::Node> gObj);

    std::size_t Count(const std::string& key) const;

private:
    engine::Routine ReturnLater(std::string key, engine::Handle<engine::Node> gObj, float time, bool state);
    engine::Routine ReturnAfterParticles(std::string key, engine::Handle<engine::Node> gObj);

    std::map<std::string, std::deque<engine::Handle<engine::Node>>> dicPoolObjS;
};

}  // namespace Qv::RDCenter
