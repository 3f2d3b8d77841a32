#pragma once

// Layouts are designed for the 375-point-wide screen. A fixed layout length passes through one
// of these two.

// The length scaled to the current screen width: ×414/375 on 414-point screens, ×320/375 on
// 320-point screens, unchanged on every other width.
double scaleByScreenWidth(double length);
// The length unchanged, for lengths that stay the same on every screen.
double unscaledLength(double length);
