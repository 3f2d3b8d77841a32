/*
 * Checks how products are drawn in the market's rows, column titles and index tiles, and in two
 * smaller views, a section header with an arrow and a row with a check mark. Most tests build a
 * view without a list around it, give it a product made by makeProduct(), and compare texts,
 * colours, image names and frames with a table of cases. The last two also send touches, to see
 * which of them reach the click handlers.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "app/api/QVProducts.h"
#include "app/core/QVTool.h"
#include "app/market/QVBreedCell.h"
#include "app/market/QVHotSectionHeadView.h"
#include "app/market/QVMarketCell.h"
#include "app/market/QVMarketSectionHeadView.h"
#include "app/market/QVMarketStockHeadSubView.h"
#include "app/market/QVMarketStockHeadView.h"
#include "market_test_support.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/renderer.h"

namespace {

using markettest::MarketApp;

// An empty price, precision or change stands for a value the broker left out; `open` becomes the
// product's status.
std::shared_ptr<QVProduct> makeProduct(std::optional<double> price, std::optional<int> precision,
                                       std::optional<double> change, bool open = true) {
  auto product = std::make_shared<QVProduct>();
  product->name = QStringLiteral("欧元美元");
  product->symbol = QStringLiteral("EUR/USD");
  product->current_price = price;
  product->precision = precision;
  product->change_in_percent = change;
  product->status = open;
  return product;
}

// Lays the cell out at a fixed 375 by 54, since no table is there to size it.
std::shared_ptr<QVMarketCell> rowFor(std::shared_ptr<QVProduct> product) {
  auto cell = QVMarketCell::cell();
  cell->setFrame(QRectF(0, 0, 375, 54));
  cell->setProduct(std::move(product));
  cell->layoutIfNeeded();
  return cell;
}

TEST(QuoteRowTest, PriceTextFollowsThePrecisionInDouble) {
  MarketApp app;
  struct Case {
    std::optional<double> price;
    std::optional<int> precision;
    const char* text;
  };
  // A missing price reads NA, but zero is a price. With precision 0 or none the number is written
  // as it stands, so 100 gets no decimals. Precision 9 gives the same three decimals as 3, turning
  // 1.23456 into 1.235. The value 12345.6789 guards the use of double: a float would print
  // 12345.6787.
  const Case cases[] = {
      {std::nullopt, 2, "NA"},
      {0, 2, "0.00"},
      {1.5, 0, "1.5"},
      {1.5, std::nullopt, "1.5"},
      {100, std::nullopt, "100"},
      {1.23456, 3, "1.235"},
      {1.23456, 9, "1.235"},
      {12345.6789, 4, "12345.6789"},
      {1.0851234, 5, "1.08512"},
      {2036.1, 1, "2036.1"},
  };
  for (const Case& c : cases) {
    const auto cell = rowFor(makeProduct(c.price, c.precision, 0.5));
    EXPECT_EQ(cell->changeLabel()->text(), QString::fromUtf8(c.text))
        << c.price.value_or(-1) << " at " << c.precision.value_or(-1);
  }
}

TEST(QuoteRowTest, ChangeIsSignedAndColouredBySign) {
  MarketApp app;
  struct Case {
    std::optional<double> change;
    const char* text;
    QColor color;
  };
  // The sign and colour come from the value before rounding: 0.004 reads +0.00% in red and -0.004
  // reads -0.00% in green, though both round to zero. An exact zero has no sign and is green, and
  // a missing change is a black NA.
  const Case cases[] = {
      {1.254, "+1.25%", QVTool::redColor()},  {0.004, "+0.00%", QVTool::redColor()},
      {0, "0.00%", QVTool::greenColor()},     {-0.004, "-0.00%", QVTool::greenColor()},
      {-0.8, "-0.80%", QVTool::greenColor()}, {std::nullopt, "NA", QColor(Qt::black)},
  };
  for (const Case& c : cases) {
    const auto cell = rowFor(makeProduct(1.5, 2, c.change));
    EXPECT_EQ(cell->perLabel()->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(cell->perLabel()->textColor(), c.color) << c.text;
  }
}

TEST(QuoteRowTest, AClosedMarketIsGreyWhateverThePageGaveAndTheAlertMarkerFollowsTheMode) {
  MarketApp app;
  auto product = makeProduct(1.5, 2, 0.5, false);
  product->subscribe = true;
  auto cell = QVMarketCell::cell();
  // Stands for a colour given by the page; setting a product whose market is closed must replace
  // it with the grey.
  cell->setBackgroundColor(Qt::yellow);
  cell->setProduct(product);
  EXPECT_EQ(cell->backgroundColor(), QVTool::colorWithHexString(QStringLiteral("#f5f5f5")));
  EXPECT_EQ(cell->marketIcon()->image().name(), QStringLiteral("mar_ico_close"));
  EXPECT_EQ(cell->marketDivider()->image().name(), QStringLiteral("mar_con_clo_split"));
  EXPECT_FALSE(cell->remindImageView()->isHidden());

  // The pin button takes the place of the price and the alert marker. Leaving the mode must
  // restore the marker from the product's subscribe flag, not simply leave it hidden.
  cell->showTop();
  EXPECT_TRUE(cell->remindImageView()->isHidden());
  EXPECT_TRUE(cell->changeLabel()->isHidden());
  EXPECT_FALSE(cell->topButton()->isHidden());
  cell->dismissTop();
  EXPECT_FALSE(cell->remindImageView()->isHidden()) << "the marker comes back with the mode";
  EXPECT_TRUE(cell->topButton()->isHidden());

  // The same product object is changed and set again, so the cell has to read it afresh; skipping
  // a pointer it already holds would leave the old look.
  product->subscribe = false;
  product->status = true;
  cell->setProduct(product);
  EXPECT_TRUE(cell->remindImageView()->isHidden());
  EXPECT_EQ(cell->backgroundColor(), QColor(Qt::white));
  EXPECT_EQ(cell->marketIcon()->image().name(), QStringLiteral("mar_ico_open"));
}

TEST(QuoteRowTest, PinButtonAndTopCaptionStandOverEachOtherByScreenHeight) {
  const std::pair<double, double> rows[] = {
      {480, 75}, {568, 75}, {667, 105}, {736, 125}, {812, 75}};
  for (const auto& [height, inset] : rows)
    EXPECT_EQ(QVMarketCell::topButtonRightInset(height), inset) << height;
  // Each inset is 25 more than the pin button's for the same height, such as 130 against 105,
  // because the caption is placed by its right edge and the button by its centre.
  const std::pair<double, double> heads[] = {
      {480, 100}, {568, 100}, {667, 130}, {736, 150}, {812, 100}};
  for (const auto& [height, inset] : heads)
    EXPECT_EQ(QVMarketSectionHeadView::topLabelRightInset(height), inset) << height;

  MarketApp app(QSizeF(375, 667));
  const auto head = ui::View::create<QVMarketSectionHeadView>();
  head->setFrame(QRectF(0, 0, 375, 39));
  head->layoutIfNeeded();
  EXPECT_TRUE(head->topLabel()->isHidden());
  head->showTop();
  EXPECT_EQ(head->topLabel()->frame().right(), 375 - 130);
  EXPECT_EQ(head->moveLabel()->frame().right(), 375 - 10);
  EXPECT_TRUE(head->labels()[1]->isHidden());
  EXPECT_FALSE(head->labels()[0]->isHidden()) << "品种 never hides";
  head->dismissTop();
  EXPECT_FALSE(head->labels()[2]->isHidden());
  EXPECT_TRUE(head->moveLabel()->isHidden());

  // At 667 points the button's centre stands 105 from the right, within the caption that ends 130
  // from the right plus its offset of 25.
  const auto cell = rowFor(makeProduct(1.5, 2, 0.5));
  cell->showTop();
  cell->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(cell->topButton()->center().x(), cell->contentView()->bounds().width() - 105);
}

TEST(IndexHeadTest, TilesShowPriceAndChangeAndIgnoreTapsWithoutAProduct) {
  MarketApp app;
  struct Case {
    double price;
    double change;
    std::optional<int> precision;
    const char* priceText;
    const char* changeText;
    bool rises;
  };
  // The amount is worked back from the percentage: 3300 at 1.5% stood at 3300 / 1.015 = 3251.23
  // before, a rise of 48.77. At -2%, 24000.5 / 0.98 = 24490.31 gives -489.81. No change counts as
  // not rising, so it is green with the down arrow. Without a precision the price loses its
  // decimals, but the amount keeps two.
  const Case cases[] = {
      {3300, 1.5, 2, "3300.00", "48.77  1.50%", true},
      {24000.5, -2, 1, "24000.5", "-489.81  -2.00%", false},
      {3300, 0, 2, "3300.00", "0.00  0.00%", false},
      {3300.4, 1.5, std::nullopt, "3300", "48.77  1.50%", true},
  };
  for (const Case& c : cases) {
    const auto tile = ui::View::create<QVMarketStockHeadSubView>();
    tile->setProduct(makeProduct(c.price, c.precision, c.change));
    EXPECT_EQ(tile->priceLabel()->text(), QString::fromUtf8(c.priceText));
    EXPECT_EQ(tile->perLabel()->text(), QString::fromUtf8(c.changeText));
    const QColor color = c.rises ? QVTool::redColor() : QVTool::greenColor();
    EXPECT_EQ(tile->priceLabel()->textColor(), color);
    EXPECT_EQ(tile->perLabel()->textColor(), color);
    EXPECT_EQ(tile->arrowView()->image().name(),
              c.rises ? QStringLiteral("arrow_up") : QStringLiteral("arrow_down"));
  }

  const auto head = ui::View::create<QVMarketStockHeadView>();
  std::vector<std::shared_ptr<QVProduct>> tapped;
  head->setDidClick([&](const std::shared_ptr<QVProduct>& p) { tapped.push_back(p); });
  // The event is sent straight to the tile, which has no product yet, so the head must not call
  // the handler.
  head->views()[0]->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  EXPECT_TRUE(tapped.empty()) << "no answer yet";

  auto answer = std::make_shared<QVProducts>();
  // One product for several tiles: the first is filled, the second stays blank and goes on
  // ignoring touches.
  answer->products = {makeProduct(3300, 2, 1.5)};
  head->setProducts(answer);
  EXPECT_EQ(head->views()[1]->priceLabel()->text(), QString()) << "an answer of one product";
  head->views()[1]->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  EXPECT_TRUE(tapped.empty());
  head->views()[0]->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  ASSERT_EQ(tapped.size(), 1u);
  // Compares pointers: the handler receives the very product from the answer.
  EXPECT_EQ(tapped[0], answer->products[0]);
}

TEST(UnreferencedViewsTest, HeaderArrowsAndCheckMarksFindTheirDrawings) {
  MarketApp app;
  const auto up = QVHotSectionHeadView::sectionWithDirection(true);
  EXPECT_EQ(up->canTransButton()->imageForState(ui::ControlState::Normal).name(),
            QStringLiteral("qv_arrow_top"));
  const auto down = QVHotSectionHeadView::sectionWithDirection(false);
  EXPECT_EQ(down->canTransButton()->imageForState(ui::ControlState::Normal).name(),
            QStringLiteral("qv_arrow_bottom"));
  int taps = 0;
  down->setDidClick([&](QVHotSectionHeadView&) { ++taps; });
  down->setTitle(QStringLiteral("热门品种"));

  const auto row = ui::View::create<QVBreedCell>(ui::TableViewCellStyle::Default, "breed");
  // The breed's own flag is true, yet the row stays unselected until setIsSelect() is called.
  row->fillCellWithBreed({QStringLiteral("外汇"), true});
  EXPECT_FALSE(row->isSelect()) << "filling leaves the flag alone";
  row->setIsSelect(true);
  EXPECT_FALSE(row->checkView()->image().isNull()) << "the @2x name finds its drawing";
  row->setIsSelect(false);
  EXPECT_EQ(row->checkView()->image().name(), QStringLiteral("qv_check_noselect"));
  row->fillCellWithBreed({QStringLiteral("贵金属与能源"), false});

  // The gallery: both views as a person sees them.
  const auto gallery = ui::View::create<ui::View>(QRectF(0, 0, 375, 200));
  gallery->setBackgroundColor(Qt::white);
  up->setTitle(QStringLiteral("已收起"));
  up->setFrame(QRectF(0, 10, 375, 40));
  down->setFrame(QRectF(0, 60, 375, 40));
  row->setFrame(QRectF(0, 110, 375, 44));
  // A second row, selected, so that the picture shows both states of the check mark.
  const auto selected = ui::View::create<QVBreedCell>(ui::TableViewCellStyle::Default, "breed");
  selected->fillCellWithBreed({QStringLiteral("美股"), true});
  selected->setIsSelect(true);
  selected->setFrame(QRectF(0, 154, 375, 44));
  for (const auto& view : std::vector<std::shared_ptr<ui::View>>{up, down, row, selected})
    gallery->addSubview(view);
  // The gallery is not in a window yet, so it is laid out by hand before it is rendered.
  gallery->layoutIfNeeded();
  const QString folder = qEnvironmentVariable("QV_TEST_OUTPUT") + QStringLiteral("/snapshots");
  QDir().mkpath(folder);
  EXPECT_TRUE(ui::Renderer::render(*gallery, 2).save(folder + "/market_unreferenced_views.png"));

  // The tap goes to a point on the screen, so the header must be in the visible window before it
  // can be hit.
  app.window->addSubview(gallery);
  app.window->makeKeyAndVisible();
  app.driver.tap(ui::TestDriver::screenCenter(*down));
  EXPECT_EQ(taps, 1) << "the cover takes the tap";
}

}  // namespace
