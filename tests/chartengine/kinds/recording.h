#pragma once

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <functional>
#include <vector>

#include "tests/support/recording_paint_device.h"

namespace chartengine {
namespace kinds_test {

using RecordingDevice = testsupport::RecordingPaintDevice;
using Drawn = RecordingDevice::Drawn;
using Kind = RecordingDevice::Kind;

// What `draw` paints on a recording device.
inline std::vector<Drawn> record(const std::function<void(QPainter*)>& draw) {
  RecordingDevice device;
  QPainter painter(&device);
  draw(&painter);
  painter.end();
  return device.drawn();
}

inline std::vector<Drawn> ofKind(const std::vector<Drawn>& drawn, Kind kind) {
  std::vector<Drawn> result;
  for (const Drawn& item : drawn)
    if (item.kind == kind) result.push_back(item);
  return result;
}

// Every line segment stroked as segments, in order.
inline std::vector<QLineF> allLinesOf(const std::vector<Drawn>& drawn) {
  std::vector<QLineF> lines;
  for (const Drawn& item : drawn)
    if (item.kind == Kind::lines) lines.insert(lines.end(), item.lines.begin(), item.lines.end());
  return lines;
}

// Every rectangle drawn, in order, whichever call drew it.
inline std::vector<QRectF> allRects(const std::vector<Drawn>& drawn) {
  std::vector<QRectF> rects;
  for (const Drawn& item : drawn)
    if (item.kind == Kind::rects) rects.insert(rects.end(), item.rects.begin(), item.rects.end());
  return rects;
}

inline void expectRectNear(const QRectF& actual, const QRectF& expected, const char* what = "") {
  const QRectF a = actual.normalized();
  const QRectF e = expected.normalized();
  EXPECT_NEAR(a.left(), e.left(), 1e-9) << what;
  EXPECT_NEAR(a.top(), e.top(), 1e-9) << what;
  EXPECT_NEAR(a.width(), e.width(), 1e-9) << what;
  EXPECT_NEAR(a.height(), e.height(), 1e-9) << what;
}

inline void expectRectsNear(const std::vector<QRectF>& actual,
                            const std::vector<QRectF>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    expectRectNear(actual[i], expected[i]);
  }
}

// The top-left corner of a recorded run of text drawn in `font` (runs are recorded at their
// baseline).
inline QPointF textTopLeft(const Drawn& text, const QFont& font) {
  return QPointF(text.position.x(), text.position.y() - QFontMetricsF(font).ascent());
}

// Text positions come from the font's own metrics: compare within a fraction of a point.
constexpr double kTextTolerance = 1.0 / 32.0;

}  // namespace kinds_test
}  // namespace chartengine
