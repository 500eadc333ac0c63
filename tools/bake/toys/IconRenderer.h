#pragma once

#include "bake/toys/Picture.h"
#include "bake/toys/ToyMesh.h"

namespace bake {

/// Where the icon's camera stands, and how large and smooth the icon is.
struct IconView {
    float yawDegrees = -30.0f;
    float pitchDegrees = 25.0f;
    int size = 256;
    /// Samples along each side of a pixel, for anti-aliased edges.
    int supersample = 3;
};

/// Draws a toy on a transparent square, lit as in the game, with a dark outline so that it reads at thumb size.
Picture RenderIcon(const ToyMesh& mesh, const IconView& view);

}  // namespace bake
