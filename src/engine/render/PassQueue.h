#pragma once

#include <variant>
#include <vector>

#include "engine/render/MeshPass.h"
#include "engine/render/Particles.h"
#include "engine/render/QuadBatch.h"

namespace engine {

class Renderer;

/// Collects the passes of a frame from many owners and draws them by their order, lowest first; passes of equal
/// order keep the order they were added in. A mesh layer above the interface simply takes a higher order.
/// Passes refer to their instances and batches, which must live until Draw.
class PassQueue {
public:
    void Add(int order, const MeshPass& pass) { passes_.push_back({order, pass}); }
    void Add(int order, const QuadPass& pass) { passes_.push_back({order, pass}); }
    void Add(int order, const ParticlePass& pass) { passes_.push_back({order, pass}); }
    /// Draws every pass into the frame begun on `renderer`, then empties the queue.
    void Draw(Renderer& renderer);
    bool Empty() const { return passes_.empty(); }

private:
    struct Entry {
        int order;
        std::variant<MeshPass, QuadPass, ParticlePass> pass;
    };
    std::vector<Entry> passes_;
};

}  // namespace engine
