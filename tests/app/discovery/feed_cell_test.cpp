/*
 * Checks the texts, colours and frames of one feed cell as orders are put into it, and the taps it
 * passes on. order() builds a minimal order, a test fills in the fields it is about, and
 * setOrder() puts the result into the cell. The statistics, price and name can be read straight
 * after setOrder(), but the time text is worked out on a worker queue, so settle() has to run
 * before timeLabel() is read. Reuse is the recurring concern: nothing of an earlier order may stay
 * behind in the cell.
 */
#include <gtest/gtest.h>

#include "app/api/QVOrder.h"
#include "app/core/QVTool.h"
#include "app/discovery/QVFindCell.h"
#include "discovery_test_support.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/event_loop.h"
#include "platform/ui/containers/collection_view.h"
#include "platform/ui/containers/collection_view_flow_layout.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "tests/app/core/time_zone_scope.h"

namespace {

using discoverytest::DiscoveryApp;

// Fills in only the trader and the product name. The figures, the side and the time stamp stay
// unset, so a plain order() doubles as the order without a record that must show dashes or
// nothing.
std::shared_ptr<QVOrder> order() {
  auto order = std::make_shared<QVOrder>();
  order->user = std::make_shared<QVUser>();
  order->user->id = 10002;
  order->user->name = QStringLiteral("金牛先生");
  order->product = std::make_shared<QVProduct>();
  order->product->name = QStringLiteral("欧元美元");
  return order;
}

// The time is moved to UTC+8 before it is printed, because the +0800 at the end is fixed text and
// has to match the digits. For 10:30:15 UTC and 0 seconds the stamp reads 18:30:15+0800. A
// negative count gives a stamp in the future.
QString stampBefore(const QDateTime& now, qint64 seconds) {
  return now.addSecs(-seconds).toOffsetFromUtc(8 * 3600).toString(
      QStringLiteral("yyyy-MM-dd'T'HH:mm:ss+0800"));
}

class FeedCellTest : public ::testing::Test {
 protected:
  FeedCellTest() {
    cell = ui::View::create<QVFindCell>();
    cell->setFrame(QRectF(0, 0, 375, QVFindCell::kHeight));
    cell->layoutIfNeeded();
  }
  // Lets the time text come back from the worker queue.
  void settle() {
    // Two steps: first the worker queue must run empty, then the event loop delivers what the
    // workers handed back.
    rt::runUntil([] { return rt::dispatch::pendingTasks() == 0; }, 5);
    rt::runUntilIdle();
  }

