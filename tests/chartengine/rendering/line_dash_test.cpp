// Dashed strokes with flat ends, as a chart's context starts: measured on the pixels drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <string>
#include <vector>

#include "chartengine/rendering/ChartPainting.h"

namespace chartengine {
namespace {

// Draws a 0.5-point horizontal line 60 points long at scale 2 and answers its pixels along
// the line as '#' (ink) and '.' (none), one character per point.
std::string dashedLine(const std::vector<double>& lengths, double phase) {
  QImage image(120, 8, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(2, 2);
  QPen pen(Qt::black);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  ChartPainting::setLineWidth(painter, 0.5);
  ChartPainting::setLineDash(painter, phase, lengths);
  painter.drawLine(QPointF(0, 2), QPointF(60, 2));
  painter.end();
  std::string ink;
  for (int x = 0; x < 120; x += 2)
    ink += qGray(image.pixel(x, 4)) < 200 ? '#' : '.';
  return ink;
}

TEST(LineDashTest, EmptyDashesDrawNothingAndTheRestKeepsItsPlace) {
  struct Case {
    const char* what;
    std::vector<double> lengths;
    double phase;
    const char* ink;
  };
  const Case cases[] = {
      {"5, 5", {5, 5}, 0, "#####.....#####.....#####.....#####.....#####.....#####....."},
      // An odd list repeats with dashes and gaps swapped: 5 on, 5 off, an empty dash, 5 off,
      // 5 on, an empty gap, 5 on: a first dash of 5, then 10 and 10.
      {"5, 5, 0", {5, 5, 0}, 0, "#####..........##########..........##########..........#####"},
      {"an empty gap joins its dashes",
       {4, 0, 4, 4},
       0,
       "########....########....########....########....########....####"},
      {"a phase moves the pattern",
       {5, 5, 0},
       5,
       "..........##########..........##########..........##########"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(dashedLine(c.lengths, c.phase), std::string(c.ink).substr(0, 60));
  }
}

TEST(LineDashTest, APatternOfOnlyDashesIsASolidLine) {
  QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  QPen pen(Qt::black);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  ChartPainting::setLineDash(painter, 0, std::vector<double>{3, 0});
  EXPECT_EQ(painter.pen().style(), Qt::SolidLine);
}

}  // namespace
}  // namespace chartengine
