#pragma once

#include <QtGlobal>
#include <vector>

#include "chartengine/rendering/AxisValues.h"

namespace chartengine {

// The radial label values of a radar chart for the bounds min … max. Unlike an ordinary axis,
// the interval's power of ten comes from the floor of its logarithm (so 0.8 becomes 1), one
// label step is always added beyond the last multiple of the interval within max, and the caller
// makes the first and last values the axis's ends, so the outermost ring meets the spokes' ends.
//
// `entries` is rewritten (its storage kept) and `decimals` set from the interval;
// `centeredEntries` is rebuilt when labels are centred. A label count of 0, an empty range or
// bounds that are not finite empty `entries` and leave the rest alone.
void computeRadarAxisValues(double min, double max, const AxisValueRule& rule,
                            std::vector<double>& entries, std::vector<double>& centeredEntries,
                            qint64& decimals);

}  // namespace chartengine
