#include "chartengine/rendering/ChartPainting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/layers/shape_layer.h"

namespace chartengine {
namespace ChartPainting {

namespace {

// Qt draws a pen of width 0 one device pixel wide; dashes are measured against that.
double effectiveWidth(const QPen& pen) {
  const double width = pen.widthF();
  return width > 0 ? width : 1.0;
}

// A dash pattern as flat ends draw it: an empty dash draws nothing, so it and the gaps beside it
// become one gap (Qt would still draw it as a dot), an empty gap joins its dashes, and the
// pattern starts with a dash; an odd list is repeated first, dashes becoming gaps. `phase`
// moves so that the same picture comes out. Empty when the pattern is one solid dash.
std::vector<double> flatEndedDashes(const std::vector<double>& lengths, double& phase) {
  std::vector<double> all = lengths;
  if (all.size() % 2 == 1) all.insert(all.end(), lengths.begin(), lengths.end());
  struct Run {
    bool dash;
    double length;
  };
  std::vector<Run> runs;
  bool dash = true;
  for (double length : all) {
    if (length > 0) {
      if (!runs.empty() && runs.back().dash == dash) {
        runs.back().length += length;
      } else {
        runs.push_back({dash, length});
      }
    }
    dash = !dash;
  }
  if (runs.size() > 1 && runs.front().dash == runs.back().dash) {
    phase += runs.back().length;
    runs.front().length += runs.back().length;
    runs.pop_back();
  }
  if (runs.size() > 1 && !runs.front().dash) {
    phase -= runs.front().length;
    std::rotate(runs.begin(), runs.begin() + 1, runs.end());
  }
  std::vector<double> result;
  if (runs.size() < 2) return result;
  double period = 0;
  for (const Run& run : runs) {
    result.push_back(run.length);
    period += run.length;
  }
  phase = std::fmod(phase, period);
  if (phase < 0) phase += period;
  return result;
}

}  // namespace

void setStrokeColor(QPainter& context, const NSUIColor& color) {
  setStrokeColor(context, color ? *color : QColor(Qt::transparent));
}

void setStrokeColor(QPainter& context, const QColor& color) {
  QPen pen = context.pen();
  pen.setColor(color);
  context.setPen(pen);
}

void setLineWidth(QPainter& context, double width) {
  QPen pen = context.pen();
  const double safeWidth = std::isfinite(width) && width > 0 ? width : 0.0;
  if (pen.style() == Qt::CustomDashLine) {
    // Keep the dash's lengths in points.
    const double ratio = effectiveWidth(pen) / (safeWidth > 0 ? safeWidth : 1.0);
    QVector<qreal> pattern = pen.dashPattern();
    for (qreal& length : pattern)
      length *= ratio;
    const double offset = pen.dashOffset() * ratio;
    pen.setWidthF(safeWidth);
    pen.setDashPattern(pattern);
    pen.setDashOffset(offset);
  } else {
    pen.setWidthF(safeWidth);
  }
  context.setPen(pen);
}

void setLineDash(QPainter& context, double phase,
                 const std::optional<std::vector<double>>& lengths) {
  if (!lengths || lengths->empty()) {
    clearLineDash(context);
    return;
  }
  double total = 0;
  for (double length : *lengths) {
    if (!std::isfinite(length) || length < 0) {
      clearLineDash(context);
      return;
    }
    total += length;
  }
  if (total <= 0) {
    clearLineDash(context);
    return;
  }
  QPen pen = context.pen();
  if (!std::isfinite(phase)) phase = 0;
  std::vector<double> pattern = *lengths;
  if (pen.capStyle() == Qt::FlatCap) {
    pattern = flatEndedDashes(pattern, phase);
    if (pattern.empty()) {
      clearLineDash(context);
      return;
    }
  }
  pen.setDashPattern(ui::dashPatternInPenWidths(pattern, pen.widthF()));
  pen.setDashOffset(phase / effectiveWidth(pen));
  context.setPen(pen);
}

void clearLineDash(QPainter& context) {
  QPen pen = context.pen();
  if (pen.style() == Qt::SolidLine) return;
  pen.setStyle(Qt::SolidLine);
  pen.setDashOffset(0);
  context.setPen(pen);
}

void setLineCap(QPainter& context, CGLineCap cap) {
  QPen pen = context.pen();
  pen.setCapStyle(toPenCapStyle(cap));
  context.setPen(pen);
}

void strokeLineSegments(QPainter& context, const QPointF* points, qsizetype count) {
  const qsizetype lines = count / 2;
  if (!points || lines < 1) return;
  // Qt takes the count as an int; draw very long buffers in slices.
  constexpr qsizetype kSlice = 1 << 20;
  for (qsizetype first = 0; first < lines; first += kSlice) {
    const qsizetype slice = std::min(kSlice, lines - first);
    context.drawLines(points + first * 2, static_cast<int>(slice));
  }
}

double lineHeight(const NSUIFont& font) {
  return QFontMetricsF(font).height();
}

SavedState::SavedState(QPainter& context) : context_(context) {
  context_.save();
}

SavedState::~SavedState() {
  context_.restore();
}

}  // namespace ChartPainting
}  // namespace chartengine
