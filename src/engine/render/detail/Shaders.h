#pragma once

// Sources of the renderer's shaders.

#include <string>

namespace engine::render::shaders {

extern const char* const kMeshVertex;
/// The lit mesh fragment stage without its version line; `MeshFragment` gives it whole.
extern const char* const kMeshFragment;
/// The lit mesh fragment stage for a pass with `shadowTaps` lookups (0 for no shadow: 4 or 9) and with or
/// without fog.
std::string MeshFragment(int shadowTaps, bool fog);
extern const char* const kShadowVertex;
extern const char* const kMaskFragment;
extern const char* const kEmptyFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kFullscreenVertex;
extern const char* const kOutlineRowsFragment;
extern const char* const kOutlineFragment;
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
/// The finishing stage without its version line; `CompositeFragment` gives it whole.
extern const char* const kCompositeFragment;
/// The finishing stage that smooths edges or not and adds the glow or not.
/// `sameSize` when the picture is finished at the scene's own size, pixel for texel.
std::string CompositeFragment(bool smooth, bool bloom, bool sameSize);

}  // namespace engine::render::shaders
