#pragma once

#include <vector>

#include "engine/fields/GlmFields.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutSizing.h"

namespace engine {

class UiRect;

/// Inner margins of a layout, in canvas units.
struct UiPadding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    ENGINE_FIELDS(left, right, top, bottom)
};

/// Where children sit when they do not fill the layout.
enum class ChildAlignment {
    UpperLeft,
    UpperCentre,
    UpperRight,
    MiddleLeft,
    MiddleCentre,
    MiddleRight,
    LowerLeft,
    LowerCentre,
    LowerRight
};
ENGINE_ENUM_NAMES(ChildAlignment, UpperLeft, UpperCentre, UpperRight, MiddleLeft, MiddleCentre, MiddleRight, LowerLeft,
                  LowerCentre, LowerRight)

/// Places a node's active children, in sibling order, inside its rectangle.
class LayoutGroup : public Component, public SizeSource {
public:
    UiPadding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    ENGINE_DERIVED_FIELDS(Component, padding, childAlignment)

    /// Sets the children's rectangles; runs after the node's own rectangle is resolved.
    virtual void Arrange() = 0;

protected:
    /// The children that take part, with their rectangles.
    std::vector<UiRect*> Members() const;
    /// The alignment as fractions from the top left.
    glm::vec2 AlignmentFraction() const;
    glm::vec2 InnerSize() const;
};

/// Children in a row (horizontal) or a column (vertical), with spacing; it can size them to their preferred size and
/// share out spare room.
class StackLayout : public LayoutGroup {
public:
    float spacing = 0;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool expandChildWidth = false;
    bool expandChildHeight = false;

    ENGINE_DERIVED_FIELDS(LayoutGroup, spacing, controlChildWidth, controlChildHeight, expandChildWidth,
                          expandChildHeight)

    void Arrange() override;
    glm::vec2 PreferredSize() override;

protected:
    explicit StackLayout(int axis) : axis_(axis) {}

private:
    glm::vec2 ChildSize(const UiRect& child) const;
    int axis_;
};

/// Children left to right.
class RowLayout : public StackLayout {
public:
    RowLayout() : StackLayout(0) {}
};

/// Children top to bottom.
class ColumnLayout : public StackLayout {
public:
    ColumnLayout() : StackLayout(1) {}
};

enum class GridConstraint { Flexible, FixedColumns, FixedRows };
ENGINE_ENUM_NAMES(GridConstraint, Flexible, FixedColumns, FixedRows)

/// Children in cells of one size, row by row from the top left.
class CellGridLayout : public LayoutGroup {
public:
    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    ENGINE_DERIVED_FIELDS(LayoutGroup, cellSize, spacing, constraint, constraintCount)

    void Arrange() override;
    glm::vec2 PreferredSize() override;
    /// Columns for `count` children in `innerWidth`.
    int Columns(int count, float innerWidth) const;
};

}  // namespace engine
