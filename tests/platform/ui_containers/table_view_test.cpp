/*
 * Drives a table of 375 by 667 points through touches, scrolling and model changes and checks
 * which cells it asks for, where it places them and what it reports. The fixture hooks one
 * TextRows object up as both data source and delegate, so a test can change that object, tell the
 * table with reloadData or a row update, let the driver run and then read the event log and the
 * table's geometry. Rows are 44 points high, and the expected offsets are worked out from that.
 */
#include "platform/ui/containers/table_view.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/runtime/log.h"
#include "platform/ui/controls/button.h"
#include "tests/platform/ui_containers/containers_test_support.h"
#include "tests/platform/ui_containers/table_test_support.h"

namespace {

using containerstest::ScreenTest;
using containerstest::TextRows;
using containerstest::visibleTexts;
using ui::IndexPath;

class TableViewTest : public ScreenTest {
 protected:
  // The members below are already built when this body runs, and the base class supplies window
  // and driver. runUntilIdle lets the first layout happen, so a test starts with the top rows on
  // screen.
  TableViewTest() {
    rows->sections = {TextRows::numbered(QStringLiteral("Row"), 1000)};
    table->setDataSource(rows);
    table->setDelegate(rows);
    window->addSubview(table);
    driver.runUntilIdle();
  }

  // The screen point of a row's centre, offset sideways by `dx`.
  QPointF rowPoint(const IndexPath& path, double dx = 0) {
    // The rectangle is in the table's scrolled content, so the result depends on the current
    // offset: at offset 440, row 12 spans 528 to 572 and its centre lies at y 550 − 440 = 110 on
    // screen. Take the point again after scrolling.
    const QRectF rect = table->rectForRowAtIndexPath(path);
    return table->convertPointTo(ui::rectCenter(rect), nullptr) + QPointF(dx, 0);
  }

  std::shared_ptr<TextRows> rows = std::make_shared<TextRows>();
  std::shared_ptr<ui::TableView> table = ui::View::create<ui::TableView>(QRectF(0, 0, 375, 667));
};

TEST_F(TableViewTest, AsksOnlyForVisibleRowsAndReusesCellsThatLeaveTheScreen) {
  // 667 points of 44-point rows: rows 0 … 15.
  EXPECT_EQ(rows->cellRequests, 16);
  EXPECT_EQ(table->contentSize(), QSizeF(375, 44000));
  EXPECT_EQ(visibleTexts(*table).first(), "Row 0");
  EXPECT_EQ(visibleTexts(*table).last(), "Row 15");

  std::set<const ui::TableViewCell*> firstCells;
  for (const auto& cell : table->visibleCells())
    firstCells.insert(cell.get());
  // Offset 22000 shows rows 500 to 515, because 22667 / 44 is about 515.2; none of them was on
  // screen before, so 16 more requests follow.
  table->setContentOffset(QPointF(0, 44 * 500));
  table->layoutIfNeeded();
  EXPECT_EQ(rows->cellRequests, 32);
  EXPECT_EQ(rows->cellsMade, 16) << "every row of the new screen reuses a cell that left";
  for (const auto& cell : table->visibleCells())
    EXPECT_TRUE(firstCells.count(cell.get()));
  EXPECT_EQ(table->indexPathsForVisibleRows().front(), IndexPath::forRow(500, 0));

  // Scrolling by part of a row asks for the one row that appears, nothing else.
  table->setContentOffset(QPointF(0, 44 * 500 + 40));
  table->layoutIfNeeded();
  // The view now spans 22040 to 22707: 4 points of row 500 remain in sight, and row 516, which
  // starts at 22704, adds the 33rd request.
  EXPECT_EQ(rows->cellRequests, 33);
  EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(499, 0)), nullptr);
  EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(516, 0))->textLabel()->text(),
            "Row 516");
}

