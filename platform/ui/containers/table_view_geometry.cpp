/*
 * Holds the vertical layout of a sectioned table and converts between index paths and y positions.
 * Each section stores its top and the running ends of its rows, measured from the first row, so
 * lookups by position can use binary search. Filling starts with clear(), then addSection() stacks
 * each section below the previous one. The span queries return a default Span for an index out of
 * range. moveRow() rewrites the affected row ends and then the section tops, and
 * indexPathAfterMove() gives the matching change for paths held elsewhere.
 */
#include "platform/ui/containers/table_view_geometry.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// NaN, infinite and negative heights become 0. This keeps the running sums from decreasing, which
// the binary searches rely on.
double sane(double height) {
  return std::isfinite(height) && height > 0 ? height : 0;
}

}  // namespace

void TableViewGeometry::clear(double tableHeaderHeight) {
  tableHeaderHeight_ = sane(tableHeaderHeight);
  tableFooterHeight_ = 0;
  sections_.clear();
}

void TableViewGeometry::addSection(double headerHeight, const std::vector<double>& rowHeights,
                                   double footerHeight) {
  Section section;
  // Read before the section is appended, while sectionsEnd() still means the end of the previous
  // one. Heights 44, 0 and 60 then store row ends 44, 44 and 104.
  section.top = sectionsEnd();
  section.headerHeight = sane(headerHeight);
  section.footerHeight = sane(footerHeight);
  section.rowEnds.reserve(rowHeights.size());
  double sum = 0;
  for (double height : rowHeights) {
    sum += sane(height);
    section.rowEnds.push_back(sum);
  }
  sections_.push_back(std::move(section));
}

int TableViewGeometry::numberOfRows(int section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  return static_cast<int>(sections_[section].rowEnds.size());
}

bool TableViewGeometry::contains(const IndexPath& path) const {
  return path.row >= 0 && path.row < numberOfRows(path.section);
}

double TableViewGeometry::sectionsEnd() const {
  if (sections_.empty()) return tableHeaderHeight_;
  return sections_.back().top + sections_.back().height();
}

double TableViewGeometry::contentHeight() const {
  return sectionsEnd() + tableFooterHeight_;
}

TableViewGeometry::Span TableViewGeometry::row(const IndexPath& path) const {
  if (!contains(path)) return {};
  const Section& s = sections_[path.section];
  // A row starts where the one before it ends. With the section at 100, a header of 20 and row
  // ends 44, 88 and 148, row 2 has top 208 and height 60.
  const double start = path.row == 0 ? 0 : s.rowEnds[path.row - 1];
  return {s.top + s.headerHeight + start, s.rowEnds[path.row] - start};
}

double TableViewGeometry::rowHeight(const IndexPath& path) const {
  return row(path).height;
}

TableViewGeometry::Span TableViewGeometry::header(int section) const {
  if (section < 0 || section >= numberOfSections()) return {};
  return {sections_[section].top, sections_[section].headerHeight};
}

TableViewGeometry::Span TableViewGeometry::footer(int section) const {
  if (section < 0 || section >= numberOfSections()) return {};
  const Section& s = sections_[section];
  return {s.top + s.headerHeight + s.rowsHeight(), s.footerHeight};
}

TableViewGeometry::Span TableViewGeometry::section(int section) const {
  if (section < 0 || section >= numberOfSections()) return {};
  return {sections_[section].top, sections_[section].height()};
}

// Returns -1 above the first section, and the last section for a y beyond the end, so callers must
// check the bounds themselves. Among sections sharing a top, the later one wins.
int TableViewGeometry::sectionAt(double y) const {
  // The last section starting at or above y.
  const auto it = std::upper_bound(sections_.begin(), sections_.end(), y,
                                   [](double value, const Section& s) { return value < s.top; });
  return static_cast<int>(it - sections_.begin()) - 1;
}

std::optional<IndexPath> TableViewGeometry::rowAt(double y) const {
  const int index = sectionAt(y);
  if (index < 0) return std::nullopt;
  const Section& s = sections_[index];
  const double local = y - s.top - s.headerHeight;
  if (local < 0 || local >= s.rowsHeight()) return std::nullopt;
  // Finds the first end strictly greater than the position, so a boundary belongs to the row below
  // it and zero-height rows are passed over: with ends 44, 44 and 104, position 44 gives row 2.
  const auto it = std::upper_bound(s.rowEnds.begin(), s.rowEnds.end(), local);
  if (it == s.rowEnds.end()) return std::nullopt;
  return IndexPath{index, static_cast<int>(it - s.rowEnds.begin())};
}

