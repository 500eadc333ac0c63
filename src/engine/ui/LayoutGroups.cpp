/*
 * Measures nodes for layout and places children in rows, columns or grids. Measuring climbs from
 * the leaves: PreferredOf asks a node's size source, and a stack answers by calling PreferredOf on
 * its own children, while a grid counts cells and ignores what its children would like. Placing
 * reads the node's own rectangle, so that must be resolved before Arrange runs. Measuring and
 * placing both take their children from Members, so they agree on who counts.
 */
#include "engine/ui/LayoutGroups.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiRect.h"

namespace engine {

ENGINE_COMPONENT(RowLayout)
ENGINE_COMPONENT(ColumnLayout)
ENGINE_COMPONENT(CellGridLayout)
ENGINE_COMPONENT(LayoutSize)
ENGINE_COMPONENT(FitToContent)

namespace {
// Alignments come three to a row: left, centre, right.
constexpr int kAlignmentsPerRow = 3;
// Column or row numbers 0, 1 and 2 divided by this give the fractions 0, 0.5 and 1.
constexpr float kAlignmentSteps = 2;
}  // namespace

// Later answers replace earlier ones: the rectangle's extent, then a size source, then LayoutSize,
// which can override one axis and leave the other.
glm::vec2 LayoutSize::PreferredOf(const Node& node) {
    glm::vec2 size{0};
    if (const auto* rect = node.Find<UiRect>()) size = rect->Extent();
    for (std::size_t index = 0; index < node.ComponentCount(); ++index) {
        Component& component = node.ComponentAt(index);
        if (!component.IsAlive() || !component.Enabled()) continue;
        if (auto* source = dynamic_cast<SizeSource*>(&component)) {
            size = source->PreferredSize();
            // The first live, enabled source in component order decides; later ones are not asked.
            break;
        }
    }
    if (const auto* element = node.Find<LayoutSize>()) {
        if (element->preferredWidth >= 0) size.x = element->preferredWidth;
        if (element->preferredHeight >= 0) size.y = element->preferredHeight;
    }
    return size;
}

bool LayoutSize::TakesPart(const Node& node) {
    if (!node.ActiveSelf() || !node.Find<UiRect>()) return false;
    const auto* element = node.Find<LayoutSize>();
    // A disabled LayoutSize cannot keep its node out of the layout.
    return !element || !element->ignoreLayout || !element->Enabled();
}

void FitToContent::Fit() {
    auto* rect = GetNode().Find<UiRect>();
    if (!rect) return;
    const glm::vec2 preferred = LayoutSize::PreferredOf(GetNode());
    if (horizontalFit == FitMode::Preferred) rect->sizeDelta.x = preferred.x;
    if (verticalFit == FitMode::Preferred) rect->sizeDelta.y = preferred.y;
}

// Children left out leave no gap, so an index here can differ from the child's index in the node.
std::vector<UiRect*> LayoutGroup::Members() const {
    std::vector<UiRect*> members;
    const Node& node = GetNode();
    for (std::size_t index = 0; index < node.ChildCount(); ++index) {
        Node& child = node.Child(index);
        if (child.IsAlive() && LayoutSize::TakesPart(child)) members.push_back(child.Find<UiRect>());
    }
    return members;
}

// Relies on the declared order of ChildAlignment. MiddleRight is 5, so 5 % 3 = 2 gives x = 1 and 5
// / 3 = 1 gives y = 0.5.
glm::vec2 LayoutGroup::AlignmentFraction() const {
    const int index = static_cast<int>(childAlignment);
    return {static_cast<float>(index % kAlignmentsPerRow) / kAlignmentSteps,
            static_cast<float>(index / kAlignmentsPerRow) / kAlignmentSteps};
}

// Can be negative when the padding is larger than the rectangle.
glm::vec2 LayoutGroup::InnerSize() const {
    const auto* rect = GetNode().Find<UiRect>();
    const glm::vec2 size = rect ? rect->Size() : glm::vec2(0);
    return {size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
}

glm::vec2 StackLayout::ChildSize(const UiRect& child) const {
    const glm::vec2 preferred = LayoutSize::PreferredOf(child.GetNode());
    const glm::vec2 current = child.Extent();
    return {controlChildWidth ? preferred.x : current.x, controlChildHeight ? preferred.y : current.y};
}

glm::vec2 StackLayout::PreferredSize() {
    const std::vector<UiRect*> members = Members();
    const int cross = 1 - axis_;
    glm::vec2 total{0};
    for (const UiRect* child : members) {
        const glm::vec2 size = ChildSize(*child);
        total[axis_] += size[axis_];
        total[cross] = std::max(total[cross], size[cross]);
    }
    // The size is unsigned, so without the empty check the subtraction would wrap to a huge
    // number.
    if (!members.empty()) total[axis_] += spacing * static_cast<float>(members.size() - 1);
    return total + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void StackLayout::Arrange() {
    const std::vector<UiRect*> members = Members();
    if (members.empty()) return;
    const int cross = 1 - axis_;
    const glm::vec2 inner = InnerSize();
    const glm::vec2 align = AlignmentFraction();
    const bool control[2] = {controlChildWidth, controlChildHeight};
    const bool expand[2] = {expandChildWidth, expandChildHeight};
    const auto count = static_cast<float>(members.size());

    float used = spacing * (count - 1);
    for (const UiRect* child : members) used += ChildSize(*child)[axis_];
    // Children too long for the layout leave no spare room, so they start at the padding and run
    // past the far edge.
    const float spare = std::max(0.0f, inner[axis_] - used);
    // With 300 inside, children of 50 and 100 and spacing 10, 160 is used and 140 spare, so each
    // gets 70 more. The slots are 120 and 170, and the second starts at 130 and ends at 300.
    const float share = expand[axis_] ? spare / count : 0;
    // What is left after expanding goes before the first child, by the alignment.
    float along = (expand[axis_] ? 0 : spare * align[axis_]);
    const glm::vec2 start{padding.left, padding.top};
    for (UiRect* child : members) {
        glm::vec2 size = ChildSize(*child);
        const float slot = size[axis_] + share;
        if (control[axis_]) size[axis_] = slot;
        // Across the stack, expanding has an effect only when that side is controlled too.
        if (control[cross] && expand[cross]) size[cross] = inner[cross];
        glm::vec2 topLeft = start;
        // A controlled child fills its slot, so the second term is zero; any other keeps its size
        // and is aligned within the slot.
        topLeft[axis_] += along + (slot - size[axis_]) * align[axis_];
        topLeft[cross] += (inner[cross] - size[cross]) * align[cross];
        child->PlaceFromTopLeft(topLeft, size);
        along += slot + spacing;
    }
}

// Returns at least 1, since callers divide by it. Fixed rows round up: 7 children in 3 rows need
// (7 + 3 - 1) / 3 = 3 columns.
int CellGridLayout::Columns(int count, float innerWidth) const {
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case GridConstraint::FixedColumns:
            return fixed;
        case GridConstraint::FixedRows:
            return std::max(1, (count + fixed - 1) / fixed);
        case GridConstraint::Flexible:
            break;
    }
    const float step = cellSize.x + spacing.x;
    if (step <= 0) return 1;
    // The last column needs no gap after it, so one is added to the width. Cells of 100 with gaps
    // of 10 in 320 give 330 / 110 = 3 columns, where 320 / 110 would give 2.
    return std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) / step)));
}

