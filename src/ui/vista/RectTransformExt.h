#pragma once

namespace engine {
class UiRect;
struct SpriteInfo;
}  // namespace engine

namespace Qv::RDCenter::Vista {

/// Small operations on interface rectangles.
struct RectTransformExt {
    /// Puts the rectangle's pivot where the sprite's own pivot lies, as a fraction of the sprite's size; a missing
    /// rectangle or sprite, or a sprite without size, changes nothing.
    static void SetPivotBySprite(engine::UiRect* rect, const engine::SpriteInfo* sprite);
};

}  // namespace Qv::RDCenter::Vista
