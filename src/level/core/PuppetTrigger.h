#pragma once

#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"

namespace Tandu::Game {

class Puppet;

/// A trigger volume swept down through the pile to find the most numerous type in each band (the idle hint).
class PuppetTrigger : public engine::Behaviour {
public:
    tsl::ordered_map<std::string, std::vector<engine::Handle<Puppet>>> puppetsTrigger;
    int mostPuppetCountCur = 0;
    std::string mostPuppetTp;

    void OnContact(const engine::Contact& contact) override;

    void SetUp();
    /// Lifts the volume above the box lid and clears it.
    void Reset();
    /// The group of the most numerous type, or null.
    const std::vector<engine::Handle<Puppet>>* GetMostPuppet() const;
    /// Counts one model that entered the volume.
    void Enter(engine::Handle<Puppet> puppet);
};

}  // namespace Tandu::Game
