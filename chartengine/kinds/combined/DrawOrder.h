#pragma once

#include <QtGlobal>

namespace chartengine {

// The sub-chart kinds of a combined chart in the order they are drawn; callers exchange lists
// of the raw values.
enum class DrawOrder : qint64 { bar = 0, bubble = 1, line = 2, candle = 3, scatter = 4 };

}  // namespace chartengine
