#include "framework/base/DontDestroyBehaviour.h"

#include "engine/scene/ComponentTypes.h"
#include "framework/extensions/ScenitExt.h"

namespace Qv::RDCenter {

ENGINE_COMPONENT(DontDestroyBehaviour)

void DontDestroyBehaviour::OnCreate() {
    ScenitExt::DontAutoDestroy(&GetNode());
    // Only the behaviour goes: the node stays, kept.
    if (removeSelf) engine::Destroy(engine::Handle<engine::Object>(this));
}

}  // namespace Qv::RDCenter
