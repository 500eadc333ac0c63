#include "engine/ui/RawImage.h"

#include "engine/scene/ComponentTypes.h"

namespace engine {

ENGINE_COMPONENT(RawImage)

}  // namespace engine
