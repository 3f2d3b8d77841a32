// Editing mode, the delete confirmation (swipe to delete, the delete control) and reordering
// rows by their drag handle.

#include <algorithm>
#include <cmath>

#include "platform/graphics/font.h"
#include "platform/graphics/text.h"
#include "platform/graphics/text_attributes.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/gestures/pan_gesture_recognizer.h"
#include "platform/ui/layers/view_animation.h"

namespace ui {

namespace {

constexpr double kMinimumConfirmationWidth = 74;
constexpr double kConfirmationPadding = 15;
// A leftward flick faster than this opens the confirmation even when less than half is shown.
constexpr double kSwipeFlickSpeed = 300;

}  // namespace

// The leftward drag of a row that reveals its delete confirmation button (and the rightward
// one that hides it again). It only begins for mostly sideways drags on a row that offers
// deleting, outside editing mode.
class TableView::SwipePan : public PanGestureRecognizer {
 public:
  using PanGestureRecognizer::PanGestureRecognizer;

 protected:
  // The touch-down point is rebuilt as the current location minus the translation, so the row
  // tested is the one where the drag began, even if the finger has since crossed into another. A
  // row whose confirmation is already open accepts either direction, which is how a rightward drag
  // can close it; other rows need a leftward drag and offersDelete(). An exact diagonal, such as
  // (-10, 10), is refused.
  bool canBeginWithTranslation(const QPointF& t) const override {
    auto* table = dynamic_cast<TableView*>(view());
    if (!table || table->editing_ || std::abs(t.x()) <= std::abs(t.y())) return false;
    const QPointF start = locationInView(table) - translationInView(table);
    const auto row = table->geometry_.rowAt(start.y());
    if (!row) return false;
    if (table->confirmationRow_ == row) return true;
    return t.x() < 0 && table->offersDelete(*row);
  }
};

// The drag of a row by its reorder control in editing mode.
class TableView::ReorderPan : public PanGestureRecognizer {
 public:
  using PanGestureRecognizer::PanGestureRecognizer;

  // Whether the touch went down on the reorder control of a row.
  static bool startsOnReorderControl(TableView& table, const GestureRecognizer& recognizer) {
    // Climbs from the touched view towards the table, looking for a view that is its parent cell's
    // reorder control. A touch on a subview of the control therefore counts too, while one
    // elsewhere in the cell reaches the table and fails.
    if (!table.editing_ || recognizer.touches().empty()) return false;
    const auto hit = recognizer.touches().front()->view();
    for (View* v = hit.get(); v && v != &table; v = v->superview()) {
      auto* cell = dynamic_cast<TableViewCell*>(v->superview());
      if (cell && cell->reorderControl().get() == v) return true;
    }
    return false;
  }

