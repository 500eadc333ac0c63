#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Colour.h"
#include "engine/fields/GlmFields.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiBox.h"

namespace engine {

class SpriteRegistry;

/// A quad in the graphic's local space, before the canvas maps it to the screen.
struct UiLocalQuad {
    std::array<glm::vec2, 4> position;
    std::array<glm::vec2, 4> uv;
    std::array<Colour, 4> colour{kWhite, kWhite, kWhite, kWhite};
    std::uint32_t texture = 0;
    /// A second set of texture coordinates, into `mask`: where it is see-through, so is the quad. No mask is 0.
    std::array<glm::vec2, 4> uv1{};
    std::uint32_t mask = 0;
    /// The mask's part of its texture, (0, 0) at the bottom left.
    UiBox maskUv{{0, 0}, {1, 1}};
    /// The texture repeats beyond 0..1.
    bool wrap = false;
};

/// What graphics need while they emit: the sprites.
struct UiEmitContext {
    SpriteRegistry& sprites;
};

/// Something the interface draws on a node: a colour, an optional vertical gradient, and the quads it emits. Its
/// rectangle is its node's UiRect. The base draws a plain rectangle.
class Graphic : public Component {
public:
    Colour colour = kWhite;
    /// With `gradient`, the colour at the bottom edge; `colour` is then the top.
    bool gradient = false;
    Colour bottomColour = kWhite;
    /// Whether a pointer stops here.
    bool raycastTarget = true;

    ENGINE_DERIVED_FIELDS(Component, colour, gradient, bottomColour, raycastTarget)

    /// Within its canvas, and within the mask it lies in, a graphic of a higher render queue draws over the others.
    std::shared_ptr<Material> material = Material::Default();
    int RenderQueue() const { return material ? material->renderQueue : Material::kDefaultQueue; }

    /// Quads in local space, with the graphic's colours applied.
    std::vector<UiLocalQuad> BuildQuads(const UiBox& box, UiEmitContext& context);
    /// Whether a local point is on the graphic, for hit testing.
    virtual bool Contains(const UiBox& box, glm::vec2 local) const { return box.Contains(local); }
    virtual bool Grey() const { return false; }

    /// A multiplier that widgets set for press feedback, apart from the authored colour.
    void SetTint(const Colour& tint) { tint_ = tint; }
    const Colour& Tint() const { return tint_; }

    /// A rectangle quad with its uv rectangle.
    static UiLocalQuad RectQuad(const UiBox& box, const UiBox& uv, std::uint32_t texture);

protected:
    /// Adds the graphic's quads for its rectangle; their colours are multiplied by the graphic's afterwards.
    virtual void Emit(const UiBox& box, UiEmitContext& context, std::vector<UiLocalQuad>& out);

private:
    Colour tint_ = kWhite;
};

}  // namespace engine
