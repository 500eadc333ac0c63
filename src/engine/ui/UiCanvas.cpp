/*
 * Keeps a list of enabled canvases and works out, for a given screen, each root canvas's scale,
 * its box in canvas units and its matrix to clip space. The layout calls ResolveScreen on root
 * canvases before it places their nodes, and later drawing and hit tests read the stored results.
 * A view projection has to be set before ResolveScreen, which bakes it into the matrix for camera
 * and world canvases.
 */
#include "engine/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiRect.h"

namespace engine {

ENGINE_COMPONENT(UiCanvas)

namespace {

// Depth range of the flat projection: wide enough that local z offsets never clip.
constexpr float kOverlayDepth = 10000;

std::vector<Handle<UiCanvas>>& Registry() {
    static std::vector<Handle<UiCanvas>> canvases;
    return canvases;
}

}  // namespace

void UiCanvas::OnEnable() {
    Registry().push_back(Handle<UiCanvas>(this));
}

void UiCanvas::OnDisable() {
    const Handle<UiCanvas> self(this);
    // Drops entries whose canvas is gone along with this one, so the list does not gather dead
    // handles.
    std::erase_if(Registry(), [&](const Handle<UiCanvas>& entry) { return !entry || entry == self; });
}

std::vector<UiCanvas*> UiCanvas::Active() {
    std::erase_if(Registry(), [](const Handle<UiCanvas>& entry) { return !entry; });
    std::vector<UiCanvas*> active;
    for (const Handle<UiCanvas>& entry : Registry()) {
        if (entry->IsActiveAndEnabled()) active.push_back(entry.Get());
    }
    return active;
}

float UiCanvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float matchHeight) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float match = std::clamp(matchHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // With a reference of 720x1280, a screen of 1440x1280 and a match of 0.5, the logs are 1 and
    // 0, so the scale is 2^0.5, about 1.41; a plain average of 2 and 1 would give 1.5.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

bool UiCanvas::IsRoot() const {
    const Node* parent = GetNode().Parent();
    return !parent || !parent->FindInParents<UiCanvas>();
}

UiCanvas& UiCanvas::RootCanvas() {
    UiCanvas* root = this;
    for (Node* node = GetNode().Parent(); node; node = node->Parent()) {
        // Goes on to the top of the tree, each canvas found replacing the last, so the outermost
        // one wins.
        if (auto* canvas = node->Find<UiCanvas>()) root = canvas;
    }
    return *root;
}

void UiCanvas::ResolveScreen(glm::vec2 screenPixels) {
    scale_ = scaleWithScreen ? ScaleFor(screenPixels, referenceResolution, matchWidthOrHeight) : constantScale;
    if (scale_ <= 0) scale_ = 1;
    if (mode == CanvasMode::World) {
        // A world canvas is as large as its own rectangle says, centred on its pivot.
        const UiRect* rect = GetNode().Find<UiRect>();
        const glm::vec2 size = rect ? rect->sizeDelta : glm::vec2(0);
        const glm::vec2 pivot = rect ? rect->pivot : glm::vec2(0.5f);
        // A size of 200x100 with the pivot (0.5, 0) gives a box from (-100, 0) to (100, 100).
        box_ = {-size * pivot, size * (glm::vec2(1) - pivot)};
        clipFromCanvas_ = viewProjection_ * GetNode().WorldMatrix();
        return;
    }
    const glm::vec2 size = screenPixels / scale_;
    box_ = {{0, 0}, size};
    clipFromCanvas_ = mode == CanvasMode::Camera
                          ? viewProjection_
                          : glm::ortho(0.0f, size.x, 0.0f, size.y, -kOverlayDepth, kOverlayDepth);
}

}  // namespace engine
