#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"
#include "engine/fields/Json.h"

namespace engine {
class UiSystem;
}
namespace Tandu::Game {
class Puppet;
}

namespace drive {

class Driver;

/// The level as the driver sees it: its state for `state`, the points that a touch reaches, and a bot that plays it
/// by touch.
class LevelDrive {
public:
    explicit LevelDrive(engine::UiSystem& ui) : ui_(ui) {}

    /// Fills `level`: null outside a level.
    void Describe(engine::Json& state) const;
    /// A level is on, undecided, and a tap would pick a model.
    bool Playable() const;
    std::vector<glm::vec2> ModelPoints() const;
    /// `solve` and `lose`; nothing for other commands.
    std::optional<engine::Json> Command(Driver& driver, const std::vector<std::string>& words) const;

    /// A model that a touch reaches now.
    struct Reachable {
        std::string type;
        bool goal = false;
        glm::vec2 point{0};
        engine::Handle<Tandu::Game::Puppet> model;
    };
    std::vector<Reachable> ReachableModels() const;

private:
    engine::Json Play(Driver& driver, bool toWin) const;

    engine::UiSystem& ui_;
};

}  // namespace drive
