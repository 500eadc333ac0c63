#pragma once

#include <string>
#include <string_view>

#include "bake/toys/Picture.h"

namespace bake {

/// An SVG drawn into a picture.
struct SvgPicture {
    /// The picture, `scale` times the authored size.
    Picture picture;
    /// The authored size in pixels, from the root's width and height.
    int width = 0;
    int height = 0;
};

/// The authored size of an SVG, without drawing it. Throws std::runtime_error for a text that does not parse or
/// that gives no size.
SvgPicture MeasureSvg(std::string_view text);
/// Draws the SVG at `scale` times its authored size. Throws as MeasureSvg does.
SvgPicture DrawSvg(std::string_view text, int scale);

}  // namespace bake
