/*
 * Turns the counts and cells of a data source into a scrolling list that keeps views only for the
 * rows inside its bounds. rebuildGeometry() asks for counts and heights and stores the positions
 * in geometry_; tile() then compares the rows in view with visible_, returns departed cells to
 * reusePool_ and fetches new ones. Setting a data source or delegate only raises needsReload_, and
 * the next layout or geometry query does the rebuild. Headers and footers are tiled after the
 * rows, because their final place depends on the scroll position and they must lie on top.
 */
#include "platform/ui/containers/table_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/graphics/font.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/ui/containers/table_view_update.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/view_animation.h"

namespace ui {

namespace {

constexpr double kPlainHeaderHeight = 22;
constexpr double kGroupedHeaderHeight = 18;
// A minimum for grouped sections that have a title; untitled ones keep the configured height. See
// defaultHeaderHeight().
constexpr double kGroupedTitledHeaderHeight = 38;

QColor groupedBackground() {
  return QColor(0xef, 0xef, 0xf4);
}

}  // namespace

// --- Delegate defaults

double TableViewDelegate::heightForRowAtIndexPath(TableView& tableView, const IndexPath&) {
  // Gives the same height the table uses without a delegate, so a delegate that leaves this alone
  // changes nothing in rebuildGeometry().
  return tableView.rowHeight();
}

double TableViewDelegate::heightForHeaderInSection(TableView& tableView, int section) {
  return tableView.defaultHeaderHeight(section, false);
}

double TableViewDelegate::heightForFooterInSection(TableView& tableView, int section) {
  return tableView.defaultHeaderHeight(section, true);
}

QString TableViewDelegate::titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&,
                                                                             const IndexPath&) {
  return QStringLiteral("删除");
}

// --- Header and footer views with a title

TableViewHeaderFooterView::TableViewHeaderFooterView(TableViewStyle style, bool footer)
    : style_(style), footer_(footer) {}

void TableViewHeaderFooterView::initialize() {
  View::initialize();
  textLabel_ = View::create<Label>();
  if (style_ == TableViewStyle::Plain) {
    setBackgroundColor(QColor(0xf7, 0xf7, 0xf7));
    textLabel_->setFont(gfx::Font::bold(14));
    textLabel_->setTextColor(QColor(0x33, 0x33, 0x33));
  } else {
    textLabel_->setFont(gfx::Font::system(13));
    textLabel_->setTextColor(QColor(0x6d, 0x6d, 0x72));
    textLabel_->setNumberOfLines(0);
  }
  addSubview(textLabel_);
}

void TableViewHeaderFooterView::layoutSubviews() {
  View::layoutSubviews();
  const QRectF area = bounds();
  // Never negative, even when the view is narrower than its two margins.
  const double width = std::max(0.0, area.width() - 2 * TableViewCell::kMargin);
  if (style_ == TableViewStyle::Plain) {
    textLabel_->setFrame(QRectF(TableViewCell::kMargin, 0, width, area.height()));
    return;
  }
  // The title is measured with practically unlimited height, then cut to the area so a long one
  // cannot run past the view.
  const double height =
      std::min(area.height(), textLabel_->sizeThatFits(QSizeF(width, 1e6)).height());
  // Grouped titles sit above their section (headers) or below it (footers).
  const double y = footer_ ? 7 : area.height() - height - 7;
  // With an area 38 high and a title 16 high, a header title starts at 38 − 16 − 7 = 15, close to
  // the rows below it. A title that fills the area would give −7, which becomes 0.
  textLabel_->setFrame(QRectF(TableViewCell::kMargin, std::max(0.0, y), width, height));
}

// --- The table

TableView::TableView(const QRectF& frame, TableViewStyle style)
    : ScrollView(frame),
      style_(style),
      sectionHeaderHeight_(style == TableViewStyle::Plain ? kPlainHeaderHeight
                                                          : kGroupedHeaderHeight),
      sectionFooterHeight_(style == TableViewStyle::Plain ? kPlainHeaderHeight
                                                          : kGroupedHeaderHeight) {}

