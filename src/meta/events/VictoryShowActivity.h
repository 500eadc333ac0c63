#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "engine/scene/Behaviour.h"
#include "shell/modules/ReturnMainShowData.h"

/// The reward show's event points: for each leaderboard or race the won level scored on, an icon with its points
/// jumps from beside the event's main-menu entry into it, and the entry punches as it lands.
class VictoryShowActivity : public engine::Behaviour {
public:
    /// The cell that flies, cloned once per event: child 0 the icon, child 1 the count.
    engine::Handle<engine::Node> ActivityItem;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, ActivityItem)

    static constexpr int kCells = 3;

    engine::Routine PlayActivityTween(engine::OrderedMap<Tandu::Game::ModelType, int> points,
                                      std::vector<engine::Handle<engine::Node>> effects);
    void RestActivity();

private:
    engine::Routine Jump(engine::Handle<engine::Node> cell, glm::vec3 target, float side,
                         engine::Handle<engine::Node> burst, int punch);
    engine::Node* Cell(std::size_t index);

    std::vector<engine::Handle<engine::Node>> cells_;
};
