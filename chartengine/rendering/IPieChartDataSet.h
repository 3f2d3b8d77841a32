#pragma once

#include "chartengine/data/IChartDataSet.h"

namespace chartengine {

// A pie data set: one slice per entry, coloured by index. The legend names the slices after
// their entries' labels.
class IPieChartDataSet : public virtual IChartDataSet {};

}  // namespace chartengine
