#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

/// Keeps its object across scene loads from its start on: the home of the account bridge, "LiveInAllScene".
class LiveInAllCmd : public engine::Behaviour {
public:
    ENGINE_FIELDS()
    void Start() override;
};

/// Loads the scene `sceneN` through the scene module as soon as it is created.
class LoadSceneInAwake : public engine::Behaviour {
public:
    std::string sceneN;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, sceneN)
    void OnCreate() override;
};

/// Loads the scene `sceneN` through the scene module when it starts.
class LoadSceneInStart : public engine::Behaviour {
public:
    std::string sceneN;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, sceneN)
    void Start() override;
};

/// The scene's index marker; the first one binds itself and later copies remove themselves.
class CurSceneIndexControl : public engine::Behaviour {
public:
    int curIndex = 1;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, curIndex)

    static CurSceneIndexControl* instance();
    void OnCreate() override;
    void OnDestroy() override;
};
