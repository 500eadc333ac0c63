/*
 * Turns a sprite's pixel pivot into a fraction: pivot (16, 16) on a 64 by 32 sprite gives (0.25,
 * 0.5).
 */
#include "ui/vista/RectTransformExt.h"

#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UiRect.h"

namespace Qv::RDCenter::Vista {

void RectTransformExt::SetPivotBySprite(engine::UiRect* rect, const engine::SpriteInfo* sprite) {
    if (!rect || !sprite || sprite->pixelSize.x <= 0 || sprite->pixelSize.y <= 0) return;
    rect->pivot = sprite->pivot / sprite->pixelSize;
}

}  // namespace Qv::RDCenter::Vista
