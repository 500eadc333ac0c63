#pragma once

#include <string>
#include <vector>

#include "engine/core/Colour.h"
#include "engine/render/SceneDrawable.h"

namespace engine {

/// A number of particles let out at once, at a time into each cycle of the emitter.
struct ParticleBurst {
    float time = 0;
    int count = 10;

    ENGINE_FIELDS(time, count)
};

/// Lets out camera-facing particles at a rate and in bursts, and moves them through their lives: speed in a cone,
/// gravity, size, colour and spin from start to end. Its randomness comes from the world's source, so runs repeat.
/// Particles are kept in a pool: a stopped emitter plays again without new memory.
class ParticleEmitter : public SceneDrawable {
public:
    bool playOnEnable = true;
    /// Starts a new cycle after `duration`; otherwise stops emitting then.
    bool looping = true;
    float duration = 5;
    /// Particles per second while playing.
    float rate = 10;
    std::vector<ParticleBurst> bursts;
    /// Seconds a particle lives, between the two bounds.
    float lifetime = 1;
    float lifetimeSpread = 0;
    /// World units per second, along a direction in the cone.
    float startSpeed = 1;
    float speedSpread = 0;
    /// The cone's axis in the node's space, and its half angle in degrees.
    glm::vec3 direction{0, 1, 0};
    float coneAngle = 25;
    /// Particles start anywhere within this distance of the node.
    float startRadius = 0;
    /// World units per second squared.
    glm::vec3 gravity{0, 0, 0};
    float startSize = 0.2f;
    float endSize = 0.2f;
    Colour startColour = kWhite;
    Colour endColour{1, 1, 1, 0};
    /// Degrees: a random start up to `startRotation`, then a spin per second.
    float startRotation = 0;
    float rotationSpeed = 0;
    /// A sprite from the interface's registry; empty draws plain squares.
    std::string sprite;
    bool additive = true;
    /// World-space particles stay where they were let out when the node moves; local ones move with it.
    bool worldSpace = true;
    /// Real time keeps particles moving while the game's time is stopped.
    bool useRealTime = false;
    int maxParticles = 500;

    ENGINE_DERIVED_FIELDS(SceneDrawable, playOnEnable, looping, duration, rate, bursts, lifetime, lifetimeSpread,
                          startSpeed, speedSpread, direction, coneAngle, startRadius, gravity, startSize, endSize,
                          startColour, endColour, startRotation, rotationSpeed, sprite, additive, worldSpace,
                          useRealTime, maxParticles)

    /// Starts a new cycle from its beginning; particles already out live on.
    void Play();
    /// Stops letting out particles; those out live on.
    void Stop();
    /// Removes every particle at once.
    void Clear();
    /// Lets out `count` particles now.
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    /// Whether it plays or any particle is left.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    void OnEnable() override;
    void Advance(float scaled, float real) override;
    void Collect(const Camera& camera, ScenePasses& out) override;

private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float rotation;
    };

    void EmitDue(float from, float to);
    glm::vec3 StartDirection() const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0;
    float owed_ = 0;
};

}  // namespace engine
