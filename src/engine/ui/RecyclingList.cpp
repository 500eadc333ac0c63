#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Faults.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"

namespace engine {

ENGINE_COMPONENT(RecyclingList)

namespace {
/// Rows made for the first time can stand taller or shorter than counted, which moves those below them: the list
/// lays its rows out again until the rows in view no longer change, a few times at most.
constexpr int kRowLayoutPasses = 4;

/// A node's size worked out from its rectangle's fields and its parents', up to the screen: a list opened this
/// frame has not been laid out yet, and must still fill its view with rows at once.
glm::vec2 SizeFromFields(const Node& node) {
    if (const auto* canvas = node.Find<UiCanvas>(); canvas && canvas->IsRoot()) return canvas->Box().Size();
    const auto* rect = node.Find<UiRect>();
    const Node* parent = node.Parent();
    if (!rect || !parent) return UiRect::BoxOf(node).Size();
    return rect->PlaceIn(UiBox{{0, 0}, SizeFromFields(*parent)}).box.Size();
}
}  // namespace

ScrollView* RecyclingList::View() const {
    return GetNode().Find<ScrollView>();
}

void RecyclingList::Start() {
    // The content hangs from the top of the view and spans its width; the list sets its height.
    ScrollView* view = View();
    if (!view || !view->content) {
        ReportFault("RecyclingList", "'" + GetNode().Name() + "' needs a ScrollView with content on its node");
        return;
    }
    UiRect& content = *view->content;
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    if (cellTemplate) cellTemplate->SetActive(false);
    for (const Handle<Node>& row : itemTemplates)
        if (row) row->SetActive(false);
    Refresh();
}

void RecyclingList::SetItemCount(int count) {
    itemCount = std::max(0, count);
    // The items may be others now: their rows are measured again as they are made.
    rowHeights_.assign(static_cast<std::size_t>(itemCount), cellSize.y);
    if (ScrollView* view = View(); view && view->content) {
        FitContent(*view->content);
        view->ClampToBounds();
    }
    RebindAll();
}

void RecyclingList::FitContent(UiRect& content) const {
    if (onGetItemByIndex) {
        content.sizeDelta.y = itemCount > 0 ? RowTop(itemCount) - spacing.y : 0;
        return;
    }
    const int rows = (itemCount + Columns() - 1) / Columns();
    content.sizeDelta.y = rows > 0 ? static_cast<float>(rows) * (cellSize.y + spacing.y) - spacing.y : 0;
}

void RecyclingList::RebindAll() {
    for (auto& [index, cell] : shown_) Retire(cell);
    shown_.clear();
    Refresh();
}

void RecyclingList::RetireOutside(int first, int end) {
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (it->first >= first && it->first < end && it->second) {
            ++it;
            continue;
        }
        Retire(it->second);
        it = shown_.erase(it);
    }
}

void RecyclingList::Retire(Handle<Node> cell) {
    if (!cell) return;
    cell->SetActive(false);
    auto from = madeFrom_.find(cell.Get());
    if (from == madeFrom_.end())
        spare_.push_back(cell);
    else
        spareRows_[from->second].push_back(cell);
}

float RecyclingList::RowTop(int index) const {
    float top = 0;
    for (int i = 0; i < index && i < static_cast<int>(rowHeights_.size()); ++i) top += rowHeights_[i] + spacing.y;
    return top;
}

Node* RecyclingList::NewListViewItem(const std::string& templateName) {
    std::vector<Handle<Node>>& spare = spareRows_[templateName];
    while (!spare.empty()) {
        Handle<Node> row = spare.back();
        spare.pop_back();
        if (row) return row.Get();
    }
    ScrollView* view = View();
    if (!view || !view->content) return nullptr;
    for (const Handle<Node>& templ : itemTemplates) {
        if (!templ || templ->Name() != templateName) continue;
        Handle<Node> made = Clone(*templ, view->content->NodeHandle());
        if (!made) return nullptr;
        ++made_;
        made->SetActive(false);
        madeFrom_[made.Get()] = templateName;
        return made.Get();
    }
    return nullptr;
}

