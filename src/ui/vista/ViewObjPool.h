#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "ui/vista/ViewAssetLoader.h"

namespace Qv::RDCenter::Vista {

/// The pool of one asset key's views: loads the view template once and keeps closed views for reuse.
class ViewObjPool : public engine::Behaviour {
public:
    static constexpr int kDefaultMaxCache = 8;

    std::string poolName;

    int maxCacheNumber() const { return maxCacheNumber_; }
    /// A negative number is ignored; lowering it destroys the kept views beyond it.
    void setMaxCacheNumber(int value);
    /// Makes an inactive template instance the pool's asset.
    void SetPresetAsset(engine::Handle<engine::Node> preset);
    void SetLoadAssetParams(IViewAssetLoader* loader, std::string path);

    bool CanGetObject() const;
    bool CanLoadAsset() const;
    /// True once a load has answered without an asset: the pool will never give an object.
    bool LoadFailed() const { return loadFailed_; }
    /// Starts the load once; the callback runs when it answers.
    void LoadAssetAsync(std::function<void()> onComplete, int callbackId);
    void RemoveLoadOnComplete(int callbackId);
    /// The newest kept view, or a new instance, under the parent and active; null when the pool has no asset.
    engine::Node* GetInstance(engine::Node& parent);
    void ReleaseObject(engine::Node* object);
    void ClearCache();
    int countInactive() const;

private:
    std::optional<ViewAsset> asset_;
    engine::Handle<engine::Node> preset_;
    IViewAssetLoader* loader_ = nullptr;
    std::string path_;
    int maxCacheNumber_ = kDefaultMaxCache;
    bool loading_ = false;
    bool loadFailed_ = false;
    std::vector<std::pair<int, std::function<void()>>> pending_;
    std::vector<engine::Handle<engine::Node>> kept_;
};

}  // namespace Qv::RDCenter::Vista
