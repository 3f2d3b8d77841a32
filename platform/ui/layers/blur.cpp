/*
 * Blurs an image by unpacking it into floats, averaging over a sliding window along rows and then
 * columns three times, and packing the result again. The work is done on premultiplied channels,
 * so transparent pixels add no colour of their own to their neighbours.
 */
#include "platform/ui/layers/blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui {

namespace {

// One box pass along rows (horizontal) or columns, on premultiplied channels.
void boxPass(std::vector<float>& data, int width, int height, int radius, bool horizontal) {
  if (radius <= 0) return;
  const int lines = horizontal ? height : width;
  const int length = horizontal ? width : height;
  std::vector<float> line(static_cast<std::size_t>(length) * 4);
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  for (int l = 0; l < lines; ++l) {
    const auto index = [&](int i) -> std::size_t {
      const int x = horizontal ? i : l;
      const int y = horizontal ? l : i;
      return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
              static_cast<std::size_t>(x)) *
             4;
    };
    for (int c = 0; c < 4; ++c) {
      // The sum covers the samples from i - radius to i + radius, and each step drops one and adds
      // one, so the cost per pixel does not grow with the radius. Dividing by the full window size
      // even at the borders makes the edges fade out.
      float sum = 0;
      for (int i = -radius; i <= radius; ++i) {
        if (i >= 0 && i < length) sum += data[index(i) + static_cast<std::size_t>(c)];
      }
      for (int i = 0; i < length; ++i) {
        line[static_cast<std::size_t>(i) * 4 + static_cast<std::size_t>(c)] = sum * scale;
        const int out = i - radius;
        const int in = i + radius + 1;
        if (out >= 0) sum -= data[index(out) + static_cast<std::size_t>(c)];
        if (in < length) sum += data[index(in) + static_cast<std::size_t>(c)];
      }
    }
    // Results are copied back only after the whole line is done, because the running sum still
    // needs the original samples behind it.
    for (int i = 0; i < length; ++i) {
      for (int c = 0; c < 4; ++c) {
        data[index(i) + static_cast<std::size_t>(c)] =
            line[static_cast<std::size_t>(i) * 4 + static_cast<std::size_t>(c)];
      }
    }
  }
}

}  // namespace

QImage blurredImage(const QImage& image, double radius) {
  // The negated comparison also returns the image unchanged for NaN, in whatever format it came.
  if (image.isNull() || !(radius > 0.5) || !std::isfinite(radius)) return image;
  QImage src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int width = src.width();
  const int height = src.height();
  std::vector<float> data(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(x)) *
                            4;
      data[i] = static_cast<float>(qRed(row[x]));
      data[i + 1] = static_cast<float>(qGreen(row[x]));
      data[i + 2] = static_cast<float>(qBlue(row[x]));
      data[i + 3] = static_cast<float>(qAlpha(row[x]));
    }
  }
  // Three box passes of this size approximate a Gaussian of sigma = radius / 2.
  const double sigma = std::min(radius / 2, 200.0);
  // Three boxes of width w have a combined variance of (w² - 1) / 4; solving for w gives this
  // half-width. A radius of 10 means sigma 5, a root of about 10.05 and a box of 5, so 11 samples.
  const int box =
      std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
  for (int pass = 0; pass < 3; ++pass) {
    boxPass(data, width, height, box, true);
    boxPass(data, width, height, box, false);
  }
  QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(x)) *
                            4;
      const auto channel = [&](std::size_t k) {
        return std::clamp(static_cast<int>(std::lround(data[i + k])), 0, 255);
      };
      const int a = channel(3);
      // Premultiplied colour may not exceed alpha, and separate rounding could break that by one.
      row[x] = qRgba(std::min(channel(0), a), std::min(channel(1), a), std::min(channel(2), a), a);
    }
  }
  return out;
}

}  // namespace ui
