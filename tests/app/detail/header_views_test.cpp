/*
 * Checks the two-row price header of a product: texts, colours and frames after a record or a
 * price tick goes in. A test fills a record, gives it to a row with setProduct and reads the
 * labels; the tick tests then call setPushProduct. The record normally goes first, because a tick
 * is measured with what it holds: the previous close for the percentage and the precision for the
 * spread's factor. The last two tests drive the whole header, which passes both objects on to its
 * rows.
 */
#include <gtest/gtest.h>

#include "app/api/QVProduct.h"
#include "app/core/QVTool.h"
#include "app/detail/QVMarketDetialHeadView.h"
#include "app/detail/QVMarketPriceView.h"
#include "app/detail/QVMarketTopView.h"
#include "platform/runtime/device.h"
#include "platform/ui/controls/label.h"
#include "tests/app/trading/trading_test_support.h"

namespace {

const QColor kBlack(Qt::black);

// Makes a new record with only these four fields filled, so a test can change its own freely; bid,
// offer and previous close are left to the caller. A std::nullopt stands for a value the record
// lacks.
std::shared_ptr<QVProduct> record(std::optional<double> price, std::optional<double> change,
                                  std::optional<int> precision, std::optional<qint64> leverage) {
  auto made = std::make_shared<QVProduct>();
  made->current_price = price;
  made->change_in_percent = change;
  made->precision = precision;
  made->leverage = leverage;
  return made;
}

class HeaderViewsTest : public ::testing::Test {
 protected:
  // The lengths expected below, such as 39, 64 and 16.5, are those of a screen 375 points wide, so
  // the size is set before a view is created.
  void SetUp() override { rt::Device::current().setScreenSizeForTesting(QSizeF(375, 667)); }
  // The empty size keeps this test's screen from carrying over into tests that run later in the
  // same process.
  void TearDown() override { rt::Device::current().setScreenSizeForTesting(QSizeF()); }
};

TEST_F(HeaderViewsTest, ThePriceRowShowsTheRecordsPriceChangeAndLeverage) {
  const QColor up = QVTool::redColor();
  const QColor down = QVTool::greenColor();
  struct Case {
    const char* name;
    std::shared_ptr<QVProduct> product;
    const char* price;
    QColor priceColor;
    const char* change;
    QColor changeColor;
    const char* leverage;
  };
  // Both colours follow the sign of the change, not the price: a missing change turns even a
  // present price black, and zero counts as a fall. A missing price is black too, beside a change
  // that keeps its red. A positive precision fixes the decimals, so 1.234567 at 5 rounds to
  // 1.23457; 0 or none prints the number as it is, so 16523.8 does not become 16524.
  const Case cases[] = {
      {"up", record(1.234567, 1.5, 5, 100), "1.23457", up, "1.50%", up, "1:100"},
      {"down", record(1702.5, -0.25, 2, 50), "1702.50", down, "-0.25%", down, "1:50"},
      {"zero change falls", record(7, 0, 2, 10), "7.00", down, "0.00%", down, "1:10"},
      {"no change", record(7.1, std::nullopt, 2, std::nullopt), "7.10", kBlack, "--", kBlack, "--"},
      {"precision 0 is plain", record(16523.8, 1, 0, 50), "16523.8", up, "1.00%", up, "1:50"},
      {"no precision is plain", record(12, 1, std::nullopt, 50), "12", up, "1.00%", up, "1:50"},
      {"no price", record(std::nullopt, 1, 2, 50), "--", kBlack, "1.00%", up, "1:50"},
      // Prices are computed in double: single precision would print 1234.5677.
      {"double", record(1234.5678, 1, 4, 1), "1234.5678", up, "1.00%", up, "1:1"},
  };
  for (const Case& c : cases) {
    const auto row = ui::View::create<QVMarketTopView>(QRectF(0, 0, 375, 39));
    // Before any record the row shows dashes on both sides of the colon; a record without leverage
    // gives a single "--" instead, as the "no change" case expects.
    EXPECT_EQ(row->leverageLabel()->text(), QStringLiteral("--:--"));
    row->setProduct(c.product);
    EXPECT_EQ(row->priceLabel()->text(), QString::fromUtf8(c.price)) << c.name;
    EXPECT_EQ(row->priceLabel()->textColor(), c.priceColor) << c.name;
    EXPECT_EQ(row->scopeLabel()->text(), QString::fromUtf8(c.change)) << c.name;
    EXPECT_EQ(row->scopeLabel()->textColor(), c.changeColor) << c.name;
    EXPECT_EQ(row->leverageLabel()->text(), QString::fromUtf8(c.leverage)) << c.name;
  }
}

TEST_F(HeaderViewsTest, ATickIsMeasuredAgainstTheRecordsPreviousClose) {
  const QColor up = QVTool::redColor();
  const QColor down = QVTool::greenColor();
  struct Case {
    const char* name;
    std::optional<double> prevClose;
    std::optional<double> price;
    std::optional<int> precision;
    const char* priceText;
    QColor priceColor;
    const char* change;
    QColor changeColor;
  };
  // The percentage is (price - previous close) / previous close * 100: 7.07 against 7.0 gives 0.07
  // / 7 = 1.00%, and 7.98 against 8.0 gives -0.02 / 8 = -0.25%. A previous close of 0 cannot be a
  // divisor and counts as missing: the price still shows, in black, with dashes for the change.
  const Case cases[] = {
      {"up", 7.0, 7.07, 2, "7.07", up, "1.00%", up},
      {"down", 8.0, 7.98, 2, "7.98", down, "-0.25%", down},
      {"unchanged", 7.2, 7.2, 2, "7.20", down, "0.00%", down},
      {"no previous close", std::nullopt, 7.1, 2, "7.10", kBlack, "--", kBlack},
      {"previous close 0", 0.0, 7.1, 2, "7.10", kBlack, "--", kBlack},
      {"no price", 7.0, std::nullopt, 2, "--", kBlack, "--", kBlack},
      {"the tick's own precision", 7.0, 7.07, 3, "7.070", up, "1.00%", up},
  };
  for (const Case& c : cases) {
    const auto row = ui::View::create<QVMarketTopView>(QRectF(0, 0, 375, 39));
    // The record has its own price of 7 and change of 1%, so the cases that expect dashes also
    // prove that a tick leaves no stale value from the record on the row.
    auto product = record(7, 1, 2, 100);
    product->prev_close = c.prevClose;
    row->setProduct(product);
    auto tick = std::make_shared<QVPushProduct>();
    tick->price = c.price;
    tick->precision = c.precision;
    row->setPushProduct(tick);
    EXPECT_EQ(row->priceLabel()->text(), QString::fromUtf8(c.priceText)) << c.name;
    EXPECT_EQ(row->priceLabel()->textColor(), c.priceColor) << c.name;
    EXPECT_EQ(row->scopeLabel()->text(), QString::fromUtf8(c.change)) << c.name;
    EXPECT_EQ(row->scopeLabel()->textColor(), c.changeColor) << c.name;
    EXPECT_EQ(row->leverageLabel()->text(), QStringLiteral("1:100")) << "ticks keep the leverage";
  }
}

TEST_F(HeaderViewsTest, TheQuoteRowShowsBidOfferAndTheSpreadInPoints) {
  struct Case {
    const char* name;
    std::optional<double> bid;
    std::optional<double> offer;
    std::optional<int> precision;
    const char* sale;
    const char* buy;
    const char* spread;
  };
  // The spread is (offer - bid) times ten to the power of the precision, with one decimal: 0.0002
  // * 100000 = 20.0. At precision 0 that would be 6, yet dashes are expected, as for a missing
  // precision. A missing side blanks its own label and the spread, but not the other side's price.
  const Case cases[] = {
      {"five decimals", 1.23436, 1.23456, 5, "1.23436", "1.23456", "20.0"},
      {"two decimals", 1702.0, 1703.0, 2, "1702.00", "1703.00", "100.0"},
      {"precision 0", 16520.0, 16526.0, 0, "16520", "16526", "--"},
      {"no precision", 16520.5, 16526.0, std::nullopt, "16520.5", "16526", "--"},
      {"no bid", std::nullopt, 1.2, 5, "--", "1.20000", "--"},
      {"no offer", 1.2, std::nullopt, 5, "1.20000", "--", "--"},
  };
  for (const Case& c : cases) {
    const auto row = ui::View::create<QVMarketDetialHeadView>(QRectF(0, 0, 375, 64));
    auto product = std::make_shared<QVProduct>();
    product->bid_price = c.bid;
    product->offer_price = c.offer;
    product->precision = c.precision;
    row->setProduct(product);
    EXPECT_EQ(row->saleLabel()->text(), QString::fromUtf8(c.sale)) << c.name;
    EXPECT_EQ(row->buyLabel()->text(), QString::fromUtf8(c.buy)) << c.name;
    EXPECT_EQ(row->centerLabel()->text(), QString::fromUtf8(c.spread)) << c.name;
    EXPECT_EQ(row->saleLabel()->textColor(), QVTool::greenColor());
    EXPECT_EQ(row->buyLabel()->textColor(), QVTool::redColor());
  }
}

TEST_F(HeaderViewsTest, ATicksSpreadTakesItsPowerOfTenFromTheRecord) {
  const auto row = ui::View::create<QVMarketDetialHeadView>(QRectF(0, 0, 375, 64));
  auto tick = std::make_shared<QVPushProduct>();
  tick->bid_price = 1.5;
  tick->offer_price = 1.8;
  // Differs from the record's 3 below, so the result tells whose precision was used: 0.3 * 100
  // would read 30.0, while 0.3 * 1000 reads 300.0.
  tick->precision = 2;
  // Before any record the factor is 1.
  row->setPushProduct(tick);
  EXPECT_EQ(row->centerLabel()->text(), QStringLiteral("0.3"));
  auto product = std::make_shared<QVProduct>();
  product->precision = 3;
  row->setProduct(product);
  // The same tick goes in again, because the record has no bid or offer of its own and the new
  // factor shows only on a spread worked out from a tick.
  row->setPushProduct(tick);
  EXPECT_EQ(row->saleLabel()->text(), QStringLiteral("1.50"));
  EXPECT_EQ(row->centerLabel()->text(), QStringLiteral("300.0"));
  // The tick's own precision decides whether a spread shows at all.
  tick->precision = 0;
  row->setPushProduct(tick);
  EXPECT_EQ(row->centerLabel()->text(), QStringLiteral("--"));
  EXPECT_EQ(row->saleLabel()->text(), QStringLiteral("1.5"));
}

TEST_F(HeaderViewsTest, ThePriceHeaderStacksItsRowsAndFeedsBoth) {
  const auto header = ui::View::create<QVMarketPriceView>(QRectF(0, 64, 375, 103));
  // The rows' frames can be read only after a layout pass. They are in the header's own
  // coordinates, so its y of 64 plays no part: rows of 39 and 64 fill the height of 103.
  header->layoutIfNeeded();
  EXPECT_NEAR(header->topView()->frame().height(), 39, 0.001);
  EXPECT_NEAR(header->headView()->frame().top(), 39, 0.001);
  EXPECT_NEAR(header->headView()->frame().height(), 64, 0.001);
  EXPECT_EQ(header->topView()->priceLabel()->text(), QStringLiteral("--"));

  auto product = record(1.2, 0.5, 5, 100);
  product->bid_price = 1.19990;
  product->offer_price = 1.20010;
  product->prev_close = 1.1;
  header->setProduct(product);
  EXPECT_EQ(header->topView()->priceLabel()->text(), QStringLiteral("1.20000"));
  EXPECT_EQ(header->headView()->centerLabel()->text(), QStringLiteral("20.0"));
  auto tick = std::make_shared<QVPushProduct>();
  tick->price = 1.21;
  tick->bid_price = 1.2099;
  tick->offer_price = 1.2101;
  tick->precision = 5;
  header->setPushProduct(tick);
  EXPECT_EQ(header->pushProduct(), tick);
  EXPECT_EQ(header->topView()->priceLabel()->text(), QStringLiteral("1.21000"));
  EXPECT_EQ(header->headView()->buyLabel()->text(), QStringLiteral("1.21010"));
  EXPECT_EQ(header->product(), product) << "a tick never replaces the record";
}

TEST_F(HeaderViewsTest, TheRowsKeepTheirLabelsInPlaceAsTheTextsChange) {
  const auto header = ui::View::create<QVMarketPriceView>(QRectF(0, 64, 375, 103));
  auto product = record(1.08512, 0.25, 5, 100);
  product->bid_price = 1.08506;
  product->offer_price = 1.08518;
  // At precision 5 the second price prints as 16523.80000, longer than 1.08512, so the price label
  // has to grow and push the change label along. The same record object is changed and set again,
  // so the header must read it afresh although the pointer is equal.
  for (const double price : {1.08512, 16523.8}) {
    product->current_price = price;
    header->setProduct(product);
    header->layoutIfNeeded();
    const auto& top = *header->topView();
    const QRectF priceFrame = top.priceLabel()->frame();
    EXPECT_DOUBLE_EQ(priceFrame.left(), 16.5);
    EXPECT_NEAR(priceFrame.center().y(), 39.0 / 2, 0.5);
    EXPECT_GE(priceFrame.width(), top.priceLabel()->sizeThatFits(QSizeF()).width());
    EXPECT_DOUBLE_EQ(top.scopeLabel()->frame().left(), priceFrame.right() + 15);
    // The tops of the two labels may differ with their fonts, so the baselines are compared: each
    // frame's top plus the label's offset to its last baseline.
    EXPECT_NEAR(top.scopeLabel()->frame().top() + top.scopeLabel()->lastBaselineOffsetFromTop(),
                priceFrame.top() + top.priceLabel()->lastBaselineOffsetFromTop(), 0.5)
        << "one baseline";
    EXPECT_DOUBLE_EQ(top.leverageLabel()->frame().right(), 375 - 16.5);

    const auto& head = *header->headView();
    const QRectF sale = head.saleLabel()->frame();
    const QRectF buy = head.buyLabel()->frame();
    EXPECT_GE(sale.width(), head.saleLabel()->sizeThatFits(QSizeF()).width());
    EXPECT_GE(buy.width(), head.buyLabel()->sizeThatFits(QSizeF()).width());
    EXPECT_NEAR(sale.center().y(), 32, 0.5);
    EXPECT_NEAR(buy.center().y(), 32, 0.5);
    EXPECT_NEAR(head.centerLabel()->frame().center().x(), 187.5, 0.01);
    EXPECT_LT(sale.right(), head.centerLabel()->frame().left());
    EXPECT_GT(buy.left(), head.centerLabel()->frame().right());
  }
}

}  // namespace
