#include "tools/broker/avatar_image.h"

#include <zlib.h>

#include <algorithm>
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

}  // namespace

std::string avatarPng(long long seed, int size) {
  size = std::clamp(size, 8, 1024);
  static constexpr Colour kBackgrounds[] = {
      {214, 38, 46}, {33, 150, 24}, {41, 98, 173}, {230, 140, 20}, {120, 72, 170}, {0, 140, 140},
  };
  const Colour background = kBackgrounds[static_cast<unsigned long long>(seed) % 6];
  const Colour figure{245, 245, 245};

  // Rows of RGB pixels, each led by filter type 0.
  std::string raw;
  raw.reserve(std::size_t(size) * (1 + 3 * std::size_t(size)));
  const double s = size;
  for (int y = 0; y < size; ++y) {
    raw.push_back(0);
    for (int x = 0; x < size; ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      const bool head = inEllipse(px, py, s * 0.5, s * 0.38, s * 0.18, s * 0.2);
      const bool shoulders = py > s * 0.62 && inEllipse(px, py, s * 0.5, s, s * 0.36, s * 0.38);
      const Colour c = head || shoulders ? figure : background;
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
  appendBigEndian(header, static_cast<std::uint32_t>(size));
  appendBigEndian(header, static_cast<std::uint32_t>(size));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, plain

  std::string png("\x89PNG\r\n\x1a\n", 8);
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
  appendChunk(png, "IEND", {});
  return png;
}

}  // namespace broker
