#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/device/Device.h"
#include "engine/ui/UiBox.h"

namespace Qv::RDCenter {

// The events that behaviours raise with typed arguments, for handlers wired in templates or by code. Those that
// carry an engine object name the object's own type, so that a handler needs no cast.

using EngineEvent_DeviceOrient = engine::Signal<engine::ScreenOrientation>;
template <class T = engine::Object>
using EngineEvent_EngineObject = engine::Signal<T&>;
using EngineEvent_Rect = engine::Signal<engine::UiBox>;
using EngineEvent_Bool = engine::Signal<bool>;
using EngineEvent_Vector2 = engine::Signal<glm::vec2>;
template <class T = engine::Object>
using EngineEvent_EngineObject_String = engine::Signal<T&, const std::string&>;

}  // namespace Qv::RDCenter
