/*
 * Places bar items along one axis. One walk over the slots, in either direction, yields each
 * slot's left edge and the row's inner end, and those inner ends then bound the title.
 */
#include "platform/ui/controllers/bar_layout.h"

#include <algorithm>

namespace ui::barlayout {

double edgeMargin(double barWidth) {
  return barWidth >= 414 ? 20 : 16;
}

namespace {

// Walks the slots from `start`, rightwards (direction 1) or leftwards (−1).
Row walk(const std::vector<Slot>& items, double start, int direction) {
  Row row;
  row.inner = start;
  double position = start;
  bool gapPending = false;
  for (const Slot& slot : items) {
    // Only two adjoining items get the gap. From 16, a −10 space and a 30-wide item give left
    // edges 16 and 6, inner end 36.
    const double gap = !slot.space && gapPending ? kItemGap : 0;
    const double left = direction > 0 ? position + gap : position - gap - slot.width;
    row.x.push_back(left);
    position = direction > 0 ? left + slot.width : left;
    if (!slot.space) row.inner = position;
    gapPending = !slot.space;
  }
  return row;
}

}  // namespace

Row leading(const std::vector<Slot>& items, double start) {
  return walk(items, start, 1);
}

Row trailing(const std::vector<Slot>& items, double end) {
  return walk(items, end, -1);
}

double titleX(double width, double barWidth, double leftEnd, double rightStart) {
  const double low = leftEnd + kTitleMargin;
  const double high = rightStart - kTitleMargin;
  const double centred = (barWidth - width) / 2;
  // Returning here also keeps the clamp's upper bound above its lower one.
  if (width >= high - low) return low;
  return std::clamp(centred, low, high - width);
}

}  // namespace ui::barlayout