TableView::~TableView() = default;

void TableView::initialize() {
  // The base class sets itself up first, since the calls below change its defaults. Vertical
  // bounce stays on even for a table shorter than its bounds, so it can still be dragged; content
  // is as wide as the bounds, so a horizontal indicator would have nothing to show.
  ScrollView::initialize();
  setBackgroundColor(style_ == TableViewStyle::Plain ? QColor(Qt::white) : groupedBackground());
  setAlwaysBounceVertical(true);
  setShowsHorizontalScrollIndicator(false);
  initializeEditingGestures();
}

// Held weakly, so the caller keeps the source alive. Nothing is asked of it here; the questions
// come with the next layout or geometry query, which lets several setters share one rebuild.
void TableView::setDataSource(std::weak_ptr<TableViewDataSource> source) {
  dataSource_ = std::move(source);
  needsReload_ = true;
  setNeedsLayout();
}

// The delegate is stored twice, both times weakly: with its table type for rows and sections, and
// as a plain scroll delegate for the base class. Row, header and footer heights come from it, so
// the geometry has to be rebuilt.
void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
  tableDelegate_ = delegate;
  ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate.lock()));
  needsReload_ = true;
  setNeedsLayout();
}

// NaN, infinite and negative heights are ignored and the old value stays. An accepted height
// reaches the row positions at the next geometry rebuild.
void TableView::setRowHeight(double height) {
  if (std::isfinite(height) && height >= 0) rowHeight_ = height;
}

void TableView::setSectionHeaderHeight(double height) {
  if (std::isfinite(height) && height >= 0) sectionHeaderHeight_ = height;
}

void TableView::setSectionFooterHeight(double height) {
  if (std::isfinite(height) && height >= 0) sectionFooterHeight_ = height;
}

// The view's current frame height becomes the space reserved above the first section, so give it
// its height before passing it in. Its width and position are set by the table. Passing null
// removes the old view and closes the gap.
void TableView::setTableHeaderView(std::shared_ptr<View> view) {
  if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
  tableHeaderView_ = std::move(view);
  if (tableHeaderView_) addSubview(tableHeaderView_);
  rebuildGeometry();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
  if (tableFooterView_) tableFooterView_->removeFromSuperview();
  tableFooterView_ = std::move(view);
  if (tableFooterView_) addSubview(tableFooterView_);
  rebuildGeometry();
  // draw() leaves out the lines in the empty area while a footer view exists, so adding or
  // removing one changes what has to be painted.
  setNeedsDisplay();
}

// Only cells on screen need the update: pooled ones pass through configure() again before they are
// shown. The redraw covers the lines that the table itself paints below its content.
void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
  separatorStyle_ = style;
  for (const auto& [path, cell] : visible_)
    configure(*cell, path);
  setNeedsDisplay();
}

void TableView::setSeparatorColor(const QColor& color) {
  separatorColor_ = color;
  for (const auto& [path, cell] : visible_)
    configure(*cell, path);
  setNeedsDisplay();
}

void TableView::setSeparatorInset(const EdgeInsets& insets) {
  separatorInset_ = insets;
  for (const auto& [path, cell] : visible_)
    configure(*cell, path);
  setNeedsDisplay();
}

// --- Cells

