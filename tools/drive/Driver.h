#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Random.h"
#include "engine/fields/Json.h"

namespace engine {
class World;
}

namespace drive {

class Driver;

/// What the driver needs of the running game beyond the world: drawing for shots, and what a touch would reach.
struct Game {
    engine::World* world = nullptr;
    /// Runs one logic frame without drawing.
    std::function<void()> step;
    /// Draws the current frame and writes it as a PNG.
    std::function<void(const std::string& path)> shot;
    /// Buttons that a touch would reach now, as {"name", "panel", "x", "y"} objects.
    std::function<engine::Json()> buttons;
    /// The keys of the open panels, the one on top first.
    std::function<std::vector<std::string>()> panels;
    /// Extra members of the state answer, such as the level.
    std::function<void(engine::Json& state)> describe;
    /// Points that reach models of the level, for the monkey; empty outside a level.
    std::function<std::vector<glm::vec2>()> models;
    /// Whether a level is on and a tap would pick, for `until playable`.
    std::function<bool()> playable;
    /// Further commands, such as the level's bot; answers nothing for a command it does not know.
    std::function<std::optional<engine::Json>(Driver& driver, const std::vector<std::string>& words)> command;
    /// Runs after `clock` has moved the wall clock: the phone was put away for that long and taken up again.
    std::function<void()> clockMoved;
    /// Seeds the monkey's own random source, apart from the game's.
    std::uint64_t seed = 1;
    glm::vec2 screen{720, 1280};
};

/// Runs the game by commands, one a line, each answered at once with one line of JSON. It acts only through
/// pointer, keyboard and clock, as a player would.
class Driver {
public:
    explicit Driver(Game game) : game_(std::move(game)), monkeyRandom_(game_.seed) {}

    /// Runs one command; the answer is {"ok":true,...} or {"ok":false,"error":"..."}.
    engine::Json Run(std::string_view line);
    /// Whether any command has failed so far.
    bool AnyFailed() const { return anyFailed_; }

    // The hands that further commands play with.
    void Frames(int count);
    engine::Json Touch(float x, float y);
    engine::Json State();

private:
    engine::Json Dispatch(const std::vector<std::string>& words);
    engine::Json Wait(double seconds);
    engine::Json Until(const std::vector<std::string>& words);
    engine::Json Drag(float x1, float y1, float x2, float y2);
    engine::Json Tap(const std::string& name);
    engine::Json Expect(const std::vector<std::string>& words);
    engine::Json Monkey(double seconds);
    std::vector<std::string> OpenPanels() const;

    Game game_;
    engine::Random monkeyRandom_;
    bool anyFailed_ = false;
};

}  // namespace drive
