#pragma once

#include "engine/fields/GlmFields.h"
#include "engine/scene/Component.h"

namespace engine {

/// A component that knows how large its node would like to be, such as a layout group or a text.
class SizeSource {
public:
    virtual ~SizeSource() = default;
    virtual glm::vec2 PreferredSize() = 0;
};

/// Overrides what layouts take a node's size to be, or keeps it out of its parent's layout.
class LayoutSize : public Component {
public:
    /// Negative means "not set": the node's sources or its current size count instead.
    float preferredWidth = -1;
    float preferredHeight = -1;
    bool ignoreLayout = false;

    ENGINE_DERIVED_FIELDS(Component, preferredWidth, preferredHeight, ignoreLayout)

    /// What a layout takes the node's size to be.
    static glm::vec2 PreferredOf(const Node& node);
    /// Whether a parent layout places the node.
    static bool TakesPart(const Node& node);
};

enum class FitMode { Unconstrained, Preferred };
ENGINE_ENUM_NAMES(FitMode, Unconstrained, Preferred)

/// Sizes its node to what its own layout group or text would like, along the chosen axes.
class FitToContent : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Preferred;

    ENGINE_DERIVED_FIELDS(Component, horizontalFit, verticalFit)

    /// Runs before the node's rectangle is resolved.
    void Fit();
};

}  // namespace engine
