#pragma once

#include <QtGlobal>

namespace chartengine {

// The y axis a data set is plotted against. Only `left` is tested for: every other raw value
// counts as the right axis.
enum class AxisDependency : qint64 { left = 0, right = 1 };

}  // namespace chartengine
