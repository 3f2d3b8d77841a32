/*
 * Turns name lengths into button widths, then places them two to a row; both functions keep the
 * input order, so frame j belongs to name j.
 */
#include "app/profile/QVUserCtiesLayout.h"

namespace QVUserCtiesLayout {

std::vector<double> buttonWidths(double screenWidth, const std::vector<qsizetype>& nameLengths) {
  const double row = screenWidth - kLeft - kRight - kGap;
  std::vector<double> widths;
  widths.reserve(nameLengths.size());
  for (std::size_t j = 0; j < nameLengths.size(); j += 2) {
    if (j + 1 == nameLengths.size()) {
      widths.push_back(row / 2);
      break;
    }
    const double a = kPointsPerUnit * static_cast<double>(nameLengths[j]);
    const double b = kPointsPerUnit * static_cast<double>(nameLengths[j + 1]);
    // Half the remainder each: at width 375, lengths 2 and 4 leave (298 - 32 - 64) / 2 = 101,
    // giving 133 and 165.
    const double spare = (row - a - b) * 0.25 * 2;
    double left = spare + a;
    double right = spare + b;
    // Lengths 1 and 20 would give -3 and 301, so both become 149.
    if (left < kHeight || right < kHeight) left = right = row / 2;
    widths.push_back(left);
    widths.push_back(right);
  }
  return widths;
}

std::vector<QRectF> buttonFrames(double screenWidth, const std::vector<qsizetype>& nameLengths,
                                 double firstTop) {
  const std::vector<double> widths = buttonWidths(screenWidth, nameLengths);
  std::vector<QRectF> frames;
  frames.reserve(widths.size());
  for (std::size_t j = 0; j < widths.size(); ++j) {
    const double top = firstTop + static_cast<double>(j / 2) * (kHeight + kRowGap);
    // An odd index builds on the frame before it, so frames must be made in order.
    const double left = j % 2 == 0 ? kLeft : frames[j - 1].right() + kGap;
    frames.emplace_back(left, top, widths[j], kHeight);
  }
  return frames;
}

}  // namespace QVUserCtiesLayout
