#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

/// A texture drawn whole or in part, such as a rendered picture or a video frame, or what a camera draws into a
/// named render texture.
class RawImage : public Graphic {
public:
    std::uint32_t texture = 0;
    /// When set, shows the render texture of this name, which a camera draws into, in place of `texture`.
    std::string renderTexture;
    /// The part of the texture drawn: x, y, width, height in 0..1 from the bottom left.
    glm::vec4 uvRect{0, 0, 1, 1};

    ENGINE_DERIVED_FIELDS(Graphic, texture, renderTexture, uvRect)

protected:
    void Emit(const UiBox& box, UiEmitContext&, std::vector<UiLocalQuad>& out) override;
};

}  // namespace engine
