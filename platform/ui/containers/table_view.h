#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/ui/containers/index_path.h"
#include "platform/ui/containers/table_view_cell.h"
#include "platform/ui/containers/table_view_geometry.h"
#include "platform/ui/containers/scroll_view.h"

namespace ui {

class TableView;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellSeparatorStyle { None, SingleLine };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };

// Where a table's rows come from. Only the two row questions must be answered.
class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSectionsInTableView(TableView& /*tableView*/) { return 1; }
  virtual int numberOfRowsInSection(TableView& tableView, int section) = 0;
  // Asked only for rows that come on screen. Answer a cell from
  // TableView::dequeueReusableCellWithIdentifier when one is free, else a new one.
  virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView,
                                                               const IndexPath& indexPath) = 0;
  // An empty title shows no header (footer) unless the delegate gives a view.
  virtual QString titleForHeaderInSection(TableView& /*tableView*/, int /*section*/) { return {}; }
  virtual QString titleForFooterInSection(TableView& /*tableView*/, int /*section*/) { return {}; }

  // --- Editing. The platform offers deleting (swipe to delete, the delete control) only to a
  // data source that commits edits, and reordering only to one that moves rows: answer true
  // from commitsEditingStyle() / movesRows() where the matching operation is implemented.
  virtual bool commitsEditingStyle() const { return false; }
  virtual bool movesRows() const { return false; }
  virtual bool canEditRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*path*/) {
    return true;
  }
  virtual bool canMoveRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*path*/) {
    return true;
  }
  // The user confirmed a delete (or insert) of the row. The data source updates its data and
  // then deletes the row from the table (deleteRowsAtIndexPaths) or reloads it.
  virtual void commitEditingStyle(TableView& /*tableView*/, TableViewCellEditingStyle /*style*/,
                                  const IndexPath& /*path*/) {}
  // The user dragged a row from `from` to `to` (both index paths as they are after the move
  // is complete, `from` before it). The table has already moved the row on screen.
  virtual void moveRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*from*/,
                                  const IndexPath& /*to*/) {}
};

// What a table asks and tells beyond its rows. It is also the scroll view delegate.
class TableViewDelegate : public ScrollViewDelegate {
 public:
  // Defaults: the table's rowHeight, and the section header and footer heights it would give
  // a title (0 in the plain style for a section without title).
  virtual double heightForRowAtIndexPath(TableView& tableView, const IndexPath& path);
  virtual double heightForHeaderInSection(TableView& tableView, int section);
  virtual double heightForFooterInSection(TableView& tableView, int section);
  // Views that replace the title of a section's header or footer; asked whenever the header
  // (footer) comes on screen.
  virtual std::shared_ptr<View> viewForHeaderInSection(TableView& /*tableView*/, int /*s*/) {
    return nullptr;
  }
  virtual std::shared_ptr<View> viewForFooterInSection(TableView& /*tableView*/, int /*s*/) {
    return nullptr;
  }
  virtual void willDisplayCell(TableView& /*tableView*/, TableViewCell& /*cell*/,
                               const IndexPath& /*path*/) {}
  virtual void didEndDisplayingCell(TableView& /*tableView*/, TableViewCell& /*cell*/,
                                    const IndexPath& /*path*/) {}

