#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Colour.h"
#include "engine/render/Material.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiCanvas.h"

namespace engine {

/// One corner of a quad: screen pixels from the top left.
struct UiVertex {
    glm::vec2 position{0};
    glm::vec2 uv{0};
    Colour colour = kWhite;
    /// Into the quad's mask.
    glm::vec2 uv1{0};
};

/// Four corners drawn as the triangles 0-1-2 and 0-2-3. Texture 0 is plain white.
struct UiQuad {
    std::array<UiVertex, 4> corners;
    std::uint32_t texture = 0;
    /// Multiplies the quad's alpha where the corners' second coordinates fall; 0 is none.
    std::uint32_t mask = 0;
    /// The mask's part of its texture, (0, 0) at the bottom left.
    UiBox maskUv{{0, 0}, {1, 1}};
    bool grey = false;
    bool wrap = false;
    /// When set, only pixels inside `clip` (left, top, right, bottom in screen pixels) are drawn.
    bool clipped = false;
    glm::vec4 clip{0};
};

enum class UiCommandKind {
    Quad,
    /// Starts a stencil mask from `maskQuads`; later quads draw only inside it, or only outside when `inverted`.
    PushMask,
    /// Ends the innermost mask.
    PopMask,
};

struct UiCommand {
    UiCommandKind kind = UiCommandKind::Quad;
    UiQuad quad;
    /// The render queue of the graphic that made the quad.
    int renderQueue = Material::kDefaultQueue;
    std::vector<UiQuad> maskQuads;
    bool inverted = false;
};

/// The commands of one canvas that sorts on its own. Between batches the renderer may draw 3D passes whose sorting
/// key falls between theirs; camera and world batches need the depth of their projection.
struct UiBatch {
    int sortingOrder = 0;
    CanvasMode mode = CanvasMode::Overlay;
    std::string canvas;
    /// The canvas the batch draws; scene drawables inside it draw in its turn.
    const UiCanvas* source = nullptr;
    std::vector<UiCommand> commands;
};

/// What the interface draws this frame, batches in drawing order.
struct UiDrawList {
    std::vector<UiBatch> batches;

    std::size_t QuadCount() const {
        std::size_t count = 0;
        for (const UiBatch& batch : batches) {
            for (const UiCommand& command : batch.commands) count += command.kind == UiCommandKind::Quad;
        }
        return count;
    }
};

}  // namespace engine
