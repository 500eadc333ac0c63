#pragma once

#include <vector>

#include "engine/core/Promise.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/scene/Behaviour.h"
#include "ui/widgets/TweenImgCol.h"

/// The story scene: three pictures fade in one after another while the main-line level scene loads behind them; a
/// tap after the end unloads the story and leaves the level.
class StoryManager : public engine::Behaviour {
public:
    engine::Handle<TweenImgCol> story1TweenImgCol, story2TweenImgCol, story3TweenImgCol;
    engine::Handle<engine::Node> endTipObj;
    bool showEnd = false;
    bool hadClickContinue = false;
    /// The load of the level behind the story: settles when the level has loaded, or could not be.
    engine::Promise<void> asyncOperationLoadScene;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, story1TweenImgCol, story2TweenImgCol, story3TweenImgCol, endTipObj)

    static StoryManager* instance();

    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;
    void OnUpdate() override;
    void Show();

private:
    engine::Routine ShowCor();
    void OnUnLoadThisScene(const std::string& scene);
    engine::ListenerId unloadListener_ = 0;
};

/// The loader scene: shows the next of its illustrations each time it opens, and, when a scene is waiting to be
/// entered, loads it and then unloads itself.
class LoadiSceneManag : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::Node>> loadiUIObjS;
    bool hadRun = false;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, loadiUIObjS)

    void OnEnable() override;

private:
    engine::Routine LoadCor();
};
