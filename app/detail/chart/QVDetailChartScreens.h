#pragma once

// The chart screens' part of the program's start: "QVChartPortraitViewController" (given the
// product) and "QVChartLandscapeViewController" (given the product, and from a position the
// holding and isTransVC) in the screen table.
namespace QVDetailChartScreens {

void registerAll();

}  // namespace QVDetailChartScreens
