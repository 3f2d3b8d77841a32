#pragma once

#include <optional>
#include <vector>

#include "platform/ui/containers/index_path.h"

namespace ui {

// Where the parts of a table lie along its height: the table header, then per section its
// header, rows and footer, then the table footer. Row ends are kept as running sums, so the
// rows within a band of the content are found by binary search: the cost of finding what is
// visible does not grow with the number of rows.
class TableViewGeometry {
 public:
  struct Span {
    double top = 0;
    double height = 0;
    double bottom() const { return top + height; }
  };

  void clear(double tableHeaderHeight);
  void addSection(double headerHeight, const std::vector<double>& rowHeights, double footerHeight);
  void setTableFooterHeight(double height) { tableFooterHeight_ = height; }

  int numberOfSections() const { return static_cast<int>(sections_.size()); }
  int numberOfRows(int section) const;
  bool contains(const IndexPath& path) const;
  double contentHeight() const;
  double tableHeaderHeight() const { return tableHeaderHeight_; }
  // Top of the table footer.
  double sectionsEnd() const;

  Span row(const IndexPath& path) const;
  Span header(int section) const;
  Span footer(int section) const;
  Span section(int section) const;
  double rowHeight(const IndexPath& path) const;

  // The row whose span holds y; none between rows (headers, footers, outside).
  std::optional<IndexPath> rowAt(double y) const;
  // Every row that overlaps [top, bottom), in order.
  IndexPaths rowsIn(double top, double bottom) const;
  // Sections whose span overlaps [top, bottom).
  std::vector<int> sectionsIn(double top, double bottom) const;

  // Moves a row's height from one place to another (a reorder by the user).
  void moveRow(const IndexPath& from, const IndexPath& to);

 private:
  struct Section {
    double top = 0;
    double headerHeight = 0;
    double footerHeight = 0;
    std::vector<double> rowEnds;  // running sums of the row heights
    double rowsHeight() const { return rowEnds.empty() ? 0 : rowEnds.back(); }
    double height() const { return headerHeight + rowsHeight() + footerHeight; }
  };
  int sectionAt(double y) const;
  void restack(std::size_t fromSection);

  double tableHeaderHeight_ = 0;
  double tableFooterHeight_ = 0;
  std::vector<Section> sections_;
};

// Where the row at `path` ends up when the row at `from` moves to `to` (`to` counted in the
// table after the move).
IndexPath indexPathAfterMove(const IndexPath& path, const IndexPath& from, const IndexPath& to);

}  // namespace ui