  virtual bool shouldHighlightRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*p*/) {
    return true;
  }
  // The row to select instead (none: select nothing).
  virtual std::optional<IndexPath> willSelectRowAtIndexPath(TableView& /*tableView*/,
                                                            const IndexPath& path) {
    return path;
  }
  virtual void didSelectRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*path*/) {}
  virtual std::optional<IndexPath> willDeselectRowAtIndexPath(TableView& /*tableView*/,
                                                              const IndexPath& path) {
    return path;
  }
  virtual void didDeselectRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*path*/) {}

  // --- Editing.
  virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView& /*tableView*/,
                                                                  const IndexPath& /*path*/) {
    return TableViewCellEditingStyle::Delete;
  }
  virtual QString titleForDeleteConfirmationButtonForRowAtIndexPath(TableView& tableView,
                                                                    const IndexPath& path);
  virtual bool shouldIndentWhileEditingRowAtIndexPath(TableView& /*tableView*/,
                                                      const IndexPath& /*path*/) {
    return true;
  }
  // A swipe opened (closed) the delete confirmation of a row.
  virtual void willBeginEditingRowAtIndexPath(TableView& /*tableView*/, const IndexPath& /*p*/) {}
  virtual void didEndEditingRowAtIndexPath(TableView& /*tableView*/,
                                           std::optional<IndexPath> /*path*/) {}
  // Where a dragged row may go when the finger is over `proposed`.
  virtual IndexPath targetIndexPathForMoveFromRowAtIndexPath(TableView& /*tableView*/,
                                                             const IndexPath& /*from*/,
                                                             const IndexPath& proposed) {
    return proposed;
  }
};

// A header or footer with a title, as a table makes it for titleForHeader/FooterInSection.
class TableViewHeaderFooterView : public View {
 public:
  TableViewHeaderFooterView(TableViewStyle style, bool footer);
  std::shared_ptr<Label> textLabel() const { return textLabel_; }
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  TableViewStyle style_;
  bool footer_;
  std::shared_ptr<Label> textLabel_;
};

// A vertical list of rows in sections, on a scroll view.
//
// Cost: the table asks the data source for the number of rows and the delegate for every row
// height when it (re)loads, and for cells only for the rows that come on screen. Scrolling
// places the visible rows found by binary search (TableViewGeometry) and reuses the cells
// that left the screen, so a frame costs the same for 20 rows as for 10,000.
//
// Rows are asked for at layout: after reloadData, on the next layout pass (layoutIfNeeded, or
// the window's pass on the next turn of the main loop). Queries of visible cells lay out first.
//
// Selection follows the finger: touch-down highlights the row (shouldHighlight), lifting the
// finger on it selects it (willSelect, didSelect; the previous row is deselected unless
// multiple selection is on, where a tap on a selected row deselects it). A drag that scrolls
// cancels the highlight. Selection by code tells the delegate nothing.
//
// Editing: setEditing shows each row's delete control (editing style Delete, canEditRow) and
// reorder control (canMoveRow, a data source that moves rows). A tap on the delete control, or
// a leftward swipe outside editing mode, opens the row's delete confirmation button
// ("删除" unless the delegate names it); a tap on it commits the delete, a tap elsewhere or a
// scroll closes it. Dragging a reorder control moves the row, the others make room, and on
// release the data source hears moveRowAtIndexPath(from, to).
//
// Updates: insert, delete and reload rows and sections, alone or between beginUpdates and
// endUpdates, are checked against the data source's new counts; a batch that does not add up
// is logged and the table reloads instead (the platform would stop the program).
class TableView : public ScrollView {
 public:
  static constexpr double kDefaultRowHeight = 44;
  using CellFactory = std::function<std::shared_ptr<TableViewCell>(const QString& identifier)>;

  explicit TableView(const QRectF& frame = {}, TableViewStyle style = TableViewStyle::Plain);
  ~TableView() override;

  TableViewStyle style() const { return style_; }

