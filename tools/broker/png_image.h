#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace broker {

struct Rgb {
  std::uint8_t r, g, b;
};

// A PNG file (8-bit RGB) of `width` × `height` pixels, each the colour `pixel` gives for its
// column and row; empty when the picture cannot be packed.
std::string encodePng(int width, int height, const std::function<Rgb(int x, int y)>& pixel);

}  // namespace broker
