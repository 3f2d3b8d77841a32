#include "platform/ui/controllers/bar_layout.h"

#include <algorithm>

namespace ui::barlayout {

double edgeMargin(double barWidth) {
  return barWidth >= 414 ? 20 : 16;
}

Row leading(const std::vector<Slot>& items, double start) {
  Row row;
  row.inner = start;
  double x = start;
  bool gapPending = false;
  for (const Slot& slot : items) {
    if (slot.space) {
      row.x.push_back(x);
      x += slot.width;
      gapPending = false;
      continue;
    }
    if (gapPending) x += kItemGap;
    row.x.push_back(x);
    x += slot.width;
    row.inner = x;
    gapPending = true;
  }
  return row;
}

Row trailing(const std::vector<Slot>& items, double end) {
  Row row;
  row.inner = end;
  double x = end;
  bool gapPending = false;
  for (const Slot& slot : items) {
    if (slot.space) {
      x -= slot.width;
      row.x.push_back(x);
      gapPending = false;
      continue;
    }
    if (gapPending) x -= kItemGap;
    x -= slot.width;
    row.x.push_back(x);
    row.inner = x;
    gapPending = true;
  }
  return row;
}

double titleX(double width, double barWidth, double leftEnd, double rightStart) {
  const double low = leftEnd + kTitleMargin;
  const double high = rightStart - kTitleMargin;
  const double centred = (barWidth - width) / 2;
  if (width >= high - low) return low;
  return std::clamp(centred, low, high - width);
}

}  // namespace ui::barlayout
