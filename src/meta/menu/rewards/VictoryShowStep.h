#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/Sequence.h"
#include "engine/scene/Behaviour.h"
#include "framework/events/MessageName.h"
#include "ui/vista/QvVista.h"
#include "ui/vista/UIWindow.h"

namespace rewardshow {

using Effects = std::vector<engine::Handle<engine::Node>>;

/// Raised by whatever ends a step of the reward show; the show then runs the next one.
inline constexpr const char* kNextStep = MessageName::MN_VictoryShow_NextStep;
/// After a step's last landing its bursts stay this long.
inline constexpr float kBurstSeconds = 0.7f;
inline constexpr float kBetweenFlights = 0.1f;

/// The i-th free burst effect, or none: a step that flies more objects than there are free effects flies the rest
/// without one.
engine::Handle<engine::Node> EffectAt(const Effects& effects, std::size_t index);
/// `count` copies of `original` made beside it, each hidden and at scale zero; the original itself is hidden.
Effects CopiesOf(engine::Node* original, int count);
/// A point uniform over the disc around `centre` whose radius is the square root of `radiusSquared`.
glm::vec3 InDisc(glm::vec2 centre, float radiusSquared);
/// Shows a burst at a world position.
void ShowBurst(const engine::Handle<engine::Node>& effect, glm::vec3 at);
void SetActive(const engine::Handle<engine::Node>& node, bool active);
/// Puts a node at a point of its parent's space. A node laid out by a rectangle is moved through its anchored
/// position, which the layout keeps to; any other node directly.
void PlaceLocal(engine::Node& node, glm::vec2 local);
/// Puts a node at a world position, by the same rule.
void PlaceWorld(engine::Node& node, glm::vec3 world);
/// A tween of a node's world position that goes through `PlaceWorld`, so that the layout does not undo it.
std::shared_ptr<engine::Tween> MoveWorld(engine::Handle<engine::Node> node, glm::vec3 world, float seconds);
/// The same in the parent's space.
std::shared_ptr<engine::Tween> MoveLocal(engine::Handle<engine::Node> node, glm::vec2 local, float seconds);
/// The world position of a panel's element, or `fallback` when there is none.
glm::vec3 PositionOf(const engine::Component* component, glm::vec3 fallback);

/// The view of a panel, found, or also opened when `open`; null when it is not there.
template <class Panel>
Panel* PanelOf(std::string_view key, bool open) {
    using Qv::RDCenter::Vista::QvVista;
    auto* window =
        open ? QvVista::GetOrOpenPanelUIWindow(std::string(key)) : QvVista::GetPanelUIWindow(std::string(key));
    return window ? dynamic_cast<Panel*>(window->viewBehaviour()) : nullptr;
}

}  // namespace rewardshow

/// What the flying steps of the reward show share: making the tween sequences they run, and killing those they kept
/// without completing them when the step resets.
class VictoryShowStep : public engine::Behaviour {
public:
    using Sequences = std::vector<std::shared_ptr<engine::Sequence>>;

protected:
    /// A new sequence, bound to this step.
    std::shared_ptr<engine::Sequence> MakeSequence();
    /// A new sequence, bound to this step and kept in `into` until the next reset.
    std::shared_ptr<engine::Sequence> NewSequence(Sequences& into);
    /// Kills every sequence of the list without completing it, and empties the list.
    static void KillSequences(Sequences& list);
};
