#pragma once

#include <string>

#include "engine/text/TextStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSizing.h"

namespace engine {

ENGINE_ENUM_NAMES(HorizontalAlign, Left, Centre, Right)
ENGINE_ENUM_NAMES(VerticalAlign, Top, Middle, Bottom)

/// Bold, outlined lettering in its node's rectangle: a fixed text, or the text of a localisation key that follows
/// the language (it is set again at every draw, so a language switch shows at once). The graphic's colour tints the
/// whole; the fill runs from `fillTop` to `fillBottom`.
class Text : public Graphic, public SizeSource {
public:
    std::string text;
    /// When set, the text comes from the string table and changes with the language.
    std::string key;
    float size = 32;
    bool bestFit = false;
    float minSize = 12;
    float lineSpacing = 1;
    HorizontalAlign horizontal = HorizontalAlign::Centre;
    VerticalAlign vertical = VerticalAlign::Middle;
    bool wrap = true;
    Colour fillTop = kWhite;
    Colour fillBottom = kWhite;
    Colour outlineColour{0.36f, 0.2f, 0.1f, 1};
    float outlineWidth = 0;

    ENGINE_DERIVED_FIELDS(Graphic, text, key, size, bestFit, minSize, lineSpacing, horizontal, vertical, wrap, fillTop,
                          fillBottom, outlineColour, outlineWidth)

    Text() { raycastTarget = false; }

    /// What is shown: the key's text in the current language, or `text`.
    std::string Shown() const;
    TextStyle Style() const;
    glm::vec2 PreferredSize() override;

protected:
    void Emit(const UiBox& box, UiEmitContext& context, std::vector<UiLocalQuad>& out) override;
};

}  // namespace engine
