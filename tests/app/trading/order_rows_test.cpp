#include <gtest/gtest.h>

#include "app/api/QVOrder.h"
#include "app/core/QVTool.h"
#include "app/trading/QVHistoryOrderCell.h"
#include "app/trading/QVOrderRowText.h"
#include "app/trading/QVTransTrustCell.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "trading_test_support.h"

namespace {

using tradingtest::TradingApp;

std::shared_ptr<QVOrder> order(std::optional<qint64> type, std::optional<int> precision = 5) {
  auto made = std::make_shared<QVOrder>();
  made->id = 700001;
  made->side = 1;
  made->ord_type = type;
  made->ord_type_name = QStringLiteral("委托");
  made->qty = 1000;
  made->price = 1.0842;
  made->stop_px = 1.0791;
  made->status_name = QStringLiteral("已报");
  made->last_updated = QStringLiteral("2017-03-08 09:41:07");
  made->product = std::make_shared<QVProduct>();
  made->product->name = QStringLiteral("欧元美元");
  made->product->precision = precision;
  return made;
}

template <class Cell>
std::shared_ptr<Cell> filledRow(const std::shared_ptr<QVOrder>& shown) {
  auto cell = ui::View::create<Cell>(ui::TableViewCellStyle::Default, Cell::kReuseIdentifier);
  cell->setFrame(QRectF(0, 0, 375, 59));
  cell->layoutIfNeeded();
  cell->fillCellWithOrder(shown);
  return cell;
}

QColor hex(const char* text) {
  return QVTool::colorWithHexString(QString::fromLatin1(text));
}

class OrderRowsTest : public ::testing::Test {
 protected:
  TradingApp app;
};

TEST_F(OrderRowsTest, ThePriceAndTheBadgeFollowTheOrderType) {
  struct Case {
    std::optional<qint64> type;
    std::optional<int> precision;
    const char* price;
    const char* badge;
  };
  const Case cases[] = {
      {2, 5, "1.08420", "#ff9600"},  // a limit order shows its price
      {3, 5, "1.07910", "#2998f5"},  // a stop order its stop price
      {1, 5, "--", "#ec3627"},       // a market order no price, even with one
      {7, 5, "--", "#ec3627"},
      {std::nullopt, 5, "--", "#ec3627"},
      {2, 3, "1.084", "#ff9600"},
      {2, 9, "1.084", "#ff9600"},  // any other precision gives three decimals
      {2, std::nullopt, "1", "#ff9600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    const auto cell = filledRow<QVTransTrustCell>(order(c.type, c.precision));
    EXPECT_EQ(cell->priceLabel()->text(), QString::fromLatin1(c.price));
    EXPECT_EQ(cell->tradeTypeLabel()->textColor(), hex(c.badge));
    EXPECT_EQ(cell->tradeTypeLabel()->layer().model().borderColor, hex(c.badge));
  }
  // A limit price with more digits than single precision holds is shown as sent, in double.
  auto precise = order(2, 8);
  precise->price = 38303.41234567;
  EXPECT_EQ(filledRow<QVTransTrustCell>(precise)->priceLabel()->text(),
            QStringLiteral("38303.41234567"));
}

TEST_F(OrderRowsTest, ARowShowsItsOrderAndPlaceholdersForWhatIsMissing) {
  const auto cell = filledRow<QVTransTrustCell>(order(2));
  EXPECT_EQ(cell->nameLabel()->text(), QStringLiteral("欧元美元"));
  EXPECT_EQ(cell->typeLabel()->text(), QStringLiteral("买"));
  EXPECT_EQ(cell->typeLabel()->textColor(), QVTool::redColor());
  EXPECT_EQ(cell->typeImageView()->backgroundColor(), QVTool::redColor());
  EXPECT_EQ(cell->timeLabel()->text(), QStringLiteral("03-08 09:41:07"));
  EXPECT_EQ(cell->numberLabel()->text(), QStringLiteral("1000"));
  EXPECT_EQ(cell->stateLabel()->text(), QStringLiteral("已报"));
  // The badge is its text plus 10 × 2 points, 5 right of the name; the status sits at five
  // sixths of the width.
  const QRectF badge = cell->tradeTypeLabel()->frame();
  EXPECT_NEAR(badge.left(), cell->nameLabel()->frame().right() + 5, 0.01);
  EXPECT_NEAR(cell->stateLabel()->frame().center().x(), 375.0 * 5 / 6, 0.01);
  EXPECT_TRUE(cell->deleteBtn()->isHidden()) << "no can_cancel";

  // Nothing at all: every placeholder, a sell in green, no delete button.
  cell->fillCellWithOrder(nullptr);
  EXPECT_EQ(cell->nameLabel()->text(), QStringLiteral("--"));
  EXPECT_EQ(cell->tradeTypeLabel()->text(), QStringLiteral("--"));
  EXPECT_EQ(cell->tradeTypeLabel()->textColor(), hex("#ec3627"));
  EXPECT_EQ(cell->typeLabel()->text(), QStringLiteral("卖"));
  EXPECT_EQ(cell->typeImageView()->backgroundColor(), QVTool::greenColor());
  EXPECT_EQ(cell->timeLabel()->text(), QStringLiteral(" -- "));
  EXPECT_EQ(cell->numberLabel()->text(), QStringLiteral("--"));
  EXPECT_EQ(cell->priceLabel()->text(), QStringLiteral("--"));
  EXPECT_EQ(cell->stateLabel()->text(), QStringLiteral("--"));

  // A time that is there but not in the local form shows the placeholder too.
  for (const char* stamp : {"2017-03-08T09:41:07+0800", "yesterday", ""}) {
    auto odd = order(2);
    odd->last_updated = QString::fromLatin1(stamp);
    cell->fillCellWithOrder(odd);
    EXPECT_EQ(cell->timeLabel()->text(), QStringLiteral(" -- ")) << stamp;
  }
  // Side 2 and no side both read as a sell.
  for (const std::optional<qint64> side : {std::optional<qint64>(2), std::optional<qint64>()}) {
    auto sold = order(2);
    sold->side = side;
    cell->fillCellWithOrder(sold);
    EXPECT_EQ(cell->typeLabel()->text(), QStringLiteral("卖"));
  }
}

TEST_F(OrderRowsTest, TheDeleteButtonFollowsCanCancelAndRunsTheBlock) {
  auto cancellable = order(2);
  cancellable->can_cancel = true;
  const auto cell = filledRow<QVTransTrustCell>(cancellable);
  ASSERT_FALSE(cell->deleteBtn()->isHidden());
  const QRectF raised = cell->stateLabel()->frame();
  EXPECT_NEAR(raised.center().y(), 59.0 / 2 - 5, 0.01);
  EXPECT_NEAR(cell->deleteBtn()->frame().top(), raised.bottom() + 3, 0.01);

  cell->deleteOrder();  // no block yet: nothing
  int deletes = 0;
  cell->setDelectOrderBlock([&deletes] { ++deletes; });
  cell->deleteBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  EXPECT_EQ(deletes, 1);

  // Reused for an order that cannot be cancelled: the button goes, the status re-centres.
  cell->fillCellWithOrder(order(2));
  EXPECT_TRUE(cell->deleteBtn()->isHidden());
  EXPECT_NEAR(cell->stateLabel()->frame().center().y(), 59.0 / 2, 0.01);
}

TEST_F(OrderRowsTest, TheHistoryRowAddsTheFillsAndKeepsItsStatusAtTheRightEdge) {
  auto partly = order(2);
  partly->filled = 400;
  partly->avg_px = 1.08415;
  partly->can_cancel = true;
  const auto cell = filledRow<QVHistoryOrderCell>(partly);
  EXPECT_EQ(cell->numberLabel()->text(), QStringLiteral("1000"));
  EXPECT_EQ(cell->priceLabel()->text(), QStringLiteral("1.08420"));
  EXPECT_EQ(cell->successNumberLabel()->text(), QStringLiteral("400"));
  EXPECT_EQ(cell->entrustMoneyLabel()->text(), QStringLiteral("1.08415"));
  EXPECT_NEAR(cell->stateLabel()->frame().right(), 375 - 10, 0.01);
  EXPECT_NEAR(cell->lineLabel()->frame().left(), cell->stateLabel()->frame().left() - 5, 0.01);
  EXPECT_NEAR(cell->successNumberLabel()->frame().right(), cell->lineLabel()->frame().left() - 5,
              0.01);
  EXPECT_NEAR(cell->entrustMoneyLabel()->frame().right(),
              cell->successNumberLabel()->frame().right(), 0.01);

  // A market order: no price in the middle, its fill price in the third column; missing fills.
  auto market = order(1);
  market->avg_px = 1.0843;
  cell->fillCellWithOrder(market);
  EXPECT_EQ(cell->priceLabel()->text(), QStringLiteral("--"));
  EXPECT_EQ(cell->entrustMoneyLabel()->text(), QStringLiteral("1.08430"));
  EXPECT_EQ(cell->successNumberLabel()->text(), QStringLiteral("--"));
  EXPECT_NEAR(cell->stateLabel()->frame().right(), 375 - 10, 0.01);
  market->avg_px.reset();
  cell->fillCellWithOrder(market);
  EXPECT_EQ(cell->entrustMoneyLabel()->text(), QStringLiteral(" -- "));
}

TEST_F(OrderRowsTest, ABlinkIsOnePulseOfTwoSecondsThatASecondSetDoesNotProlong) {
  const auto cell = filledRow<QVHistoryOrderCell>(order(2));
  cell->setIsBlink(true);
  ASSERT_TRUE(cell->isBlinking());
  EXPECT_EQ(cell->blinkView()->frame(), cell->contentView()->bounds());
  app.driver.advance(1.0);
  EXPECT_NEAR(cell->blinkView()->layer().presentation().opacity, 0.4, 0.05);
  cell->setIsBlink(true);  // within the pulse: no restart
  app.driver.advance(1.2);
  EXPECT_FALSE(cell->isBlinking());
  // Setting NO also pulses when none runs.
  cell->setIsBlink(false);
  EXPECT_TRUE(cell->isBlinking());
  app.driver.advance(2.5);
  EXPECT_FALSE(cell->isBlinking());
}

}  // namespace
