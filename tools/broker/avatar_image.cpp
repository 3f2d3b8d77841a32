#include "tools/broker/avatar_image.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace broker {
namespace {

struct Colour {
  std::uint8_t r, g, b;
};

void appendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((value >> shift) & 0xff));
}

void appendChunk(std::string& png, const char type[4], const std::string& data) {
  appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
  std::string typed(type, 4);
  typed += data;
  png += typed;
  const auto* bytes = reinterpret_cast<const Bytef*>(typed.data());
  appendBigEndian(png, static_cast<std::uint32_t>(crc32(0, bytes, uInt(typed.size()))));
}

// Whether (x, y) lies in the ellipse around (cx, cy) with radii rx, ry.
bool inEllipse(double x, double y, double cx, double cy, double rx, double ry) {
  const double dx = (x - cx) / rx;
  const double dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1;
}

// A PNG of 8-bit RGB pixels; `pixel(x, y)` gives each.
template <class Pixel>
std::string encodePng(int width, int height, Pixel pixel) {
  // Rows of RGB pixels, each led by filter type 0.
  std::string raw;
  raw.reserve(std::size_t(height) * (1 + 3 * std::size_t(width)));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      const Colour c = pixel(x + 0.5, y + 0.5);
      raw.push_back(static_cast<char>(c.r));
      raw.push_back(static_cast<char>(c.g));
      raw.push_back(static_cast<char>(c.b));
    }
  }
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::vector<Bytef> packed(packedSize);
  if (compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};

  std::string header;
  appendBigEndian(header, static_cast<std::uint32_t>(width));
  appendBigEndian(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, plain

  std::string png("\x89PNG\r\n\x1a\n", 8);
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
  appendChunk(png, "IEND", {});
  return png;
}

}  // namespace

std::string avatarPng(long long seed, int size) {
  size = std::clamp(size, 8, 1024);
  static constexpr Colour kBackgrounds[] = {
      {214, 38, 46}, {33, 150, 24}, {41, 98, 173}, {230, 140, 20}, {120, 72, 170}, {0, 140, 140},
  };
  const Colour background = kBackgrounds[static_cast<unsigned long long>(seed) % 6];
  const Colour figure{245, 245, 245};
  const double s = size;
  return encodePng(size, size, [&](double px, double py) {
    const bool head = inEllipse(px, py, s * 0.5, s * 0.38, s * 0.18, s * 0.2);
    const bool shoulders = py > s * 0.62 && inEllipse(px, py, s * 0.5, s, s * 0.36, s * 0.38);
    return head || shoulders ? figure : background;
  });
}

std::string competitionPng(long long seed, int width, int height) {
  width = std::clamp(width, 16, 2048);
  height = std::clamp(height, 16, 2048);
  static constexpr Colour kStripes[][2] = {
      {{196, 30, 40}, {222, 60, 52}},
      {{28, 78, 150}, {44, 104, 180}},
      {{20, 110, 70}, {34, 140, 92}},
      {{110, 50, 150}, {136, 74, 178}},
  };
  const auto& stripes = kStripes[static_cast<unsigned long long>(seed) % 4];
  const Colour gold{244, 190, 48};
  const Colour goldShade{214, 152, 28};
  const double w = width;
  const double h = height;
  const double cx = w / 2;
  return encodePng(width, height, [&](double px, double py) {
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