void TableView::registerCellFactory(const QString& identifier, CellFactory factory) {
  factories_[identifier] = std::move(factory);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(
    const QString& identifier) {
  auto it = reusePool_.find(identifier);
  // A list that has been emptied stays in the map, so a known identifier can still have no cell to
  // offer.
  if (it == reusePool_.end() || it->second.empty()) return nullptr;
  auto cell = std::move(it->second.back());
  it->second.pop_back();
  // Runs before the data source sees the cell, so clearing the old row's content cannot wipe what
  // it fills in for the new one.
  cell->prepareForReuse();
  return cell;
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(
    const QString& identifier, const IndexPath&) {
  // Recycled cells come first and the factory runs only when the pool has none. The index path
  // plays no part in the choice. An unregistered identifier gives null; if the data source passes
  // that on, makeCell() puts a plain cell in its place.
  if (auto cell = dequeueReusableCellWithIdentifier(identifier)) return cell;
  const auto factory = factories_.find(identifier);
  if (factory == factories_.end()) {
    rt::logWarning(QStringLiteral("table: no cell registered for \"%1\"").arg(identifier));
    return nullptr;
  }
  return factory->second(identifier);
}

// The caller takes the cell out of visible_ first. The delegate is told before the cell enters the
// pool, so a dequeue inside that callback cannot hand out the same cell. A cell without a reuse
// identifier is not pooled.
void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell, const IndexPath& path) {
  cell->removeFromSuperview();
  if (cell->isHighlighted()) cell->setHighlighted(false);
  if (const auto listener = tableDelegate_.lock())
    listener->didEndDisplayingCell(*this, *cell, path);
  if (!cell->reuseIdentifier().isEmpty()) reusePool_[cell->reuseIdentifier()].push_back(cell);
}

// Never returns null, which tile() relies on when it configures and inserts the result.
std::shared_ptr<TableViewCell> TableView::makeCell(const IndexPath& path) {
  std::shared_ptr<TableViewCell> cell;
  if (const auto source = dataSource_.lock()) cell = source->cellForRowAtIndexPath(*this, path);
  if (!cell) {
    // The platform stops the program here; an empty row keeps the table usable.
    rt::logWarning(QStringLiteral("table: the data source gave no cell for row %1 of section %2")
                       .arg(path.row)
                       .arg(path.section));
    cell = View::create<TableViewCell>(TableViewCellStyle::Default, QString());
  }
  return cell;
}

// Brings a cell in line with the table's state for the row it is about to show. It sets everything
// afresh, because a recycled cell still carries the settings of its former row.
void TableView::configure(TableViewCell& cell, const IndexPath& path) {
  cell.setTable(this);
  const bool editable = offersDelete(path);
  TableViewCellEditingStyle style = TableViewCellEditingStyle::None;
  bool indent = true;
  if (editable) {
    if (const auto listener = tableDelegate_.lock()) {
      style = listener->editingStyleForRowAtIndexPath(*this, path);
      indent = listener->shouldIndentWhileEditingRowAtIndexPath(*this, path);
    } else {
      // Without a delegate to ask, a row that offers deletion gets the delete style.
      style = TableViewCellEditingStyle::Delete;
    }
  }
  // Outside editing mode the style is None and the move control is off, whatever the delegate
  // answered above.
  cell.setEditingControls(editing_ ? style : TableViewCellEditingStyle::None,
                          editing_ && offersMove(path), indent);
  cell.setEditing(editing_, false);
  const bool lines = separatorStyle_ != TableViewCellSeparatorStyle::None;
  const bool grouped = style_ == TableViewStyle::Grouped;
  const bool lastInSection = path.row == geometry_.numberOfRows(path.section) - 1;
  EdgeInsets inset = separatorInset_;
  // The last row of a grouped section closes the block with a line across the full width, so its
  // insets are dropped.
  if (grouped && lastInSection) inset = EdgeInsets{};
  cell.setSeparator(lines, separatorColor_, inset, grouped && path.row == 0);
  // Selection belongs to the index path, not to the cell: a row that scrolls away and returns in
  // another cell is still selected, and the reused cell does not bring along its old row's
  // selection.
  const bool selected = selected_.count(path) > 0;
  if (cell.isSelected() != selected) cell.setSelected(selected, false);
}

// --- Geometry

double TableView::defaultHeaderHeight(int section, bool footer) const {
  // A plain section without a title takes no space. A grouped one keeps the configured height as a
  // gap, and with a title gets at least 38: a configured 18 becomes 38, while 50 stays 50.
  const auto source = dataSource_.lock();
  QString title;
  if (source) {
    auto* self = const_cast<TableView*>(this);
    title = footer ? source->titleForFooterInSection(*self, section)
                   : source->titleForHeaderInSection(*self, section);
  }
  const double configured = footer ? sectionFooterHeight_ : sectionHeaderHeight_;
  if (style_ == TableViewStyle::Plain) return title.isEmpty() ? 0 : configured;
  if (title.isEmpty()) return configured;
  return std::max(configured, kGroupedTitledHeaderHeight);
}

void TableView::rebuildGeometry() {
  // Cleared before the callbacks below, so a data source or delegate that asks the table for a
  // count or a rectangle meanwhile does not start a second rebuild inside this one. Such a
  // question is answered from geometry that is still being filled.
  needsReload_ = false;
  const auto source = dataSource_.lock();
  const auto listener = tableDelegate_.lock();
  // Positions add up from top to bottom, so the order is fixed: table header, sections in
  // ascending order, table footer.
  geometry_.clear(tableHeaderView_ ? tableHeaderView_->frame().height() : 0);
  // Negative counts from the data source are taken as zero, here and for the rows.
  const int sections = source ? std::max(0, source->numberOfSectionsInTableView(*this)) : 0;
  std::vector<double> heights;
  for (int section = 0; section < sections; ++section) {
    const int rows = std::max(0, source->numberOfRowsInSection(*this, section));
    heights.assign(static_cast<std::size_t>(rows), rowHeight_);
    // The delegate is asked for the height of every row in the table, not just those on screen, so
    // its answer should be cheap.
    if (listener) {
      for (int row = 0; row < rows; ++row)
        heights[row] = listener->heightForRowAtIndexPath(*this, {section, row});
    }
    const double header = listener ? listener->heightForHeaderInSection(*this, section)
                                   : defaultHeaderHeight(section, false);
    const double footer = listener ? listener->heightForFooterInSection(*this, section)
                                   : defaultHeaderHeight(section, true);
    geometry_.addSection(header, heights, footer);
  }
  geometry_.setTableFooterHeight(tableFooterView_ ? tableFooterView_->frame().height() : 0);
  // Needs the table footer's height set above, as the content height is read from the finished
  // geometry.
  updateContentSize();
  placeTableHeaderAndFooter();
  setNeedsLayout();
}

void TableView::updateContentSize() {
  setContentSize(QSizeF(bounds().width(), geometry_.contentHeight()));
}

void TableView::placeTableHeaderAndFooter() {
  const double width = bounds().width();
  // Keeps these frames out of an animation that happens to surround the layout. Both views keep
  // their own height; only width and position are imposed.
  performWithoutAnimation([&] {
    if (tableHeaderView_) {
      tableHeaderView_->setFrame(QRectF(0, 0, width, tableHeaderView_->frame().height()));
    }
    if (tableFooterView_) {
      tableFooterView_->setFrame(
          QRectF(0, geometry_.sectionsEnd(), width, tableFooterView_->frame().height()));
    }
  });
}

int TableView::numberOfSections() const {
  // The geometry acts as a cache that is filled on demand, which is why a const query may rebuild
  // it. The other public geometry queries do the same.
  if (needsReload_) const_cast<TableView*>(this)->rebuildGeometry();
  return geometry_.numberOfSections();
}

int TableView::numberOfRowsInSection(int section) const {
  if (needsReload_) const_cast<TableView*>(this)->rebuildGeometry();
  return geometry_.numberOfRows(section);
}

// Reads the geometry as it stands, without a rebuild, for use during layout;
// rectForRowAtIndexPath() is the variant that refreshes first. An unknown path gives an empty
// rectangle.
QRectF TableView::rowRect(const IndexPath& path) const {
  if (!geometry_.contains(path)) return {};
  const auto span = geometry_.row(path);
  return QRectF(0, span.top, bounds().width(), span.height);
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath& path) const {
  if (needsReload_) const_cast<TableView*>(this)->rebuildGeometry();
  return rowRect(path);
}

QRectF TableView::rectForSection(int section) const {
  if (needsReload_) const_cast<TableView*>(this)->rebuildGeometry();
  if (section < 0 || section >= geometry_.numberOfSections()) return {};
  const auto span = geometry_.section(section);
  return QRectF(0, span.top, bounds().width(), span.height);
}

// The header's resting place in the content. In a plain table the view itself may float elsewhere;
// see tileHeadersAndFooters().
QRectF TableView::rectForHeaderInSection(int section) const {
  if (needsReload_) const_cast<TableView*>(this)->rebuildGeometry();
  if (section < 0 || section >= geometry_.numberOfSections()) return {};
  const auto span = geometry_.header(section);
  return QRectF(0, span.top, bounds().width(), span.height);
}

QRectF TableView::rectForFooterInSection(int section) const {
  if (needsReload_) const_cast<TableView*>(this)->rebuildGeometry();
  if (section < 0 || section >= geometry_.numberOfSections()) return {};
  const auto span = geometry_.footer(section);
  return QRectF(0, span.top, bounds().width(), span.height);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPointF& point) const {
  if (needsReload_) const_cast<TableView*>(this)->rebuildGeometry();
  // The right edge is excluded: in a table 320 wide, x = 319.5 can hit a row and x = 320 cannot.
  if (point.x() < 0 || point.x() >= bounds().width()) return std::nullopt;
  return geometry_.rowAt(point.y());
}

IndexPaths TableView::indexPathsForRowsInRect(const QRectF& rect) const {
  if (needsReload_) const_cast<TableView*>(this)->rebuildGeometry();
  return geometry_.rowsIn(rect.top(), rect.bottom());
}

// Finds the cell by identity among those on screen, so a pooled cell has no path. Unlike the
// lookups below it does not lay out first.
std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
  for (const auto& [path, visible] : visible_) {
    if (visible.get() == &cell) return path;
  }
  return std::nullopt;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& path) {
  // Pending layout is carried out first, so the answer matches the current data and offset. Rows
  // outside the bounds have no cell and give null.
  layoutIfNeeded();
  const auto it = visible_.find(path);
  return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() {
  layoutIfNeeded();
  std::vector<std::shared_ptr<TableViewCell>> cells;
  for (const auto& [path, cell] : visible_)
    cells.push_back(cell);
  return cells;
}

IndexPaths TableView::indexPathsForVisibleRows() {
  layoutIfNeeded();
  IndexPaths paths;
  for (const auto& [path, cell] : visible_)
    paths.push_back(path);
  return paths;
}

std::shared_ptr<View> TableView::headerViewForSection(int section) {
  layoutIfNeeded();
  const auto it = headers_.find(section);
  return it == headers_.end() ? nullptr : it->second;
}

std::shared_ptr<View> TableView::footerViewForSection(int section) {
  layoutIfNeeded();
  const auto it = footers_.find(section);
  return it == footers_.end() ? nullptr : it->second;
}

void TableView::scrollToRowAtIndexPath(const IndexPath& path, TableViewScrollPosition position,
                                       bool animated) {
  if (needsReload_) rebuildGeometry();
  if (!geometry_.contains(path)) {
    rt::logWarning(QStringLiteral("table: cannot scroll to row %1 of section %2")
                       .arg(path.row)
                       .arg(path.section));
    return;
  }
  const QRectF row = rowRect(path);
  if (position == TableViewScrollPosition::None) {
    scrollRectToVisible(row, animated);
    return;
  }
  const EdgeInsets insets = contentInset();
  // Example for a row at 1000, 44 high, in bounds 600 high with a top inset of 64: 536 points are
  // visible and y starts at 936, with the row just under the inset. Middle subtracts (536 − 44) /
  // 2 = 246 and gives 690; Bottom subtracts 492 and gives 444, so the row ends at 1044 = 444 +
  // 600.
  const double visible = bounds().height() - insets.top - insets.bottom;
  double y = row.top() - insets.top;
  if (position == TableViewScrollPosition::Middle) y -= (visible - row.height()) / 2;
  if (position == TableViewScrollPosition::Bottom) y -= visible - row.height();
  const double low = minimumContentOffset().y();
  const double high = maximumContentOffset().y();
  // Rows near either end cannot reach the wanted position without leaving the resting range, so
  // they stop at its limit. The maximum is never below the minimum, as std::clamp requires.
  setContentOffset(QPointF(contentOffset().x(), std::clamp(y, low, high)), animated);
}

// --- Tiling

void TableView::contentOffsetDidChange() {
  // Only a drag by the user closes the open delete confirmation; offset changes made by code leave
  // it open.
  if (confirmationRow_ && isDragging()) closeDeleteConfirmation(true);
}

void TableView::layoutSubviews() {
  ScrollView::layoutSubviews();
  // Has to come before tile(), which would otherwise look up rows in outdated geometry.
  if (needsReload_) rebuildGeometry();
  // The bounds changed width since the content size was last set. Row positions depend on heights
  // alone, so the geometry is kept and only the content size and the two table-wide views follow.
  if (std::abs(contentSize().width() - bounds().width()) > 1e-9) {
    updateContentSize();
    placeTableHeaderAndFooter();
  }
  tile();
}

void TableView::tile() {
  const QRectF area = bounds();
  const double top = area.top();
  const double bottom = area.bottom();
  // Uses the whole bounds, insets included, so rows that lie beneath an inset area have cells too.
  // The result must be in ascending order for the binary search below.
  const IndexPaths rows = geometry_.rowsIn(top, bottom);

  // Cells that left the screen go back to the pool first, so the new rows can reuse them.
  for (auto it = visible_.begin(); it != visible_.end();) {
    const bool stays = std::binary_search(rows.begin(), rows.end(), it->first);
    // The cell being moved by the user stays alive even when its row is scrolled out of view.
    const bool dragged = reordering_ && reordering_->cell == it->second;
    if (stays || dragged) {
      ++it;
      continue;
    }
    // Cell and path are copied because erasing destroys the entry that holds them. Erasing before
    // enqueue() also means the delegate no longer finds the cell among the visible ones when it
    // hears that display has ended.
    const auto cell = it->second;
    const IndexPath path = it->first;
    it = visible_.erase(it);
    if (highlighted_ == path) highlighted_.reset();
    enqueue(cell, path);
  }

  for (const IndexPath& path : rows) {
    auto it = visible_.find(path);
    if (it == visible_.end()) {
      auto cell = makeCell(path);
      configure(*cell, path);
      // A new cell appears directly in its place; inside an animation it would otherwise travel
      // there from its former frame.
      performWithoutAnimation([&] { cell->setFrame(rowRect(path)); });
      // Index 0 puts the cell behind its siblings, so it cannot cover headers, footers or the
      // scroll indicators.
      insertSubview(cell, 0);
      visible_[path] = cell;
      // Comes last, when the cell is configured, placed and listed in visible_, so the delegate
      // can look it up and its changes are not overwritten by the setup.
      if (const auto listener = tableDelegate_.lock())
        listener->willDisplayCell(*this, *cell, path);
      continue;
    }
    // The position of the dragged cell is left to layoutReorder(), called after the loop.
    if (reordering_ && reordering_->cell == it->second) continue;
    it->second->setFrame(rowRect(path));
  }
  if (reordering_) layoutReorder();
  tileHeadersAndFooters(top, bottom);
}

std::shared_ptr<View> TableView::makeSupplementary(int section, bool footer) {
  const auto listener = tableDelegate_.lock();
  std::shared_ptr<View> view;
  if (listener) {
    view = footer ? listener->viewForFooterInSection(*this, section)
                  : listener->viewForHeaderInSection(*this, section);
  }
  // A view from the delegate wins over a title from the data source. With neither, the result is
  // null and any height reserved for the section stays blank.
  if (view) return view;
  const auto source = dataSource_.lock();
  if (!source) return nullptr;
  const QString title = footer ? source->titleForFooterInSection(*this, section)
                               : source->titleForHeaderInSection(*this, section);
  if (title.isEmpty()) return nullptr;
  auto titled = View::create<TableViewHeaderFooterView>(style_, footer);
  titled->textLabel()->setText(title);
  return titled;
}

void TableView::tileHeadersAndFooters(double top, double bottom) {
  const std::vector<int> sections = geometry_.sectionsIn(top, bottom);
  const double width = bounds().width();
  const bool floats = style_ == TableViewStyle::Plain;
  const double visibleTop = top + contentInset().top;
  const double visibleBottom = bottom - contentInset().bottom;
  const auto place = [&](std::map<int, std::shared_ptr<View>>& views, bool footer) {
    for (auto it = views.begin(); it != views.end();) {
      const auto span = footer ? geometry_.footer(it->first) : geometry_.header(it->first);
      // Views of sections that left the screen are released, not pooled, and are made again on
      // return. The binary search needs the sections in ascending order.
      if (span.height <= 0 || !std::binary_search(sections.begin(), sections.end(), it->first)) {
        it->second->removeFromSuperview();
        it = views.erase(it);
      } else {
        ++it;
      }
    }
    for (int section : sections) {
      const auto span = footer ? geometry_.footer(section) : geometry_.header(section);
      if (span.height <= 0) continue;
      auto it = views.find(section);
      if (it == views.end()) {
        auto view = makeSupplementary(section, footer);
        if (!view) continue;
        addSubview(view);
        it = views.emplace(section, std::move(view)).first;
      }
      double y = span.top;
      if (floats) {
        const auto whole = geometry_.section(section);
        if (!footer) {
          // The header sticks to the visible top until its section's end pushes it out. With a
          // header 22 high at 100 and a section ending at 300, a visible top of 200 puts it at
          // 200, but a visible top of 290 gives min(290, 278) = 278.
          y = std::min(std::max(span.top, visibleTop), whole.bottom() - span.height);
        } else {
          // The mirror image for footers: one 22 high at 400 with the visible bottom at 350 is
          // held at 328, and it never rises above the top of its section.
          y = std::max(std::min(span.top, visibleBottom - span.height), whole.top);
        }
      }
      performWithoutAnimation([&] { it->second->setFrame(QRectF(0, y, width, span.height)); });
      // Cells slide beneath floating views, so each is raised again on every pass. Footers are
      // placed second and therefore cover headers where the two meet.
      bringSubviewToFront(it->second.get());
    }
  };
  place(headers_, false);
  place(footers_, true);
}

void TableView::draw(QPainter& painter, const QRectF& rect) {
  ScrollView::draw(painter, rect);
  // A plain table without a footer view lines the empty space below its last row.
  if (style_ != TableViewStyle::Plain || tableFooterView_ ||
      separatorStyle_ == TableViewCellSeparatorStyle::None || rowHeight_ <= 0) {
    // A row height of zero has to end here as well: the code below divides by it, and the loop
    // would never advance.
    return;
  }
  // One device pixel in points, for example 0.5 at a screen scale of 2.
  const double line = 1.0 / std::max(1.0, rt::Device::current().screenScale());
  const QRectF area = bounds();
  // Below the content and what rides under it (a load-more footer).
  double y = geometry_.contentHeight() + contentInset().bottom + rowHeight_;
  // Skips whole rows above the visible area while keeping the lines in step with the content. With
  // rows of 44, a first line at 144 and the bounds' top at 300, it jumps 3 rows to 276, and the
  // next line at 320 is the first one in view.
  if (y < area.top()) y += std::floor((area.top() - y) / rowHeight_) * rowHeight_;
  for (; y <= area.bottom() + rowHeight_; y += rowHeight_) {
    painter.fillRect(QRectF(separatorInset_.left, y - line,
                            area.width() - separatorInset_.left - separatorInset_.right, line),
                     separatorColor_);
  }
}

}  // namespace ui