void RecyclingList::RefreshRows(ScrollView& view) {
    UiRect& content = *view.content;
    rowHeights_.resize(static_cast<std::size_t>(itemCount), cellSize.y);
    for (int pass = 0; pass < kRowLayoutPasses; ++pass) {
        FitContent(content);
        // The rows that reach into the view, or into the margin beyond either edge.
        const float margin = static_cast<float>(marginRows) * cellSize.y;
        const float from = content.anchoredPosition.y - margin;
        const float laidOut = view.ViewBounds().Size().y;
        const float to = content.anchoredPosition.y + (laidOut > 0 ? laidOut : SizeFromFields(GetNode()).y) + margin;
        int first = itemCount;
        int end = 0;
        float top = 0;
        for (int index = 0; index < itemCount; ++index) {
            const float bottom = top + rowHeights_[static_cast<std::size_t>(index)];
            if (bottom >= from && top <= to) first = std::min(first, index), end = index + 1;
            top = bottom + spacing.y;
        }
        RetireOutside(first, end);
        bool resized = false;
        for (int index = first; index < end; ++index) {
            if (shown_.contains(index)) continue;
            Node* row = onGetItemByIndex(*this, index);
            if (!row) continue;
            shown_[index] = Handle<Node>(row);
            row->SetActive(true);
            float& height = rowHeights_[static_cast<std::size_t>(index)];
            if (const auto* rect = row->Find<UiRect>(); rect && rect->sizeDelta.y != height) {
                height = rect->sizeDelta.y;
                resized = true;
            }
        }
        top = 0;
        for (int index = 0; index < end; ++index) {
            auto shown = shown_.find(index);
            const float height = rowHeights_[static_cast<std::size_t>(index)];
            if (shown != shown_.end() && shown->second)
                if (auto* rect = shown->second->Find<UiRect>()) {
                    // A row keeps its own width and sides; the list sets only where it stands down the column.
                    rect->anchorMin.y = rect->anchorMax.y = 1;
                    rect->anchoredPosition.y = -top - (1 - rect->pivot.y) * height;
                }
            top += height + spacing.y;
        }
        if (!resized) break;
    }
    FitContent(content);
}

void RecyclingList::Refresh() {
    ScrollView* view = View();
    if (view && view->content && onGetItemByIndex) return RefreshRows(*view);
    if (!view || !view->content || !cellTemplate) return;
    UiRect& content = *view->content;
    const int rows = (itemCount + Columns() - 1) / Columns();
    const float step = cellSize.y + spacing.y;
    FitContent(content);

    // How far the content has been pulled up past the top of the view.
    const float scrolled = content.anchoredPosition.y;
    const float viewHeight = view->ViewBounds().Size().y;
    int firstRow = 0;
    int lastRow = -1;
    if (rows > 0 && step > 0) {
        firstRow = std::max(0, static_cast<int>(std::floor(scrolled / step)) - marginRows);
        lastRow = std::min(rows - 1, static_cast<int>(std::floor((scrolled + viewHeight) / step)) + marginRows);
    }
    const int first = firstRow * Columns();
    const int end = std::min(itemCount, (lastRow + 1) * Columns());

    RetireOutside(first, end);
    for (int index = first; index < end; ++index) {
        if (shown_.contains(index)) continue;
        Node* cell = TakeCell();
        if (!cell) return;
        shown_[index] = Handle<Node>(cell);
        Place(*cell, index);
        cell->SetActive(true);
        bindCell.Raise(index, *cell);
    }
}

Node* RecyclingList::TakeCell() {
    while (!spare_.empty()) {
        Handle<Node> cell = spare_.back();
        spare_.pop_back();
        if (cell) return cell.Get();
    }
    ScrollView* view = View();
    Handle<Node> made = Clone(*cellTemplate, view->content->NodeHandle());
    ++made_;
    made->SetActive(false);
    return made.Get();
}

void RecyclingList::Place(Node& cell, int index) const {
    auto* rect = cell.Find<UiRect>();
    if (!rect) return;
    const glm::vec2 at{static_cast<float>(index % Columns()), static_cast<float>(index / Columns())};
    rect->PlaceFromTopLeft(at * (cellSize + spacing), cellSize);
}

std::vector<int> RecyclingList::ShownIndices() const {
    std::vector<int> indices;
    for (const auto& [index, cell] : shown_) indices.push_back(index);
    return indices;
}

Node* RecyclingList::CellFor(int index) const {
    auto found = shown_.find(index);
    return found == shown_.end() ? nullptr : found->second.Get();
}

}  // namespace engine
