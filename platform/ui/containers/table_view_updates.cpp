// Reloading, inserting, deleting and moving rows and sections.

#include <algorithm>

#include "platform/runtime/log.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/containers/table_view_update.h"
#include "platform/ui/layers/view_animation.h"

namespace ui {

namespace {

constexpr double kRowAnimationDuration = 0.3;

// The index the `rank`-th (0-based) survivor takes in a list where `inserted` indexes are new.
int nthNotIn(int rank, const std::set<int>& inserted) {
  // With rank 1 and inserted {0, 2}, index goes 1, 2, 3: slots 0 and 2 are taken, so the survivors
  // get 1, 3 and so on. This needs the set's ascending order.
  int index = rank;
  for (int taken : inserted) {
    if (taken <= index) {
      ++index;
    } else {
      // The remaining values are larger still and cannot push this index further.
      break;
    }
  }
  return index;
}

// Counts values strictly below the limit. Subtracting this from an old index gives its rank among
// the survivors, the input nthNotIn expects.
int countBelow(const std::set<int>& values, int limit) {
  return static_cast<int>(std::distance(values.begin(), values.lower_bound(limit)));
}

// Relies on index paths being ordered by section first, so that the rows of one section form a
// single run in the set.
std::set<int> rowsOf(const std::set<IndexPath>& paths, int section) {
  std::set<int> rows;
  for (auto it = paths.lower_bound({section, 0}); it != paths.end() && it->section == section; ++it)
    rows.insert(it->row);
  return rows;
}

}  // namespace

// Starts over: selection, highlight and any running reorder are dropped, since old paths may name
// other rows in the new data.
void TableView::reloadData() {
  closeDeleteConfirmation(false);
  reordering_.reset();
  highlighted_.reset();
  selected_.clear();
  // Looping over a copy keeps the iteration valid even if visible_ changes during enqueue.
  for (auto& [path, cell] : std::map(visible_))
    enqueue(cell, path);
  visible_.clear();
  // Header and footer views are simply removed, whereas cells go through enqueue.
  for (auto& views : {&headers_, &footers_}) {
    for (auto& [section, view] : *views)
      view->removeFromSuperview();
    views->clear();
  }
  rebuildGeometry();
}

// Like the insert and delete calls below, this fills one set of a batch, where duplicate paths
// collapse. applyUpdate then runs the batch at once or, between beginUpdates and endUpdates,
// merges it into pending_.
void TableView::reloadRowsAtIndexPaths(const IndexPaths& paths, TableViewRowAnimation animation) {
  Update update;
  update.reloadedRows.insert(paths.begin(), paths.end());
  applyUpdate(std::move(update), animation);
}

void TableView::reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation) {
  Update update;
  update.reloadedSections.insert(sections.begin(), sections.end());
  applyUpdate(std::move(update), animation);
}

void TableView::insertRowsAtIndexPaths(const IndexPaths& paths, TableViewRowAnimation animation) {
  Update update;
  update.insertedRows.insert(paths.begin(), paths.end());
  applyUpdate(std::move(update), animation);
}

void TableView::deleteRowsAtIndexPaths(const IndexPaths& paths, TableViewRowAnimation animation) {
  Update update;
  update.deletedRows.insert(paths.begin(), paths.end());
  applyUpdate(std::move(update), animation);
}

void TableView::insertSections(const std::vector<int>& sections, TableViewRowAnimation animation) {
  Update update;
  update.insertedSections.insert(sections.begin(), sections.end());
  applyUpdate(std::move(update), animation);
}

void TableView::deleteSections(const std::vector<int>& sections, TableViewRowAnimation animation) {
  Update update;
  update.deletedSections.insert(sections.begin(), sections.end());
  applyUpdate(std::move(update), animation);
}

void TableView::beginUpdates() {
  // Calls nest: only the outermost one opens a batch, and inner ones add to it.
  if (updateDepth_++ == 0) pending_ = std::make_unique<Update>();
}

void TableView::endUpdates() {
  // An end without a begin is ignored, so the depth cannot go negative.
  if (updateDepth_ == 0) return;
  if (--updateDepth_ > 0) return;
  // The depth is 0 by now, so applyUpdate carries the batch out instead of merging it again.
  auto update = std::move(pending_);
  if (update) applyUpdate(std::move(*update), pendingAnimation_);
  pendingAnimation_ = TableViewRowAnimation::Automatic;
}

