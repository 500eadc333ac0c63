#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace Qv::RDCenter {

/// For behaviours of which one lives at a time: the first binds itself to `bound`; a later one names both in the log
/// as "<its object> log 存在<kind>@<the first's object>" and destroys itself. True when `self` is the bound one.
template <class T>
bool BindFirstOfKind(engine::Handle<T>& bound, T& self, std::string_view kind) {
    if (T* first = bound.Get(); first && first != &self) {
        engine::LogInfo("{} log 存在{}@{}", self.GetNode().Name(), kind, first->GetNode().Name());
        engine::Destroy(engine::Handle<engine::Object>(&self));
        return false;
    }
    bound = engine::Handle<T>(&self);
    return true;
}

/// Lets go of `bound` when `self` is the one bound there.
template <class T>
void UnbindFirstOfKind(engine::Handle<T>& bound, const T& self) {
    if (bound.Get() == &self) bound = {};
}

}  // namespace Qv::RDCenter
