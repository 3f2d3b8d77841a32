#pragma once

#include <QtGlobal>

namespace chartengine {

// The shape a legend entry draws for its data set. `default_` defers to the legend's own form.
enum class LegendForm : qint64 {
  none = 0,
  empty = 1,
  default_ = 2,
  square = 3,
  circle = 4,
  line = 5
};

}  // namespace chartengine
