#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace Qv::RDCenter::Vista {

class UIWindow;

/// The pool of one window template: hands out clones of the template and takes closed windows back.
class WindowTemplatePool : public engine::Behaviour {
public:
    std::string poolName;
    engine::Handle<engine::Node> templateObject;
    ENGINE_DERIVED_FIELDS(Behaviour, poolName, templateObject)

    /// A kept window, or a clone of the template, under the parent and active.
    UIWindow* GetObject(engine::Node& parent);
    void ReleaseObject(UIWindow* window);
    void ClearCache();
    int countInactive() const;

private:
    std::vector<engine::Handle<UIWindow>> kept_;
};

}  // namespace Qv::RDCenter::Vista
