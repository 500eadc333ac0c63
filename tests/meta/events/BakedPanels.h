#pragma once

#include <glm/vec2.hpp>

#include "ui/vista/BakedContent.h"

namespace events::testing {

/// The real window root over the baked content and its English texts, for the tests of the event panels, on a
/// screen of `screen` pixels. The content folder is as it was once this goes.
class BakedPanels : public Qv::RDCenter::Vista::BakedContent {
public:
    BakedPanels(engine::World& world, engine::UiSystem& ui, glm::vec2 screen = {720.0f, 1280.0f})
        : BakedContent(world, ui, screen, true) {}
};

}  // namespace events::testing
