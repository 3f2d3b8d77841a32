/*
 * Builds a PNG in memory: it asks the callback for each pixel, row by row from the top, deflates
 * the rows with zlib and wraps the result in the three chunks a plain picture needs.
 */
#include "tools/broker/png_image.h"

#include <zlib.h>

#include <vector>

namespace broker {
namespace {

// Most significant byte first, as PNG wants its integers: 258 becomes 00 00 01 02.
void appendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// The length counts the data alone, while the checksum covers the type and the data, hence the
// joined copy.
void appendChunk(std::string& png, const char type[4], const std::string& data) {
  appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
  std::string typed(type, 4);
  typed += data;
  png += typed;
  const auto* bytes = reinterpret_cast<const Bytef*>(typed.data());
  appendBigEndian(png, static_cast<std::uint32_t>(crc32(0, bytes, uInt(typed.size()))));
}

}  // namespace

std::string encodePng(int width, int height, const std::function<Rgb(int x, int y)>& pixel) {
  if (width <= 0 || height <= 0) return {};
  // Rows of RGB pixels, each led by filter type 0.
  std::string raw;
  raw.reserve(std::size_t(height) * (1 + 3 * std::size_t(width)));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      const Rgb c = pixel(x, y);
      raw.push_back(static_cast<char>(c.r));
      raw.push_back(static_cast<char>(c.g));
      raw.push_back(static_cast<char>(c.b));
    }
  }
  // Goes in as the buffer's capacity, the worst case for this input, and comes back from compress2
  // as the bytes really written.
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::vector<Bytef> packed(packedSize);
  if (compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                uLong(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};

  std::string header;
  appendBigEndian(header, static_cast<std::uint32_t>(width));
  appendBigEndian(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, plain

  // The explicit length keeps the signature at exactly its 8 bytes.
  std::string png("\x89PNG\r\n\x1a\n", 8);
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
  appendChunk(png, "IEND", {});
  return png;
}

}  // namespace broker
