/*
 * Drives a two-wheel picker by code, drag, flick and tap, and compares the selected row with the
 * events its delegate recorded. Each wheel is a scroll view with rows 32 points high, so the tests
 * also read its offset to see that it rests on a whole row. The events tell the user's choices
 * apart from selections made by code.
 */
#include "platform/ui/containers/picker_view.h"

#include <gtest/gtest.h>

#include "platform/ui/containers/scroll_view.h"
#include "tests/platform/ui_containers/containers_test_support.h"

namespace {

using containerstest::ScreenTest;

// Titles are looked up without a range check, so the lists may shrink only together with a reload
// of that component.
class Areas : public ui::PickerViewDataSource, public ui::PickerViewDelegate {
 public:
  QStringList provinces{"北京", "上海", "广东", "浙江", "江苏", "四川", "湖北", "福建"};
  QStringList cities{"广州", "深圳", "珠海"};
  // One entry per reported selection, written as component:row, so "0:5" is row 5 of the first
  // wheel.
  QStringList events;

  int numberOfComponentsInPickerView(ui::PickerView&) override { return 2; }
  int numberOfRowsInComponent(ui::PickerView&, int component) override {
    return static_cast<int>(component == 0 ? provinces.size() : cities.size());
  }
  QString titleForRow(ui::PickerView&, int row, int component) override {
    return component == 0 ? provinces[row] : cities[row];
  }
  void didSelectRow(ui::PickerView&, int row, int component) override {
    events << QStringLiteral("%1:%2").arg(component).arg(row);
  }
};

class PickerViewTest : public ScreenTest {
 protected:
  PickerViewTest() {
    picker->setDataSource(areas);
    picker->setDelegate(areas);
    window->addSubview(picker);
    driver.runUntilIdle();
  }
  std::shared_ptr<Areas> areas = std::make_shared<Areas>();
  std::shared_ptr<ui::PickerView> picker =
      ui::View::create<ui::PickerView>(QRectF(0, 400, 375, 216));
};

TEST_F(PickerViewTest, WheelsSettleOnWholeRowsAndReportOnlyTheUsersChoice) {
  EXPECT_EQ(picker->numberOfComponents(), 2);
  EXPECT_EQ(picker->numberOfRowsInComponent(0), 8);
  EXPECT_EQ(picker->selectedRowInComponent(0), 0);
  EXPECT_TRUE(driver.find(QStringLiteral("北京")));

  picker->selectRow(2, 0, false);
  EXPECT_EQ(picker->selectedRowInComponent(0), 2);
  EXPECT_TRUE(areas->events.isEmpty()) << "selection by code is not reported";

  // A slow drag up by two and a half rows settles on row 5 (2 + 2.5 rounded up).
  const QPointF middle(94, 400 + 108);
  // From row 2 at 64 points, 81 points of travel lead to 145, or 4.53 rows. The extra point avoids
  // an exact half. Eight seconds make it slow enough to end without a fling.
  driver.drag(middle, middle - QPointF(0, 32 * 2.5 + 1), 20, 8.0);
  driver.advance(1);
  EXPECT_EQ(picker->selectedRowInComponent(0), 5);
  const auto wheel = picker->wheel(0);
  // Row 0 rests at minus the top inset, so adding the inset turns the offset into rows times 32.
  EXPECT_DOUBLE_EQ(wheel->contentOffset().y() + wheel->contentInset().top, 5 * 32);
  EXPECT_EQ(areas->events, QStringList({"0:5"}));

  // A flick ends on a whole row too; a tap on a row turns the wheel to it.
  driver.drag(middle, middle + QPointF(0, 60), 5, 0.05);
  driver.advance(3);
  const double resting = wheel->contentOffset().y() + wheel->contentInset().top;
  // Where the flick ends is left open; only a multiple of 32 is required.
  EXPECT_DOUBLE_EQ(resting, 32 * std::round(resting / 32));
  areas->events.clear();
  // The second wheel's centre row is at y 508, so 32 points lower is row 1.
  driver.tap(QPointF(281, 400 + 108 + 32));
  driver.advance(1);
  EXPECT_EQ(picker->selectedRowInComponent(1), 1);
  EXPECT_EQ(areas->events, QStringList({"1:1"}));

  // Fewer rows after a reload keep the selection in range.
  areas->cities = QStringList{"杭州"};
  // Row 1 was selected and only one row is left, so the selection falls back to 0.
  picker->reloadComponent(1);
  EXPECT_EQ(picker->selectedRowInComponent(1), 0);
}

}  // namespace
