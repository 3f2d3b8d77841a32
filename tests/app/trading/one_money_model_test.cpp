// One holding, one money model: the broker's figures for a holding and every screen that shows
// it agree to the cent (the holding panel, the positions row, the position detail, the stop
// editor, the trading header).
#include <gtest/gtest.h>

#include "app/api/QVPositions.h"
#include "app/trading/QVHoldingFigures.h"
#include "app/trading/QVMarketPositionView.h"
#include "app/trading/QVPusherManger.h"
#include "app/trading/QVSurplusView.h"
#include "app/trading/QVTransactionCell.h"
#include "app/trading/QVTransactionDetailViewController.h"
#include "app/trading/QVTransactionTopView.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/text_field.h"
#include "tools/broker/position_book.h"
#include "trading_test_support.h"

namespace {

TEST(OneMoneyModelTest, EveryScreenShowsTheSameMoneyForOneHolding) {
  tradingtest::TradingApp app;
  // 3,000 euros bought at 1.08, worth 1.09 now: margin 1.08 × 3000 ÷ 100 = 32.40 dollars,
  // profit (1.09 − 1.08) × 3000 = 30.00 dollars, 92.59 % of the margin.
  app.server.withStore([](broker::Store& store) {
    store.account.book = broker::PositionBook(25000, {{101, 3000, 1.08}});
  });
  app.server.pinPrice("EUR/USD", 1.09);
  const auto& feed = QVPusherManger::sharedManager();
  app.signIn();
  ASSERT_TRUE(rt::runUntil(
      [&] {
        const auto& position = feed->position();
        return position && position->holds && position->holds->size() == 1;
      },
      20));
  const auto position = feed->position();
  const auto hold = position->holds->front();
  EXPECT_DOUBLE_EQ(*position->used_margin, 32.40) << "the broker's margin";
  EXPECT_DOUBLE_EQ(*hold->converted_profit_and_loss, 30.00) << "the broker's profit";

  auto panel = ui::View::create<QVMarketPositionView>(QRectF(0, 0, 375, 113));
  panel->setHolds(hold);
  EXPECT_EQ(panel->capitalLabel()->text(), QStringLiteral("32.40"));
  EXPECT_EQ(panel->profit_and_lossLabel()->text(), QStringLiteral("30.00(92.59%)"));

  auto header = QVTransactionTopView::init();
  header->setPositions(position);
  EXPECT_EQ(header->positionValue()->text(), QStringLiteral("$32.40")) << "the margin in use";

  auto table = ui::View::create<ui::TableView>(QRectF(0, 0, 375, 600));
  const auto row = QVTransactionCell::cellWithTableView(*table);
  row->fillCellWithQvHolds(hold);
  EXPECT_EQ(row->profitandLabel()->text(), QStringLiteral("30.00"));
  EXPECT_EQ(row->percentageLabel()->text(), QStringLiteral("92.59%"));

  auto detail = ui::ViewController::create<QVTransactionDetailViewController>();
  detail->setHold(hold);
  app.show(detail);
  ASSERT_TRUE(detail->capitalLabel() && detail->earnLabel() && detail->profitandLabel());
  EXPECT_EQ(detail->capitalLabel()->text(), QStringLiteral("32.40"));
  EXPECT_EQ(detail->earnLabel()->text(), QStringLiteral("30.00"));
  EXPECT_EQ(detail->profitandLabel()->text(), QStringLiteral("92.59%"));

  // The stop-profit editor at the price the holding is worth now: the amount it would make.
  auto stopProfit = ui::View::create<QVSurplusView>(QVSurplusView::kStopProfit, "USD");
  stopProfit->setAverPrice(*hold->avg_px);
  stopProfit->setNum(QVHoldingFigures::wholeQty(*hold));
  stopProfit->sinceTextField()->setText(QStringLiteral("1.09"));
  stopProfit->numChange(*stopProfit->sinceTextField());
  EXPECT_EQ(stopProfit->amountTextField()->text(), QStringLiteral("30.00000"));
}

}  // namespace
