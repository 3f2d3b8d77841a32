// Pictures of the containers in their states, for a person to look at:
// $QV_TEST_OUTPUT/snapshots/containers-*.png.

#include <gtest/gtest.h>

#include "platform/graphics/font.h"
#include "platform/ui/containers/collection_view.h"
#include "platform/ui/containers/collection_view_flow_layout.h"
#include "platform/ui/containers/picker_view.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "tests/platform/ui_containers/containers_test_support.h"
#include "tests/platform/ui_containers/table_test_support.h"

namespace {

using containerstest::ScreenTest;
using containerstest::TextRows;

// Rows in every cell style and accessory.
class StyledRows : public TextRows {
 public:
  // Style repeats every four rows and accessory every three, so six rows already show each style
  // and each accessory. Row 3, for example, is Subtitle with a disclosure indicator, and row 4 is
  // Default with a checkmark.
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                           const ui::IndexPath& path) override {
    static const ui::TableViewCellStyle styles[] = {
        ui::TableViewCellStyle::Default, ui::TableViewCellStyle::Value1,
        ui::TableViewCellStyle::Value2, ui::TableViewCellStyle::Subtitle};
    const auto style = styles[path.row % 4];
    // The style is given when a cell is created, so each style has its own reuse identifier. With
    // a shared one, a row could receive a recycled cell of another style.
    const QString id = QStringLiteral("style%1").arg(path.row % 4);
    auto cell = table.dequeueReusableCellWithIdentifier(id);
    if (!cell) cell = ui::View::create<ui::TableViewCell>(style, id);
    cell->textLabel()->setText(sections[path.section][path.row]);
    // Not every style has a second label, so its pointer is tested before use.
    if (cell->detailTextLabel())
      cell->detailTextLabel()->setText(QStringLiteral("详情 %1").arg(path.row));
    // The None branch matters for recycled cells, which would otherwise keep the accessory of the
    // row they showed before.
    cell->setAccessoryType(path.row % 3 == 0   ? ui::TableViewCellAccessoryType::DisclosureIndicator
                           : path.row % 3 == 1 ? ui::TableViewCellAccessoryType::Checkmark
                                               : ui::TableViewCellAccessoryType::None);
    return cell;
  }
};

class ContainersGalleryTest : public ScreenTest {
 protected:
  // One object serves as data source and delegate. Running until idle lets the table lay out its
  // rows, so callers can take a picture or ask for row positions at once.
  std::shared_ptr<ui::TableView> addTable(ui::TableViewStyle style,
                                          const std::shared_ptr<TextRows>& rows) {
    auto table = ui::View::create<ui::TableView>(QRectF(0, 20, 375, 647), style);
    table->setDataSource(rows);
    table->setDelegate(rows);
    window->addSubview(table);
    driver.runUntilIdle();
    return table;
  }
};

// One plain table passes through its normal, editing and swiped states, then a grouped table shows
// the same rows. Each state is undone before the next picture, so the order of the steps matters.
TEST_F(ContainersGalleryTest, Tables) {
  auto rows = std::make_shared<StyledRows>();
  rows->sections = {TextRows::numbered(QStringLiteral("自选 行"), 6),
                    TextRows::numbered(QStringLiteral("股票 行"), 5)};
  rows->headerTitles = {QStringLiteral("第一组"), QStringLiteral("第二组")};
  rows->editable = true;
  rows->movable = true;
  auto plain = addTable(ui::TableViewStyle::Plain, rows);
  // An empty result stops the test at the first picture.
  ASSERT_FALSE(driver.saveSnapshot(QStringLiteral("containers-table-plain")).isEmpty());

  plain->selectRowAtIndexPath(ui::IndexPath::forRow(2, 0), false,
                              ui::TableViewScrollPosition::None);
  plain->setEditing(true, false);
  driver.runUntilIdle();
  driver.saveSnapshot(QStringLiteral("containers-table-editing"));
  // Editing ends before the swipe so that the next picture shows the swipe's own delete button and
  // not the editing controls.
  plain->setEditing(false, false);

  const QPointF row =
      plain->convertPointTo(ui::rectCenter(plain->rectForRowAtIndexPath({0, 3})), nullptr);
  // The finger starts 150 points right of the row's centre and ends on it, a leftward swipe in
  // window coordinates. Half a second more lets the row finish opening.
  driver.drag(row + QPointF(150, 0), row, 10, 0.5);
  driver.advance(0.5);
  // Guards the picture: without the delete button on screen the swipe did not open the row.
  ASSERT_TRUE(driver.find(QStringLiteral("删除")));
  driver.saveSnapshot(QStringLiteral("containers-table-swipe-to-delete"));
  // The grouped table takes the same rectangle, so the plain one has to leave the window first.
  plain->removeFromSuperview();

  auto grouped = addTable(ui::TableViewStyle::Grouped, rows);
  grouped->setTableFooterView(ui::View::create<ui::View>(QRectF(0, 0, 375, 0)));
  driver.runUntilIdle();
  driver.saveSnapshot(QStringLiteral("containers-table-grouped"));
}

