/*
 * Gives the flying steps their common tools: hidden copies, placing and moving nodes, bursts, and
 * sequences bound to a step. Placing comes down to PlaceLocal: ShowBurst and MoveWorld go through
 * PlaceWorld, which converts the point to the parent's space and calls it, while MoveLocal calls
 * it directly. The tweens hold handles and test them at each use, because a node may go while its
 * tween still runs.
 */
#include "meta/menu/rewards/VictoryShowStep.h"

#include <cmath>

#include "engine/animation/Tweens.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace rewardshow {
namespace {

constexpr float kBurstFrom = 0.5f;
constexpr float kBurstTo = 1.3f;
constexpr float kBurstFade = 0.5f;

}  // namespace

engine::Handle<engine::Node> EffectAt(const Effects& effects, std::size_t index) {
    return index < effects.size() ? effects[index] : engine::Handle<engine::Node>();
}

// Without an original the list is empty, and it is shorter than `count` when a clone fails, so
// callers go by its size.
Effects CopiesOf(engine::Node* original, int count) {
    Effects copies;
    if (!original) return copies;
    original->SetActive(false);
    for (int i = 0; i < count; ++i) {
        engine::Handle<engine::Node> made = engine::Clone(*original, engine::Handle<engine::Node>(original->Parent()));
        if (!made) break;
        made->SetLocalScale(0);
        made->SetActive(false);
        copies.push_back(made);
    }
    return copies;
}

// With a radiusSquared of 10000 the points lie up to 100 away. A draw of 2500 gives a distance of
// 50, so a quarter of the points fall within half the radius, which is a quarter of the area. The
// value must not be negative, since its root is taken.
glm::vec3 InDisc(glm::vec2 centre, float radiusSquared) {
    engine::Random& random = engine::World::Current().GetRandom();
    constexpr float kTurn = 6.2831853f;
    const float angle = random.Range(0.0f, kTurn);
    // The square root spreads the points evenly over the disc, not bunched at its middle.
    const float distance = std::sqrt(random.Range(0.0f, radiusSquared));
    return {centre.x + std::cos(angle) * distance, centre.y + std::sin(angle) * distance, 0};
}

void ShowBurst(const engine::Handle<engine::Node>& effect, glm::vec3 at) {
    if (!effect) return;
    // Hidden first, so that a burst already showing starts again.
    effect->SetActive(false);
    PlaceWorld(*effect, at);
    effect->SetActive(true);
    // It swells and fades at once, so that it does not hide what flies from it; it stays taken until its step
    // hides it.
    effect->SetLocalScale(kBurstFrom);
    // The swell and the fade belong to no step's list, so KillSequences does not stop them; they
    // run out after 0.5 s.
    engine::tweens::Scale(effect, kBurstTo, kBurstFade)->SetEase(engine::Ease::OutQuad);
    if (auto* image = effect->Find<engine::Image>()) {
        // The last fade left the picture clear, so it is made opaque again before the new one
        // starts.
        image->colour.a = 1;
        const engine::Handle<engine::Image> picture(image);
        engine::tweens::ColourTo([picture] { return picture ? picture->colour : engine::kClear; },
                                 [picture](const engine::Colour& colour) {
                                     if (picture) picture->colour = colour;
                                 },
                                 engine::Colour(1, 1, 1, 0), kBurstFade)
            ->SetEase(engine::Ease::InQuad);
    }
}

void SetActive(const engine::Handle<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

void PlaceLocal(engine::Node& node, glm::vec2 local) {
    if (auto* rect = node.Find<engine::UiRect>()) {
        const engine::Node* parent = node.Parent();
        const engine::UiBox parentBox = parent ? engine::UiRect::BoxOf(*parent) : engine::UiBox{};
        // The pivot's place less the anchored position is where the anchor lies. With the pivot at
        // (130, 50) and an anchored position of (30, 0) the anchor is at (100, 50), so a wanted
        // point of (120, 80) becomes an anchored position of (20, 30).
        const glm::vec2 anchorAt = rect->PlaceIn(parentBox).pivotAt - rect->anchoredPosition;
        rect->anchoredPosition = local - anchorAt;
    }
    // Set for laid-out nodes too, so the position reads right straight away. The node keeps its
    // own depth.
    node.SetLocalPosition({local.x, local.y, node.LocalPosition().z});
}

// Only x and y of the converted point are used; depth along the parent's z is dropped.
void PlaceWorld(engine::Node& node, glm::vec3 world) {
    const engine::Node* parent = node.Parent();
    const glm::vec3 local = parent ? parent->InverseTransformPoint(world) : world;
    PlaceLocal(node, glm::vec2(local));
}

// The world point is converted again at each update, so a parent that moves during the flight does
// not carry the node off its path.
std::shared_ptr<engine::Tween> MoveWorld(engine::Handle<engine::Node> node, glm::vec3 world, float seconds) {
    return engine::tweens::To<glm::vec3>([node] { return node ? node->Position() : glm::vec3(0); },
                                         [node](const glm::vec3& at) {
                                             if (node) PlaceWorld(*node, at);
                                         },
                                         world, seconds);
}

std::shared_ptr<engine::Tween> MoveLocal(engine::Handle<engine::Node> node, glm::vec2 local, float seconds) {
    return engine::tweens::To<glm::vec2>([node] { return node ? glm::vec2(node->LocalPosition()) : glm::vec2(0); },
                                         [node](const glm::vec2& at) {
                                             if (node) PlaceLocal(*node, at);
                                         },
                                         local, seconds);
}

glm::vec3 PositionOf(const engine::Component* component, glm::vec3 fallback) {
    return component ? component->GetNode().Position() : fallback;
}

}  // namespace rewardshow

// The sequence is not kept here: the caller holds it, as VictoryShowStar does in starSequence, or
// NewSequence adds it to a list.
std::shared_ptr<engine::Sequence> VictoryShowStep::MakeSequence() {
    auto sequence = engine::tweens::MakeSequence();
    sequence->SetTarget(engine::Handle<engine::Object>(this));
    return sequence;
}

std::shared_ptr<engine::Sequence> VictoryShowStep::NewSequence(Sequences& into) {
    auto sequence = MakeSequence();
    into.push_back(sequence);
    return sequence;
}

void VictoryShowStep::KillSequences(Sequences& list) {
    for (const auto& sequence : list)
        if (sequence) sequence->Kill(false);
    list.clear();
}
