#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/fields/Fields.h"
#include "engine/scene/Behaviour.h"

/// An older token of the treasure climb that walks a path of points in its parent's space, one jump at a time, and
/// can jump off into the sea instead. The climb's own tokens are `HundredTreasurePlayerItem`s; this one is kept for
/// scenes that lay a path out in the world.
class HundredTreasurePlayer : public engine::Behaviour {
public:
    int CurPosIndex = 0;
    std::string playerName;
    std::vector<glm::vec3> points;
    std::vector<glm::vec3> jumpPs;
    float jumpPower = 0.5f;
    int numJumps = 1;
    float duration = 0.5f;
    ENGINE_DERIVED_FIELDS(engine::Behaviour, CurPosIndex, playerName, points, jumpPs, jumpPower, numJumps, duration)

    /// Keeps the name, the index and both paths, and stands the token at its point, a little off to either side.
    void Init(int curIndex, const std::string& name, std::vector<glm::vec3> ps, std::vector<glm::vec3> jumps);
    /// Jumps to the next point of the path, a little off, then moves the index on; at the last point it stays.
    void Move2Next(std::function<void()> onCompleted);
    /// Jumps to the sea point of the current index, then moves the index on.
    void Jump2Sea(std::function<void()> onCompleted);

private:
    glm::vec3 Scatter() const;
    void JumpTo(glm::vec3 point, std::function<void()> onCompleted);
};
