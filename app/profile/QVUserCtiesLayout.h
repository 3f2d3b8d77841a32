#pragma once

#include <QRectF>
#include <QtGlobal>
#include <vector>

// Where the varieties editor puts its buttons, two to a row across a screen W wide: 25 from the
// left, 18 between, 34 from the right, 38 high, rows 56 apart.
namespace QVUserCtiesLayout {

constexpr double kLeft = 25;
constexpr double kGap = 18;
constexpr double kRight = 34;
constexpr double kHeight = 38;
constexpr double kRowGap = 18;
constexpr double kPointsPerUnit = 16;

// The widths by name length (text units), in order. A pair shares W − 77, each taking 16 points
// per unit of its name and half of what remains; a last name without partner takes (W − 77) / 2.
// A pair whose share would leave one of them narrower than its height (a name far longer than
// its partner's) is split in halves instead, so every button keeps a width it can be tapped by.
std::vector<double> buttonWidths(double screenWidth, const std::vector<qsizetype>& nameLengths);

// The buttons' frames, the first row's top at `firstTop`.
std::vector<QRectF> buttonFrames(double screenWidth, const std::vector<qsizetype>& nameLengths,
                                 double firstTop);

}  // namespace QVUserCtiesLayout
