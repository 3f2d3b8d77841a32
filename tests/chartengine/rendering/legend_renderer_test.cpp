/*
 * Runs LegendRenderer in its two steps: computeLegend() turns chart data into legend entries and
 * measures them, renderLegend() paints them. The first tests read the entries back from the
 * Legend. The placement tests paint on a RecordingDevice and compare what was drawn, in drawing
 * order, with positions worked out from the legend's spaces and font metrics. Renderer and tests
 * share one Legend, so what a test sets on it reaches the next step. The placement tests call
 * computeLegend() before painting because the needed sizes come from it.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>

#include "chartengine/data/CandleChartData.h"
#include "chartengine/data/CandleChartDataSet.h"
#include "chartengine/data/ChartData.h"
#include "chartengine/data/LineChartDataSet.h"
#include "chartengine/rendering/IBarChartDataSet.h"
#include "chartengine/rendering/Legend.h"
#include "chartengine/rendering/LegendEntry.h"
#include "chartengine/rendering/LegendRenderer.h"
#include "chartengine/viewport/ViewPortHandler.h"
#include "recording_device.h"
#include "test_data.h"

namespace chartengine {
namespace rendering_test {
namespace {

using Kind = RecordingDevice::Kind;
// Label positions get this slack; the positions of forms are compared without it.
constexpr double kTextTolerance = 1.0 / 32.0;

// The least of a stacked bar set.
class StackedBarSet : public LineChartDataSet, public virtual IBarChartDataSet {
 public:
  // Stack size and labels are independent, so a test can give fewer labels than there are stack
  // parts.
  static std::shared_ptr<StackedBarSet> create(qint64 stackSize, std::vector<QString> labels) {
    auto set = std::shared_ptr<StackedBarSet>(new StackedBarSet());
    set->stackSize_ = stackSize;
    set->stackLabels_ = std::move(labels);
    return set;
  }
  // A stack size of 1, the default, does not count as stacked.
  bool isStacked() const override { return stackSize_ > 1; }
  qint64 stackSize() const override { return stackSize_; }
  std::vector<QString> stackLabels() const override { return stackLabels_; }
  void setStackLabels(std::vector<QString> labels) override { stackLabels_ = std::move(labels); }
  // From here on the getters answer fixed values and the setters drop theirs, so a bar style set
  // through this class has no effect.
  NSUIColor barShadowColor() const override { return nullptr; }
  void setBarShadowColor(const NSUIColor&) override {}
  double barBorderWidth() const override { return 0; }
  void setBarBorderWidth(double) override {}
  NSUIColor barBorderColor() const override { return nullptr; }
  void setBarBorderColor(const NSUIColor&) override {}
  double highlightAlpha() const override { return 1; }
  void setHighlightAlpha(double) override {}

 private:
  qint64 stackSize_ = 1;
  std::vector<QString> stackLabels_;
};

// The colours differ by 10 in red (0, 10, 20 …), which tells them apart by index. Up to 26 of them
// stay within 255.
std::vector<NSUIColor> colors(int count) {
  std::vector<NSUIColor> result;
  for (int i = 0; i < count; ++i)
    result.push_back(makeNSUIColor(10 * i, 0, 0));
  return result;
}

std::vector<std::optional<QString>> labelsOf(const Legend& legend) {
  std::vector<std::optional<QString>> result;
  for (const auto& entry : legend.entries())
    result.push_back(entry->label());
  return result;
}

class LegendRendererTest : public ::testing::Test {
 protected:
  LegendRendererTest()
      : handler(std::make_shared<ViewPortHandler>(300, 200)),
        legend(std::make_shared<Legend>()),
        renderer(handler, legend) {
    // The content area starts at x 10 and is centred on x 150; the placement tests build on both
    // numbers.
    handler->restrainViewPortWithOffsetLeft(10, 10, 10, 30);
  }

  std::vector<RecordingDevice::Drawn> render() {
    RecordingDevice device;
    QPainter painter(&device);
    renderer.renderLegend(&painter);
    // The recording is read while the painter still exists, so the painting has to be ended by
    // hand first.
    painter.end();
    return device.drawn();
  }

  // The order of these members matters: they are initialised in order of declaration, and the
  // renderer is built from the two above it.
  std::shared_ptr<ViewPortHandler> handler;
  std::shared_ptr<Legend> legend;
  LegendRenderer renderer;
};

TEST_F(LegendRendererTest, EntriesFromDataSets) {
  auto line = visibleLineSet(10, [](int) { return 1; });
  line->setColors(colors(3));
  line->setLabel(QStringLiteral("line"));

  auto candle = CandleChartDataSet::createWithValues({}, QStringLiteral("candles"));
  candle->setDecreasingColor(makeNSUIColor(29, 191, 96));
  candle->setIncreasingColor(makeNSUIColor(242, 73, 87));

  auto bars =
      StackedBarSet::create(3, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  // Two colours for a stack of three: the entries stop after B, and C gets none.
  bars->setColors(colors(2));
  bars->setLabel(QStringLiteral("S"));

  // The extra entry belongs to no data set and lands behind the entries of all three sets.
  legend->setExtra({makeNSUIColor(1, 1, 1)}, {QStringLiteral("extra")});
  renderer.computeLegend(ChartData::createWithDataSets({line, candle, bars}));

  using L = std::optional<QString>;
  EXPECT_EQ(labelsOf(*legend),
            (std::vector<L>{std::nullopt, std::nullopt, L("line"),  // three colours, one label
                            std::nullopt, L("candles"),             // decreasing, increasing
                            L("A"), L("B"), L("S"),                 // two stack colours, then S
                            L("extra")}));
  const auto& entries = legend->entries();
  EXPECT_EQ(*entries[3]->formColor(), QColor(29, 191, 96));
  // The label of the set itself closes a stack as plain text, with neither form nor colour.
  EXPECT_EQ(entries[7]->form(), LegendForm::none);
  EXPECT_FALSE(entries[7]->formColor());
  EXPECT_GT(legend->neededWidth(), 0);
}

TEST_F(LegendRendererTest, StackLabelsRepeat) {
  auto bars = StackedBarSet::create(4, {QStringLiteral("A"), QStringLiteral("B")});
  bars->setColors(colors(4));
  // Without a label of its own the set adds no closing entry, unlike S in the test above. The four
  // stack parts take the two labels by index modulo 2.
  bars->setLabel(std::nullopt);
  renderer.computeLegend(ChartData::createWithDataSet(bars));
  using L = std::optional<QString>;
  EXPECT_EQ(labelsOf(*legend), (std::vector<L>{L("A"), L("B"), L("A"), L("B")}));
}

TEST_F(LegendRendererTest, CustomLegendsKeepTheirEntries) {
  legend->setCustom({makeNSUIColor(1, 2, 3)}, {QStringLiteral("mine")});
  // Zeroing the width shows that custom entries are measured again even though they are not
  // replaced.
  legend->setNeededWidth(0);
  renderer.computeLegend(ChartData::createWithDataSet(visibleLineSet(3, [](int) { return 1; })));
  ASSERT_EQ(legend->entries().size(), 1u);
  EXPECT_EQ(legend->entries()[0]->label(), QStringLiteral("mine"));
  EXPECT_GT(legend->neededWidth(), 0);
}

// Two square entries with labels "30" and "20" wide measured in the legend font.
class LegendPlacementTest : public LegendRendererTest {
 protected:
  // Custom entries need no chart data, so the tests below can pass nullptr to computeLegend() and
  // have it just measure.
  LegendPlacementTest() {
    legend->setForm(LegendForm::square);
    legend->setCustom({makeNSUIColor(255, 0, 0), makeNSUIColor(0, 0, 255)},
                      {QStringLiteral("first"), QStringLiteral("second")});
    // These metrics belong to the font the legend has now; a test that sets another font has to
    // build new ones.
    metrics = std::make_unique<QFontMetricsF>(legend->font());
  }

  std::unique_ptr<QFontMetricsF> metrics;
};

TEST_F(LegendPlacementTest, HorizontalLeftToRight) {
  renderer.computeLegend(nullptr);
  const auto drawn = render();
  // Forms and labels alternate: form, "first", form, "second".
  ASSERT_EQ(drawn.size(), 4u);
  const double first = metrics->horizontalAdvance(QStringLiteral("first"));
  // Form at contentLeft + xOffset, label after form size and form-to-text space, the next
  // entry after the entry space.
  EXPECT_DOUBLE_EQ(drawn[0].rects[0].left(), 15);
  // 10 + 5 for the form's left edge, then 8 + 5 for form and space: 28.
  EXPECT_NEAR(drawn[1].position.x(), 28, kTextTolerance);
  EXPECT_DOUBLE_EQ(drawn[2].rects[0].left(), 28 + first + 6);
  EXPECT_NEAR(drawn[3].position.x(), 28 + first + 6 + 13, kTextTolerance);
  // Bottom-aligned: the row sits yOffset above the chart's bottom.
  const double lineHeight = metrics->height();
  EXPECT_NEAR(drawn[1].position.y(), 200 - 3 - legend->neededHeight() + metrics->ascent(),
              kTextTolerance);
  EXPECT_DOUBLE_EQ(drawn[0].rects[0].center().y(),
                   200 - 3 - legend->neededHeight() + lineHeight / 2);
}

TEST_F(LegendPlacementTest, HorizontalRightToLeft) {
  legend->setDirection(Legend::Direction::rightToLeft);
  renderer.computeLegend(nullptr);
  const auto drawn = render();
  ASSERT_EQ(drawn.size(), 4u);
  // The row runs leftwards from here. With a neededWidth of 100 the start is 115, the first form's
  // left edge is 107 and its label ends at 102.
  const double start = 10 + 5 + legend->neededWidth();
  const double first = metrics->horizontalAdvance(QStringLiteral("first"));
  EXPECT_DOUBLE_EQ(drawn[0].rects[0].left(), start - 8);
  EXPECT_NEAR(drawn[1].position.x(), start - 8 - 5 - first, kTextTolerance);
}

TEST_F(LegendPlacementTest, VerticalCentredStartsTwoOffsetsRight) {
  legend->setPosition(Legend::Position::center);
  renderer.computeLegend(nullptr);
  const auto drawn = render();
  ASSERT_EQ(drawn.size(), 4u);
  // With a neededWidth of 60 the forms stand at 150 - 30 + 10 = 130; the 10 is the x offset of 5
  // counted twice.
  EXPECT_DOUBLE_EQ(drawn[0].rects[0].left(), 150 - legend->neededWidth() / 2 + 10);
  EXPECT_DOUBLE_EQ(drawn[2].rects[0].left(), drawn[0].rects[0].left());
  // The baselines are exactly one line height apart, so no entry space is added between the rows.
  EXPECT_NEAR(drawn[3].position.y() - drawn[1].position.y(), metrics->height(), 1e-9);
}

TEST_F(LegendPlacementTest, FormsByKind) {
  // This copies the list, not the entries: it holds pointers, so the forms set below reach the
  // legend.
  const auto entries = legend->entries();
  entries[0]->setForm(LegendForm::empty);
  entries[1]->setForm(LegendForm::line);
  // An empty list of dash lengths stands for a solid line.
  legend->setFormLineDashLengths(std::vector<double>{});
  renderer.computeLegend(nullptr);
  const auto drawn = render();
  // The empty form draws nothing but keeps its room; the line form is one solid segment.
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].kind, Kind::text);
  EXPECT_NEAR(drawn[0].position.x(), 28, kTextTolerance);
  EXPECT_EQ(drawn[1].kind, Kind::lines);
  EXPECT_EQ(drawn[1].pen.style(), Qt::SolidLine);
  EXPECT_DOUBLE_EQ(drawn[1].pen.widthF(), 3);
  EXPECT_DOUBLE_EQ(drawn[1].lines[0].length(), 8);

  // An entry with default_ takes the legend's form, and default_ on the legend gives a circle. The
  // sizes stay the same, so painting again needs no new computeLegend().
  entries[1]->setForm(LegendForm::default_);
  legend->setForm(LegendForm::default_);
  const auto circle = render();
  ASSERT_EQ(circle.size(), 3u);
  EXPECT_EQ(circle[1].kind, Kind::path);  // a filled circle
  EXPECT_DOUBLE_EQ(circle[1].path.boundingRect().width(), 8);

  legend->setEnabled(false);
  EXPECT_TRUE(render().empty());
}

TEST_F(LegendPlacementTest, EntriesWithoutColourKeepTheirRoom) {
  legend->entries()[0]->setFormColor(nullptr);
  legend->entries()[0]->setForm(LegendForm::square);
  renderer.computeLegend(nullptr);
  const auto drawn = render();
  // The square without a colour is not painted, which leaves one form and two labels; the first
  // item is now the label, still at 28.
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_NEAR(drawn[0].position.x(), 28, kTextTolerance);
}

}  // namespace
}  // namespace rendering_test
}  // namespace chartengine
