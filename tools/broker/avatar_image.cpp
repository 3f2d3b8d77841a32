/*
 * Paints a pale figure on a coloured square: encodePng asks a callback for the colour at each
 * pixel's centre, and every length is a share of the size, so the picture scales whole.
 */
#include "tools/broker/avatar_image.h"

#include <algorithm>

#include "tools/broker/png_image.h"

namespace broker {
namespace {

// Whether (x, y) lies in the ellipse around (cx, cy) with radii rx, ry.
bool inEllipse(double x, double y, double cx, double cy, double rx, double ry) {
  const double dx = (x - cx) / rx;
  const double dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1;
}

}  // namespace

std::string avatarPng(long long seed, int size) {
  size = std::clamp(size, 8, 1024);
  static constexpr Rgb kBackgrounds[] = {
      {214, 38, 46}, {33, 150, 24}, {41, 98, 173}, {230, 140, 20}, {120, 72, 170}, {0, 140, 140},
  };
  // The unsigned cast keeps the index in 0 to 5 for negative seeds too: 10001 gives 5, -1 gives 3.
  const Rgb background = kBackgrounds[static_cast<unsigned long long>(seed) % 6];
  const Rgb figure{245, 245, 245};
  const double s = size;
  return encodePng(size, size, [&](int x, int y) {
    const double px = x + 0.5;
    const double py = y + 0.5;
    const bool head = inEllipse(px, py, s * 0.5, s * 0.38, s * 0.18, s * 0.2);
    // Centred on the bottom edge, so only the upper half shows. At size 120 it starts at y = 74.4,
    // below the head's end at 69.6.
    const bool shoulders = py > s * 0.62 && inEllipse(px, py, s * 0.5, s, s * 0.36, s * 0.38);
    return head || shoulders ? figure : background;
  });
}

}  // namespace broker
