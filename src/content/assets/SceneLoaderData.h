#pragma once

#include "content/assets/LoaderData.h"

namespace Qv::RDCenter::AASystem {

/// The record of a scene load: it activates the loaded scene at completion when asked to, and only a scene that
/// did load.
class SceneLoaderData : public LoaderData<SceneInstance> {
public:
    bool allowSceneActivation() const { return _allowSceneActivation; }
    void setAllowSceneActivation(bool allow) { _allowSceneActivation = allow; }
    /// The loaded scene's name once the load has completed; empty before.
    std::string SceneName() const { return _completeResult ? _completeResult->sceneName : std::string(); }

    void doOnComplete() override;
    /// Makes the loaded scene the active one; nothing when the scene did not load.
    static void ActivateScene(const std::shared_ptr<const SceneInstance>& scene);

protected:
    void doReleaseData() override;

private:
    bool _allowSceneActivation = false;
};

}  // namespace Qv::RDCenter::AASystem
