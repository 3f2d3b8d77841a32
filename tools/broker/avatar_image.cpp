#include "tools/broker/avatar_image.h"

#include <algorithm>
#include <cmath>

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
  const Rgb background = kBackgrounds[static_cast<unsigned long long>(seed) % 6];
  const Rgb figure{245, 245, 245};
  const double s = size;
  return encodePng(size, size, [&](int x, int y) {
    const double px = x + 0.5;
    const double py = y + 0.5;
    const bool head = inEllipse(px, py, s * 0.5, s * 0.38, s * 0.18, s * 0.2);
    const bool shoulders = py > s * 0.62 && inEllipse(px, py, s * 0.5, s, s * 0.36, s * 0.38);
    return head || shoulders ? figure : background;
  });
}

std::string competitionPng(long long seed, int width, int height) {
  width = std::clamp(width, 16, 2048);
  height = std::clamp(height, 16, 2048);
  static constexpr Rgb kStripes[][2] = {
      {{196, 30, 40}, {222, 60, 52}},
      {{28, 78, 150}, {44, 104, 180}},
      {{20, 110, 70}, {34, 140, 92}},
      {{110, 50, 150}, {136, 74, 178}},
  };
  const auto& stripes = kStripes[static_cast<unsigned long long>(seed) % 4];
  const Rgb gold{244, 190, 48};
  const Rgb goldShade{214, 152, 28};
  const double w = width;
  const double h = height;
  const double cx = w / 2;
  return encodePng(width, height, [&](int x, int y) {
    const double px = x + 0.5;
    const double py = y + 0.5;
    // The cup: a bowl (the lower half of an ellipse), two handles, a stem and a stand.
    const double top = h * 0.2;
    const bool bowl = py >= top && inEllipse(px, py, cx, top, h * 0.24, h * 0.42);
    const bool handle = py >= top && py <= h * 0.48 &&
                        (inEllipse(px, py, cx - h * 0.27, h * 0.33, h * 0.08, h * 0.13) ||
                         inEllipse(px, py, cx + h * 0.27, h * 0.33, h * 0.08, h * 0.13)) &&
                        !(inEllipse(px, py, cx - h * 0.27, h * 0.33, h * 0.04, h * 0.08) ||
                          inEllipse(px, py, cx + h * 0.27, h * 0.33, h * 0.04, h * 0.08));
    const bool stem = py >= h * 0.6 && py <= h * 0.74 && std::abs(px - cx) <= h * 0.04;
    const bool stand = py > h * 0.74 && py <= h * 0.82 && std::abs(px - cx) <= h * 0.16;
    if (bowl || stem || stand) return px < cx ? gold : goldShade;
    if (handle) return gold;
    // Diagonal stripes behind it.
    const int band = static_cast<int>((px + py) / (h * 0.25));
    return stripes[band % 2];
  });
}

}  // namespace broker
