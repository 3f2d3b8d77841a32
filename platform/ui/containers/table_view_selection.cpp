// Selection of rows: by the finger (highlight on touch-down, select on lift) and by code.

#include <algorithm>

#include "platform/ui/containers/table_view.h"
#include "platform/ui/views/touch.h"

namespace ui {

// With several rows selected this gives the first one in the set's order, not the one picked last.
std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
  if (selected_.empty()) return std::nullopt;
  return *selected_.begin();
}

IndexPaths TableView::indexPathsForSelectedRows() const {
  return IndexPaths(selected_.begin(), selected_.end());
}

// Changes the set and the cell together, so what is drawn agrees with what is recorded. The
// delegate is not told; userSelect does that around its calls.
void TableView::setRowSelected(const IndexPath& path, bool selected, bool animated) {
  if (selected) {
    selected_.insert(path);
  } else {
    selected_.erase(path);
  }
  // A row without a visible cell is changed in the set alone.
  const auto it = visible_.find(path);
  if (it != visible_.end()) it->second->setSelected(selected, animated);
}

void TableView::selectRowAtIndexPath(std::optional<IndexPath> path, bool animated,
                                     TableViewScrollPosition position) {
  // Paths are judged against geometry_, so a pending reload must be worked off first.
  if (needsReload_) rebuildGeometry();
  if (!path || !geometry_.contains(*path)) {
    // No path, or one outside the table, clears the selection. The loop runs over a copy because
    // setRowSelected erases from selected_.
    for (const IndexPath& old : IndexPaths(selected_.begin(), selected_.end()))
      setRowSelected(old, false, animated);
    return;
  }
  if (!allowsMultipleSelection_) {
    for (const IndexPath& old : IndexPaths(selected_.begin(), selected_.end())) {
      // A path that is already selected is left alone, so its cell is not switched off and on
      // again.
      if (old != *path) setRowSelected(old, false, animated);
    }
  }
  setRowSelected(*path, true, animated);
  if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(*path, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& path, bool animated) {
  setRowSelected(path, false, animated);
}

void TableView::highlightRow(std::optional<IndexPath> path) {
  // Also covers none to none, so callers can clear without checking first.
  if (highlighted_ == path) return;
  if (highlighted_) {
    const auto it = visible_.find(*highlighted_);
    if (it != visible_.end()) it->second->setHighlighted(false);
  }
  highlighted_ = path;
  if (highlighted_) {
    const auto it = visible_.find(*highlighted_);
    if (it != visible_.end()) it->second->setHighlighted(true);
  }
}

void TableView::userSelect(const IndexPath& path) {
  const auto listener = tableDelegate_.lock();
  // A listener may drop the last outside reference to this table, so it is held until the calls
  // are over.
  const std::shared_ptr<View> keep = shared_from_this();
  // With multiple selection a tap on a selected row switches it off. Otherwise the tap runs
  // through the selecting path again, listener calls included.
  if (allowsMultipleSelection_ && selected_.count(path)) {
    std::optional<IndexPath> target = path;
    if (listener) target = listener->willDeselectRowAtIndexPath(*this, path);
    // The listener can refuse with none or name another row, so the answer is checked rather than
    // the tapped path.
    if (!target || !geometry_.contains(*target)) return;
    setRowSelected(*target, false, false);
    if (listener) listener->didDeselectRowAtIndexPath(*this, *target);
    return;
  }
  std::optional<IndexPath> target = path;
  if (listener) target = listener->willSelectRowAtIndexPath(*this, path);
  if (!target || !geometry_.contains(*target)) return;
  if (!allowsMultipleSelection_) {
    for (const IndexPath& old : IndexPaths(selected_.begin(), selected_.end())) {
      if (old == *target) continue;
      std::optional<IndexPath> leaving = old;
      if (listener) leaving = listener->willDeselectRowAtIndexPath(*this, old);
      // A refusal keeps the old row selected; the new row is still added below.
      if (!leaving) continue;
      setRowSelected(*leaving, false, false);
      if (listener) listener->didDeselectRowAtIndexPath(*this, *leaving);
    }
  }
  setRowSelected(*target, true, false);
  if (listener) listener->didSelectRowAtIndexPath(*this, *target);
}

void TableView::touchesBegan(const TouchSet& touches, const Event& event) {
  touchSwallowed_ = false;
  if (touches.size() != 1) {
    ScrollView::touchesBegan(touches, event);
    return;
  }
  // A tap anywhere while a delete confirmation is open only closes it.
  if (confirmationRow_) {
    closeDeleteConfirmation(true);
    touchSwallowed_ = true;
    return;
  }
  const auto path = geometry_.rowAt(touches.front()->locationInView(this).y());
  const bool selectable = allowsSelection_ && (!editing_ || allowsSelectionDuringEditing_);
  if (!path || !selectable) return;
  const auto listener = tableDelegate_.lock();
  // Refusing the highlight also rules out selection, because touchesEnded only selects a
  // highlighted row.
  if (listener && !listener->shouldHighlightRowAtIndexPath(*this, *path)) return;
  highlightRow(path);
}

// The highlight stays where it began while the finger moves; only the place of the lift counts.
void TableView::touchesMoved(const TouchSet&, const Event&) {}

void TableView::touchesEnded(const TouchSet& touches, const Event&) {
  // Taken before the highlight is cleared, since it is the only record of the row touched first.
  const auto path = highlighted_;
  highlightRow(std::nullopt);
  if (touchSwallowed_ || !path || touches.empty()) return;
  const auto under = geometry_.rowAt(touches.front()->locationInView(this).y());
  // A finger put down on row 3 and lifted over row 4 selects neither.
  if (under != path) return;
  userSelect(*path);
}

void TableView::touchesCancelled(const TouchSet&, const Event&) {
  highlightRow(std::nullopt);
}

}  // namespace ui
