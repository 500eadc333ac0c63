/*
 * Simulates particles on the CPU and turns the living ones into billboards. Play resets the cycle,
 * and Advance then ages and moves particles, drops the dead, and lets out what the rate and bursts
 * owe. Both paths end in Emit, which draws start values from the world's random source. Collect
 * reads the result without changing it.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/SceneSprite.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

ENGINE_COMPONENT(ParticleEmitter)

namespace {

// Below this length a direction is no direction, and the cone points up.
constexpr float kShortest = 1e-6f;

/// Any unit vector at right angles to `axis`.
glm::vec3 Perpendicular(glm::vec3 axis) {
    // A cross product of nearly parallel vectors is too short to normalise, so an axis close to
    // vertical is crossed with x instead of y.
    const glm::vec3 other = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(axis, other));
}

}  // namespace

void ParticleEmitter::OnEnable() {
    SceneDrawable::OnEnable();
    if (playOnEnable) Play();
}

void ParticleEmitter::Play() {
    playing_ = true;
    elapsed_ = 0;
    owed_ = 0;
    // Bursts at time 0 belong to the cycle's first moment.
    EmitDue(-1, 0);
}

void ParticleEmitter::Stop() {
    playing_ = false;
}

void ParticleEmitter::Clear() {
    particles_.clear();
}

// Picks a random unit vector in the cone, in the node's space. The axis, u and v are at right
// angles, so cosine and sine weigh the part along the axis and the part around it.
glm::vec3 ParticleEmitter::StartDirection() const {
    Random& random = World::Current().GetRandom();
    const glm::vec3 axis = glm::length(direction) > kShortest ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    // Uniform over the cone's cap: the cosine of the angle from the axis is uniform.
    const float lowestCos = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    // A cone of 0 degrees gives only cosine 1, the axis itself; 180 degrees goes down to -1 and
    // covers the whole sphere.
    const float cosine = random.Range(lowestCos, 1.0f);
    // Rounding could take the difference just below 0, where the square root is not a number.
    const float sine = std::sqrt(std::max(0.0f, 1 - cosine * cosine));
    const float turn = random.Range(0.0f, glm::two_pi<float>());
    const glm::vec3 u = Perpendicular(axis);
    const glm::vec3 v = glm::cross(axis, u);
    return axis * cosine + (u * std::cos(turn) + v * std::sin(turn)) * sine;
}

void ParticleEmitter::Emit(int count) {
    Random& random = World::Current().GetRandom();
    const Node& node = GetNode();
    const glm::quat rotation = node.Rotation();
    // The cap is tested before each particle; those over it are dropped, not owed for later.
    for (int i = 0; i < count && ParticleCount() < maxParticles; ++i) {
        Particle particle{};
        glm::vec3 offset(0);
        // The offset has a draw of its own from the same cone, apart from the heading's.
        if (startRadius > 0) offset = StartDirection() * random.Range(0.0f, startRadius);
        const glm::vec3 heading = StartDirection() * (startSpeed + random.Range(-speedSpread, speedSpread));
        // World particles are placed in the world now; local ones keep to the node and follow it.
        particle.position = worldSpace ? node.Position() + rotation * offset : offset;
        particle.velocity = worldSpace ? rotation * heading : heading;
        // A spread wider than the lifetime could go negative; at 0 the particle goes in the next
        // step that moves time.
        particle.lifetime = std::max(0.0f, lifetime + random.Range(-lifetimeSpread, lifetimeSpread));
        particle.rotation = random.Range(0.0f, startRotation);
        particles_.push_back(particle);
    }
}

// The span leaves out from and includes to, so adjoining steps fire a burst once. Starting from -1
// lets a burst at time 0 through.
void ParticleEmitter::EmitDue(float from, float to) {
    for (const ParticleBurst& burst : bursts) {
        if (burst.time > from && burst.time <= to) Emit(burst.count);
    }
}

void ParticleEmitter::Advance(float scaled, float real) {
    const float seconds = useRealTime ? real : scaled;
    if (seconds <= 0) return;
    // Older particles move before new ones are let out, so new ones are first drawn at age 0.
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.rotation += rotationSpeed * seconds;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    // A stopped emitter gets this far, so particles already out finish their lives.
    if (!playing_) return;

    const float from = elapsed_;
    elapsed_ += seconds;
    owed_ += rate * seconds;
    // Whole particles go out now and the fraction is carried: at rate 10, a step of 0.25 s owes
    // 2.5, emits 2 and keeps 0.5.
    const int due = static_cast<int>(owed_);
    owed_ -= static_cast<float>(due);
    Emit(due);
    EmitDue(from, std::min(elapsed_, duration));
    if (elapsed_ < duration) return;
    // A duration of 0 must stop here even when looping, as fmod by 0 is not a number.
    if (!looping || duration <= 0) {
        playing_ = false;
        return;
    }
    // A new cycle: its bursts fire again.
    elapsed_ = std::fmod(elapsed_, duration);
    // With duration 5, an elapsed 5.2 wraps to about 0.2, and bursts up to there fire in this same
    // step.
    EmitDue(-1, elapsed_);
}

void ParticleEmitter::Collect(const Camera&, ScenePasses& out) {
    if (particles_.empty()) return;
    const SceneSprite look = SceneSprite::Named(sprite);
    const glm::mat4 frame = worldSpace ? glm::mat4(1) : GetNode().WorldMatrix();
    std::vector<Billboard> billboards;
    billboards.reserve(particles_.size());
    for (const Particle& particle : particles_) {
        // A lifetime of 0 cannot be divided by and takes the end look.
        const float t = particle.lifetime > 0 ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
        billboards.push_back({.position = glm::vec3(frame * glm::vec4(particle.position, 1)),
                              .size = startSize + (endSize - startSize) * t,
                              .rotationRadians = glm::radians(particle.rotation),
                              .colour = startColour + (endColour - startColour) * t});
    }
    out.Add(ParticlePass{.blend = additive ? BlendMode::Additive : BlendMode::Alpha,
                         .texture = look.texture,
                         .uvRect = look.uvRect,
                         .clip = Clip()},
            std::move(billboards), {});
}

}  // namespace engine
