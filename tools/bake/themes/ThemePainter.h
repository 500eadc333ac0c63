#pragma once

#include "bake/themes/ThemeSource.h"
#include "bake/toys/Picture.h"

namespace bake {

/// The box bottom's side in pixels. It tiles seamlessly.
constexpr int kBottomSize = 512;
/// A slot cell's side in pixels.
constexpr int kCellSize = 128;

enum class CellLook { Normal, Filled, Warning };

/// The picture starts at (originX, originY) of the pattern; the pattern repeats every kBottomSize pixels.
Picture PaintBottom(const ThemeSource& theme, int originX = 0, int originY = 0);
/// `bottom` is the theme's painted bottom, of which the normal cell shows a faint copy.
Picture PaintCell(const ThemeSource& theme, const Picture& bottom, CellLook look);

}  // namespace bake
