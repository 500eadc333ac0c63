#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Faults.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Templates.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"

namespace engine {

ENGINE_COMPONENT(RecyclingList)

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
    Refresh();
}

void RecyclingList::SetItemCount(int count) {
    itemCount = std::max(0, count);
    if (ScrollView* view = View(); view && view->content) {
        FitContent(*view->content);
        view->ClampToBounds();
    }
    RebindAll();
}

void RecyclingList::FitContent(UiRect& content) const {
    const int rows = (itemCount + Columns() - 1) / Columns();
    content.sizeDelta.y = rows > 0 ? static_cast<float>(rows) * (cellSize.y + spacing.y) - spacing.y : 0;
}

void RecyclingList::RebindAll() {
    for (auto& [index, cell] : shown_) {
        if (cell) cell->SetActive(false), spare_.push_back(cell);
    }
    shown_.clear();
    Refresh();
}

void RecyclingList::Refresh() {
    ScrollView* view = View();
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

    for (auto it = shown_.begin(); it != shown_.end();) {
        if (it->first >= first && it->first < end && it->second) {
            ++it;
            continue;
        }
        if (it->second) {
            it->second->SetActive(false);
            spare_.push_back(it->second);
        }
        it = shown_.erase(it);
    }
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
