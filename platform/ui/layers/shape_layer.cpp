/*
 * Draws a path filled and then stroked, with the stroke optionally cut to a share of the path's
 * length and dashed. Colours, line width, trim range and dash phase are set through changeModel
 * and read at drawing time from presentation(), while path, fill rule, cap, join and dash pattern
 * are plain fields whose setters call didChange(). For a partial stroke, trimPath flattens the
 * path into segments with measured lengths, then rebuilds the pieces that fall in the range. Lines
 * are cut by proportion, curves by turning a length into a curve parameter and splitting there.
 */
#include "platform/ui/layers/shape_layer.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Chords used to measure one curve. More of them bring the length closer to the true arc, at the
// cost of time for each trimmed curve.
constexpr int kCurveSamples = 24;

struct Segment {
  QPointF p0, c1, c2, p1;
  bool curve = false;
  bool startsSubpath = false;
  // Holds kCurveSamples + 1 entries that never decrease; entry 0 stays 0 and the last equals
  // `length`.
  std::vector<double> cumulative;  // lengths at the samples, for curves
  double length = 0;
};

QPointF cubicAt(const Segment& s, double t) {
  const double u = 1 - t;
  return u * u * u * s.p0 + 3 * u * u * t * s.c1 + 3 * u * t * t * s.c2 + t * t * t * s.p1;
}

// The part of a cubic between parameters t0 and t1.
void cubicPart(const Segment& s, double t0, double t1, QPointF out[4]) {
  // De Casteljau's construction: repeated interpolation yields the control points of both halves,
  // which meet at f.
  const auto split = [](const QPointF p[4], double t, QPointF left[4], QPointF right[4]) {
    const QPointF a = p[0] + (p[1] - p[0]) * t;
    const QPointF b = p[1] + (p[2] - p[1]) * t;
    const QPointF c = p[2] + (p[3] - p[2]) * t;
    const QPointF d = a + (b - a) * t;
    const QPointF e = b + (c - b) * t;
    const QPointF f = d + (e - d) * t;
    left[0] = p[0], left[1] = a, left[2] = d, left[3] = f;
    right[0] = f, right[1] = e, right[2] = c, right[3] = p[3];
  };
  const QPointF whole[4] = {s.p0, s.c1, s.c2, s.p1};
  QPointF left[4], right[4];
  split(whole, t1, left, right);
  // Must come before the division by t1 below; an empty part collapses to the start point.
  if (t1 <= 0) {
    std::fill(out, out + 4, s.p0);
    return;
  }
  QPointF l2[4], r2[4];
  // `left` spans 0 to t1 of the whole curve, so t0 has to be rescaled: for 0.25 to 0.75 the second
  // split is at 1/3.
  split(left, t0 / t1, l2, r2);
  std::copy(r2, r2 + 4, out);
}

// Finds the chord that contains `length` and interpolates inside it, since equal parameter steps
// don't cover equal lengths. Halfway between samples 11 and 12 gives 11.5 / 24, about 0.479. A
// length past the last sample gives 1.
double curveParameter(const Segment& s, double length) {
  if (s.length <= 0) return 0;
  for (int i = 1; i <= kCurveSamples; ++i) {
    if (s.cumulative[static_cast<std::size_t>(i)] >= length) {
      const double a = s.cumulative[static_cast<std::size_t>(i - 1)];
      const double b = s.cumulative[static_cast<std::size_t>(i)];
      const double f = b > a ? (length - a) / (b - a) : 0;
      return (i - 1 + f) / kCurveSamples;
    }
  }
  return 1;
}

std::vector<Segment> segmentsOf(const QPainterPath& path) {
  std::vector<Segment> segments;
  QPointF current;
  bool newSubpath = true;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) {
      current = e;
      // A move adds no segment; it only marks the next one, so several moves in a row act as the
      // last.
      newSubpath = true;
    } else if (e.isLineTo()) {
      Segment s;
      s.p0 = current;
      s.p1 = e;
      s.length = QLineF(s.p0, s.p1).length();
      s.startsSubpath = newSubpath;
      segments.push_back(s);
      current = e;
      newSubpath = false;
    } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
      Segment s;
      s.curve = true;
      s.p0 = current;
      s.c1 = e;
      s.c2 = path.elementAt(i + 1);
      s.p1 = path.elementAt(i + 2);
      s.startsSubpath = newSubpath;
      s.cumulative.resize(kCurveSamples + 1);
      QPointF previous = s.p0;
      for (int k = 1; k <= kCurveSamples; ++k) {
        const QPointF p = cubicAt(s, static_cast<double>(k) / kCurveSamples);
        s.length += QLineF(previous, p).length();
        s.cumulative[static_cast<std::size_t>(k)] = s.length;
        previous = p;
      }
      segments.push_back(s);
      current = s.p1;
      newSubpath = false;
      // A cubic takes three path elements, the first control point and two more; this skips the
      // other two.
      i += 2;
    }
  }
  return segments;
}

}  // namespace