 protected:
  bool canBeginWithTranslation(const QPointF&) const override {
    auto* table = dynamic_cast<TableView*>(view());
    return table && startsOnReorderControl(*table, *this);
  }
};

void TableView::initializeEditingGestures() {
  // The table keeps both recognizers, so their handlers hold it weakly; a strong capture would
  // form a cycle and keep the table alive. shared_from_this() also means this must run once a
  // shared_ptr owns the table, not from its constructor.
  const std::weak_ptr<TableView> self = std::static_pointer_cast<TableView>(shared_from_this());
  swipe_ = std::make_shared<SwipePan>([self](GestureRecognizer& recognizer) {
    if (const auto table = self.lock()) table->swipeChanged(recognizer);
  });
  addGestureRecognizer(swipe_);
  reorder_ = std::make_shared<ReorderPan>([self](GestureRecognizer& recognizer) {
    if (const auto table = self.lock()) table->reorderChanged(recognizer);
  });
  addGestureRecognizer(reorder_);
}

// Cheap local checks come first, so the data source is not asked about a path the geometry does
// not contain. Without a delegate an editable row counts as deletable; with one, the row's style
// must be Delete.
bool TableView::offersDelete(const IndexPath& path) {
  const auto source = dataSource_.lock();
  if (!source || !source->commitsEditingStyle() || !geometry_.contains(path)) return false;
  if (!source->canEditRowAtIndexPath(*this, path)) return false;
  const auto listener = tableDelegate_.lock();
  return !listener ||
         listener->editingStyleForRowAtIndexPath(*this, path) == TableViewCellEditingStyle::Delete;
}

bool TableView::offersMove(const IndexPath& path) {
  const auto source = dataSource_.lock();
  return source && source->movesRows() && geometry_.contains(path) &&
         source->canMoveRowAtIndexPath(*this, path);
}

void TableView::setEditing(bool editing, bool animated) {
  if (editing == editing_) return;
  // Must precede the change of editing_, because closing reports didEndEditingRowAtIndexPath only
  // while editing_ is false. An open swipe confirmation is thus reported as ended when editing
  // mode starts.
  closeDeleteConfirmation(false);
  editing_ = editing;
  for (const auto& [path, cell] : visible_)
    configure(*cell, path);
  for (const auto& [path, cell] : visible_)
    cell->setEditing(editing, animated);
  setNeedsLayout();
}

// --- Delete confirmation

namespace {

double confirmationWidth(const QString& title) {
  gfx::TextAttributes attributes;
  attributes.font = gfx::Font::system(15);
  const double text = gfx::textSize(title, attributes).width();
  return std::max(kMinimumConfirmationWidth, std::ceil(text) + 2 * kConfirmationPadding);
}

}  // namespace

// Acts as a toggle: a second tap on the same row's control closes its confirmation. The path is
// looked up from the cell at tap time, and a cell without one is ignored.
void TableView::deleteControlTapped(TableViewCell& cell) {
  const auto path = indexPathForCell(cell);
  if (!path) return;
  if (confirmationRow_ == path) {
    closeDeleteConfirmation(true);
  } else {
    openDeleteConfirmation(*path, true);
  }
}

// At most one row is confirmed at a time, so another row's confirmation is closed first. That
// happens even when the requested row turns out to have no visible cell and nothing opens. Calling
// this for the row that is already open is allowed and settles the button at full width, which
// swipeChanged() uses after a partial drag.
void TableView::openDeleteConfirmation(const IndexPath& path, bool animated) {
  if (confirmationRow_ && confirmationRow_ != path) closeDeleteConfirmation(animated);
  const auto it = visible_.find(path);
  if (it == visible_.end()) return;
  const auto cell = it->second;
  QString title;
  if (const auto listener = tableDelegate_.lock()) {
    title = listener->titleForDeleteConfirmationButtonForRowAtIndexPath(*this, path);
  } else {
    title = QStringLiteral("删除");
  }
  // Read before confirmationRow_ is overwritten, so reopening the same row does not send
  // willBeginEditingRowAtIndexPath a second time.
  const bool opening = confirmationRow_ != path;
  confirmationRow_ = path;
  highlightRow(std::nullopt);
  cell->setDeleteConfirmation(true, title, confirmationWidth(title), animated);
  const auto button = cell->deleteConfirmationButton();
  const std::weak_ptr<TableView> self = std::static_pointer_cast<TableView>(shared_from_this());
  const std::weak_ptr<TableViewCell> weakCell = cell;
  // The same button can come through here again when a row is reopened; without dropping the
  // table's earlier target, one tap could commit the deletion more than once.
  button->removeTargets(this);
  button->addTarget(self, ControlEvent::TouchUpInside, [self, weakCell](Control&, const Event*) {
    const auto table = self.lock();
    const auto owner = weakCell.lock();
    if (!table || !owner) return;
    // The row is looked up when the button is tapped, not captured, since the cell's index path
    // may have changed after the confirmation opened.
    if (const auto row = table->indexPathForCell(*owner)) table->commitDelete(*row);
  });
  if (opening && !editing_) {
    if (const auto listener = tableDelegate_.lock())
      listener->willBeginEditingRowAtIndexPath(*this, path);
  }
}

void TableView::closeDeleteConfirmation(bool animated) {
  // A drag still in progress has a partly revealed button but may not be the confirmed row; it is
  // hidden here without telling the delegate. Clearing swipeRow_ also ends the drag's effect, as
  // later Changed and Ended events return early.
  if (swipeRow_) {
    const auto it = visible_.find(*swipeRow_);
    if (it != visible_.end() && confirmationRow_ != swipeRow_)
      it->second->setDeleteConfirmation(false, {}, 0, animated);
    swipeRow_.reset();
  }
  if (!confirmationRow_) return;
  // confirmationRow_ is emptied before the cell and delegate are called, so a nested call to this
  // method finds nothing to close and didEndEditingRowAtIndexPath is not repeated.
  const IndexPath path = *std::exchange(confirmationRow_, std::nullopt);
  const auto it = visible_.find(path);
  if (it != visible_.end()) it->second->setDeleteConfirmation(false, {}, 0, animated);
  if (!editing_) {
    if (const auto listener = tableDelegate_.lock())
      listener->didEndEditingRowAtIndexPath(*this, path);
  }
}

void TableView::commitDelete(const IndexPath& path) {
  const auto source = dataSource_.lock();
  if (!source) return;
  // Holds the table for the length of the call, because the data source may release its last other
  // owner while deleting, and confirmationRow_ is read afterwards.
  const std::shared_ptr<View> keep = shared_from_this();
  source->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, path);
  // A data source that deleted the row has closed the confirmation with it.
  if (confirmationRow_ == path) closeDeleteConfirmation(true);
}

