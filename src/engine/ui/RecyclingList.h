#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/fields/GlmFields.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class ScrollView;
class UiRect;

/// A vertical list or grid of many items inside the ScrollView on its node that keeps nodes only for the cells in
/// view plus a margin. Cells are cloned from `cellTemplate` as needed and reused as they scroll out; each time a
/// cell shows an item, `bindCell` is raised with the item's index and the cell.
///
/// A list of rows of several kinds sets `onGetItemByIndex` instead: the row source makes the row of an index from
/// one of `itemTemplates`, by name, with `NewListViewItem`, fills it and returns it (or null for no row). Such a list
/// stacks its rows in one column, each as tall as its own rectangle once made; rows not made yet count `cellSize.y`.
class RecyclingList : public Behaviour {
public:
    Handle<Node> cellTemplate;
    /// The row templates a row source names.
    std::vector<Handle<Node>> itemTemplates;
    int itemCount = 0;
    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    /// 1 for a list; more for a grid.
    int columns = 1;
    /// Rows kept beyond each edge of the view.
    int marginRows = 1;

    ENGINE_DERIVED_FIELDS(Behaviour, cellTemplate, itemTemplates, itemCount, cellSize, spacing, columns, marginRows)

    Signal<int, Node&> bindCell;
    /// The row source of a list of several row kinds.
    std::function<Node*(RecyclingList&, int)> onGetItemByIndex;
    /// A row of the template of that name for the row source to fill: one that scrolled out, or a new copy. Null
    /// for a name no template has.
    Node* NewListViewItem(const std::string& templateName);

    void SetItemCount(int count);
    /// Binds every shown cell again, as after the items changed.
    void RebindAll();
    /// Places and binds cells for the current scroll position.
    void Refresh();

    /// Item indices that have a cell now, in order.
    std::vector<int> ShownIndices() const;
    /// Cells made so far, shown or kept for reuse.
    int CellsMade() const { return made_; }
    Node* CellFor(int index) const;

    void Start() override;
    void OnLateUpdate() override { Refresh(); }

private:
    ScrollView* View() const;
    Node* TakeCell();
    void RefreshRows(ScrollView& view);
    void Retire(Handle<Node> cell);
    /// Retires the cells shown for rows outside [first, end), and any whose node is gone.
    void RetireOutside(int first, int end);
    float RowTop(int index) const;
    void FitContent(UiRect& content) const;
    void Place(Node& cell, int index) const;
    int Columns() const { return columns < 1 ? 1 : columns; }

    std::map<int, Handle<Node>> shown_;
    std::vector<Handle<Node>> spare_;
    int made_ = 0;
    // Rows of a row source: the template each was made from, the rows kept for reuse by template, and the height
    // of each item's row as last made.
    std::map<const Node*, std::string> madeFrom_;
    std::map<std::string, std::vector<Handle<Node>>> spareRows_;
    std::vector<float> rowHeights_;
};

}  // namespace engine
