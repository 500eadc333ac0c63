#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/ui/UiRect.h"

/// Moves its object through key positions (anchored or local), segment by segment, in steps of real time.
class TweenPos : public engine::Behaviour {
public:
    std::vector<glm::vec3> stateS;
    std::vector<float> stateTimeS;
    bool tweening = false;
    /// The key the current segment starts at; the last key's index once a run has ended.
    int curState = 0;
    bool resetInDisable = true;
    bool inited = false;
    glm::vec3 initPos{0};
    bool isAnchorPos = true;
    engine::Handle<engine::UiRect> rectTransform;
    /// Runs once at the end of every run.
    std::function<void()> onDone;

    ENGINE_DERIVED_FIELDS(engine::Behaviour, stateS, stateTimeS, resetInDisable, isAnchorPos)

    void Play();
    /// Back to the position of the first play.
    void Reset();
    void OnDisable() override;

private:
    engine::Routine Run();
    void CacheRect();
    glm::vec3 Position();
    void SetPosition(const glm::vec3& position);
};
