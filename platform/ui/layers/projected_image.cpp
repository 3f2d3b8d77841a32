#include "platform/ui/layers/projected_image.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ui {

namespace {

// How much of the unit cell [cell, cell + 1) the span [from, to) covers.
double coverage(double cell, double from, double to) {
  return std::clamp(std::min(cell + 1, to) - std::max(cell, from), 0.0, 1.0);
}

// `pixel` (premultiplied) scaled by `weight` / 256, `weight` in [0, 256].
std::uint32_t scaled(std::uint32_t pixel, std::uint32_t weight) {
  const std::uint32_t rb = (((pixel & 0x00ff00ffu) * weight) >> 8) & 0x00ff00ffu;
  const std::uint32_t ag = (((pixel >> 8) & 0x00ff00ffu) * weight) & 0xff00ff00u;
  return rb | ag;
}

// Source-over of premultiplied pixels.
std::uint32_t over(std::uint32_t source, std::uint32_t destination) {
  const std::uint32_t inverse = 255 - (source >> 24);
  if (inverse == 0) return source;
  const std::uint32_t rb =
      (((destination & 0x00ff00ffu) * inverse + 0x00800080u) >> 8) & 0x00ff00ffu;
  const std::uint32_t ag =
      (((destination >> 8) & 0x00ff00ffu) * inverse + 0x00800080u) & 0xff00ff00u;
  return source + (rb | ag);
}

// The mix of two premultiplied pixels, `weight` / 256 of the second, `weight` in [0, 256]; a
// pixel mixed with itself comes back exactly.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t rb =
      (((a & 0x00ff00ffu) * keep + (b & 0x00ff00ffu) * weight) >> 8) & 0x00ff00ffu;
  const std::uint32_t ag =
      (((a >> 8) & 0x00ff00ffu) * keep + ((b >> 8) & 0x00ff00ffu) * weight) & 0xff00ff00u;
  return rb | ag;
}

bool opaque(std::uint32_t pixel) {
  return pixel >> 24 == 255;
}

// A share in [0, 1] as a weight in [0, 256].
std::uint32_t weightOf(double share) {
  return static_cast<std::uint32_t>(std::clamp(share, 0.0, 1.0) * 256 + 0.5);
}

bool nearlyZero(double value, double scale) {
  return std::abs(value) <= 1e-9 * std::max(1.0, scale);
}

// `value` rounded down (or up) to an integer in [low, high]; NaN gives `low`.
int floorIn(double value, int low, int high) {
  return value > low ? static_cast<int>(std::floor(std::min(value, double(high)))) : low;
}
int ceilIn(double value, int low, int high) {
  return value > low ? static_cast<int>(std::ceil(std::min(value, double(high)))) : low;
}

// `value` rounded, held where sums over a picture's rows cannot overflow.
std::int64_t roundedWithin(double value) {
  constexpr double kLimit = 1e12;
  return std::llround(std::clamp(value, -kLimit, kLimit));
}

// Where one pixel column of the picture reads the image, and the pixel rows it covers. Under a
// turn about a vertical axis the column reads one image column (mixed with its neighbour) with
// one vertical step.
struct Column {
  int u0 = 0;  // the image columns mixed, `tu` / 256 of the second
  int u1 = 0;
  std::uint32_t tu = 0;
  std::int64_t firstRow = 0;      // the image row under the centre of pixel row 0, in 16.16
  std::int64_t rowsPerPixel = 0;  // image rows per pixel row, in 16.16
  int firstY = 0;                 // the pixel rows the column covers, at least partly
  int endY = 0;
  std::uint32_t share = 0;       // of the rows it covers wholly
  std::uint32_t firstShare = 0;  // of its first and last row
  std::uint32_t lastShare = 0;
};

// The image read: premultiplied ARGB32 pixels, its stride in pixels, and its flat runs if known.
struct ImageRows {
  const std::uint32_t* pixels = nullptr;
  qsizetype stride = 0;
  int width = 0;
  int height = 0;
  const std::uint16_t* flatRuns = nullptr;
};