void TableView::swipeChanged(GestureRecognizer& recognizer) {
  auto& pan = static_cast<PanGestureRecognizer&>(recognizer);
  using State = GestureRecognizer::State;
  const QPointF translation = pan.translationInView(this);
  switch (pan.state()) {
    case State::Began: {
      const QPointF start = pan.locationInView(this) - translation;
      const auto row = geometry_.rowAt(start.y());
      if (!row) return;
      // Has to come before swipeRow_ is set, since closing the other row's confirmation resets
      // swipeRow_ and would drop this new drag.
      if (confirmationRow_ && confirmationRow_ != row) closeDeleteConfirmation(true);
      swipeRow_ = row;
      const auto it = visible_.find(*row);
      // A drag on an open row continues from the width already showing; a fresh one starts at 0.
      swipeStartReveal_ = it != visible_.end() && confirmationRow_ == row ? it->second->reveal_ : 0;
      highlightRow(std::nullopt);
      [[fallthrough]];
    }
    case State::Changed: {
      if (!swipeRow_) return;
      const auto it = visible_.find(*swipeRow_);
      if (it == visible_.end()) return;
      QString title = QStringLiteral("删除");
      if (const auto listener = tableDelegate_.lock())
        title = listener->titleForDeleteConfirmationButtonForRowAtIndexPath(*this, *swipeRow_);
      const double full = confirmationWidth(title);
      // Leftward translation is negative, so subtracting it widens the reveal. With full = 74, a
      // drag of -50 from closed shows 50, and +30 from fully open shows 44. The reveal may
      // overshoot to 1.3 times the width, here 96.2, and at 0 the button is hidden.
      const double reveal = std::clamp(swipeStartReveal_ - translation.x(), 0.0, full * 1.3);
      it->second->setDeleteConfirmation(reveal > 0, title, reveal, false);
      break;
    }
    case State::Ended:
    case State::Cancelled: {
      if (!swipeRow_) return;
      const IndexPath row = *swipeRow_;
      const auto it = visible_.find(row);
      if (it == visible_.end()) {
        swipeRow_.reset();
        return;
      }
      const double reveal = it->second->reveal_;
      const double speed = pan.velocityInView(this).x();
      const double full =
          confirmationWidth(it->second->deleteConfirmationButton()
                                ? it->second->deleteConfirmationButton()->currentTitle()
                                : QStringLiteral("删除"));
      // Speed is negative to the left. With full = 74, a reveal of 40 released at rest opens, a
      // reveal of 20 flicked at -350 opens, and a reveal of 60 flicked at +350 closes. A cancelled
      // drag does not open, whatever its reveal.
      const bool open =
          pan.state() == State::Ended &&
          (speed < -kSwipeFlickSpeed || (reveal > full / 2 && speed <= kSwipeFlickSpeed));
      swipeRow_.reset();
      if (open) {
        openDeleteConfirmation(row, true);
      } else if (confirmationRow_ == row) {
        // This row was opened earlier, so the close goes through the path that clears
        // confirmationRow_ and informs the delegate. In the branch below the row was only partly
        // revealed and the delegate heard of no beginning, so just the cell is reset.
        closeDeleteConfirmation(true);
      } else {
        it->second->setDeleteConfirmation(false, {}, 0, true);
      }
      break;
    }
    default:
      break;
  }
}

// --- Reordering

IndexPath TableView::reorderTarget(double y) const {
  // Needs a drag in progress: reordering_ is dereferenced unchecked.
  const IndexPath from = reordering_->from;
  if (const auto row = geometry_.rowAt(y)) {
    if (row->section == from.section) return *row;
    // Into another section: the row takes the place of the one under it.
    return *row;
  }
  // Over a header or footer, or beyond the rows: the nearest end of the source section.
  const auto rows = geometry_.section(from.section);
  const int count = geometry_.numberOfRows(from.section);
  // The span covers the whole section, header and footer included. For a section at 100 with
  // height 200 and 4 rows, the middle is 200: y = 90 gives row 0 and y = 320 gives row 3.
  if (y < rows.top + rows.height / 2 || count == 0) return {from.section, 0};
  return {from.section, count - 1};
}

