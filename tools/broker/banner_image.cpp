/*
 * Draws the carousel banners pixel by pixel. bannerPng picks a painter by number and gives
 * encodePng a callback that asks it for the colour at each pixel's centre. A painter starts from a
 * gradient and lays shapes over it, later tests replacing or tinting what earlier ones left, so
 * the order of its lines is the stacking order. Painters keep no state between pixels.
 */
#include "tools/broker/banner_image.h"

#include <algorithm>
#include <cmath>

#include "tools/broker/png_image.h"

namespace broker {
namespace {

Rgb mix(Rgb a, Rgb b, double t) {
  // Keeps each channel between the two colours, so the cast to a byte cannot overflow. The
  // difference is a signed int, so falling channels work: 236 to 170 at 0.5 gives 203.
  t = std::clamp(t, 0.0, 1.0);
  const auto channel = [t](std::uint8_t from, std::uint8_t to) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

bool inCircle(double x, double y, double cx, double cy, double r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool inRect(double x, double y, double left, double top, double width, double height) {
  // Left and top edges count, right and bottom do not, so rectangles that touch share no pixel:
  // the podium's steps meet at x = 470 and x = 560.
  return x >= left && x < left + width && y >= top && y < top + height;
}

// Whether (x, y) lies within `half` pixels of the segment from (x1, y1) to (x2, y2).
bool nearSegment(double x, double y, double x1, double y1, double x2, double y2, double half) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  // Position of the nearest point along the segment, 0 at the first end and 1 at the second. The
  // clamp gives the line round ends. The two ends must differ, or this divides by zero.
  const double t = std::clamp(((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  const double px = x1 + t * dx - x;
  const double py = y1 + t * dy - y;
  return px * px + py * py <= half * half;
}

constexpr Rgb kWhite{255, 255, 255};

// A diagonal gradient from `from` (top left) to `to` (bottom right).
Rgb background(double x, double y, Rgb from, Rgb to) {
  // The weights add up to 1, so t runs from near 0 to near 1 across the picture; the middle gets
  // 0.35 + 0.15 = 0.5.
  return mix(from, to, (x / kBannerWidth) * 0.7 + (y / kBannerHeight) * 0.3);
}

// Rising bars under a line: getting started.
Rgb guide(double x, double y) {
  Rgb c = background(x, y, {236, 54, 39}, {170, 20, 40});
  for (int i = 0; i < 6; ++i) {
    // Heights run from 40 to 180, and subtracting them from 238 puts all the bars on one base
    // line: the last spans y from 58 to 238.
    const double height = 40 + 28 * i;
    if (inRect(x, y, 420 + 48 * i, 238 - height, 32, height)) c = mix(c, kWhite, 0.35);
  }
  static const double points[][2] = {{400, 200}, {470, 170}, {520, 185},
                                     {600, 110}, {650, 125}, {720, 50}};
  // Six points make five segments; the bound keeps points[i + 1] inside the array.
  for (int i = 0; i + 1 < 6; ++i) {
    if (nearSegment(x, y, points[i][0], points[i][1], points[i + 1][0], points[i + 1][1], 4))
      c = kWhite;
  }
  if (inRect(x, y, 60, 90, 260, 26) || inRect(x, y, 60, 136, 190, 18) ||
      inRect(x, y, 60, 170, 220, 18))
    c = mix(c, kWhite, 0.85);
  return c;
}

// Gold coins: the gold product.
Rgb gold(double x, double y) {
  Rgb c = background(x, y, {250, 196, 70}, {196, 128, 20});
  static const double coins[][3] = {{520, 170, 70}, {610, 120, 60}, {660, 200, 46}, {450, 90, 34}};
  for (const auto& coin : coins) {
    if (inCircle(x, y, coin[0], coin[1], coin[2])) c = {255, 214, 92};
    // A darker ring between 0.6 and 0.72 of the radius, 42 to 50.4 for the coin of 70. Coins
    // overlap, and the one later in the table covers the earlier one with its ring.
    if (inCircle(x, y, coin[0], coin[1], coin[2] * 0.72) &&
        !inCircle(x, y, coin[0], coin[1], coin[2] * 0.6))
      c = {214, 150, 30};
  }
  if (inRect(x, y, 60, 100, 240, 28) || inRect(x, y, 60, 148, 170, 18)) c = mix(c, kWhite, 0.9);
  return c;
}

// Candles: about trading.
Rgb candles(double x, double y) {
  Rgb c = background(x, y, {44, 110, 200}, {20, 50, 120});
  for (int i = 0; i < 8; ++i) {
    const double cx = 400 + 42 * i;
    // The middles climb by 8 a candle, with a repeatable jitter of 0 to 36 added: 150, 160, 170,
    // 135 for the first four.
    const double mid = 150 - 8 * i + ((i * 37) % 5) * 9;
    // Half the candle's height: the first, with 30, spans y from 120 to 180, and its wick reaches
    // 18 further at both ends.
    const double body = 30 + (i * 13) % 25;
    const bool up = i % 3 != 1;
    const Rgb candle = up ? Rgb{255, 110, 100} : Rgb{110, 230, 130};
    if (inRect(x, y, cx - 1.5, mid - body - 18, 3, 2 * body + 36)) c = candle;
    if (inRect(x, y, cx - 12, mid - body, 24, 2 * body)) c = candle;
  }
  if (inRect(x, y, 60, 100, 220, 28) || inRect(x, y, 60, 148, 260, 18)) c = mix(c, kWhite, 0.9);
  return c;
}

// A podium: the rankings.
Rgb podium(double x, double y) {
  Rgb c = background(x, y, {150, 80, 200}, {80, 40, 140});
  if (inRect(x, y, 470, 120, 90, 130)) c = {255, 214, 92};
  if (inRect(x, y, 380, 160, 90, 90)) c = {220, 220, 230};
  if (inRect(x, y, 560, 185, 90, 65)) c = {230, 150, 90};
  if (inCircle(x, y, 515, 80, 26)) c = {255, 214, 92};
  if (inRect(x, y, 60, 100, 230, 28) || inRect(x, y, 60, 148, 180, 18)) c = mix(c, kWhite, 0.9);
  return c;
}

// A profile card: completing the profile.
Rgb profile(double x, double y) {
  Rgb c = background(x, y, {0, 160, 150}, {0, 100, 110});
  if (inRect(x, y, 430, 50, 250, 180)) c = mix(c, kWhite, 0.9);
  if (inCircle(x, y, 500, 120, 34)) c = {0, 140, 140};
  // The circle reaches from y = 159 to 271; the cut at 230 keeps the shoulders inside the card,
  // which ends there.
  if (y > 160 && inCircle(x, y, 500, 215, 56) && y < 230) c = {0, 140, 140};
  if (inRect(x, y, 560, 100, 90, 14) || inRect(x, y, 560, 130, 70, 14)) c = {150, 200, 200};
  if (inRect(x, y, 60, 100, 210, 28) || inRect(x, y, 60, 148, 240, 18)) c = mix(c, kWhite, 0.9);
  return c;
}

}  // namespace

std::string bannerPng(int design) {
  using Painter = Rgb (*)(double, double);
  static constexpr Painter kDesigns[kBannerDesigns] = {guide, gold, candles, podium, profile};
  // Must come before the lookup: designs count from 1 and the table from 0, so 0 or 6 would read
  // outside it.
  if (design < 1 || design > kBannerDesigns) return {};
  const Painter paint = kDesigns[design - 1];
  return encodePng(kBannerWidth, kBannerHeight,
                   [paint](int x, int y) { return paint(x + 0.5, y + 0.5); });
}

}  // namespace broker
