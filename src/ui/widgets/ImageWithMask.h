#pragma once

#include <string>
#include <vector>

#include "engine/ui/Image.h"

/// An image cut to the shape of a mask picture. A simple image's quad gets second texture coordinates that run from
/// 0 to 1 across it, so the mask covers the whole rectangle whatever part of an atlas the image's own sprite is;
/// sliced, tiled and filled images keep theirs as they are.
class ImageWithMask : public engine::Image {
public:
    /// The mask's sprite: the image shows where it is opaque. Empty draws the image whole.
    std::string maskSprite;
    ENGINE_DERIVED_FIELDS(engine::Image, maskSprite)

protected:
    void Emit(const engine::UiBox& box, engine::UiEmitContext& context, std::vector<engine::UiLocalQuad>& out) override;
};
