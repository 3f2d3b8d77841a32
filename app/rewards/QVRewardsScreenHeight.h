#pragma once

// Several rows of these screens choose fonts and widths by the screen's height in points.
namespace QVRewardsScreenHeight {

double current();
// The small phones: 480 or 568 points high.
bool isShort();

}  // namespace QVRewardsScreenHeight
