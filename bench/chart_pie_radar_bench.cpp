// Drawing the circular charts against the floor of the drawing backend: a pie of 1,000 slices
// with its hole and ring, and a radar of 1,000 spokes with one filled, outlined data set, its web
// and its radial labels, each against QPainter drawing the same paths, segments and texts
// directly. Counters: chart_ms and direct_ms per frame and their ratio.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/chart_bench_support.h"
#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/data/ChartUtils.h"
#include "chartengine/kinds/pie/PieChartData.h"
#include "chartengine/kinds/pie/PieChartDataSet.h"
#include "chartengine/kinds/pie/PieChartView.h"
#include "chartengine/kinds/radar/RadarChartData.h"
#include "chartengine/kinds/radar/RadarChartDataEntry.h"
#include "chartengine/kinds/radar/RadarChartDataSet.h"
#include "chartengine/kinds/radar/RadarChartView.h"
#include "chartengine/rendering/ChartArcs.h"
#include "chartengine/rendering/ChartPainting.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/PieChartDataEntry.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"

namespace chartengine {
namespace {

using chartbench::application;
using chartbench::begin;
using chartbench::compare;
using chartbench::drawChart;
using chartbench::kChartSize;

// Both charts are built with this many entries, and radarPrimitives loops to it without asking the
// data set for its size, so radarChart must fill exactly this many.
constexpr int kCount = 1000;

// Shared by the chart's set and drawPieDirectly, which cycles through it by index: slice 7 takes
// colour 7 % 5 = 2.
const std::vector<NSUIColor>& palette() {
  static const std::vector<NSUIColor> colors = {
      makeNSUIColor(0x4b, 0x94, 0xfa), makeNSUIColor(0xf2, 0xb1, 0x3a),
      makeNSUIColor(0xf2, 0x49, 0x57), makeNSUIColor(0x1d, 0xbf, 0x60),
      makeNSUIColor(0x8e, 0x6b, 0xd8)};
  return colors;
}

// Stays between 0.5 and 7.5, so no slice is empty or negative; for i = 13 it is 1 + 6 + 0.5 *
// sin(1), about 7.42.
double sliceValue(int i) {
  return 1 + (i % 7) + 0.5 * std::sin(i / 13.0);
}

std::shared_ptr<PieChartView> pieChart() {
  std::vector<ChartDataEntryPtr> entries;
  entries.reserve(kCount);
  for (int i = 0; i < kCount; ++i)
    entries.push_back(PieChartDataEntry::createWithValue(sliceValue(i)));
  auto set = PieChartDataSet::createWithValues(std::move(entries), QStringLiteral("pie"));
  set->setColors(palette());
  set->setDrawValuesEnabled(false);
  auto chart = ui::View::create<PieChartView>(QRectF(QPointF(0, 0), kChartSize));
  // Entry labels, values, legend and description are all switched off because the direct drawing
  // has no text to set against them.
  chart->setDrawEntryLabelsEnabled(false);
  chart->legend()->setEnabled(false);
  chart->setDescriptionText(QString());
  chart->setData(PieChartData::createWithDataSet(set));
  return chart;
}

// The pie's slices as ring sectors, its hole and its ring, in view points.
struct PiePrimitives {
  std::vector<QPainterPath> slices;
  QRectF hole;
  QPainterPath ring;
};

// Reads the geometry from the chart itself, so the chart must have been drawn once before.
// Building the paths here, outside the timed loop, leaves only painting in the direct time.
PiePrimitives piePrimitives(PieChartView& chart) {
  PiePrimitives result;
  const QPointF center = chart.centerCircleBox();
  const double radius = chart.radius();
  const double inner = radius * chart.holeRadiusPercent();
  double angle = chart.rotationAngle();
  for (double sweep : chart.drawAngles()) {
    QPainterPath slice;
    ChartPainting::addRelativeArc(slice, center, radius, angle, sweep);
    // The inner arc runs backwards from where the outer one ended, so the outline goes out along
    // the rim and returns along the hole; closeSubpath then adds the last straight edge. With a
    // positive sweep the edges would cross the sector.
    ChartPainting::addRelativeArc(slice, center, inner, angle + sweep, -sweep);
    slice.closeSubpath();
    slice.setFillRule(Qt::OddEvenFill);
    result.slices.push_back(slice);
    // Slices lie end to end: from a rotation of 270, sweeps of 2 and 3 start at 270 and 272.
    angle += sweep;
  }
  result.hole = QRectF(center.x() - inner, center.y() - inner, 2 * inner, 2 * inner);
  const double ring = radius * chart.transparentCircleRadiusPercent();
  // Under the odd-even rule a point inside both circles counts as outside, so only the band
  // between the hole and the larger circle is painted.
  result.ring.setFillRule(Qt::OddEvenFill);
  result.ring.addEllipse(QRectF(center.x() - ring, center.y() - ring, 2 * ring, 2 * ring));
  result.ring.addEllipse(result.hole);
  return result;
}

void drawPieDirectly(const PiePrimitives& primitives) {
  QPainter painter;
  begin(painter);
  const auto& colors = palette();
  for (size_t i = 0; i < primitives.slices.size(); ++i)
    painter.fillPath(primitives.slices[i], *colors[i % colors.size()]);
  // drawEllipse would otherwise outline the hole with the painter's default pen; fillPath uses no
  // pen.
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(primitives.hole);
  // Must follow the slices, since it is translucent white (105 / 255, about 0.41) that lightens
  // the colours already under it.
  painter.fillPath(primitives.ring, QColor(255, 255, 255, 105));
  painter.end();
}

std::shared_ptr<RadarChartView> radarChart() {
  std::vector<ChartDataEntryPtr> entries;
  entries.reserve(kCount);
  // Values stay between 20 and 88: i = 0 gives 50, and i = 63 gives about 80.
  for (int i = 0; i < kCount; ++i)
    entries.push_back(RadarChartDataEntry::createWithValue(50 + 30 * std::sin(i / 40.0) + i % 9));
  auto set = RadarChartDataSet::createWithValues(std::move(entries), QStringLiteral("radar"));
  set->setColor(makeNSUIColor(0x4b, 0x94, 0xfa));
  set->setFillColor(makeNSUIColor(0x4b, 0x94, 0xfa));
  set->setDrawFilledEnabled(true);
  // drawRadarDirectly repeats this alpha and the set's colour as literals, so a change here has to
  // be made there too.
  set->setFillAlpha(0.3);
  set->setDrawValuesEnabled(false);
  auto chart = ui::View::create<RadarChartView>(QRectF(QPointF(0, 0), kChartSize));
  // Leaves the y axis labels as the chart's only text, which are the ones radarPrimitives
  // collects.
  chart->xAxis()->setDrawLabelsEnabled(false);
  chart->legend()->setEnabled(false);
  chart->setDescriptionText(QString());
  chart->setData(RadarChartData::createWithDataSet(set));
  return chart;
}

// The radar's polygon, web and radial labels, in view points.
struct RadarPrimitives {
  QPainterPath polygon;
  std::vector<QLineF> spokes;
  std::vector<QLineF> rings;
  struct Label {
    QString text;
    QPointF topLeft;
  };
  std::vector<Label> labels;
  ChartTextAttributes labelAttributes;
};

// Needs a chart that has drawn a frame, like piePrimitives. A value's distance from the centre is
// (value - yMin) * factor: with yMin 20 and factor 1.5, a value of 50 lies 45 points out.
RadarPrimitives radarPrimitives(RadarChartView& chart) {
  RadarPrimitives result;
  const QPointF center = chart.centerOffsets();
  const double factor = chart.factor();
  const double slice = chart.sliceAngle();
  const double rotation = chart.rotationAngle();
  const double yMin = chart.chartYMin();
  const auto set = chart.data()->getDataSetByIndex(0);
  for (int i = 0; i < kCount; ++i) {
    const QPointF corner = ChartUtils::pointOnCircle(
        center, (set->entryForIndex(i)->y() - yMin) * factor, slice * i + rotation);
    // A lineTo on an empty path would start from the origin and add a stray corner to the polygon.
    if (i == 0) {
      result.polygon.moveTo(corner);
    } else {
      result.polygon.lineTo(corner);
    }
    // Spokes run to the full y range, whatever the entry's own value.
    result.spokes.emplace_back(
        center, ChartUtils::pointOnCircle(center, chart.yRange() * factor, slice * i + rotation));
  }
  result.polygon.closeSubpath();
  const auto axis = chart.yAxis();
  result.labelAttributes.font = axis->labelFont();
  const double lineHeight = ChartPainting::lineHeight(axis->labelFont());
  for (qint64 j = 0; j < axis->entryCount(); ++j) {
    const double r = (axis->entries()[static_cast<size_t>(j)] - yMin) * factor;
    // One straight segment per pair of neighbouring spokes; the last one ends at slice * 1000,
    // which closes the ring when the slice angle is 0.36 degrees.
    for (int i = 0; i < kCount; ++i)
      result.rings.emplace_back(ChartUtils::pointOnCircle(center, r, slice * i + rotation),
                                ChartUtils::pointOnCircle(center, r, slice * (i + 1) + rotation));
    // Labels follow the first spoke, 10 points to the right and one line height up, because y
    // grows downwards.
    const QPointF onSpoke = ChartUtils::pointOnCircle(center, r, rotation);
    result.labels.push_back(
        {axis->getFormattedLabel(j), QPointF(onSpoke.x() + 10, onSpoke.y() - lineHeight)});
  }
  return result;
}

void drawRadarDirectly(const RadarPrimitives& primitives) {
  QPainter painter;
  begin(painter);
  painter.setOpacity(150.0 / 255.0);
  painter.setPen(QPen(QColor(122, 122, 122), 1.5));
  painter.drawLines(primitives.spokes.data(), static_cast<int>(primitives.spokes.size()));
  painter.setPen(QPen(QColor(122, 122, 122), 0.75));
  painter.drawLines(primitives.rings.data(), static_cast<int>(primitives.rings.size()));
  // The web's opacity multiplies everything painted after it; left in place, it would turn the
  // fill's 0.3 into about 0.18.
  painter.setOpacity(1);
  QColor fill(0x4b, 0x94, 0xfa);
  fill.setAlphaF(0.3f);
  painter.fillPath(primitives.polygon, fill);
  // Stroked after the fill so that the outline keeps its full colour on top.
  painter.strokePath(primitives.polygon, QPen(QColor(0x4b, 0x94, 0xfa), 1));
  for (const auto& label : primitives.labels)
    ChartUtils::drawAlignedText(&painter, label.text, label.topLeft, NSTextAlignment::left,
                                primitives.labelAttributes);
  painter.end();
}

void BM_PieOfThousandSlices(benchmark::State& state) {
  application();
  const auto chart = pieChart();
  drawChart(*chart);  // lays the chart out once, as its first frame does
  // Must come after the first frame, whose layout it reads.
  const PiePrimitives primitives = piePrimitives(*chart);
  compare(
      state, [&] { drawChart(*chart); }, [&] { drawPieDirectly(primitives); });
}
// compare reports only the chart's wall time through SetIterationTime; without manual timing the
// direct frames would count towards the benchmark's time as well.
BENCHMARK(BM_PieOfThousandSlices)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RadarOfThousandSpokes(benchmark::State& state) {
  application();
  const auto chart = radarChart();
  drawChart(*chart);
  // Taken once, so the chart's rotation and data must stay as they are while the loop runs.
  const RadarPrimitives primitives = radarPrimitives(*chart);
  compare(
      state, [&] { drawChart(*chart); }, [&] { drawRadarDirectly(primitives); });
}
BENCHMARK(BM_RadarOfThousandSpokes)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chartengine

BENCHMARK_MAIN();
