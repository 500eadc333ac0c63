#pragma once

#include <string>

#include "engine/core/Colour.h"
#include "engine/render/SceneDrawable.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"

namespace engine {

/// Lettering in the 3D world, set by the interface's typesetter into a box centred on the node: turned to face the
/// camera, or lying in the node's own xy plane and read from its back (-z) side.
class WorldText : public SceneDrawable {
public:
    std::string text;
    /// When set, the text comes from the string table and changes with the language.
    std::string key;
    /// Text pixels per em, and the world units one text pixel takes.
    float size = 32;
    float worldPerPixel = 0.01f;
    /// The box the text is set into, in text pixels.
    glm::vec2 box{512, 128};
    HorizontalAlign horizontal = HorizontalAlign::Centre;
    VerticalAlign vertical = VerticalAlign::Middle;
    Colour colour = kWhite;
    Colour fillTop = kWhite;
    Colour fillBottom = kWhite;
    Colour outlineColour{0.36f, 0.2f, 0.1f, 1};
    float outlineWidth = 0;
    bool faceCamera = true;

    ENGINE_DERIVED_FIELDS(SceneDrawable, text, key, size, worldPerPixel, box, horizontal, vertical, colour, fillTop,
                          fillBottom, outlineColour, outlineWidth, faceCamera)

    /// What is shown: the key's text in the current language, or `text`.
    std::string Shown() const;
    /// The last layout, as of the last draw.
    const TextLayout& Layout() const { return layout_; }

    void Prepare() override;
    void Collect(const Camera& camera, ScenePasses& out) override;

private:
    TextLayout layout_;
};

}  // namespace engine