// The bilinear sample of `column` at image row `v`, in 16.16 within the image's rows.
std::uint32_t sampleAt(const ImageRows& image, const Column& column, std::int64_t v) {
  const int v0 = static_cast<int>(v >> 16);
  const qsizetype below = v0 + 1 < image.height ? image.stride : 0;
  const std::uint32_t* top = image.pixels + v0 * image.stride;
  const std::uint32_t a = top[column.u0];
  const std::uint32_t b = top[column.u1];
  const std::uint32_t c = top[below + column.u0];
  const std::uint32_t d = top[below + column.u1];
  const auto tv = static_cast<std::uint32_t>((v & 0xffff) >> 8);
  return mix(mix(a, b, column.tu), mix(c, d, column.tu), tv);
}

// What a pixel column draws from one pixel row down to (not including) `endY`: the same
// sample, 0 where it draws nothing.
struct Stretch {
  int endY = 0;
  std::uint32_t sample = 0;
};

// The stretch of `column` from pixel row `y`, within its rows. Where the image's flat runs are
// known, a stretch of rows that read one run of flat colour (most of a screen) is one sample;
// elsewhere each pixel is its own bilinear sample.
Stretch stretchFrom(const ImageRows& image, const Column& column, int y) {
  const bool first = y == column.firstY;
  const bool last = y == column.endY - 1;
  const std::uint32_t share = first ? column.firstShare : last ? column.lastShare : column.share;
  if (share == 0) return {first || last ? y + 1 : column.endY - 1, 0};
  const std::int64_t lastRow = static_cast<std::int64_t>(image.height - 1) << 16;
  const std::int64_t row = column.firstRow + y * column.rowsPerPixel;
  const std::int64_t v = std::clamp<std::int64_t>(row, 0, lastRow);
  const int v0 = static_cast<int>(v >> 16);
  Stretch stretch{y + 1, 0};
  const int run = image.flatRuns && column.rowsPerPixel > 0 && !first && !last
                      ? image.flatRuns[static_cast<qsizetype>(v0) * image.width + column.u0]
                      : 0;
  if (run > 0) {
    // The rows up to the first that reads below the run, short of the partly covered last.
    std::int64_t endY = column.endY - 1;
    if (v0 + run < image.height) {
      const std::int64_t rest = (static_cast<std::int64_t>(v0 + run) << 16) - row;
      endY = std::min(endY, y + (rest + column.rowsPerPixel - 1) / column.rowsPerPixel);
    }
    stretch.endY = static_cast<int>(endY);
    stretch.sample = image.pixels[v0 * image.stride + column.u0];
  } else {
    stretch.sample = sampleAt(image, column, v);
  }
  if (share < 256) stretch.sample = scaled(stretch.sample, share);
  return stretch;
}

// Measures the runs of one row of blocks in columns [firstU, endU) and, when `endU` is the
// image's width, its last column; answers whether any run came out other than it was.
template <bool kCompare>
bool measureRow(const std::uint32_t* row, const std::uint32_t* below, const std::uint16_t* runBelow,
                std::uint16_t* run, int firstU, int endU, int width) {
  // A flat block adds one row to the run below it. A run too long for 16 bits wraps to a
  // shorter one, which costs only speed.
  const auto extended = [](std::uint16_t runBelowIt, bool flat) {
    return static_cast<std::uint16_t>((runBelowIt + 1) & -static_cast<int>(flat));
  };
  std::uint16_t changes = 0;
  const int inner = std::min(endU, width - 1);  // the last column is its own case
  for (int u = firstU; u < inner; ++u) {
    const std::uint32_t a = row[u];
    const std::uint16_t measured =
        extended(runBelow[u], (a == row[u + 1]) & (a == below[u]) & (a == below[u + 1]));
    if constexpr (kCompare) changes |= measured ^ run[u];
    run[u] = measured;
  }
  if (endU == width) {
    const int last = width - 1;
    const std::uint16_t measured = extended(runBelow[last], row[last] == below[last]);
    if constexpr (kCompare) changes |= measured ^ run[last];
    run[last] = measured;
  }
  return changes != 0;
}

