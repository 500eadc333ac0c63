#pragma once

#include <deque>
#include <string>
#include <unordered_map>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "framework/base/Singleton.h"

namespace Qv::RDCenter {

/// Caches copies of templates per template under one holder object that survives scene loads.
class PoolManager : public Singleton<PoolManager> {
public:
    /// The oldest idle copy of `prefab`, activated, or a new copy named after it and the game clock.
    engine::Handle<engine::Node> RequestCacheScenit(const engine::Handle<engine::Node>& prefab);
    /// Parks `go` under the holder, inactive; a copy that this pool handed out becomes idle again.
    void ReturnCacheScenit(const engine::Handle<engine::Node>& go);
    /// Forgets every queue and mark; idle copies stay under the holder.
    void ClearCachePool();
    void Dispose() override { ClearCachePool(); }

    engine::Handle<engine::Node> CachePanel;

private:
    static std::string KeyOf(const engine::Handle<engine::Node>& prefab);
    void RemoveOutMark(const engine::Handle<engine::Node>& go);

    std::unordered_map<std::string, std::deque<engine::Handle<engine::Node>>> m_Pool;
    std::unordered_map<engine::Node*, std::string> m_GoTag;
};

}  // namespace Qv::RDCenter