// The header and footer have empty actions, so nothing ends a refresh by itself. The header stays
// in its refreshing state until the test ends it, which leaves time for the picture.
TEST_F(ContainersGalleryTest, RefreshStates) {
  auto rows = std::make_shared<TextRows>();
  rows->sections = {TextRows::numbered(QStringLiteral("行"), 8)};
  auto table = addTable(ui::TableViewStyle::Plain, rows);
  auto header = ui::RefreshHeader::create([] {});
  header->stateLabel()->setFont(gfx::Font::system(15));
  header->stateLabel()->setTextColor(QColor(0x99, 0x99, 0x99));
  header->lastUpdatedTimeLabel()->setTextColor(QColor(0xec, 0x36, 0x27));
  auto footer = ui::RefreshFooter::create([] {});
  footer->stateLabel()->setTextColor(QColor(0x99, 0x99, 0x99));
  ui::setRefreshHeader(*table, header);
  ui::setRefreshFooter(*table, footer);

  // The id ties the began, moved and ended touches together as one finger.
  const int finger = 77;
  window->handleTouches({{finger, ui::TouchPhase::Began, QPointF(200, 100)}});
  // Thirty moves of 10 points, 0.02 s apart, pull down by 300 points. Touches are sent by hand
  // because the picture below needs the finger still held.
  for (int y = 110; y <= 400; y += 10) {
    driver.advance(0.02);
    window->handleTouches({{finger, ui::TouchPhase::Moved, QPointF(200, y)}});
  }
  driver.saveSnapshot(QStringLiteral("containers-refresh-pulling"));
  window->handleTouches({{finger, ui::TouchPhase::Ended, QPointF(200, 400)}});
  driver.advance(0.5);
  // Taken half a second after the release, when the table has had time to settle with the header
  // showing.
  driver.saveSnapshot(QStringLiteral("containers-refresh-refreshing"));
  header->endRefreshing();
  // Time for the header to close before the footer changes, so the last picture shows both in
  // their final states. Eight rows do not fill the table, which leaves the footer in view without
  // scrolling.
  driver.advance(0.5);
  footer->endRefreshingWithNoMoreData();
  driver.runUntilIdle();
  driver.saveSnapshot(QStringLiteral("containers-refresh-idle-and-no-more-data"));
}

// Both views are dequeued by the identifiers "tile" and "head", which must match the registrations
// in the test.
class Tiles : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
 public:
  int numberOfItemsInSection(ui::CollectionView&, int) override { return 30; }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(
      ui::CollectionView& view, const ui::IndexPath& path) override {
    auto cell = view.dequeueReusableCellWithReuseIdentifier(QStringLiteral("tile"), path);
    // The modulo keeps the hue below 360, the limit for an HSV colour: row 15 gives 345 and row 16
    // wraps from 368 to 8.
    cell->setBackgroundColor(QColor::fromHsv((path.row * 23) % 360, 90, 235));
    cell->layer().setCornerRadius(6);
    return cell;
  }
  std::shared_ptr<ui::CollectionReusableView> viewForSupplementaryElementOfKind(
      ui::CollectionView& view, const QString& kind, const ui::IndexPath& path) override {
    auto head = view.dequeueReusableSupplementaryViewOfKind(kind, QStringLiteral("head"), path);
    head->setBackgroundColor(QColor(0xec, 0x36, 0x27));
    return head;
  }
};

TEST_F(ContainersGalleryTest, CollectionAndPicker) {
  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  // The side insets leave 345 of the 375 points. Three tiles take 315, and the remaining 30 make
  // two gaps of 15; a fourth tile would not fit.
  layout->setItemSize(QSizeF(105, 80));
  layout->setSectionInset({10, 15, 10, 15});
  layout->setHeaderReferenceSize(QSizeF(0, 60));
  auto tiles = std::make_shared<Tiles>();
  auto collection = ui::View::create<ui::CollectionView>(QRectF(0, 20, 375, 400), layout);
  collection->setBackgroundColor(Qt::white);
  // Cell class and header factory are registered before the data source is set, so they are known
  // by the time it dequeues a view.
  collection->registerCellClass<ui::CollectionViewCell>(QStringLiteral("tile"));
  collection->registerSupplementaryViewFactory(
      ui::kCollectionElementKindSectionHeader, QStringLiteral("head"),
      [] { return ui::View::create<ui::CollectionReusableView>(); });
  collection->setDataSource(tiles);
  collection->setDelegate(tiles);
  window->addSubview(collection);

  class Wheels : public ui::PickerViewDataSource, public ui::PickerViewDelegate {
   public:
    int numberOfComponentsInPickerView(ui::PickerView&) override { return 2; }
    int numberOfRowsInComponent(ui::PickerView&, int) override { return 12; }
    QString titleForRow(ui::PickerView&, int row, int component) override {
      return component == 0 ? QStringLiteral("%1 省").arg(row + 1)
                            : QStringLiteral("%1 市").arg(row + 1);
    }
  };
  auto wheels = std::make_shared<Wheels>();
  // The picker starts at y 440, below the collection's end at 420, so one picture holds both.
  auto picker = ui::View::create<ui::PickerView>(QRectF(0, 440, 375, 216));
  picker->setDataSource(wheels);
  picker->setDelegate(wheels);
  window->addSubview(picker);
  // Rows count from zero and titles from one, so the wheels rest on "5 省" and "8 市".
  picker->selectRow(4, 0, false);
  picker->selectRow(7, 1, false);
  driver.runUntilIdle();
  ASSERT_FALSE(driver.saveSnapshot(QStringLiteral("containers-collection-and-picker")).isEmpty());
}

}  // namespace