TEST_F(TableViewTest, PlacesSectionsHeadersAndRowsAndFindsRowsByPoint) {
  rows->sections = {
      TextRows::numbered(QStringLiteral("A"), 3), {}, TextRows::numbered(QStringLiteral("C"), 2)};
  rows->headerTitles = {QStringLiteral("First"), QString(), QStringLiteral("Third")};
  const auto header = ui::View::create<ui::View>(QRectF(0, 0, 375, 100));
  table->setTableHeaderView(header);
  // The table has already measured the fixture's 1000 rows, so it must read the replaced sections
  // before its geometry is checked.
  table->reloadData();
  // header 100 | "First" 22 | 3 × 44 | empty section | "Third" 22 | 2 × 44
  EXPECT_EQ(table->rectForHeaderInSection(0), QRectF(0, 100, 375, 22));
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}), QRectF(0, 100 + 22 + 88, 375, 44));
  // An empty section without a title takes no height: it starts at 100 + 22 + 132 = 254, where
  // section 2 begins too.
  EXPECT_EQ(table->rectForSection(1), QRectF(0, 254, 375, 0));
  EXPECT_EQ(table->rectForRowAtIndexPath({2, 1}), QRectF(0, 254 + 22 + 44, 375, 44));
  EXPECT_EQ(table->contentSize().height(), 254 + 22 + 88);
  EXPECT_EQ(table->indexPathForRowAtPoint(QPointF(10, 130)), IndexPath::forRow(0, 0));
  EXPECT_EQ(table->indexPathForRowAtPoint(QPointF(10, 110)), std::nullopt) << "a header";
  EXPECT_EQ(table->indexPathForRowAtPoint(QPointF(10, 5000)), std::nullopt);
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}), QRectF());

  // Plain headers stay at the top while their section is on screen.
  table->setContentOffset(QPointF(0, 150));
  table->layoutIfNeeded();
  ASSERT_TRUE(table->headerViewForSection(0));
  // Section 0 runs from 100 to 254, so at offset 150 its header is held at 150 instead of its own
  // place at 100. The frame is in content coordinates, hence 150 and not 0.
  EXPECT_EQ(table->headerViewForSection(0)->frame().top(), 150);
  EXPECT_EQ(driver.find(QStringLiteral("First")) != nullptr, true);
}

TEST_F(TableViewTest, ScrollsARowToEachPosition) {
  // Top puts row 100 at 100 × 44 = 4400. Middle takes off half the spare height, 311.5, and Bottom
  // aligns the row's lower edge, 4444 − 667 = 3777. The last two cases hit the ends: row 999 would
  // want 43956 but stops at 43333, and row 2 would want a negative offset but stops at 0.
  struct Case {
    ui::TableViewScrollPosition position;
    int row;
    double offset;
  } cases[] = {
      {ui::TableViewScrollPosition::Top, 100, 4400},
      {ui::TableViewScrollPosition::Middle, 100, 4400 - (667 - 44) / 2.0},
      {ui::TableViewScrollPosition::Bottom, 100, 4400 + 44 - 667},
      {ui::TableViewScrollPosition::Top, 999, 44000 - 667},
      {ui::TableViewScrollPosition::Bottom, 2, 0},
  };
  for (const auto& c : cases) {
    table->scrollToRowAtIndexPath({0, c.row}, c.position, false);
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), c.offset) << c.row;
  }
  // None scrolls only as far as needed, so the start matters: from 0, row 20 ends at 924, below
  // the 667 visible points, and the offset becomes 257.
  table->setContentOffset(QPointF(0, 0));
  table->scrollToRowAtIndexPath({0, 20}, ui::TableViewScrollPosition::None, false);
  EXPECT_DOUBLE_EQ(table->contentOffset().y(), 21 * 44 - 667);
}

