/*
 * Turns an engine object into its node and destroys objects, testing existence first; an object
 * that is neither node nor component has no transform and gives null.
 */
#include "framework/extensions/EngineObjectExt.h"

namespace Qv::RDCenter {

engine::Node* EngineObjectExt::GetTransform(engine::Object* obj) {
    if (!Exists(obj)) return nullptr;
    if (auto* node = dynamic_cast<engine::Node*>(obj)) return node;
    if (auto* component = dynamic_cast<engine::Component*>(obj)) return &component->GetNode();
    return nullptr;
}

void EngineObjectUtil::DestroyObject(engine::Object* obj) {
    if (IsExist(obj)) engine::Destroy(engine::Handle<engine::Object>(obj));
}

}  // namespace Qv::RDCenter
