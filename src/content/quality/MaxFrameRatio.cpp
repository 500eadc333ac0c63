#include "content/quality/MaxFrameRatio.h"

#include "engine/device/Host.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/World.h"

ENGINE_COMPONENT(MaxFrameRatio)

void MaxFrameRatio::Start() {
    // Content loads here have no priority to raise: each finishes on the frame after its bytes arrive.
    engine::World::Current().Pacing().SetTarget(cust ? frameTarget : engine::Host::DisplayRefreshRate());
}