  DiscoveryApp app;
  std::shared_ptr<QVFindCell> cell;
};

TEST(FeedCellTimeTest, TheCellCountsWholeDaysHoursAndMinutesWithYesterdayForOneDay) {
  // Pins the local zone, so that the result does not hang on the machine the test runs on.
  TimeZoneScope zone("Asia/Shanghai");
  const QDateTime now(QDate(2026, 12, 18), QTime(10, 30, 15), Qt::UTC);
  struct Case {
    qint64 secondsAgo;
    const char* text;
  };
  // Units are cut, not rounded, and the largest non-zero one is shown: 3599 seconds are 59
  // minutes, and 47 hours 59 minutes are still one day, hence 昨天. Future stamps are cut towards
  // zero, so -10810 seconds give -3 hours, and minus one day is written as a number instead of 昨天.
  const Case cases[] = {
      {0, "刚刚"},
      {59, "刚刚"},
      {60, "1分钟前"},
      {59 * 60 + 59, "59分钟前"},
      {23 * 3600 + 59 * 60, "23小时前"},
      {24 * 3600, "昨天"},
      {47 * 3600 + 59 * 60, "昨天"},
      {48 * 3600, "2天前"},
      {400LL * 24 * 3600, "400天前"},
      {-3 * 3600 - 10, "-3小时前"},
      {-24 * 3600, "-1天前"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsAgo);
    EXPECT_EQ(QVFindCell::timeTextOf(stampBefore(now, c.secondsAgo), now),
              QString::fromUtf8(c.text));
  }
  // Empty text, a stamp without T and offset, a plain word and a thirteenth month all give an
  // empty string.
  for (const char* unreadable :
       {"", "2026-12-18 10:00:00", "yesterday", "2026-13-40T99:00:00+0800"})
    EXPECT_EQ(QVFindCell::timeTextOf(QString::fromLatin1(unreadable), now), QString())
        << unreadable;
}

TEST_F(FeedCellTest, TheStatisticsShowTheTradersRecordOrDashes) {
  struct Case {
    std::optional<double> maxProfit;
    std::optional<double> winRate;
    const char* profitText;
    const char* rateText;
  };
  // The values are percentages already and only get one decimal: -12.34 becomes -12.3%. The two
  // gaps differ: a missing profit shows dashes above its caption, a missing win rate leaves the
  // whole label empty.
  const Case cases[] = {
      {5230.0, 72.5, "5230.0%\n最高收益", "72.5%\n胜率"},
      {-12.34, 0.0, "-12.3%\n最高收益", "0.0%\n胜率"},
      {std::nullopt, 41.0, "--\n最高收益", "41.0%\n胜率"},
      {150.0, std::nullopt, "150.0%\n最高收益", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profitText);
    auto shown = order();
    shown->user->max_profit = c.maxProfit;
    shown->user->winning_percentage = c.winRate;
    cell->setOrder(shown);
    EXPECT_EQ(cell->maxLucreLabel()->text(), QString::fromUtf8(c.profitText));
    EXPECT_EQ(cell->winrateLabel()->text(), QString::fromUtf8(c.rateText));
    const gfx::AttributedString profit = cell->maxLucreLabel()->attributedText();
    const gfx::TextAttributes head = profit.attributesAt(0);
    ASSERT_TRUE(head.paragraphStyle);
    // Colour and line spacing depend on whether a profit exists, not on its sign, so -12.3% has
    // the same red and the same spacing of 3 as 5230.0%.
    if (c.maxProfit) {
      EXPECT_EQ(head.foregroundColor, QVTool::redColor()) << "red whatever the sign";
      EXPECT_DOUBLE_EQ(head.paragraphStyle->lineSpacing, 3);
    } else {
      EXPECT_EQ(head.foregroundColor, QVTool::colorWithHexString(QStringLiteral("#888888")));
      EXPECT_DOUBLE_EQ(head.paragraphStyle->lineSpacing, 6.5);
    }
  }
}

TEST_F(FeedCellTest, AReusedCellKeepsEachStatisticOnItsTwoLines) {
  auto withRecord = order();
  withRecord->user->max_profit = 2480.0;
  withRecord->user->winning_percentage = 63.3;
  // The reference: a new cell that is laid out once and has held no other order.
  auto fresh = ui::View::create<QVFindCell>();
  fresh->setFrame(cell->frame());
  fresh->setOrder(withRecord);
  fresh->layoutIfNeeded();

  cell->setOrder(order());  // "--" over "最高收益", no win rate
  // This layout in between matters. Without it the frames would not take the shape of the empty
  // order first, and there would be nothing left over for the comparison to catch.
  cell->layoutIfNeeded();
  cell->setOrder(withRecord);
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->maxLucreLabel()->frame(), fresh->maxLucreLabel()->frame());
  EXPECT_EQ(cell->winrateLabel()->frame(), fresh->winrateLabel()->frame());
}

