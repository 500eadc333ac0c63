/*
 * Builds tweens from a node, or from a getter and setter, and passes them to the animation system
 * through Launch. Tweens over a node's transform values go through NodeValue, which wraps a
 * ValueTween around one read and one write of the node. The path, jump, punch and shake tweens
 * have classes of their own and go through Bound instead. Both helpers refuse an empty handle
 * before anything is launched. The caller gets the launched tween itself, so settings such as From
 * still count if they are made before it begins.
 */
#include "engine/animation/Tweens.h"

#include <cmath>
#include <stdexcept>

#include "engine/animation/Euler.h"

namespace engine::tweens {
namespace {

constexpr int kAxes = 3;

/// A node tween over a value of the node's transform. The setter checks the handle, so a node that is gone is never
/// touched, even by a sequence that drives the tween.
template <class T, class Get, class Set>
std::shared_ptr<ValueTween<T>> NodeValue(Handle<Node> node, T end, float seconds, Get get, Set set) {
    // This check reports a bad call at once; the tests inside the two lambdas cover a node that
    // goes away later, while the tween waits or runs.
    if (!node) throw std::invalid_argument("a node tween needs a live node");
    // The getter runs when the tween begins, not here, so it holds its own copy of the handle. For
    // a node that is gone by then it gives a value-initialized T, which the setter below never
    // writes.
    auto tween = std::make_shared<ValueTween<T>>([node, get]() -> T { return node ? get(*node) : T{}; },
                                                 [node, set](const T& value) {
                                                     if (Node* target = node.Get()) set(*target, value);
                                                 },
                                                 end, seconds);
    // Set before the launch, so that the tween is already tied to its node when the animation
    // system receives it.
    tween->SetTarget(node);
    return Launch(tween);
}

// Reading and writing must use the same space: a start read in world space but written back as
// local would make a node under a moved parent jump.
glm::vec3 ReadPosition(const Node& node, Space space) {
    return space == Space::World ? node.Position() : node.LocalPosition();
}

void WritePosition(Node& node, Space space, const glm::vec3& position) {
    if (space == Space::World) {
        node.SetPosition(position);
    } else {
        node.SetLocalPosition(position);
    }
}

// The tween is already built when this check runs, so an empty handle stops the launch, not the
// construction. No target is set here; the tweens passed in were given the node by their
// constructors.
template <class T>
std::shared_ptr<T> Bound(std::shared_ptr<T> tween, Handle<Node> node) {
    if (!node) throw std::invalid_argument("a node tween needs a live node");
    return Launch(std::move(tween));
}

}  // namespace

std::shared_ptr<ValueTween<Colour>> ColourTo(std::function<Colour()> getter, std::function<void(const Colour&)> setter,
                                             Colour end, float seconds) {
    return To<Colour>(std::move(getter), std::move(setter), end, seconds);
}

std::shared_ptr<ValueTween<float>> Fill(std::function<float()> getter, std::function<void(const float&)> setter,
                                        float end, float seconds) {
    return To<float>(std::move(getter), std::move(setter), end, seconds);
}

// The blend runs on floats so that slow counts keep their fractions between steps. From 0 to 10,
// progress 0.25 gives 2.5 and shows 2, while 0.75 gives 7.5 and shows 8. The setter runs at every
// step, even when the rounded number has not changed.
std::shared_ptr<ValueTween<float>> Number(std::function<int()> getter, std::function<void(int)> setter, int end,
                                          float seconds) {
    return To<float>([getter] { return static_cast<float>(getter()); },
                     [setter](const float& value) { setter(static_cast<int>(std::nearbyint(value))); },
                     static_cast<float>(end), seconds);
}

std::shared_ptr<ValueTween<glm::vec3>> Move(Handle<Node> node, glm::vec3 end, float seconds, Space space) {
    return NodeValue<glm::vec3>(
        node, end, seconds, [space](const Node& n) { return ReadPosition(n, space); },
        [space](Node& n, const glm::vec3& value) { WritePosition(n, space, value); });
}

std::shared_ptr<ValueTween<float>> MoveAxis(Handle<Node> node, int axis, float end, float seconds, Space space) {
    // The axis indexes a glm::vec3 inside the lambdas, so a bad one is refused here, in the
    // caller's own call, and not on a later frame.
    if (axis < 0 || axis >= kAxes) throw std::invalid_argument("a move axis is 0, 1 or 2");
    return NodeValue<float>(
        node, end, seconds, [space, axis](const Node& n) { return ReadPosition(n, space)[axis]; },
        [space, axis](Node& n, const float& value) {
            // The whole position is read again at each write, so tweens on different axes can
            // share a node. If MoveX writes 5 to a node at (1, 2, 3) it becomes (5, 2, 3), and a
            // MoveY running beside it keeps that 5. A position captured at the start would undo
            // the other tween's work.
            glm::vec3 position = ReadPosition(n, space);
            position[axis] = value;
            WritePosition(n, space, position);
        });
}

std::shared_ptr<ValueTween<float>> MoveX(Handle<Node> node, float end, float seconds, Space space) {
    return MoveAxis(node, 0, end, seconds, space);
}
std::shared_ptr<ValueTween<float>> MoveY(Handle<Node> node, float end, float seconds, Space space) {
    return MoveAxis(node, 1, end, seconds, space);
}
std::shared_ptr<ValueTween<float>> MoveZ(Handle<Node> node, float end, float seconds, Space space) {
    return MoveAxis(node, 2, end, seconds, space);
}

std::shared_ptr<ValueTween<glm::vec3>> Scale(Handle<Node> node, glm::vec3 end, float seconds) {
    return NodeValue<glm::vec3>(
        node, end, seconds, [](const Node& n) { return n.LocalScale(); },
        [](Node& n, const glm::vec3& value) { n.SetLocalScale(value); });
}

std::shared_ptr<ValueTween<glm::vec3>> Scale(Handle<Node> node, float end, float seconds) {
    // The number is the end scale of all three axes, by default not a factor: a node at (1, 2, 1)
    // with an end of 3 finishes at (3, 3, 3).
    return Scale(node, glm::vec3(end), seconds);
}

// Blends the three angles as plain numbers, so 0 to 360 passes through 90, 180 and 270 although
// both ends look the same. The start angles are worked out from the node's quaternion, so they
// need not be the numbers last set.
std::shared_ptr<ValueTween<glm::vec3>> Rotate(Handle<Node> node, glm::vec3 eulerDegrees, float seconds) {
    return NodeValue<glm::vec3>(
        node, eulerDegrees, seconds, [](const Node& n) { return EulerDegrees(n.LocalRotation()); },
        [](Node& n, const glm::vec3& value) { n.SetLocalEuler(value); });
}

// Blends with slerp, so a whole turn cannot be expressed here; use Rotate for that. ValueTween
// adds no loop offset for quaternions, so an incremental loop repeats the same turn.
std::shared_ptr<ValueTween<glm::quat>> RotateTo(Handle<Node> node, glm::quat end, float seconds) {
    return NodeValue<glm::quat>(
        node, end, seconds, [](const Node& n) { return n.LocalRotation(); },
        [](Node& n, const glm::quat& value) { n.SetLocalRotation(value); });
}

std::shared_ptr<PathTween> Path(Handle<Node> node, std::vector<glm::vec3> points, float seconds, PathMode mode,
                                Space space) {
    // Tested before the points are moved into the tween, so with both an empty list and an empty
    // handle this is the error thrown.
    if (points.empty()) throw std::invalid_argument("a path needs at least one point");
    return Bound(std::make_shared<PathTween>(node, std::move(points), seconds, mode, space), node);
}

std::shared_ptr<JumpTween> Jump(Handle<Node> node, glm::vec3 end, float height, int count, float seconds, Space space) {
    return Bound(std::make_shared<JumpTween>(node, end, height, count, seconds, space), node);
}

std::shared_ptr<PunchTween> PunchPosition(Handle<Node> node, glm::vec3 punch, float seconds, int vibrato,
                                          float elasticity) {
    return Bound(std::make_shared<PunchTween>(node, Jolt::Position, punch, seconds, vibrato, elasticity), node);
}

std::shared_ptr<PunchTween> PunchScale(Handle<Node> node, glm::vec3 punch, float seconds, int vibrato,
                                       float elasticity) {
    return Bound(std::make_shared<PunchTween>(node, Jolt::Scale, punch, seconds, vibrato, elasticity), node);
}

std::shared_ptr<ShakeTween> ShakePosition(Handle<Node> node, glm::vec3 strength, float seconds, int vibrato) {
    return Bound(std::make_shared<ShakeTween>(node, Jolt::Position, strength, seconds, vibrato), node);
}

std::shared_ptr<ShakeTween> ShakeScale(Handle<Node> node, glm::vec3 strength, float seconds, int vibrato) {
    return Bound(std::make_shared<ShakeTween>(node, Jolt::Scale, strength, seconds, vibrato), node);
}

// The sequence is launched while still empty, so add its tweens before the next Animate turn
// starts it.
std::shared_ptr<Sequence> MakeSequence() {
    return Launch(std::make_shared<Sequence>());
}

}  // namespace engine::tweens
