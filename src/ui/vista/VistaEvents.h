#pragma once

#include "engine/core/Signal.h"
#include "framework/events/EngineEvents.h"

namespace Qv::RDCenter::Vista {

class UIViewBase;
class UIWindow;

// The window system's events: a window opening in or closing from a stack, a window's index, sorting order and
// visibility changing, and the view events that view behaviours may raise.
using EngineEvent_UIWindow = engine::Signal<UIWindow&>;
using EngineEvent_UIWindow_Int = engine::Signal<UIWindow&, int>;
using EngineEvent_UIWindow_Bool = engine::Signal<UIWindow&, bool>;
using EngineEvent_UIViewBase = engine::Signal<UIViewBase&>;
using EngineEvent_UIViewBase_Bool = engine::Signal<UIViewBase&, bool>;

}  // namespace Qv::RDCenter::Vista