// Measures the runs of `blocks` and of the rows above them in its columns, from the bottom row
// up. With `rest`, the runs below the blocks and outside its columns stand as measured, and
// above the blocks only the runs below change: once a row's runs come out as they were, so do
// the rows above it.
void measureBlocks(FlatRuns& runs, const QImage& image, const QRect& blocks, bool rest) {
  const int width = runs.width;
  const int height = runs.height;
  const std::vector<std::uint16_t> noRuns(static_cast<std::size_t>(width), 0);
  for (int v = blocks.bottom(); v >= 0; --v) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(v));
    const auto* below =
        reinterpret_cast<const std::uint32_t*>(image.constScanLine(std::min(v + 1, height - 1)));
    std::uint16_t* run = runs.rows.data() + static_cast<std::size_t>(v) * width;
    const std::uint16_t* runBelow = v + 1 < height ? run + width : noRuns.data();
    if (!rest) {
      measureRow<false>(row, below, runBelow, run, blocks.left(), blocks.right() + 1, width);
    } else if (!measureRow<true>(row, below, runBelow, run, blocks.left(), blocks.right() + 1,
                                 width) &&
               v < blocks.top()) {
      break;
    }
  }
}

}  // namespace

void FlatRuns::measure(const QImage& image) {
  const bool fits = !image.isNull() && image.format() == QImage::Format_ARGB32_Premultiplied;
  width = fits ? image.width() : 0;
  height = fits ? image.height() : 0;
  rows.resize(static_cast<std::size_t>(width) * height);
  measureBlocks(*this, image, QRect(0, 0, width, height), false);
}

void FlatRuns::measure(const QImage& image, const QRect& changed) {
  const bool same = !image.isNull() && image.format() == QImage::Format_ARGB32_Premultiplied &&
                    measuredAt(image.width(), image.height());
  if (!same) {
    measure(image);
    return;
  }
  // A changed pixel belongs to the blocks it starts and those of its left and upper neighbours.
  const QRect blocks = changed.adjusted(-1, -1, 0, 0).intersected(QRect(0, 0, width, height));
  if (!blocks.isEmpty()) measureBlocks(*this, image, blocks, true);
}

