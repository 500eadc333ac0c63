#pragma once

// Sources of the renderer's shaders.

namespace engine::render::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kMaskFragment;
extern const char* const kEmptyFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kFullscreenVertex;
extern const char* const kOutlineFragment;
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;

}  // namespace engine::render::shaders
