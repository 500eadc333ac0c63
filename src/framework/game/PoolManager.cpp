/*
 * Lends out copies of a prefab and takes them back for reuse. A request records the prefab's key
 * for the copy in `m_GoTag`; a return uses that mark to find the right queue in `m_Pool` and
 * removes it. A second return of the same copy therefore finds no mark and does not queue it
 * twice.
 */
#include "framework/game/PoolManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"

namespace Qv::RDCenter {

std::string PoolManager::KeyOf(const engine::Handle<engine::Node>& prefab) {
    // The generation fills the upper 32 bits, so handles with equal indexes but different
    // generations get different keys: generation 2 and index 5 give "8589934597".
    const std::int64_t id = (static_cast<std::int64_t>(prefab.Generation()) << 32) | prefab.Index();
    return std::to_string(id);
}

engine::Handle<engine::Node> PoolManager::RequestCacheScenit(const engine::Handle<engine::Node>& prefab) {
    if (!prefab) return {};
    const std::string key = KeyOf(prefab);
    engine::Handle<engine::Node> copy;
    auto& queue = m_Pool[key];
    while (!queue.empty() && !copy) {
        copy = queue.front();  // a copy destroyed while idle is skipped
        queue.pop_front();
    }
    if (copy) {
        copy->SetActive(true);
    } else {
        copy = engine::Clone(*prefab);
        const double now = engine::World::Exists() ? engine::World::Current().GetClock().Time() : 0.0;
        copy->SetName(fmt::format("{}{}", prefab->Name(), static_cast<float>(now)));
    }
    // Reused copies need a new mark too, since their return removed the old one.
    m_GoTag[copy.Get()] = key;
    return copy;
}

void PoolManager::ReturnCacheScenit(const engine::Handle<engine::Node>& go) {
    if (!CachePanel) {
        CachePanel = engine::Node::Create("CachePanel");
        CachePanel->KeepAcrossScenes();
    }
    if (!go) return;
    go->SetParent(CachePanel);
    go->SetActive(false);
    auto mark = m_GoTag.find(go.Get());
    if (mark == m_GoTag.end()) return;  // not ours: it waits under the holder, outside the pool
    // The key is copied because `RemoveOutMark` erases the entry that `mark` points to.
    const std::string key = mark->second;
    RemoveOutMark(go);
    m_Pool[key].push_back(go);
}

void PoolManager::RemoveOutMark(const engine::Handle<engine::Node>& go) {
    if (m_GoTag.erase(go.Get()) == 0) engine::LogError("{} was never handed out by the pool", go->Name());
}

void PoolManager::ClearCachePool() {
    m_Pool.clear();
    m_GoTag.clear();
}

}  // namespace Qv::RDCenter
