#pragma once

#include <vector>

#include "engine/render/Particles.h"
#include "engine/render/QuadBatch.h"

namespace engine::render {

/// The world-space quads of a particle pass: billboards turned to the camera and trail segments.
std::vector<Quad> ParticleQuads(const ParticlePass& pass);

}  // namespace engine::render
