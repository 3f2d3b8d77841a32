/*
 * Feeds ready-made answers straight into QVChartView, with no server or screen, and checks what
 * each period's chart ends up showing. A setter switches the visible chart at once, while the
 * conversion to chart entries runs as a dispatched task and is installed later. Tests that look at
 * data therefore call settle after the setter, and those that look at visibility may check before
 * it. The last test covers the row of labels alone.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "app/api/QVPrice.h"
#include "app/api/QVProduct.h"
#include "app/detail/chart/QVChartMinuteFiveBannerView.h"
#include "app/detail/chart/QVChartView.h"
#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/ChartData.h"
#include "chartengine/data/IChartDataSet.h"
#include "chartengine/rendering/ChartLimitLine.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/views/CandleStickChartView.h"
#include "chartengine/views/LineChartView.h"
#include "platform/graphics/text_attributes.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/event_loop.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/testing/test_driver.h"
#include "tests/app/detail/chart/chart_answers.h"

namespace {

// Keeps the quotes in the order given. Without quotes the message still exists but its list is
// empty, which is the "no data" case. Type 0 is the minute chart and 1 the five-day chart.
std::shared_ptr<QVLineData> minuteAnswer(const QStringList& banner,
                                         const std::vector<std::pair<QString, double>>& quotes,
                                         int chartType = 0) {
  auto data = std::make_shared<QVLineData>();
  data->chartType = chartType;
  data->message = std::make_shared<QVPrices>();
  data->message->banner = banner;
  for (const auto& [time, price] : quotes)
    data->message->list.push_back(charttest::quote(time, price));
  return data;
}

// The middle label joins the end of one session with the start of the next. 9:30 to 11:30 and
// 13:00 to 15:00 make 120 + 120 = 240 minutes, the entry count expected further down.
const QStringList kBanner{QStringLiteral("9:30"), QStringLiteral("11:30/13:00"),
                          QStringLiteral("15:00")};

// An answer with a single candle; only its high varies, since that is the value the rounding test
// reads back.
std::shared_ptr<QVBarData> candleAnswer(int chartType, double high) {
  auto data = std::make_shared<QVBarData>();
  data->chartType = chartType;
  data->message = {charttest::candle(QStringLiteral("2017-05-08"), 1.0, 2.0, high, 0.5)};
  return data;
}

class ChartViewTest : public testing::Test {
 protected:
  // The layout pass gives the charts their frames, which must equal the bounds before any answer
  // arrives.
  void SetUp() override {
    view = ui::View::create<QVChartView>(QRectF(0, 0, 375, 300));
    view->layoutIfNeeded();
  }
  // Runs the loop until every conversion started has been installed or dropped.
  void settle() {
    // Waits for the tasks, runs the loop a little longer so that finished results can be handled,
    // then waits again for tasks started by that handling. The middle predicate is never true, so
    // that call uses up its whole time. A failed ASSERT here leaves only settle, and the calling
    // test goes on.
    ASSERT_TRUE(rt::runUntil([] { return rt::dispatch::pendingTasks() == 0; }, 10));
    rt::runUntil([] { return false; }, 0.05);
    ASSERT_TRUE(rt::runUntil([] { return rt::dispatch::pendingTasks() == 0; }, 10));
  }

  // The charts' animations run out on the manual clock before the view goes.
  void TearDown() override { driver.advance(2.0); }

  // Declared before the view, so it is constructed first and destroyed after the view.
  ui::TestDriver driver;
  std::shared_ptr<QVChartView> view;
};

TEST_F(ChartViewTest, BeforeAnyAnswerEveryChartIsHiddenAndLoading) {
  for (int period = 0; period < 5; ++period) {
    const auto chart = view->chartOfPeriod(period);
    ASSERT_TRUE(chart);
    EXPECT_TRUE(chart->isHidden());
    EXPECT_EQ(chart->noDataTextDescription(), QStringLiteral("正在加载..."));
    EXPECT_EQ(chart->frame(), view->bounds());
  }
  EXPECT_FALSE(view->shownPeriod());
}

TEST_F(ChartViewTest, AnAnswerShowsOnlyItsPeriodsChart) {
  // The day answer is set first and overtaken by the minute answer before its conversion has been
  // waited for. Visibility is checked without settling, so it must follow the setter call and not
  // the finished conversion.
  view->setDayData(candleAnswer(2, 3.0));
  view->setMinData(minuteAnswer(kBanner, {{QStringLiteral("09:30"), 10.0}}));
  for (int period = 0; period < 5; ++period)
    EXPECT_EQ(view->chartOfPeriod(period)->isHidden(), period != QVChartView::Minute);
  settle();
  // The day answer's late conversion lands on its own chart, which stays hidden.
  EXPECT_TRUE(view->dayView()->data());
  EXPECT_TRUE(view->dayView()->isHidden());
}

TEST_F(ChartViewTest, ALineAnswerInstallsDataOneLimitLineAndOneLabelRow) {
  const auto chart = view->minuteView();
  // The same answer twice: limit lines and label rows must be replaced or reused, never piled up.
  for (int round = 0; round < 2; ++round) {
    view->setMinData(
        minuteAnswer(kBanner, {{QStringLiteral("09:30"), 10.0}, {QStringLiteral("09:31"), 12.0}}));
    settle();
  }
  ASSERT_TRUE(chart->data());
  // Two quotes still give a full trading day of entries.
  EXPECT_EQ(chart->data()->entryCount(), 240);
  const auto& lines = chart->leftAxis()->limitLines();
  ASSERT_EQ(lines.size(), 1u);
  // The line lies at the average of the two prices, (10 + 12) / 2 = 11.
  EXPECT_DOUBLE_EQ(lines[0]->limit(), 11.0);
  EXPECT_DOUBLE_EQ(lines[0]->lineWidth(), 0.5);
  EXPECT_EQ(*lines[0]->lineColor(), QColor(0xe6, 0xb4, 0xc2));
  EXPECT_EQ(lines[0]->lineDashLengths(), (std::vector<double>{5, 5, 0}));
  EXPECT_EQ(chart->xAxis()->labelCount(), 3);

  // Counted by type among the subviews, because the accessor returns one row even if a second were
  // left in the chart.
  int rows = 0;
  for (const auto& subview : chart->subviews())
    if (std::dynamic_pointer_cast<QVChartMinuteFiveBannerView>(subview)) ++rows;
  EXPECT_EQ(rows, 1);
  const auto banner = view->minuteBanner();
  ASSERT_TRUE(banner);
  chart->layoutIfNeeded();
  // In a chart of 375 by 300 the row keeps 10 from each side, 375 - 20 = 355, and fills the lowest
  // 10, from 290 on.
  EXPECT_EQ(banner->frame(), QRectF(10, 290, 355, 10));
  EXPECT_EQ(banner->banners(), kBanner);

  // Candle charts carry no limit line.
  view->setWeekData(candleAnswer(3, 3.0));
  settle();
  EXPECT_TRUE(view->weekView()->leftAxis()->limitLines().empty());
  EXPECT_EQ(view->weekView()->xAxis()->labelCount(), 4);
}

TEST_F(ChartViewTest, AnEmptyAnswerShowsNoDataAndKeepsTheLabelRow) {
  view->setMinData(minuteAnswer(kBanner, {{QStringLiteral("09:30"), 10.0}}));
  settle();
  // Held to show that the very same row stays in place when the empty answer removes the data.
  const auto banner = view->minuteBanner();
  view->setMinData(minuteAnswer(kBanner, {}));
  settle();
  const auto chart = view->minuteView();
  EXPECT_FALSE(chart->data());
  EXPECT_EQ(chart->noDataTextDescription(), QStringLiteral("暂无数据"));
  EXPECT_EQ(view->minuteBanner(), banner);
  EXPECT_EQ(banner->superview(), chart.get());
}

// Eight answers are set without settling in between, so their conversions can overlap. Answer n
// has n quotes, and a count of 8 can only come from the last one; an older conversion finishing
// late would leave fewer.
TEST_F(ChartViewTest, OnlyTheNewestAnswerOfAPeriodReachesItsChart) {
  for (int count = 1; count <= 8; ++count) {
    std::vector<std::pair<QString, double>> quotes;
    for (int i = 0; i < count; ++i)
      quotes.emplace_back(QStringLiteral("09:%1").arg(30 + i), 10.0 + i);
    view->setFiveData(minuteAnswer({}, quotes, 1));
  }
  settle();
  ASSERT_TRUE(view->fiveView()->data());
  EXPECT_EQ(view->fiveView()->data()->entryCount(), 8);
  EXPECT_EQ(view->fiveView()->xAxis()->labelCount(), 4);
}

TEST_F(ChartViewTest, CandlesAreRoundedToTheProductsPrecisionOrNotAtAll) {
  const struct {
    std::optional<int> precision;
    double high;
  } cases[] = {{2, 1.23}, {std::nullopt, 1.23456}};
  // Both cases share one view, so the second also shows that an earlier precision of 2 does not
  // linger. The product is set before the answer, since the conversion needs its precision:
  // 1.23456 becomes 1.23, or stays as it is without one.
  for (const auto& c : cases) {
    auto product = std::make_shared<QVProduct>();
    product->precision = c.precision;
    view->setProduct(product);
    view->setMonthData(candleAnswer(4, 1.23456));
    settle();
    const auto entry = std::dynamic_pointer_cast<chartengine::CandleChartDataEntry>(
        view->monthView()->data()->getDataSetByIndex(0)->entryForIndex(0));
    ASSERT_TRUE(entry);
    EXPECT_DOUBLE_EQ(entry->high(), c.high);
  }
}

TEST(ChartLabelRowTest, OddRowsAlignFromTheEdgesAndTheMiddleEvenRowsKeepTheDefault) {
  // Read from a fresh label, so the even case checks "left untouched" without naming a particular
  // alignment.
  const auto defaultAlignment = ui::View::create<ui::Label>()->textAlignment();
  const struct {
    QStringList texts;
    std::vector<gfx::TextAlignment> alignments;
  } cases[] = {
      {{"1", "2", "3", "4", "5"},
       {gfx::TextAlignment::Left, gfx::TextAlignment::Left, gfx::TextAlignment::Center,
        gfx::TextAlignment::Right, gfx::TextAlignment::Right}},
      {{"1", "2", "3", "4"},
       {defaultAlignment, defaultAlignment, defaultAlignment, defaultAlignment}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.texts.size());
    const auto row = ui::View::create<QVChartMinuteFiveBannerView>(c.texts);
    row->setFrame(QRectF(0, 0, 200, 10));
    row->layoutIfNeeded();
    ASSERT_EQ(row->labels().size(), c.alignments.size());
    // Labels share the width equally: 200 / 5 = 40 each, or 200 / 4 = 50. With five, indexes 0 and
    // 1 align left, 2 is the centre, and 3 and 4 align right.
    const double width = 200.0 / double(c.texts.size());
    for (std::size_t i = 0; i < c.alignments.size(); ++i) {
      EXPECT_EQ(row->labels()[i]->text(), c.texts.at(qsizetype(i)));
      EXPECT_EQ(row->labels()[i]->textAlignment(), c.alignments[i]);
      EXPECT_EQ(row->labels()[i]->frame(), QRectF(double(i) * width, 0, width, 10));
    }
  }
}

}  // namespace
