#pragma once

#include "engine/render/Renderer.h"

/// The game's numbered quality levels: 2 is the normal level, 3 to 5 draw the scene at 0.9, 0.85 and 0.8 of the
/// screen's resolution.
namespace QualityLevels {

inline constexpr int kNormal = 2;
inline constexpr int kLowest = 5;

/// The drawing quality of a level; levels outside 2 to 5 are held to the nearest one.
engine::RenderQuality QualityOf(int level);
/// Sets the level on the current renderer; glow that the scene's volume switched off stays off.
void SetQualityLevel(int level);

}  // namespace QualityLevels
