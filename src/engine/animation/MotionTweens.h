#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"

namespace engine {

/// Which pose a node tween moves: the local one, against the parent, or the world one.
enum class Space { Local, World };

/// How a path runs through its points.
enum class PathMode { Linear, CatmullRom };

/// The shared part of tweens that move a node along something other than a straight line.
class NodeMotion : public Tween {
protected:
    NodeMotion(Handle<Node> node, float seconds, Space space);
    glm::vec3 ReadPosition() const;
    void WritePosition(const glm::vec3& position) const;

    Handle<Node> node_;
    Space space_;
};

/// Moves a node through a list of points, from where it stands, optionally turning it to face along the way.
class PathTween : public NodeMotion {
public:
    PathTween(Handle<Node> node, std::vector<glm::vec3> points, float seconds, PathMode mode, Space space);
    /// Turns the node's forward axis along the path as it moves.
    PathTween& OrientToPath(bool orient = true);

protected:
    void Begin() override;
    void Apply(float eased, float linear, int loop) override;
    float Distance() const override;

private:
    glm::vec3 PointAt(std::size_t segment, float t) const;

    std::vector<glm::vec3> given_;
    std::vector<glm::vec3> points_;
    std::vector<float> lengths_;
    float total_ = 0;
    PathMode mode_;
    bool orient_ = false;
};

/// Moves a node to a point in hops: `count` arcs of `height`, up along the world's y.
class JumpTween : public NodeMotion {
public:
    JumpTween(Handle<Node> node, glm::vec3 end, float height, int count, float seconds, Space space);

protected:
    void Begin() override;
    void Apply(float eased, float linear, int loop) override;

private:
    glm::vec3 end_;
    glm::vec3 start_{0};
    float height_;
    int count_;
};

/// What a punch or shake moves.
enum class Jolt { Position, Scale };

/// Swings a node's position or scale away by `punch` and back, shrinking as it goes; it ends where it began.
/// `vibrato` is the number of swings, `elasticity` from 0 to 1 how far each swing goes past the rest.
class PunchTween : public Tween {
public:
    PunchTween(Handle<Node> node, Jolt jolt, glm::vec3 punch, float seconds, int vibrato, float elasticity);

protected:
    void Begin() override;
    void Apply(float eased, float linear, int loop) override;

private:
    Handle<Node> node_;
    Jolt jolt_;
    glm::vec3 punch_;
    glm::vec3 rest_{0};
    int vibrato_;
    float elasticity_;
};

/// Jitters a node's position or scale in seeded random directions with fading strength; it ends where it began.
class ShakeTween : public Tween {
public:
    ShakeTween(Handle<Node> node, Jolt jolt, glm::vec3 strength, float seconds, int vibrato);

protected:
    void Begin() override;
    void Apply(float eased, float linear, int loop) override;

private:
    Handle<Node> node_;
    Jolt jolt_;
    glm::vec3 strength_;
    glm::vec3 rest_{0};
    int vibrato_;
    std::vector<glm::vec3> offsets_;
};

}  // namespace engine
