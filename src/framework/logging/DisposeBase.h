#pragma once

#include "framework/sarnow/DisposeBase.h"

namespace Qv::RDCenter {

/// Base of framework objects that release what they hold explicitly, once: the same release-once base as the memory
/// library's.
using DisposeBase = Sarnow::Memories::DisposeBase;

}  // namespace Qv::RDCenter
