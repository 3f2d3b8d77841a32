/*
 * Exercises a pull-down header and a load-more footer attached to a table of 40 rows. Both change
 * the table's insets and queue their action for a later turn of the loop, so tests check the state
 * first, run the driver, and then check how often the action ran. Only user input or an explicit
 * begin starts a load; hidden views and a footer without more data start none.
 */
#include <gtest/gtest.h>

#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/label.h"
#include "tests/platform/ui_containers/containers_test_support.h"
#include "tests/platform/ui_containers/table_test_support.h"

namespace {

using containerstest::ScreenTest;
using containerstest::TextRows;

class RefreshTest : public ScreenTest {
 protected:
  RefreshTest() {
    rows->sections = {TextRows::numbered(QStringLiteral("Row"), 40)};
    table->setDataSource(rows);
    table->setDelegate(rows);
    window->addSubview(table);
    ui::setRefreshHeader(*table, header);
    ui::setRefreshFooter(*table, footer);
    driver.runUntilIdle();
  }

  std::shared_ptr<TextRows> rows = std::make_shared<TextRows>();
  std::shared_ptr<ui::TableView> table = ui::View::create<ui::TableView>(QRectF(0, 0, 375, 667));
  int headerRuns = 0;
  int footerRuns = 0;
  // The action captures the fixture and only counts. It ends nothing, so a refresh lasts until the
  // test calls endRefreshing.
  std::shared_ptr<ui::RefreshHeader> header = ui::RefreshHeader::create([this] { ++headerRuns; });
  std::shared_ptr<ui::RefreshFooter> footer = ui::RefreshFooter::create([this] { ++footerRuns; });
};

TEST_F(RefreshTest, BeginRefreshingRunsTheActionOnALaterTurnOfTheLoop) {
  EXPECT_EQ(ui::refreshHeader(*table), header);
  header->beginRefreshing();
  EXPECT_TRUE(header->isRefreshing());
  EXPECT_EQ(headerRuns, 0) << "never inside the call";
  EXPECT_EQ(header->stateLabel()->text(), "正在刷新数据中...");
  // The added inset gives the header a resting place above the rows; the offset moves there at
  // once, without waiting for a frame.
  EXPECT_EQ(table->contentInset().top, ui::RefreshHeader::kHeight);
  EXPECT_EQ(table->contentOffset().y(), -ui::RefreshHeader::kHeight);
  // This second call comes before the queued action has run, so a doubled entry would show up in
  // the count.
  header->beginRefreshing();
  driver.runUntilIdle();
  EXPECT_EQ(headerRuns, 1) << "a second begin while refreshing runs nothing more";

  header->endRefreshing();
  EXPECT_EQ(header->state(), ui::RefreshState::Idle);
  EXPECT_EQ(table->contentInset().top, 0);
  EXPECT_EQ(table->contentOffset().y(), 0);
  // The driver's manual clock supplies the time, which keeps the text the same on every run.
  EXPECT_EQ(header->lastUpdatedTimeLabel()->text(), "最后更新：今天 10:00");

  // Ended before its turn came: the action is dropped.
  header->beginRefreshing();
  header->endRefreshing();
  driver.runUntilIdle();
  EXPECT_EQ(headerRuns, 1);
}

TEST_F(RefreshTest, PullingDownPastTheHeaderAndLettingGoRefreshes) {
  // Has to be read before any refresh ends, because that writes a time into the label.
  EXPECT_EQ(header->lastUpdatedTimeLabel()->text(), "最后更新：无记录");
  // Too little: back to idle, nothing runs.
  driver.drag(QPointF(200, 100), QPointF(200, 160), 10, 2.0);
  driver.advance(1);
  EXPECT_EQ(header->state(), ui::RefreshState::Idle);
  EXPECT_EQ(headerRuns, 0);

  // Far enough: "release to refresh" while held, refreshing once let go.
  const int finger = 42;
  // Sent by hand instead of by a driver drag, since the Pulling state exists only while the finger
  // is down.
  window->handleTouches({{finger, ui::TouchPhase::Began, QPointF(200, 100)}});
  for (int y = 110; y <= 400; y += 10) {
    driver.advance(0.02);
    window->handleTouches({{finger, ui::TouchPhase::Moved, QPointF(200, y)}});
  }
  EXPECT_EQ(header->state(), ui::RefreshState::Pulling);
  EXPECT_EQ(header->stateLabel()->text(), "松开立即刷新");
  // Letting go is what turns Pulling into refreshing; until here the action has not run.
  window->handleTouches({{finger, ui::TouchPhase::Ended, QPointF(200, 400)}});
  driver.advance(1);
  EXPECT_TRUE(header->isRefreshing());
  EXPECT_EQ(headerRuns, 1);
  EXPECT_EQ(table->contentOffset().y(), -ui::RefreshHeader::kHeight);

  // A hidden header ignores pulls.
  header->endRefreshing();
  header->setHidden(true);
  // A pull of 400 points is longer than the one that refreshed above, so only the hidden state can
  // explain the unchanged count.
  driver.drag(QPointF(200, 100), QPointF(200, 500), 30, 3.0);
  driver.advance(1);
  EXPECT_EQ(headerRuns, 1);
}

TEST_F(RefreshTest, TheFooterLoadsWhenScrolledIntoViewUntilThereIsNoMoreData) {
  EXPECT_EQ(table->contentInset().bottom, ui::RefreshFooter::kHeight);
  // Rows are 44 points high, so the footer starts where the 40 rows end, at 1760.
  EXPECT_EQ(footer->frame().top(), 40 * 44);
  table->setContentOffset(table->maximumContentOffset());
  driver.runUntilIdle();
  EXPECT_EQ(footerRuns, 0) << "an offset set by code loads nothing";

  // At offset 993 the visible part ends at 1660, 100 points above the footer. The 200-point drag
  // then brings the footer into view by the user's hand.
  table->setContentOffset(QPointF(0, 40 * 44 - 667 - 100));
  driver.drag(QPointF(200, 500), QPointF(200, 300), 20, 8.0);
  // As with the header, the state changes during the drag, while the action is counted only after
  // the loop has run.
  EXPECT_TRUE(footer->isRefreshing());
  EXPECT_EQ(footer->stateLabel()->text(), "正在加载更多的数据...");
  driver.runUntilIdle();
  EXPECT_EQ(footerRuns, 1);

  // More rows arrive: the footer moves below them.
  rows->sections[0] += TextRows::numbered(QStringLiteral("More"), 20);
  // The reload comes first so that the table has its new height of 60 rows, 2640 points, when the
  // footer's place is checked.
  table->reloadData();
  footer->endRefreshing();
  EXPECT_EQ(footer->frame().top(), 60 * 44);

  footer->endRefreshingWithNoMoreData();
  EXPECT_EQ(footer->stateLabel()->text(), "已经全部加载完毕");
  // The same approach as before, now from 1873, so the missing load is due to the no-more-data
  // state and not to the distance.
  table->setContentOffset(QPointF(0, 60 * 44 - 667 - 100));
  driver.drag(QPointF(200, 500), QPointF(200, 300), 20, 8.0);
  driver.runUntilIdle();
  EXPECT_EQ(footerRuns, 1);

  // Without this reset the footer would stay silent for lack of data, and the hidden case would
  // prove nothing.
  footer->resetNoMoreData();
  footer->setHidden(true);
  // A hidden footer gives up its inset, so no empty strip stays below the last row; showing it
  // again restores the inset.
  EXPECT_EQ(table->contentInset().bottom, 0);
  driver.drag(QPointF(200, 500), QPointF(200, 300), 20, 8.0);
  driver.runUntilIdle();
  EXPECT_EQ(footerRuns, 1) << "a hidden footer loads nothing";
  footer->setHidden(false);
  EXPECT_EQ(table->contentInset().bottom, ui::RefreshFooter::kHeight);

  // Texts, fonts and colours are the owner's to change.
  footer->setTitle(QStringLiteral("加载更多"), ui::RefreshState::Idle);
  // The footer is idle at this point, so a new title for that state appears immediately.
  EXPECT_EQ(footer->stateLabel()->text(), "加载更多");
  driver.tap(*footer);
  driver.runUntilIdle();
  EXPECT_EQ(footerRuns, 2) << "a tap loads too";
}

}  // namespace
