/*
 * Measures how far two pictures are apart, for tests that allow small rasterisation differences. A
 * size mismatch ends the comparison at once; otherwise each pixel is judged by its worst channel,
 * and the caller decides what share of differing pixels to accept.
 */
#pragma once

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>

namespace testsupport {

struct ImageDifference {
  bool sameSize = false;
  long differing = 0;  // pixels with a channel beyond the tolerance
  long total = 0;
  int largest = 0;  // the largest channel difference seen

  // With nothing compared, as after a size mismatch, this answers 1.0, so a check against a small
  // limit fails instead of passing on 0 of 0.
  double fraction() const { return total > 0 ? static_cast<double>(differing) / total : 1.0; }
};

// Compares two pictures channel by channel (red, green, blue and alpha).
inline ImageDifference compareImages(const QImage& actual, const QImage& expected,
                                     int channelTolerance) {
  ImageDifference result;
  if (actual.size() != expected.size()) return result;
  result.sameSize = true;
  // Both pictures take the same 32-bit layout, so the rows below can be read as QRgb whatever
  // format they came in.
  const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
  const QImage b = expected.convertToFormat(QImage::Format_ARGB32);
  result.total = static_cast<long>(a.width()) * a.height();
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const QRgb pa = rowA[x];
      const QRgb pb = rowB[x];
      const int difference =
          std::max({std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)),
                    std::abs(qBlue(pa) - qBlue(pb)), std::abs(qAlpha(pa) - qAlpha(pb))});
      result.largest = std::max(result.largest, difference);
      // The tolerance itself still passes: with 24, a difference of 24 is accepted and 25 counts.
      // A pixel counts once, however many channels are off.
      if (difference > channelTolerance) ++result.differing;
    }
  }
  return result;
}

}  // namespace testsupport