bool drawColumnProjectedImage(QPainter& painter, const QImage& image, const QTransform& toDevice,
                              const FlatRuns& runs) {
  auto* target = dynamic_cast<QImage*>(painter.device());
  if (!target || target->format() != QImage::Format_ARGB32_Premultiplied ||
      image.format() != QImage::Format_ARGB32_Premultiplied || image.isNull() ||
      painter.hasClipping() || painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
    return false;
  }
  const QTransform& m = toDevice;
  const double size = std::max(m.m11(), m.m22());
  // Columns stay vertical: neither x' nor the perspective weight depends on y.
  if (!nearlyZero(m.m21(), size) || !nearlyZero(m.m23(), 1) || !(m.m22() != 0)) return false;
  const int width = image.width();
  const int height = image.height();
  const auto weight = [&](double u) { return m.m13() * u + m.m33(); };
  // The weight must keep its sign over the image, or part of it lies behind the eye.
  if (!(weight(0) > 0 && weight(width) > 0)) return false;
  const auto columnX = [&](double u) { return (m.m11() * u + m.m31()) / weight(u); };
  const double left = std::min(columnX(0), columnX(width));
  const double right = std::max(columnX(0), columnX(width));
  if (!std::isfinite(left) || !std::isfinite(right)) return false;

  const double opacity = std::clamp(painter.opacity(), 0.0, 1.0);
  const int firstX = floorIn(left, 0, target->width());
  const int endX = ceilIn(right, 0, target->width());

  // Each pixel column's image column and vertical span, then the pixels. Image rows are in 16.16
  // fixed point.
  constexpr double kOne = 65536;
  std::vector<Column> columns;
  columns.reserve(static_cast<std::size_t>(std::max(0, endX - firstX)));
  int firstY = target->height();
  int endY = 0;
  for (int x = firstX; x < endX; ++x) {
    Column column;
    const double columnShare = coverage(x, left, right) * opacity;
    const double centre = x + 0.5;
    const double denominator = centre * m.m13() - m.m11();
    if (denominator != 0 && columnShare > 0) {
      const double u = std::clamp((m.m31() - centre * m.m33()) / denominator, 0.0, double(width));
      const double w = weight(u);
      // Over the column y' = top + step · v.
      const double top = (m.m12() * u + m.m32()) / w;
      const double step = m.m22() / w;
      const double spanTop = std::min(top, top + step * height);
      const double spanBottom = std::max(top, top + step * height);
      column.firstY = floorIn(spanTop, 0, target->height());
      column.endY = ceilIn(spanBottom, 0, target->height());
      column.rowsPerPixel = roundedWithin(kOne / step);
      column.firstRow = roundedWithin(((0.5 - top) / step - 0.5) * kOne);
      const double sampleU = std::clamp(u - 0.5, 0.0, width - 1.0);
      column.u0 = static_cast<int>(sampleU);
      column.u1 = std::min(column.u0 + 1, width - 1);
      column.tu = weightOf(sampleU - column.u0);
      column.share = weightOf(columnShare);
      column.firstShare = weightOf(columnShare * coverage(column.firstY, spanTop, spanBottom));
      column.lastShare = weightOf(columnShare * coverage(column.endY - 1, spanTop, spanBottom));
      firstY = std::min(firstY, column.firstY);
      endY = std::max(endY, column.endY);
    }
    columns.push_back(column);
  }
  const ImageRows rows{reinterpret_cast<const std::uint32_t*>(image.constBits()),
                       image.bytesPerLine() / 4, width, height,
                       runs.measuredAt(width, height) ? runs.rows.data() : nullptr};
  // Row by row, each column carrying its current stretch: the picture is written along its rows
  // and the image read only where a stretch starts. Columns wait in lists by the row where their
  // stretch ends, so a row visits only the columns whose stretch ends there; a row whose samples
  // are all opaque, but for the two edge columns (covered in part), is one copy.
  const int count = static_cast<int>(columns.size());
  std::vector<std::uint32_t> samples(columns.size(), 0);
  std::vector<int> nextEnding(columns.size(), -1);
  std::vector<int> firstEnding(static_cast<std::size_t>(std::max(0, endY - firstY)), -1);
  const auto waitUntil = [&](int i, int y) {
    if (y >= endY) return;
    nextEnding[i] = firstEnding[y - firstY];
    firstEnding[y - firstY] = i;
  };
  for (int i = 0; i < count; ++i) {
    if (columns[i].firstY < columns[i].endY) waitUntil(i, columns[i].firstY);
  }
  const int last = count - 1;
  int translucentInside = std::max(0, count - 2);  // of the columns but the two edges
  auto* destination = reinterpret_cast<std::uint32_t*>(target->bits());
  const qsizetype destinationStride = target->bytesPerLine() / 4;
  const auto blend = [](std::uint32_t sample, std::uint32_t& pixel) {
    // A transparent sample leaves what lies below as it was.
    if (opaque(sample)) {
      pixel = sample;
    } else if (sample != 0) {
      pixel = over(sample, pixel);
    }
  };
  for (int y = firstY; y < endY; ++y) {
    for (int i = firstEnding[y - firstY]; i >= 0;) {
      const int next = nextEnding[i];
      const Column& column = columns[i];
      const Stretch stretch = y < column.endY ? stretchFrom(rows, column, y) : Stretch{endY, 0};
      if (i > 0 && i < last) translucentInside += opaque(samples[i]) - opaque(stretch.sample);
      samples[i] = stretch.sample;
      waitUntil(i, stretch.endY);
      i = next;
    }
    std::uint32_t* out = destination + y * destinationStride + firstX;
    if (translucentInside == 0) {
      blend(samples[0], out[0]);
      if (last > 0) {
        std::memcpy(out + 1, samples.data() + 1, sizeof(std::uint32_t) * (last - 1));
        blend(samples[last], out[last]);
      }
    } else {
      for (int i = 0; i < count; ++i)
        blend(samples[i], out[i]);
    }
  }
  return true;
}

}  // namespace ui