TEST_F(TableViewTest, ATapSelectsTheRowUnderTheFingerAndADragDoesNot) {
  driver.tap(rowPoint({0, 3}));
  EXPECT_EQ(rows->events, QStringList({"select 0.3"}));
  EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(3, 0));
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 3})->isSelected());

  driver.tap(rowPoint({0, 5}));
  EXPECT_EQ(rows->events, QStringList({"select 0.3", "deselect 0.3", "select 0.5"}));
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 3})->isSelected());

  rows->events.clear();
  driver.drag(rowPoint({0, 8}), rowPoint({0, 4}), 10, 3.0);
  EXPECT_TRUE(rows->events.isEmpty());
  EXPECT_FALSE(table->cellForRowAtIndexPath({0, 8})->isHighlighted());

  table->deselectRowAtIndexPath({0, 5}, true);
  EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
  EXPECT_TRUE(rows->events.isEmpty()) << "selection by code tells the delegate nothing";

  table->setAllowsMultipleSelection(true);
  // The drag left the table scrolled, so rows 1 and 2 are brought back on screen for the taps.
  table->setContentOffset(QPointF(0, 0));
  driver.tap(rowPoint({0, 1}));
  driver.tap(rowPoint({0, 2}));
  driver.tap(rowPoint({0, 1}));
  EXPECT_EQ(rows->events, QStringList({"select 0.1", "select 0.2", "deselect 0.1"}));
  EXPECT_EQ(table->indexPathsForSelectedRows(), ui::IndexPaths({{0, 2}}));
}

TEST_F(TableViewTest, SwipeToDeleteConfirmsAndReportsTheRowSwiped) {
  rows->editable = true;
  table->reloadData();
  table->setContentOffset(QPointF(0, 44 * 10));
  driver.runUntilIdle();

  driver.drag(rowPoint({0, 12}, 150), rowPoint({0, 12}, 0), 10, 0.5);
  driver.advance(0.5);
  EXPECT_EQ(table->rowShowingDeleteConfirmation(), IndexPath::forRow(12, 0));
  const auto confirm = driver.find(QStringLiteral("删除"));
  ASSERT_TRUE(confirm);

  // A tap elsewhere only closes it.
  driver.tap(rowPoint({0, 14}));
  driver.advance(0.5);
  EXPECT_EQ(table->rowShowingDeleteConfirmation(), std::nullopt);
  EXPECT_TRUE(rows->events.isEmpty());

  driver.drag(rowPoint({0, 12}, 150), rowPoint({0, 12}, 0), 10, 0.5);
  driver.advance(0.5);
  // Pressing the button makes the table call commitEditingStyle, where TextRows removes the string
  // and deletes the row; index 12 then holds Row 13.
  ASSERT_TRUE(driver.tap(*driver.find(QStringLiteral("删除"))));
  driver.advance(0.5);
  EXPECT_EQ(rows->events, QStringList({"delete 0.12"}));
  EXPECT_EQ(table->numberOfRowsInSection(0), 999);
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 12})->textLabel()->text(), "Row 13");
  EXPECT_EQ(table->rowShowingDeleteConfirmation(), std::nullopt);

  // A right-to-left swipe on a table that commits nothing scrolls nothing and deletes nothing.
  rows->editable = false;
  rows->events.clear();
  // The flag was changed without a reload, so the table has to ask the data source again when the
  // swipe comes.
  driver.drag(rowPoint({0, 12}, 150), rowPoint({0, 12}, 0), 10, 0.5);
  EXPECT_EQ(table->rowShowingDeleteConfirmation(), std::nullopt);
}