IndexPaths TableViewGeometry::rowsIn(double top, double bottom) const {
  IndexPaths result;
  // Written as a negation so that a NaN bound also yields an empty result.
  if (!(bottom > top)) return result;
  for (int index : sectionsIn(top, bottom)) {
    const Section& s = sections_[index];
    const double rowsTop = s.top + s.headerHeight;
    const double from = top - rowsTop;
    const double to = bottom - rowsTop;
    // Skips rows that end at or above the top edge. With ends 44, 88 and 148, the range 44 to 90
    // gives rows 1 and 2.
    auto first = std::upper_bound(s.rowEnds.begin(), s.rowEnds.end(), from);
    for (auto it = first; it != s.rowEnds.end(); ++it) {
      const int rowIndex = static_cast<int>(it - s.rowEnds.begin());
      const double rowTop = rowIndex == 0 ? 0 : s.rowEnds[rowIndex - 1];
      if (rowTop >= to) break;
      if (*it > rowTop) result.push_back({index, rowIndex});
    }
  }
  return result;
}

std::vector<int> TableViewGeometry::sectionsIn(double top, double bottom) const {
  std::vector<int> result;
  if (!(bottom > top)) return result;
  for (int index = std::max(0, sectionAt(top)); index < numberOfSections(); ++index) {
    const Section& s = sections_[index];
    if (s.top >= bottom) break;
    // A section without height covers no range, so the overlap test alone could drop it; it is
    // kept explicitly.
    if (s.top + s.height() > top || s.height() == 0) result.push_back(index);
  }
  return result;
}

// The target row is an index in the list after the moved row is removed, clamped to its ends.
// Moving row 0 to 2 in heights 10, 20, 30 gives 20, 30, 10 and row ends 20, 50, 60. An invalid
// source or target section changes nothing.
void TableViewGeometry::moveRow(const IndexPath& from, const IndexPath& to) {
  if (!contains(from) || to.section < 0 || to.section >= numberOfSections()) return;
  const double height = rowHeight(from);
  const auto heightsOf = [this](int index) {
    std::vector<double> heights;
    double previous = 0;
    for (double end : sections_[index].rowEnds) {
      heights.push_back(end - previous);
      previous = end;
    }
    return heights;
  };
  const auto rebuild = [this](int index, const std::vector<double>& heights) {
    auto& ends = sections_[index].rowEnds;
    ends.clear();
    double sum = 0;
    for (double h : heights) {
      sum += h;
      ends.push_back(sum);
    }
  };
  auto source = heightsOf(from.section);
  source.erase(source.begin() + from.row);
  if (from.section == to.section) {
    source.insert(source.begin() + std::clamp(to.row, 0, static_cast<int>(source.size())), height);
    rebuild(from.section, source);
  } else {
    auto target = heightsOf(to.section);
    target.insert(target.begin() + std::clamp(to.row, 0, static_cast<int>(target.size())), height);
    rebuild(from.section, source);
    rebuild(to.section, target);
  }
  // Sections before the lower of the two keep their tops; later ones may shift because the row's
  // height moved.
  restack(static_cast<std::size_t>(std::min(from.section, to.section)));
}

// Must run upwards, since each top is derived from the section before it.
void TableViewGeometry::restack(std::size_t fromSection) {
  for (std::size_t i = fromSection; i < sections_.size(); ++i) {
    sections_[i].top =
        i == 0 ? tableHeaderHeight_ : sections_[i - 1].top + sections_[i - 1].height();
  }
}

// Closes the gap at the old place, then opens one at the new. Moving row 1 to 3 turns row 2 into 1
// and 3 into 2, while row 4 drops to 3 and returns to 4. The target is not clamped here, so it
// must be in range to agree with moveRow().
IndexPath indexPathAfterMove(const IndexPath& path, const IndexPath& from, const IndexPath& to) {
  if (path == from) return to;
  IndexPath moved = path;
  if (moved.section == from.section && moved.row > from.row) --moved.row;
  if (moved.section == to.section && moved.row >= to.row) ++moved.row;
  return moved;
}

}  // namespace ui
