#pragma once

#include <cstdint>
#include <span>

#include <glm/glm.hpp>

#include "engine/render/CameraMath.h"
#include "engine/render/RenderIds.h"

namespace engine {

/// What a mesh instance does besides being drawn.
enum MeshFlag : std::uint32_t {
    kCastsShadow = 1u << 0,
    kReceivesShadow = 1u << 1,
    /// Darkens with depth below the pile top.
    kDepthDarkens = 1u << 2,
    /// Drawn into the selection mask and outlined.
    kSelected = 1u << 3,
    /// Plain colour, no light: for glows and markers.
    kUnlit = 1u << 4,
};
inline constexpr std::uint32_t kDefaultMeshFlags = kCastsShadow | kReceivesShadow | kDepthDarkens;

/// One drawn copy of a mesh.
struct MeshInstance {
    MeshId mesh{};
    glm::mat4 model{1};
    /// Multiplies the vertex colour (sRGB); alpha below 1 is not blended, so keep it 1.
    glm::vec4 tint{1};
    std::uint32_t layers = 1;
    std::uint32_t flags = kDefaultMeshFlags;
};

/// The light of a mesh pass: one warm key light with a shadow and a cool sky/ground ambient. Colours are linear.
struct Lighting {
    /// The direction the key light travels in, towards the scene.
    glm::vec3 keyDirection{0.35f, -1.0f, 0.45f};
    glm::vec3 keyColour{0.95f, 0.85f, 0.70f};
    glm::vec3 skyColour{0.36f, 0.40f, 0.48f};
    glm::vec3 groundColour{0.20f, 0.17f, 0.15f};
    float specular = 0.9f;
    /// How much of the key light a shadowed fragment keeps.
    float shadowStrength = 0.65f;
    /// Radius of the soft shadow edge, in shadow map texels.
    float shadowSoftness = 1.25f;
    /// Fragments darken as they lie below `pileTop` (world y), fully at `pileTop - pileDepth`.
    float pileTop = 0;
    float pileDepth = 1;
    /// How dark the deepest fragments get: 0 not at all, 1 black.
    float depthDarkening = 0;
};

/// How selected instances are outlined.
struct OutlineStyle {
    glm::vec4 colour{1.0f, 0.95f, 0.45f, 1.0f};  ///< sRGB with alpha.
    float widthPixels = 5;                       ///< In logical pixels.
    /// How far the outer edge fades out, in drawn pixels; near 0 is a hard edge.
    float softPixels = 1;
};

/// Linear fog: meshes fade into `colour` between `start` and `end` world units from the camera.
struct Fog {
    bool enabled = false;
    glm::vec3 colour{0.62f, 0.74f, 0.82f};  ///< sRGB.
    float start = 10;
    float end = 40;
};

/// One ordered pass of lit meshes seen by one camera.
struct MeshPass {
    Camera camera{};
    Lighting lighting{};
    OutlineStyle outline{};
    std::span<const MeshInstance> instances{};
    Fog fog{};
    /// Without it no shadow map is drawn or read, whatever the quality says.
    bool shadows = true;
    /// Fits the depth range around the instances, for meshes seen through a matrix whose own range is far wider than
    /// they are deep, as an interface canvas's is; only their order among themselves counts then.
    bool fitDepth = false;
};

}  // namespace engine
