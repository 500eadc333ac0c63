#pragma once

#include <functional>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

/// The tip that announces the star collection: 72 hours from the game's first start, counting down each second.
class StartCollectStarTip : public engine::Behaviour {
public:
    engine::Handle<engine::Text> timeTxt;
    engine::Handle<engine::Node> clockDir;
    engine::Handle<engine::Node> okBtn;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, timeTxt, clockDir, okBtn)

    static constexpr long long kCollectionSeconds = 72LL * 3600;

    void Start() override;
    void OnEnable() override;
    void OnClick();

    /// The countdown's first reading: never below zero, so a late opening shows 00:00:00 until the first tick.
    static long long Left(long long startTime, long long now);
    /// The reading one tick later: down a second, and back to 72 hours from zero.
    static long long Tick(long long left);

private:
    engine::Routine FlashTimeTxtCor(long long left);
};

/// The star-bit collector of the castle menu. Only its visibility is live; a click runs the actions a guide adds.
class CollectorStarBit : public engine::Behaviour {
public:
    std::vector<std::function<void()>> onClickAct;
    ENGINE_FIELDS()
    void Start() override;
    void OnClick();
};
