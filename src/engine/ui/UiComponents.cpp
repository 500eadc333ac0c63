/*
 * Registers the group and mask components, whose classes hold only fields.
 */
#include "engine/scene/ComponentTypes.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiMasks.h"

namespace engine {

ENGINE_COMPONENT(UiGroup)
ENGINE_COMPONENT(ClipMask)
ENGINE_COMPONENT(ShapeMask)

}  // namespace engine
