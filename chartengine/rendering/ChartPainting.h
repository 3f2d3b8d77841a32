#pragma once

#include <QPointF>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "chartengine/data/CGLineCap.h"
#include "chartengine/data/NSUIColor.h"
#include "chartengine/data/NSUIFont.h"

class QPainter;

namespace chartengine {

// The drawing context's stroke settings on a QPainter. The context keeps colour, width, dash and
// cap as separate settings and measures dash lengths in points; a QPainter keeps them in one pen
// and measures dashes in pen widths. These helpers change one setting of the pen at a time and
// keep a dash's lengths in points when the width changes afterwards.
namespace ChartPainting {

// A null colour strokes nothing visible.
void setStrokeColor(QPainter& context, const NSUIColor& color);
void setStrokeColor(QPainter& context, const QColor& color);
void setLineWidth(QPainter& context, double width);
// Lengths in points; none, an empty list or lengths that add up to nothing give a solid line.
void setLineDash(QPainter& context, double phase,
                 const std::optional<std::vector<double>>& lengths);
void clearLineDash(QPainter& context);
void setLineCap(QPainter& context, CGLineCap cap);

// Strokes points 0–1, 2–3, ... of `points` as separate segments (`count` points, an odd last one
// is ignored).
void strokeLineSegments(QPainter& context, const QPointF* points, qsizetype count);

// The height of one line of text in `font`, as text measuring counts it.
double lineHeight(const NSUIFont& font);

// Saves the context's state for the length of a scope.
class SavedState {
 public:
  explicit SavedState(QPainter& context);
  ~SavedState();
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  QPainter& context_;
};

}  // namespace ChartPainting
}  // namespace chartengine
