#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "ui/widgets/TweenPos.h"

/// One set of keys for a `TweenPos`.
struct TweenPosStateInfo {
    std::vector<glm::vec3> states;
    std::vector<float> times;
    ENGINE_FIELDS(states, times)
};

/// Key sets that a looping tween takes in turn.
class TweenPosInfo : public engine::Component {
public:
    std::vector<TweenPosStateInfo> statesList;
    ENGINE_DERIVED_FIELDS(engine::Component, statesList)
};

/// Plays a `TweenPos` over and over from its first position while its object is active.
class TweenPosLooper : public engine::Behaviour {
public:
    /// The object's own when unset.
    engine::Handle<TweenPos> tweenPos;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, tweenPos)

    void OnEnable() override;
    void OnDisable() override;
};

/// A drifting cloud: plays key set 0 once, then key set 1 back to back, at most once a frame.
class TweenPosCloudImg : public engine::Behaviour {
public:
    engine::Handle<TweenPos> _TweenPos;
    engine::Handle<TweenPosInfo> _TweenPosInfo;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, _TweenPos, _TweenPosInfo)

    void Start() override;

private:
    engine::Routine Drift();
    bool TakeKeys(std::size_t set);
    bool AtLastKey() const;
};
