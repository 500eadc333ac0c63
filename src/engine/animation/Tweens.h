#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/MotionTweens.h"
#include "engine/animation/Sequence.h"
#include "engine/animation/ValueTween.h"
#include "engine/core/Colour.h"
#include "engine/scene/Node.h"

/// The ways to make a tween. Each hands the new tween to the animation system, so it starts with the next Animate
/// turn; putting it into a sequence takes it back. Node tweens are bound to their node.
namespace engine::tweens {

/// Hands a tween to the animation system, when there is one, and passes it back.
template <class T>
std::shared_ptr<T> Launch(std::shared_ptr<T> tween) {
    if (AnimationSystem* system = AnimationSystem::Find()) system->Add(tween);
    return tween;
}

/// Any value through a getter and a setter: a colour, a fill amount, a field of another component.
template <class T>
std::shared_ptr<ValueTween<T>> To(std::function<T()> getter, std::function<void(const T&)> setter, T end,
                                  float seconds) {
    return Launch(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, seconds));
}
std::shared_ptr<ValueTween<Colour>> ColourTo(std::function<Colour()> getter, std::function<void(const Colour&)> setter,
                                             Colour end, float seconds);
std::shared_ptr<ValueTween<float>> Fill(std::function<float()> getter, std::function<void(const float&)> setter,
                                        float end, float seconds);
/// Counts a shown whole number up or down; values between are rounded half to even.
std::shared_ptr<ValueTween<float>> Number(std::function<int()> getter, std::function<void(int)> setter, int end,
                                          float seconds);

std::shared_ptr<ValueTween<glm::vec3>> Move(Handle<Node> node, glm::vec3 end, float seconds,
                                            Space space = Space::Local);
/// One axis: 0 for x, 1 for y, 2 for z.
std::shared_ptr<ValueTween<float>> MoveAxis(Handle<Node> node, int axis, float end, float seconds,
                                            Space space = Space::Local);
std::shared_ptr<ValueTween<float>> MoveX(Handle<Node> node, float end, float seconds, Space space = Space::Local);
std::shared_ptr<ValueTween<float>> MoveY(Handle<Node> node, float end, float seconds, Space space = Space::Local);
std::shared_ptr<ValueTween<float>> MoveZ(Handle<Node> node, float end, float seconds, Space space = Space::Local);
std::shared_ptr<ValueTween<glm::vec3>> Scale(Handle<Node> node, glm::vec3 end, float seconds);
std::shared_ptr<ValueTween<glm::vec3>> Scale(Handle<Node> node, float end, float seconds);
/// Euler degrees of the local rotation, as Node::SetLocalEuler takes them; 360 turns all the way round.
std::shared_ptr<ValueTween<glm::vec3>> Rotate(Handle<Node> node, glm::vec3 eulerDegrees, float seconds);
/// The shortest turn to a local rotation.
std::shared_ptr<ValueTween<glm::quat>> RotateTo(Handle<Node> node, glm::quat end, float seconds);

std::shared_ptr<PathTween> Path(Handle<Node> node, std::vector<glm::vec3> points, float seconds,
                                PathMode mode = PathMode::Linear, Space space = Space::Local);
std::shared_ptr<JumpTween> Jump(Handle<Node> node, glm::vec3 end, float height, int count, float seconds,
                                Space space = Space::Local);

inline constexpr int kDefaultVibrato = 10;
inline constexpr float kDefaultElasticity = 1.0f;
std::shared_ptr<PunchTween> PunchPosition(Handle<Node> node, glm::vec3 punch, float seconds,
                                          int vibrato = kDefaultVibrato, float elasticity = kDefaultElasticity);
std::shared_ptr<PunchTween> PunchScale(Handle<Node> node, glm::vec3 punch, float seconds, int vibrato = kDefaultVibrato,
                                       float elasticity = kDefaultElasticity);
std::shared_ptr<ShakeTween> ShakePosition(Handle<Node> node, glm::vec3 strength, float seconds,
                                          int vibrato = kDefaultVibrato);
std::shared_ptr<ShakeTween> ShakeScale(Handle<Node> node, glm::vec3 strength, float seconds,
                                       int vibrato = kDefaultVibrato);

std::shared_ptr<Sequence> MakeSequence();

}  // namespace engine::tweens