// Checks the batch against the data source, carries selection and visible cells over to their new
// paths, rebuilds the geometry and then animates the difference. Nothing is altered until the
// check has passed.
void TableView::applyUpdate(Update update, TableViewRowAnimation animation) {
  if (updateDepth_ > 0) {
    pending_->merge(update);
    // The whole batch runs with one animation: the last one given that is not Automatic.
    if (animation != TableViewRowAnimation::Automatic) pendingAnimation_ = animation;
    return;
  }
  // With a reload due, geometry_ is no sound base for counting old rows, and the reload covers the
  // changes anyway.
  if (needsReload_) {
    reloadData();
    return;
  }
  const auto source = dataSource_.lock();
  // Until rebuildGeometry runs below, geometry_ describes the table before the batch while the
  // data source already answers for the table after it.
  const int oldSections = geometry_.numberOfSections();
  const int newSections = source ? std::max(0, source->numberOfSectionsInTableView(*this)) : 0;

  // Check the batch against the data source's new counts.
  bool valid = oldSections - static_cast<int>(update.deletedSections.size()) +
                   static_cast<int>(update.insertedSections.size()) ==
               newSections;
  // Maps an old section to its new number, or none if deleted. With section 1 deleted and 0
  // inserted, old section 2 has rank 1 among the survivors and lands at 2.
  const auto sectionAfter = [&](int old) -> std::optional<int> {
    if (update.deletedSections.count(old)) return std::nullopt;
    return nthNotIn(old - countBelow(update.deletedSections, old), update.insertedSections);
  };
  for (int s : update.deletedSections)
    valid = valid && s >= 0 && s < oldSections;
  for (int s : update.reloadedSections)
    valid = valid && s >= 0 && s < oldSections;
  for (int s : update.insertedSections)
    valid = valid && s >= 0 && s < newSections;
  // Only surviving sections are compared row by row; deleted ones have no new count to match.
  for (int old = 0; valid && old < oldSections; ++old) {
    const auto now = sectionAfter(old);
    if (!now) continue;
    const std::set<int> deleted = rowsOf(update.deletedRows, old);
    const std::set<int> inserted = rowsOf(update.insertedRows, *now);
    const int oldRows = geometry_.numberOfRows(old);
    // Without a data source newSections is 0, so this test also keeps the null pointer from being
    // used. The -1 matches no possible count and fails the batch.
    const int newRows = *now < newSections ? source->numberOfRowsInSection(*this, *now) : -1;
    // Five old rows with two deleted and one inserted must give four. The sets are sorted, so
    // checking the first and last row covers the range.
    valid =
        newRows == oldRows - static_cast<int>(deleted.size()) + static_cast<int>(inserted.size()) &&
        (deleted.empty() || (*deleted.begin() >= 0 && *deleted.rbegin() < oldRows)) &&
        (inserted.empty() || (*inserted.begin() >= 0 && *inserted.rbegin() < newRows));
    // Reloaded rows leave the count as it is, so only their range in the old section matters.
    for (int row : rowsOf(update.reloadedRows, old))
      valid = valid && row >= 0 && row < oldRows;
  }
  if (!valid) {
    rt::logWarning(QStringLiteral(
        "table: the rows changed do not add up to the data source's counts; reloading instead"));
    // Selection and cells are still untouched here, so the reload starts from a consistent table.
    // It does clear the selection.
    reloadData();
    return;
  }

  // The same mapping for rows, within the section's new number. With row 1 deleted and row 0
  // inserted, old row 3 has rank 2 and becomes row 3 again.
  const auto rowAfter = [&](const IndexPath& old) -> std::optional<IndexPath> {
    const auto section = sectionAfter(old.section);
    if (!section || update.deletedRows.count(old)) return std::nullopt;
    const std::set<int> deleted = rowsOf(update.deletedRows, old.section);
    const int rank = old.row - countBelow(deleted, old.row);
    return IndexPath{*section, nthNotIn(rank, rowsOf(update.insertedRows, *section))};
  };
  // A reloaded row keeps its place but not its cell or selection, so it has to be told apart from
  // a row that merely moved.
  const auto replaced = [&](const IndexPath& old) {
    return update.reloadedRows.count(old) > 0 || update.reloadedSections.count(old.section) > 0;
  };

  closeDeleteConfirmation(false);
  highlighted_.reset();
  std::set<IndexPath> selected;
  for (const IndexPath& path : selected_) {
    if (replaced(path)) continue;
    if (const auto now = rowAfter(path)) selected.insert(*now);
  }
  selected_ = std::move(selected);

  // The new keys go into a separate map, because renaming in place could overwrite a cell that has
  // not been moved yet.
  std::map<IndexPath, std::shared_ptr<TableViewCell>> kept;
  std::vector<std::pair<IndexPath, std::shared_ptr<TableViewCell>>> leaving;
  for (auto& [path, cell] : visible_) {
    const auto now = rowAfter(path);
    if (now && !replaced(path)) {
      kept[*now] = cell;
    } else {
      leaving.emplace_back(path, cell);
    }
  }
  visible_ = std::move(kept);
  for (auto& views : {&headers_, &footers_}) {
    for (auto& [section, view] : *views)
      view->removeFromSuperview();
    views->clear();
  }
  // From here on geometry_ and visible_ both speak of the new table. rowAfter and sectionAfter
  // read only the batch, so they still work below.
  rebuildGeometry();

  const bool animated = animation != TableViewRowAnimation::None && areAnimationsEnabled();
  const double width = bounds().width();
  for (const auto& entry : leaving) {
    const IndexPath path = entry.first;
    const std::shared_ptr<TableViewCell> cell = entry.second;
    if (!animated) {
      enqueue(cell, path);
      continue;
    }
    // The cell is no longer in visible_, so leaving_ keeps track of it until its animation ends
    // and it can be enqueued.
    leaving_.push_back(cell);
    // Weak, so that a running animation does not keep the table alive.
    const std::weak_ptr<TableView> self = std::static_pointer_cast<TableView>(shared_from_this());
    animate(
        kRowAnimationDuration,
        [cell, animation, width] {
          if (animation == TableViewRowAnimation::Left) {
            cell->setFrame(cell->frame().translated(-width, 0));
          } else if (animation == TableViewRowAnimation::Right) {
            cell->setFrame(cell->frame().translated(width, 0));
          }
          // Every leaving cell fades; Left and Right also slide it by the table's width.
          cell->setAlpha(0);
        },
        [self, cell, path](bool) {
          const auto table = self.lock();
          if (!table) return;
          std::erase(table->leaving_, cell);
          // Undoes the fade before the cell is enqueued, or it would still be transparent when
          // used again.
          performWithoutAnimation([&] { cell->setAlpha(1); });
          table->enqueue(cell, path);
        });
  }
  if (!animated) {
    layoutIfNeeded();
    return;
  }
  // Inserted and reloaded rows fade in; rows that only moved slide to their new places.
  std::set<IndexPath> fresh = update.insertedRows;
  std::set<int> freshSections = update.insertedSections;
  // Reloaded paths count in the old table, while visible_ is keyed by new ones, so they are
  // translated before joining the inserted rows.
  for (const IndexPath& old : update.reloadedRows) {
    if (const auto now = rowAfter(old)) fresh.insert(*now);
  }
  for (int old : update.reloadedSections) {
    if (const auto now = sectionAfter(old)) freshSections.insert(*now);
  }
  // Records which cells were carried over, so those that tile() adds can be told apart afterwards.
  std::set<IndexPath> before;
  for (const auto& [path, cell] : visible_)
    before.insert(path);
  animate(kRowAnimationDuration, [&] {
    tile();
    for (const auto& [path, cell] : visible_) {
      // A row that comes into view only because others made room is neither carried over nor
      // fresh, and appears without a fade.
      if (before.count(path) || (!fresh.count(path) && !freshSections.count(path.section))) {
        continue;
      }
      View* appearing = cell.get();
      // The starting value is set outside the animation, so that only the change to 1 is animated.
      performWithoutAnimation([appearing] { appearing->setAlpha(0); });
      cell->setAlpha(1);
    }
  });
}

void TableView::moveRowAtIndexPath(const IndexPath& from, const IndexPath& to) {
  if (needsReload_) rebuildGeometry();
  if (!geometry_.contains(from) || to.section < 0 || to.section >= geometry_.numberOfSections()) {
    return;
  }
  closeDeleteConfirmation(false);
  std::map<IndexPath, std::shared_ptr<TableViewCell>> moved;
  // Visible cells and selection are renumbered before tile() runs, so each cell follows its row
  // instead of being taken for the one now at its old path.
  for (auto& [path, cell] : visible_)
    moved[indexPathAfterMove(path, from, to)] = cell;
  visible_ = std::move(moved);
  std::set<IndexPath> selected;
  for (const IndexPath& path : selected_)
    selected.insert(indexPathAfterMove(path, from, to));
  selected_ = std::move(selected);
  // The height moves along with the row, so the geometry needs no rebuild.
  geometry_.moveRow(from, to);
  if (areAnimationsEnabled()) {
    animate(kRowAnimationDuration, [this] { tile(); });
  } else {
    tile();
  }
}

}  // namespace ui
