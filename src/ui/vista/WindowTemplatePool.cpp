/*
 * Keeps closed windows inactive under the pool's own node and hands them out again, newest first,
 * before it clones the template. Handles to windows destroyed in the meantime are skipped on the
 * way. GetObject returns null when no window is kept and no template is set.
 */
#include "ui/vista/WindowTemplatePool.h"

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "ui/vista/UIWindow.h"

namespace Qv::RDCenter::Vista {

ENGINE_COMPONENT(WindowTemplatePool)

UIWindow* WindowTemplatePool::GetObject(engine::Node& parent) {
    while (!kept_.empty()) {
        engine::Handle<UIWindow> kept = kept_.back();
        kept_.pop_back();
        if (!kept) continue;
        kept->GetNode().SetParent(engine::Handle<engine::Node>(&parent));
        kept->GetNode().SetActive(true);
        return kept.Get();
    }
    if (!templateObject) return nullptr;
    engine::Handle<engine::Node> copy = engine::Clone(*templateObject, engine::Handle<engine::Node>(&parent));
    copy->SetName(templateObject->Name());
    copy->SetActive(true);
    return copy->Find<UIWindow>();
}

void WindowTemplatePool::ReleaseObject(UIWindow* window) {
    if (!window) return;
    engine::Node& node = window->GetNode();
    node.SetActive(false);
    node.SetParent(NodeHandle());
    // Position and scale are written after the change of parent, because local values are relative
    // to the parent the window now has.
    if (templateObject) {
        node.SetLocalPosition(templateObject->LocalPosition());
        node.SetLocalScale(templateObject->LocalScale());
    }
    kept_.emplace_back(window);
}

void WindowTemplatePool::ClearCache() {
    // Counts down so that removing a child cannot shift those still to be visited: three children
    // are visited as 2, 1, 0, and with none the body never runs. The template may itself be a
    // child here and must survive for later clones.
    for (std::size_t i = GetNode().ChildCount(); i-- > 0;) {
        engine::Node& child = GetNode().Child(i);
        if (&child != templateObject.Get()) engine::Destroy(engine::Handle<engine::Node>(&child));
    }
    kept_.clear();
}

int WindowTemplatePool::countInactive() const {
    int count = 0;
    for (const auto& kept : kept_) count += kept ? 1 : 0;
    return count;
}

}  // namespace Qv::RDCenter::Vista
