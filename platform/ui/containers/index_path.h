#pragma once

#include <compare>
#include <vector>

namespace ui {

// A row (tables) or item (collections) within a section. Ordered by section, then row.
struct IndexPath {
  int section = 0;
  int row = 0;

  static IndexPath forRow(int row, int section) { return {section, row}; }
  static IndexPath forItem(int item, int section) { return {section, item}; }
  int item() const { return row; }

  friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

using IndexPaths = std::vector<IndexPath>;

}  // namespace ui