TEST_F(FeedCellTest, ThePriceIsGluedToTheSideByThePrecisionInDouble) {
  struct Case {
    std::optional<double> avg;
    std::optional<QString> side;
    std::optional<int> precision;
    const char* text;
  };
  // A positive precision fixes the decimals, so 1.5 with 2 gives 1.50 and 1.23456 with 3 rounds to
  // 1.235. Zero, negative or missing precision leaves the number in its short form, as in 2028.35
  // and 100. Without a price or without a side the label is empty.
  const Case cases[] = {
      {1234.5678, QStringLiteral("买入"), 4, "1234.5678买入"},
      {1.5, QStringLiteral("卖出"), 2, "1.50卖出"},
      {1.23456, QStringLiteral("买入"), 3, "1.235买入"},
      {1.5, QStringLiteral("买入"), 0, "1.5买入"},
      {2028.35, QStringLiteral("买入"), -2, "2028.35买入"},
      {100.0, QStringLiteral("买入"), std::nullopt, "100买入"},
      {std::nullopt, QStringLiteral("买入"), 2, ""},
      {1.5, std::nullopt, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto shown = order();
    shown->avg_px = c.avg;
    shown->side_name = c.side;
    shown->product->precision = c.precision;
    cell->setOrder(shown);
    EXPECT_EQ(cell->buyLabel()->text(), QString::fromUtf8(c.text));
  }

  auto shown = order();
  shown->cost_ratio = 12.3;
  cell->setOrder(shown);
  EXPECT_EQ(cell->holdLabel()->text(), QStringLiteral("持仓比例: 12.30%"));
  shown = order();
  cell->setOrder(shown);
  EXPECT_EQ(cell->holdLabel()->text(), QStringLiteral("持仓比例: --"));
  EXPECT_EQ(cell->stockLabel()->text(), QStringLiteral("欧元美元"));
  EXPECT_EQ(cell->nameLabel()->text(), QStringLiteral("金牛先生"));
}

TEST_F(FeedCellTest, AReusedCellEndsWithItsOwnOrdersTime) {
  // Taken from the app's clock, so the stamps lie exactly 5 minutes and 3 hours before the time
  // the app goes by.
  const QDateTime now = app.driver.clock()->wallTime();
  auto first = order();
  first->last_updated = stampBefore(now, 5 * 60);
  auto second = order();
  second->last_updated = stampBefore(now, 3 * 3600);
  auto third = order();  // no stamp

  cell->setOrder(first);
  // Set without waiting for the first order's time, so both may be on their way at once. 5分钟前 must
  // not end up in the label, whichever comes back last.
  cell->setOrder(second);
  settle();
  EXPECT_EQ(cell->timeLabel()->text(), QStringLiteral("3小时前"));

  cell->setOrder(third);
  settle();
  EXPECT_EQ(cell->timeLabel()->text(), QString()) << "no stamp, no time of another order";

  cell->setOrder(first);
  // Drops the fixture's reference while the time is still being worked out. No expectation
  // follows; that settle() runs through is the check.
  cell.reset();  // the answer finds no cell
  settle();
}

TEST_F(FeedCellTest, TapsReachOnlyADelegate) {
  struct Recorder : QVFindCellDelegate {
    void findCellDidClickHeadButton(const ui::IndexPath& path) override { heads.push_back(path); }
    void findCellDidClickTransferButton(const ui::IndexPath& path) override {
      trades.push_back(path);
    }
    std::vector<ui::IndexPath> heads, trades;
  };
  // This cell was given no delegate, so both taps must pass without effect.
  cell->setOrder(order());
  cell->personButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  cell->transBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);

  auto collection = ui::View::create<ui::CollectionView>(
      QRectF(0, 0, 375, 600), std::make_shared<ui::CollectionViewFlowLayout>());
  // Has to come before cellWithCollectionView(), which asks for a cell under the same identifier.
  collection->registerCellClass<QVFindCell>(QStringLiteral("findCell"));
  auto recorder = std::make_shared<Recorder>();
  const auto reused = QVFindCell::cellWithCollectionView(*collection, ui::IndexPath{0, 7},
                                                         QStringLiteral("findCell"), recorder);
  ASSERT_TRUE(reused);
  reused->personButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  reused->transBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  ASSERT_EQ(recorder->heads.size(), 1u);
  // The path passed in at creation comes back with the tap, which is how the delegate knows the
  // order that was meant.
  EXPECT_EQ(recorder->heads[0].item(), 7);
  ASSERT_EQ(recorder->trades.size(), 1u);
  EXPECT_EQ(reused->transBtn()->currentTitle(), QStringLiteral("交易"));
}

}  // namespace
