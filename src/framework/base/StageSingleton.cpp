#include "framework/base/StageSingleton.h"

#include "engine/core/Log.h"

namespace Qv::RDCenter::detail {

namespace {
constexpr const char* kBootName = "Boot";
}

engine::Handle<engine::Node> BootNode() {
    engine::Node* boot = engine::World::Current().FindRoot(kBootName);
    if (boot && boot->ActiveInTree()) return engine::Handle<engine::Node>(boot);
    engine::Handle<engine::Node> made = engine::Node::Create(kBootName);
    made->KeepAcrossScenes();
    return made;
}

void KeepAcrossScenes(engine::Node& node) {
    // Only a whole tree can outlive its scene; a manager placed deeper keeps its scene's lifetime.
    if (node.Parent()) {
        if (node.Root().GetScene() != &engine::World::Current().PersistentScene()) {
            engine::LogWarning("{} is not a root object, so it does not survive scene loads", node.Name());
        }
        return;
    }
    node.KeepAcrossScenes();
}

}  // namespace Qv::RDCenter::detail
