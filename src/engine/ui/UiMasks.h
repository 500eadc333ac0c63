#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Clips its subtree to its rectangle on the screen. Cheap: quads carry a clip rectangle. Under rotation the clip is
/// the screen-aligned bounds of the rectangle.
class ClipMask : public Component {
public:
    ENGINE_FIELDS()
};

/// Masks its subtree by the shape of the graphic on its node, through the stencil. Inverted, the subtree draws only
/// outside the shape, as around a spotlight hole. Pointers are tested against the mask's rectangle.
class ShapeMask : public Component {
public:
    bool inverted = false;
    /// Whether the shape itself is also drawn.
    bool showShape = false;

    ENGINE_DERIVED_FIELDS(Component, inverted, showShape)
};

}  // namespace engine
