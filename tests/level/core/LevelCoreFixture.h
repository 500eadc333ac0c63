#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "level/core/Puppet.h"
#include "level/core/RockStack.h"

namespace level::testing {

/// A world with physics, the game's baked content and a screen; log lines are collected.
class LevelWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs frames until `done` holds; false after `seconds` of game time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20);
    void RunSeconds(double seconds);
    /// Loads the configuration tables and waits for them.
    void LoadTables();
    /// A bar of seven slots in a row, 1.5 apart, left to right.
    Tandu::Game::RockStack& MakeBar();
    /// A toy of a type without physics, standing at `position`.
    engine::Handle<Tandu::Game::Puppet> MakeToy(const std::string& type, glm::vec3 position = {0, 3, 0},
                                                bool goal = false);
    int LinesWith(const std::string& part) const;

    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::PhysicsSystem> physics;
    std::unique_ptr<engine::UiSystem> ui;
    std::unique_ptr<engine::AnimationSystem> animation;
    std::unique_ptr<engine::TemplateLibrary> library;
    std::vector<std::string> lines;

private:
    int listener_ = 0;
    std::filesystem::path previousFolder_;
};

}  // namespace level::testing
