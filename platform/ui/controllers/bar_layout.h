#pragma once

#include <vector>

namespace ui::barlayout {

// Horizontal placement of navigation-bar items. Items are 8 points apart and start 16 points in
// from the bar's edges (20 on bars 414 points or wider); a fixed space takes the place of the
// gap with its own width, so a −10-point space before the first item puts that item 6 points
// from the edge.
inline constexpr double kItemGap = 8;
inline constexpr double kBackButtonMargin = 8;
inline constexpr double kTitleMargin = 8;

double edgeMargin(double barWidth);

struct Slot {
  bool space = false;  // a fixed (or flexible) space
  double width = 0;
};

struct Row {
  std::vector<double> x;  // the left edge of each slot (spaces too, for completeness)
  // The inner end of the row: the right edge of the last item of a leading row, the left edge
  // of the last item of a trailing row; the start position when the row has no item.
  double inner = 0;
};

// Slots laid out from `start` rightwards (the left items).
Row leading(const std::vector<Slot>& items, double start);
// Slots laid out from `end` leftwards, the first slot outermost (the right items).
Row trailing(const std::vector<Slot>& items, double end);

// The left edge of a title `width` wide: centred on the bar when it fits between `leftEnd` and
// `rightStart` (with the title margin), else pushed into that room; clamped to the room's left
// edge when it is wider than the room.
double titleX(double width, double barWidth, double leftEnd, double rightStart);

}  // namespace ui::barlayout
