#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

/// Shows floating words on the castle screen for a while, taking them from the screen's object pool and handing
/// them back. The first live copy is the one manager.
class WordTipManagerEntryScene : public engine::Behaviour {
public:
    static inline engine::Handle<WordTipManagerEntryScene> instance;
    engine::Handle<engine::Node> tipPrefab;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, tipPrefab)

    void OnCreate() override;
    void Show(const std::string& val, float duration, const glm::vec3& pos);
    /// At the template's own position, with the template's own text.
    void Show(float duration);

private:
    engine::Handle<engine::Node> Take(float duration, const glm::vec3& pos);
};
