#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

struct SpriteInfo;

enum class ImageMode { Simple, Sliced, Tiled, Filled };
ENGINE_ENUM_NAMES(ImageMode, Simple, Sliced, Tiled, Filled)

enum class FillMethod { Horizontal, Vertical, Radial };
ENGINE_ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial)

/// Where a fill starts. Horizontal fills use Left or Right, vertical ones Bottom or Top; a radial fill starts at the
/// middle of that edge.
enum class FillOrigin { Bottom, Right, Top, Left };
ENGINE_ENUM_NAMES(FillOrigin, Bottom, Right, Top, Left)

/// A sprite from the registry: stretched, nine-sliced, tiled, or filled in part. With no sprite name it is a plain
/// rectangle of its colour.
class Image : public Graphic {
public:
    std::string sprite;
    /// Named so, not "type", because templates use "type" for the component.
    ImageMode drawMode = ImageMode::Simple;
    /// Sliced: whether the middle is drawn.
    bool fillCentre = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool clockwise = true;
    /// Simple and filled: the sprite keeps its shape, centred in the rectangle.
    bool preserveAspect = false;
    bool grey = false;

    ENGINE_DERIVED_FIELDS(Graphic, sprite, drawMode, fillCentre, fillMethod, fillAmount, fillOrigin, clockwise,
                          preserveAspect, grey)

    bool Grey() const override { return grey; }
    /// Sizes the node's rectangle to the sprite's pixels.
    void SetNativeSize(SpriteRegistry& sprites);

protected:
    void Emit(const UiBox& box, UiEmitContext& context, std::vector<UiLocalQuad>& out) override;

private:
    void EmitSliced(const UiBox& box, const SpriteInfo& info, std::vector<UiLocalQuad>& out) const;
    void EmitTiled(const UiBox& box, const SpriteInfo& info, std::vector<UiLocalQuad>& out) const;
    void EmitFilled(const UiBox& box, const SpriteInfo& info, std::vector<UiLocalQuad>& out) const;
    void EmitRadial(const UiBox& box, const SpriteInfo& info, std::vector<UiLocalQuad>& out) const;
};

}  // namespace engine
