#pragma once

#include "engine/scene/Node.h"
#include "framework/base/StageSingleton.h"

/// What the start-up canvas's loading view offers its manager; the view itself belongs to the game's entry.
class ILoadingView {
public:
    virtual ~ILoadingView() = default;
    /// `progress` from 0 to 1; `animate` moves the bar to it instead of setting it.
    virtual void SetProgress(float progress, bool animate) = 0;
};

/// The start-up loading canvas, shown from the entry's first step until the game shell has started.
class LoadingManager : public Qv::RDCenter::StageSingleton<LoadingManager> {
public:
    /// The built-in canvas template, which does not go through the asset system: that is not running yet.
    static constexpr const char* kCanvasPath = "NotAB/UI/Prefab/LoadingCanvas";
    ENGINE_FIELDS()

    void InitLoading();
    /// `count` in percent; does nothing without a loading view.
    void SetProgress(int count, bool isAnimal);
    void CloseLoading();

    engine::Node* loadingObj() const { return loadingObj_.Get(); }
    /// The loading view of the canvas shown now; null without one.
    ILoadingView* currentLoadingView() const { return currentLoadingViewComponent_ ? currentLoadingView_ : nullptr; }

protected:
    void Init() override {}

private:
    bool loadingStartLoaded_ = false;
    engine::Handle<engine::Node> loadingObj_;
    ILoadingView* currentLoadingView_ = nullptr;
    engine::Handle<engine::Component> currentLoadingViewComponent_;
};