glm::vec2 CellGridLayout::PreferredSize() {
    const int count = static_cast<int>(Members().size());
    // A flexible grid has no width to go by here, so it asks for a near square: 7 children give 3
    // columns and 3 rows. Arrange may pick another number from the real width.
    const int columns = constraint == GridConstraint::Flexible
                            ? std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))))
                            : Columns(count, 0);
    const int rows = (count + columns - 1) / columns;
    const auto span = [](int cells, float cell, float gap) {
        return cells > 0 ? static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap : 0.0f;
    };
    return {span(std::min(columns, count), cellSize.x, spacing.x) + padding.left + padding.right,
            span(rows, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void CellGridLayout::Arrange() {
    const std::vector<UiRect*> members = Members();
    if (members.empty()) return;
    const int count = static_cast<int>(members.size());
    const glm::vec2 inner = InnerSize();
    const int columns = Columns(count, inner.x);
    const int rows = (count + columns - 1) / columns;
    const glm::vec2 step = cellSize + spacing;
    const int usedColumns = std::min(columns, count);
    const glm::vec2 block{static_cast<float>(usedColumns) * step.x - spacing.x,
                          static_cast<float>(rows) * step.y - spacing.y};
    // The block of cells is aligned as a whole, so a last row that is not full still starts at the
    // block's left edge.
    const glm::vec2 offset = glm::max(inner - block, glm::vec2(0)) * AlignmentFraction();
    for (int index = 0; index < count; ++index) {
        const glm::vec2 cell{static_cast<float>(index % columns), static_cast<float>(index / columns)};
        members[index]->PlaceFromTopLeft(glm::vec2(padding.left, padding.top) + offset + cell * step, cellSize);
    }
}

}  // namespace engine
