#pragma once

// The width scale of the base screens: W/375 on screens wider than 375 points up to 414, else 1.
double QVSizeScaleForWidth(double screenWidth);
// The scale of the current screen (rt::Device).
double QVSizeScale();
