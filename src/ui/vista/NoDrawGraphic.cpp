/*
 * Registers the invisible click area as an engine component.
 */
#include "ui/vista/NoDrawGraphic.h"

#include "engine/scene/ComponentTypes.h"

using Qv::RDCenter::Vista::NoDrawGraphic;
ENGINE_COMPONENT(NoDrawGraphic)
