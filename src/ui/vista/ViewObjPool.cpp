/*
 * Serves views from two sources: closed ones, kept inactive under the pool's own node, and the
 * pool's asset, which comes from a load by path or from a preset. A caller queues a callback with
 * LoadAssetAsync, takes views through GetInstance once the load has answered, and gives them back
 * through ReleaseObject. The kept list holds handles, so an entry whose node was destroyed
 * elsewhere tests as null and is passed over.
 */
#include "ui/vista/ViewObjPool.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(ViewObjPool)

void ViewObjPool::setMaxCacheNumber(int value) {
    if (value < 0) return;
    maxCacheNumber_ = value;
    // Trims from the back, so the views kept last go first: with 5 kept and a new limit of 3, the
    // last two are destroyed.
    while (static_cast<int>(kept_.size()) > maxCacheNumber_) {
        if (kept_.back()) engine::Destroy(kept_.back());
        kept_.pop_back();
    }
}

void ViewObjPool::SetPresetAsset(engine::Handle<engine::Node> preset) {
    preset_ = preset;
    if (!preset) return;
    preset->SetActive(false);
    preset->SetParent(NodeHandle());
    asset_ = [preset](engine::Handle<engine::Node> parent) -> engine::Handle<engine::Node> {
        if (!preset) return {};
        engine::Handle<engine::Node> copy = engine::Clone(*preset, parent);
        copy->SetActive(true);
        return copy;
    };
}

void ViewObjPool::SetLoadAssetParams(IViewAssetLoader* loader, std::string path) {
    if (preset_) {
        engine::LogError("{} has a preset asset: its load parameters stay unset", poolName);
        return;
    }
    loader_ = loader;
    path_ = std::move(path);
}

bool ViewObjPool::CanGetObject() const {
    for (const auto& kept : kept_) {
        if (kept) return true;
    }
    return asset_.has_value();
}

bool ViewObjPool::CanLoadAsset() const {
    return loader_ && !path_.empty();
}

// Requests made while a load is running only join the queue, so three calls in a row ask the
// loader once and run three callbacks. Without a loader or a path the callback is neither queued
// nor run.
void ViewObjPool::LoadAssetAsync(std::function<void()> onComplete, int callbackId) {
    if (!CanLoadAsset()) {
        engine::LogWarning("{} has no loader or path to load its view from", poolName);
        return;
    }
    pending_.emplace_back(callbackId, std::move(onComplete));
    if (loading_) return;
    // Set before the loader is asked: an answer given inside that call clears the flag, and
    // setting it afterwards would leave the pool loading for good.
    loading_ = true;
    engine::Handle<ViewObjPool> self(this);
    loader_->LoadAssetAsync(path_, [self](std::optional<ViewAsset> asset) {
        if (!self) return;
        self->loading_ = false;
        self->loadFailed_ = !asset.has_value();
        self->asset_ = std::move(asset);
        // The queue is emptied before the first callback runs, so a callback that asks for another
        // load adds to a fresh list and not to the one being walked.
        auto callbacks = std::move(self->pending_);
        self->pending_.clear();
        for (auto& [id, callback] : callbacks) callback();
    });
}

void ViewObjPool::RemoveLoadOnComplete(int callbackId) {
    std::erase_if(pending_, [callbackId](const auto& entry) { return entry.first == callbackId; });
}

engine::Node* ViewObjPool::GetInstance(engine::Node& parent) {
    while (!kept_.empty()) {
        engine::Handle<engine::Node> kept = kept_.back();
        kept_.pop_back();
        if (!kept) continue;
        kept->SetParent(engine::Handle<engine::Node>(&parent));
        kept->SetActive(true);
        return kept.Get();
    }
    if (!asset_) return nullptr;
    return (*asset_)(engine::Handle<engine::Node>(&parent)).Get();
}

void ViewObjPool::ReleaseObject(engine::Node* object) {
    if (!object) return;
    // A pool with neither an asset nor load parameters adopts the released object as its preset
    // instead of keeping it for reuse.
    if (!asset_ && !CanLoadAsset()) {
        SetPresetAsset(engine::Handle<engine::Node>(object));
        return;
    }
    // Counts live entries rather than the list's size, so dead handles take no room from views
    // that can be reused.
    if (maxCacheNumber_ == 0 || countInactive() >= maxCacheNumber_) {
        engine::Destroy(engine::Handle<engine::Node>(object));
        return;
    }
    object->SetActive(false);
    object->SetParent(NodeHandle());
    kept_.emplace_back(object);
}

void ViewObjPool::ClearCache() {
    for (const auto& kept : kept_) {
        if (kept) engine::Destroy(kept);
    }
    kept_.clear();
}

int ViewObjPool::countInactive() const {
    int count = 0;
    for (const auto& kept : kept_) count += kept ? 1 : 0;
    return count;
}

}  // namespace Qv::RDCenter::Vista