  std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<TableViewDataSource> source);
  std::shared_ptr<TableViewDelegate> tableDelegate() const { return tableDelegate_.lock(); }
  // Also the scroll view delegate.
  void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

  // --- Geometry settings (take effect at the next reload).
  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height);
  double sectionHeaderHeight() const { return sectionHeaderHeight_; }
  void setSectionHeaderHeight(double height);
  double sectionFooterHeight() const { return sectionFooterHeight_; }
  void setSectionFooterHeight(double height);
  // The height a section's header (footer) gets unless the delegate says otherwise: the
  // configured height when the section has a title; without one 0 in the plain style and the
  // configured height (the gap between sections) in the grouped style.
  double defaultHeaderHeight(int section, bool footer) const;

  std::shared_ptr<View> tableHeaderView() const { return tableHeaderView_; }
  // Placed at the top of the content, full width, at its own height.
  void setTableHeaderView(std::shared_ptr<View> view);
  std::shared_ptr<View> tableFooterView() const { return tableFooterView_; }
  // Placed after the last section. A plain table without one draws separators for empty rows
  // below the last row; an empty footer view avoids that.
  void setTableFooterView(std::shared_ptr<View> view);

  // --- Separators.
  TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(TableViewCellSeparatorStyle style);
  QColor separatorColor() const { return separatorColor_; }
  void setSeparatorColor(const QColor& color);
  EdgeInsets separatorInset() const { return separatorInset_; }
  void setSeparatorInset(const EdgeInsets& insets);

  // --- Cells.
  void registerCellFactory(const QString& identifier, CellFactory factory);
  template <class Cell>
  void registerCellClass(const QString& identifier,
                         TableViewCellStyle style = TableViewCellStyle::Default) {
    registerCellFactory(identifier,
                        [style](const QString& id) { return View::create<Cell>(style, id); });
  }
  // A cell of the identifier that left the screen, or null.
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const QString& identifier);
  // The same, making one with the registered factory when none is free (null when none is
  // registered).
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const QString& identifier,
                                                                   const IndexPath& path);

  // --- Data.
  void reloadData();
  void reloadRowsAtIndexPaths(const IndexPaths& paths, TableViewRowAnimation animation);
  void reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation);
  void insertRowsAtIndexPaths(const IndexPaths& paths, TableViewRowAnimation animation);
  void deleteRowsAtIndexPaths(const IndexPaths& paths, TableViewRowAnimation animation);
  void insertSections(const std::vector<int>& sections, TableViewRowAnimation animation);
  void deleteSections(const std::vector<int>& sections, TableViewRowAnimation animation);
  // Moves a row on screen without asking the data source (it has already moved its data).
  void moveRowAtIndexPath(const IndexPath& from, const IndexPath& to);
  // Changes between the two are applied together at endUpdates (nested pairs count).
  void beginUpdates();
  void endUpdates();

  int numberOfSections() const;
  int numberOfRowsInSection(int section) const;

  // --- Places (content coordinates). Empty rectangles for index paths the table lacks.
  QRectF rectForSection(int section) const;
  QRectF rectForRowAtIndexPath(const IndexPath& path) const;
  QRectF rectForHeaderInSection(int section) const;
  QRectF rectForFooterInSection(int section) const;
  std::optional<IndexPath> indexPathForRowAtPoint(const QPointF& point) const;
  IndexPaths indexPathsForRowsInRect(const QRectF& rect) const;
  std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
  // The cell on screen for the row, or null.
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& path);
  std::vector<std::shared_ptr<TableViewCell>> visibleCells();
  IndexPaths indexPathsForVisibleRows();
  std::shared_ptr<View> headerViewForSection(int section);
  std::shared_ptr<View> footerViewForSection(int section);
  void scrollToRowAtIndexPath(const IndexPath& path, TableViewScrollPosition position,
                              bool animated);

  // --- Selection.
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
  bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
  void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
  bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
  void setAllowsSelectionDuringEditing(bool allows) { allowsSelectionDuringEditing_ = allows; }
  std::optional<IndexPath> indexPathForSelectedRow() const;
  IndexPaths indexPathsForSelectedRows() const;
  // Selects (none: deselects all) and scrolls the row to `position`; the delegate hears nothing.
  void selectRowAtIndexPath(std::optional<IndexPath> path, bool animated,
                            TableViewScrollPosition position);
  void deselectRowAtIndexPath(const IndexPath& path, bool animated);

  // --- Editing.
  bool isEditing() const { return editing_; }
  virtual void setEditing(bool editing, bool animated = false);
  // The row whose delete confirmation is open, if any.
  std::optional<IndexPath> rowShowingDeleteConfirmation() const { return confirmationRow_; }

  // Overridden from View:
  void layoutSubviews() override;
  void draw(QPainter& painter, const QRectF& rect) override;
  void touchesBegan(const TouchSet& touches, const Event& event) override;
  void touchesMoved(const TouchSet& touches, const Event& event) override;
  void touchesEnded(const TouchSet& touches, const Event& event) override;
  void touchesCancelled(const TouchSet& touches, const Event& event) override;

 protected:
  void initialize() override;
  void contentOffsetDidChange() override;

 private:
  friend class TableViewCell;
  class SwipePan;
  class ReorderPan;
  struct Update;

  // Geometry and tiling (table_view.cpp).
  void rebuildGeometry();
  void tile();
  std::shared_ptr<TableViewCell> makeCell(const IndexPath& path);
  void configure(TableViewCell& cell, const IndexPath& path);
  void enqueue(const std::shared_ptr<TableViewCell>& cell, const IndexPath& path);
  void tileHeadersAndFooters(double top, double bottom);
  std::shared_ptr<View> makeSupplementary(int section, bool footer);
  void placeTableHeaderAndFooter();
  void updateContentSize();
  QRectF rowRect(const IndexPath& path) const;

  // Selection (table_view_selection.cpp).
  void highlightRow(std::optional<IndexPath> path);
  void userSelect(const IndexPath& path);
  void setRowSelected(const IndexPath& path, bool selected, bool animated);

  // Updates (table_view_updates.cpp).
  void applyUpdate(Update update, TableViewRowAnimation animation);
  void applyPending();

  // Editing: delete confirmation and reordering (table_view_editing.cpp).
  void initializeEditingGestures();
  void deleteControlTapped(TableViewCell& cell);
  void openDeleteConfirmation(const IndexPath& path, bool animated);
  void closeDeleteConfirmation(bool animated);
  void commitDelete(const IndexPath& path);
  bool offersDelete(const IndexPath& path);
  bool offersMove(const IndexPath& path);
  void swipeChanged(GestureRecognizer& recognizer);
  void reorderChanged(GestureRecognizer& recognizer);
  IndexPath reorderTarget(double y) const;
  void layoutReorder();

  TableViewStyle style_;
  std::weak_ptr<TableViewDataSource> dataSource_;
  std::weak_ptr<TableViewDelegate> tableDelegate_;
  double rowHeight_ = kDefaultRowHeight;
  double sectionHeaderHeight_;
  double sectionFooterHeight_;
  std::shared_ptr<View> tableHeaderView_;
  std::shared_ptr<View> tableFooterView_;
  TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
  QColor separatorColor_{0xc8, 0xc7, 0xcc};
  EdgeInsets separatorInset_{0, TableViewCell::kMargin, 0, 0};

  TableViewGeometry geometry_;
  bool needsReload_ = true;
  std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
  std::map<int, std::shared_ptr<View>> headers_;
  std::map<int, std::shared_ptr<View>> footers_;
  std::map<QString, std::vector<std::shared_ptr<TableViewCell>>> reusePool_;
  std::map<QString, CellFactory> factories_;
  // Cells on their way out (deleted or reloaded rows), removed when their animation ends.
  std::vector<std::shared_ptr<TableViewCell>> leaving_;

  bool allowsSelection_ = true;
  bool allowsMultipleSelection_ = false;
  bool allowsSelectionDuringEditing_ = false;
  std::set<IndexPath> selected_;
  std::optional<IndexPath> highlighted_;
  bool touchSwallowed_ = false;

  bool editing_ = false;
  std::optional<IndexPath> confirmationRow_;
  std::shared_ptr<SwipePan> swipe_;
  std::shared_ptr<ReorderPan> reorder_;
  double swipeStartReveal_ = 0;
  std::optional<IndexPath> swipeRow_;
  struct Reorder {
    IndexPath from;
    IndexPath to;
    std::shared_ptr<TableViewCell> cell;
    double grabOffset = 0;  // finger y − cell top at the start
  };
  std::optional<Reorder> reordering_;

  int updateDepth_ = 0;
  std::unique_ptr<Update> pending_;
  TableViewRowAnimation pendingAnimation_ = TableViewRowAnimation::Automatic;
};

}  // namespace ui
