#pragma once

#include <string>

namespace broker {

// The pictures of the demo's banners, 750 × 278 pixels (the carousel's shape at twice the
// scale of a 375-point screen).
inline constexpr int kBannerWidth = 750;
inline constexpr int kBannerHeight = 278;
inline constexpr int kBannerDesigns = 5;

// Banner picture `design` (1 to kBannerDesigns) as a PNG file; empty for any other number.
std::string bannerPng(int design);

}  // namespace broker
