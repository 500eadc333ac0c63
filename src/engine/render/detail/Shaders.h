#pragma once

// Sources of the renderer's shaders.

#include <string>

namespace engine::render::shaders {

/// The mesh vertex stage without its version line; `MeshVertex` gives it whole.
extern const char* const kMeshVertex;
/// The mesh vertex stage, for the lit pass or, with `surfaces`, for the surface pass that the light pass reads.
std::string MeshVertex(bool surfaces);
/// The light of a mesh fragment, shared by the lit stage and the light pass, without a version line or `main`.
extern const char* const kMeshLighting;
extern const char* const kMeshForward;
extern const char* const kMeshResolve;
/// The lit mesh fragment stage for a pass with `shadowTaps` lookups (0 for no shadow: 4 or 9) and with or
/// without fog.
std::string MeshFragment(int shadowTaps, bool fog);
/// The light pass over the kept surfaces, with the same choices as `MeshFragment`; drawn over the screen.
std::string MeshResolveFragment(int shadowTaps, bool fog);
/// The surface pass: colour, gloss, flags and normal of each visible mesh fragment, into two targets.
extern const char* const kSurfaceFragment;
extern const char* const kShadowVertex;
extern const char* const kMaskFragment;
extern const char* const kEmptyFragment;
extern const char* const kQuadVertex;
/// The quad fragment stage without its version line; `QuadFragment` gives it whole.
extern const char* const kQuadFragment;
/// The quad stage for draws with a mask texture or not, whose quads are all unwrapped (`wrap` 0), all wrapped (1)
/// or some of each (2).
std::string QuadFragment(bool mask, int wrap);
extern const char* const kFullscreenVertex;
/// The two outline searches without their version line; `OutlineFragment` gives them whole.
extern const char* const kOutlineRowsFragment;
extern const char* const kOutlineFragment;
/// The row search (`rows`) or the column search and blend of the outline. A `reach` above 0 is built into the
/// stage, whose loops then unroll, which software drawing runs several times faster than a loop of unknown length;
/// 0 reads the reach from the uniform `uReach`.
std::string OutlineFragment(bool rows, int reach);
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
/// The finishing stage without its version line; `CompositeFragment` gives it whole.
extern const char* const kCompositeFragment;
/// The finishing stage that smooths edges or not and adds the glow or not.
/// `sameSize` when the picture is finished at the scene's own size, pixel for texel.
std::string CompositeFragment(bool smooth, bool bloom, bool sameSize);

}  // namespace engine::render::shaders
