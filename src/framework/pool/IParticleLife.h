#pragma once

namespace Qv::RDCenter {

/// A particle effect as the pool sees it: alive while it emits or has live particles.
class IParticleLife {
public:
    virtual ~IParticleLife() = default;
    virtual bool IsAlive() const = 0;
};

}  // namespace Qv::RDCenter
