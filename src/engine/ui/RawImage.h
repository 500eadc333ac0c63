#pragma once

#include <cstdint>

#include "engine/ui/Graphic.h"

namespace engine {

/// A texture drawn whole or in part, such as a rendered picture or a video frame.
class RawImage : public Graphic {
public:
    std::uint32_t texture = 0;
    /// The part of the texture drawn: x, y, width, height in 0..1 from the bottom left.
    glm::vec4 uvRect{0, 0, 1, 1};

    ENGINE_DERIVED_FIELDS(Graphic, texture, uvRect)

protected:
    void Emit(const UiBox& box, UiEmitContext&, std::vector<UiLocalQuad>& out) override {
        const UiBox uv{{uvRect.x, uvRect.y}, {uvRect.x + uvRect.z, uvRect.y + uvRect.w}};
        out.push_back(RectQuad(box, uv, texture));
    }
};

}  // namespace engine