QPainterPath trimPath(const QPainterPath& path, double start, double end) {
  // A start that isn't finite counts as 0 and such an end as 1, so bad input trims nothing on that
  // side.
  start = std::clamp(std::isfinite(start) ? start : 0.0, 0.0, 1.0);
  end = std::clamp(std::isfinite(end) ? end : 1.0, 0.0, 1.0);
  // The untouched path keeps its closed subpaths, which the rebuilding below would leave as open
  // ends.
  if (start <= 0 && end >= 1) return path;
  QPainterPath result;
  if (end <= start) return result;
  const auto segments = segmentsOf(path);
  double total = 0;
  for (const auto& s : segments)
    total += s.length;
  if (total <= 0) return result;
  // Distances run over all subpaths together. With lines of 10 and 30 and a range of 0.5 to 0.75,
  // the span is 20 to 30: the first line is skipped and the second is cut from 10 to 20 of its own
  // length.
  const double from = start * total;
  const double to = end * total;
  double offset = 0;
  bool open = false;
  for (const auto& s : segments) {
    const double a = offset;
    const double b = offset + s.length;
    offset = b;
    // Done before the skip below, so a subpath whose first segment is dropped still begins with
    // its own move instead of being joined to the previous one.
    if (s.startsSubpath) open = false;
    if (b < from || a > to || s.length <= 0) continue;
    const double localFrom = std::max(from, a) - a;
    const double localTo = std::min(to, b) - a;
    if (!s.curve) {
      const QPointF p0 = s.p0 + (s.p1 - s.p0) * (localFrom / s.length);
      const QPointF p1 = s.p0 + (s.p1 - s.p0) * (localTo / s.length);
      if (!open) result.moveTo(p0);
      result.lineTo(p1);
    } else {
      QPointF part[4];
      cubicPart(s, curveParameter(s, localFrom), curveParameter(s, localTo), part);
      if (!open) result.moveTo(part[0]);
      result.cubicTo(part[1], part[2], part[3]);
    }
    open = true;
  }
  return result;
}

QVector<qreal> dashPatternInPenWidths(const std::vector<double>& pattern, double lineWidth) {
  QVector<qreal> result;
  const double width = lineWidth > 0 ? lineWidth : 1;
  std::vector<double> lengths = pattern;
  // Qt wants dash and gap in pairs, so an odd pattern is repeated once: {4, 2, 1} becomes {4, 2,
  // 1, 4, 2, 1}.
  if (lengths.size() % 2 == 1) lengths.insert(lengths.end(), pattern.begin(), pattern.end());
  for (double length : lengths) {
    // Qt needs positive entries; a zero "on" length still draws a cap-sized dot.
    const double safe = std::isfinite(length) && length > 0 ? length : 1e-6;
    // QPen measures dashes in pen widths: a length of 6 with a width of 3 becomes 2.
    result << safe / width;
  }
  return result;
}

std::shared_ptr<ShapeLayer> ShapeLayer::create() {
  return std::shared_ptr<ShapeLayer>(new ShapeLayer());
}

void ShapeLayer::setPath(const QPainterPath& path) {
  path_ = path;
  didChange();
}

void ShapeLayer::setFillRule(FillRule rule) {
  fillRule_ = rule;
  didChange();
}

void ShapeLayer::setFillColor(const QColor& c) {
  changeModel(LayerProperty::FillColor, c);
}
void ShapeLayer::setStrokeColor(const QColor& c) {
  changeModel(LayerProperty::StrokeColor, c);
}
void ShapeLayer::setLineWidth(double w) {
  changeModel(LayerProperty::LineWidth, w);
}
void ShapeLayer::setStrokeStart(double s) {
  changeModel(LayerProperty::StrokeStart, s);
}
void ShapeLayer::setStrokeEnd(double e) {
  changeModel(LayerProperty::StrokeEnd, e);
}
void ShapeLayer::setLineDashPhase(double p) {
  changeModel(LayerProperty::LineDashPhase, p);
}

void ShapeLayer::setLineCap(LineCap cap) {
  lineCap_ = cap;
  didChange();
}

void ShapeLayer::setLineJoin(LineJoin join) {
  lineJoin_ = join;
  didChange();
}

void ShapeLayer::setLineDashPattern(std::vector<double> pattern) {
  lineDashPattern_ = std::move(pattern);
  didChange();
}

QPainterPath ShapeLayer::fillPath() const {
  // Works on a copy, as the fill rule is part of a QPainterPath.
  QPainterPath p = path_;
  p.setFillRule(fillRule_ == FillRule::EvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
  return p;
}

void ShapeLayer::drawContent(QPainter& painter) {
  const LayerState& state = presentation();
  if (path_.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  if (state.fillColor.isValid() && state.fillColor.alpha() > 0) {
    // Trimming affects the stroke alone; the fill uses the whole path and goes first, so the
    // stroke lies over its edge.
    painter.fillPath(fillPath(), state.fillColor);
  }
  // A width of 0 passes, and Qt draws it as a one-pixel cosmetic line.
  if (state.strokeColor.isValid() && state.strokeColor.alpha() > 0 && state.lineWidth >= 0) {
    const QPainterPath stroked = trimPath(path_, state.strokeStart, state.strokeEnd);
    if (!stroked.isEmpty()) {
      QPen pen(state.strokeColor, state.lineWidth);
      pen.setCapStyle(lineCap_ == LineCap::Round    ? Qt::RoundCap
                      : lineCap_ == LineCap::Square ? Qt::SquareCap
                                                    : Qt::FlatCap);
      pen.setJoinStyle(lineJoin_ == LineJoin::Round   ? Qt::RoundJoin
                       : lineJoin_ == LineJoin::Bevel ? Qt::BevelJoin
                                                      : Qt::MiterJoin);
      if (!lineDashPattern_.empty()) {
        pen.setDashPattern(dashPatternInPenWidths(lineDashPattern_, state.lineWidth));
        // The phase must be divided by the same width as the pattern, with the same fallback of 1,
        // or the dashes would shift.
        const double width = state.lineWidth > 0 ? state.lineWidth : 1;
        pen.setDashOffset(state.lineDashPhase / width);
      }
      painter.strokePath(stroked, pen);
    }
  }
  painter.restore();
}

}  // namespace ui