TEST_F(TableViewTest, EditingModeDeletesByControlAndReordersByHandle) {
  rows->editable = true;
  rows->movable = true;
  rows->sections = {TextRows::numbered(QStringLiteral("Row"), 6)};
  table->reloadData();
  table->setEditing(true, false);
  driver.runUntilIdle();

  // The handle sits at the right end of the row: drag row 1 below row 3.
  const QPointF handle = rowPoint({0, 1}, 187.5 - 20);
  // The handle is at x 355, 20 points in from the right edge. The finger goes from y 66, the
  // centre of row 1, down 93 points to 159, just past row 3's centre at 154.
  driver.drag(handle, handle + QPointF(0, 44 * 2 + 5), 20, 1.0);
  driver.advance(0.5);
  EXPECT_EQ(rows->events, QStringList({"move 0.1 to 0.3"}));
  EXPECT_EQ(rows->sections[0], QStringList({"Row 0", "Row 2", "Row 3", "Row 1", "Row 4", "Row 5"}));
  EXPECT_EQ(visibleTexts(*table), rows->sections[0]);
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 3})->frame().top(), 3 * 44);
  EXPECT_EQ(table->contentOffset().y(), 0) << "the drag moved the row, not the content";

  // Upwards, to the top.
  rows->events.clear();
  const QPointF last = rowPoint({0, 5}, 187.5 - 20);
  // From the centre of row 5 at 242 the finger ends at −22, above the table; the move still stops
  // at row 0.
  driver.drag(last, last - QPointF(0, 44 * 6), 20, 1.0);
  driver.advance(0.5);
  EXPECT_EQ(rows->events, QStringList({"move 0.5 to 0.0"}));
  EXPECT_EQ(visibleTexts(*table).first(), "Row 5");

  // The delete control opens the confirmation; confirming deletes that row.
  rows->events.clear();
  driver.tap(rowPoint({0, 2}, -187.5 + 19));
  driver.advance(0.5);
  EXPECT_EQ(table->rowShowingDeleteConfirmation(), IndexPath::forRow(2, 0));
  ASSERT_TRUE(driver.tap(*driver.find(QStringLiteral("删除"))));
  driver.advance(0.5);
  EXPECT_EQ(rows->events, QStringList({"delete 0.2"}));
  EXPECT_EQ(visibleTexts(*table), QStringList({"Row 5", "Row 0", "Row 3", "Row 1", "Row 4"}));
}

TEST_F(TableViewTest, UpdatesMoveTheRowsAroundAndABatchThatDoesNotAddUpReloads) {
  rows->sections = {TextRows::numbered(QStringLiteral("Row"), 5)};
  table->reloadData();
  driver.runUntilIdle();
  table->selectRowAtIndexPath(IndexPath::forRow(3, 0), false, ui::TableViewScrollPosition::None);

  rows->sections[0].removeAt(1);
  rows->sections[0].insert(0, QStringLiteral("New"));
  table->beginUpdates();
  // Deletions use the indices before the batch and insertions those after it: Row 1 goes from old
  // index 1, New arrives at new index 0. The selected Row 3 falls to 2 and rises back to 3.
  table->deleteRowsAtIndexPaths({{0, 1}}, ui::TableViewRowAnimation::Fade);
  table->insertRowsAtIndexPaths({{0, 0}}, ui::TableViewRowAnimation::Fade);
  table->endUpdates();
  driver.advance(0.5);
  EXPECT_EQ(visibleTexts(*table), QStringList({"New", "Row 0", "Row 2", "Row 3", "Row 4"}));
  EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(3, 0)) << "Row 3 stays selected";
  for (int row = 0; row < 5; ++row)
    EXPECT_EQ(table->cellForRowAtIndexPath({0, row})->frame().top(), row * 44);

  rows->sections[0][2] = QStringLiteral("Changed");
  table->reloadRowsAtIndexPaths({{0, 2}}, ui::TableViewRowAnimation::None);
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 2})->textLabel()->text(), "Changed");

  rt::LogCapture log;
  rows->sections[0].append(QStringLiteral("Unannounced"));
  // The table knew 5 rows and hears of one deletion, so it expects 4, but the data source reports
  // 6. It logs the mismatch and reads everything anew.
  table->deleteRowsAtIndexPaths({{0, 0}}, ui::TableViewRowAnimation::Fade);
  EXPECT_TRUE(log.contains(QStringLiteral("reloading instead")));
  EXPECT_EQ(table->numberOfRowsInSection(0), 6);
  EXPECT_EQ(visibleTexts(*table).last(), "Unannounced");
}

}  // namespace