// Previews the drop on a copy of the geometry. geometry_ and the keys of visible_ stay in their
// order from before the drag until the row is released, so each target is worked out from the
// original paths and moves do not pile up. Dragging row 0 to 2 puts row 1 in slot 0 and row 2 in
// slot 1; the dragged cell is skipped because it follows the finger.
void TableView::layoutReorder() {
  if (!reordering_) return;
  TableViewGeometry moved = geometry_;
  moved.moveRow(reordering_->from, reordering_->to);
  const double width = bounds().width();
  for (const auto& entry : visible_) {
    const auto& cell = entry.second;
    if (cell == reordering_->cell) continue;
    const auto span =
        moved.row(indexPathAfterMove(entry.first, reordering_->from, reordering_->to));
    animate(0.2, [&] { cell->setFrame(QRectF(0, span.top, width, span.height)); });
  }
}

void TableView::reorderChanged(GestureRecognizer& recognizer) {
  using State = GestureRecognizer::State;
  const double y = recognizer.locationInView(this).y();
  switch (recognizer.state()) {
    case State::Began: {
      const QPointF start = recognizer.locationInView(this) -
                            static_cast<PanGestureRecognizer&>(recognizer).translationInView(this);
      const auto row = geometry_.rowAt(start.y());
      if (!row) return;
      const auto it = visible_.find(*row);
      if (it == visible_.end()) return;
      // The last value is the distance from the cell's top to the touch-down point, so the cell
      // does not jump under the finger: a touch at 130 on a cell at 110 stores 20.
      reordering_ = Reorder{*row, *row, it->second, start.y() - it->second->frame().top()};
      bringSubviewToFront(it->second.get());
      it->second->layer().setShadowOpacity(0.3);
      it->second->layer().setShadowRadius(4);
      [[fallthrough]];
    }
    case State::Changed: {
      if (!reordering_) return;
      const auto& cell = reordering_->cell;
      const double height = cell->frame().height();
      // The inner max keeps the upper bound from going below 0 when the content is shorter than
      // the cell, as std::clamp requires ordered bounds.
      const double top = std::clamp(y - reordering_->grabOffset, 0.0,
                                    std::max(0.0, geometry_.contentHeight() - height));
      performWithoutAnimation([&] { cell->setFrame(QRectF(0, top, bounds().width(), height)); });
      // The dragged cell's middle picks the slot, not the finger, so the result does not depend on
      // where the control was grabbed. The delegate may then replace the proposal.
      IndexPath proposed = reorderTarget(top + height / 2);
      if (const auto listener = tableDelegate_.lock()) {
        proposed =
            listener->targetIndexPathForMoveFromRowAtIndexPath(*this, reordering_->from, proposed);
      }
      // Target rows are counted with the dragged row taken out. In its own section of 4 rows the
      // last slot is 3; in another section of 4 rows it is 4, which appends after the last row.
      const int limit = geometry_.numberOfRows(proposed.section) -
                        (proposed.section == reordering_->from.section ? 1 : 0);
      if (proposed.section < 0 || proposed.section >= geometry_.numberOfSections()) {
        proposed = reordering_->from;
      }
      proposed.row = std::clamp(proposed.row, 0, std::max(0, limit));
      if (proposed != reordering_->to) {
        reordering_->to = proposed;
        layoutReorder();
      }
      break;
    }
    case State::Ended:
    case State::Cancelled: {
      if (!reordering_) return;
      // Takes the drag state out first, so the calls below run with reordering_ already empty.
      Reorder done = *std::exchange(reordering_, std::nullopt);
      // Making both ends equal turns a cancelled drag into no move: the maps stay as they are,
      // tile() runs on the unchanged geometry, and the data source is not told.
      if (recognizer.state() == State::Cancelled) done.to = done.from;
      done.cell->layer().setShadowOpacity(0);
      if (done.from != done.to) {
        // visible_, selected_ and geometry_ must all go through the same move before tile() runs,
        // or cells and selection would belong to different rows than the geometry. Map and set
        // keys cannot be edited in place, so new containers are built and swapped in.
        std::map<IndexPath, std::shared_ptr<TableViewCell>> moved;
        for (auto& [path, cell] : visible_) {
          moved[cell == done.cell ? done.to : indexPathAfterMove(path, done.from, done.to)] = cell;
        }
        visible_ = std::move(moved);
        std::set<IndexPath> selected;
        for (const IndexPath& path : selected_)
          selected.insert(indexPathAfterMove(path, done.from, done.to));
        selected_ = std::move(selected);
        geometry_.moveRow(done.from, done.to);
      }
      animate(0.2, [this] { tile(); });
      for (const auto& [path, cell] : visible_)
        configure(*cell, path);
      if (done.from != done.to) {
        if (const auto source = dataSource_.lock())
          source->moveRowAtIndexPath(*this, done.from, done.to);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace ui
