#pragma once

#include <QColor>
#include <optional>

#include "chartengine/data/NSUIFont.h"

namespace chartengine {

// Text alignment with the platform's raw values.
enum class NSTextAlignment : qint64 { left = 0, center = 1, right = 2, justified = 3, natural = 4 };

// How a chart text is drawn. A default-constructed value stands for the platform's default
// text attributes: the system font of 12 points in black, aligned by the writing direction.
struct ChartTextAttributes {
  NSUIFont font = chartSystemFont(12.0);
  QColor foregroundColor = QColor(0, 0, 0);
  // The paragraph alignment of multi-line text; none aligns to the left.
  std::optional<NSTextAlignment> paragraphAlignment;
};

}  // namespace chartengine
