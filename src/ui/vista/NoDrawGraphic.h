#pragma once

#include "engine/ui/Graphic.h"

namespace Qv::RDCenter::Vista {

/// A graphic that draws nothing but keeps its rectangle for pointer hits: an invisible click area.
class NoDrawGraphic : public engine::Graphic {
protected:
    void Emit(const engine::UiBox&, engine::UiEmitContext&, std::vector<engine::UiLocalQuad>&) override {}
};

}  // namespace Qv::RDCenter::Vista
