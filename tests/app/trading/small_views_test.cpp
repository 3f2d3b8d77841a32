/*
 * Exercises the small trading views on their own, from the holding row and the stop price editor
 * to the timed notices. A test builds a view, feeds it a holding, a snapshot, typed text or a
 * button event, then reads back label texts, colours, frames or block calls. Expected texts are
 * worked out by hand in tables, and one view is often refilled row after row, so leftovers from
 * the previous row would show. The fixture keeps an app alive around the views, and tests of timed
 * notices advance the driver's clock instead of sleeping.
 */
#include <gtest/gtest.h>

#include "app/core/QVTool.h"
#include "app/trading/QVConnectingTitleView.h"
#include "app/trading/QVHoldingFigures.h"
#include "app/trading/QVMarketPositionView.h"
#include "app/trading/QVPositionChangeHUDView.h"
#include "app/trading/QVRadioView.h"
#include "app/trading/QVSurplusView.h"
#include "app/trading/QVTradeDetailFooterView.h"
#include "app/trading/QVTradingSmallViews.h"
#include "app/trading/QVTransDetailCell.h"
#include "app/trading/QVTransactionTopView.h"
#include "platform/graphics/image.h"
#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/layer.h"
#include "trading_test_support.h"

namespace {

using tradingtest::holding;
using tradingtest::TradingApp;

// The digits may come with or without a leading #; the tables below use both, as in #ec3627 and
// 188808.
QColor hex(const char* text) {
  return QVTool::colorWithHexString(QString::fromLatin1(text));
}

// GoogleTest builds a new fixture object for each test, so each gets an app of its own.
class SmallViewsTest : public ::testing::Test {
 protected:
  TradingApp app;
};

TEST(HoldingFiguresTest, QuantitiesNeverOverflowAndDivisorsAreChecked) {
  // Fractions are cut toward zero, so -3.9 becomes -3 and not the -4 that rounding down would
  // give.
  EXPECT_EQ(QVHoldingFigures::wholeNumber(-3.9), -3);
  EXPECT_EQ(QVHoldingFigures::wholeNumber(0.6), 0);
  EXPECT_EQ(QVHoldingFigures::wholeNumber(NAN), 0);
  EXPECT_EQ(QVHoldingFigures::wholeNumber(std::nullopt), 0);
  // The limit is 2^53, up to which a double holds whole numbers exactly. Larger values and
  // infinities are clamped to it; converting a double outside the integer's range would be
  // undefined in C++.
  EXPECT_EQ(QVHoldingFigures::wholeNumber(1e300), 9007199254740992LL);
  EXPECT_EQ(QVHoldingFigures::wholeNumber(-INFINITY), -9007199254740992LL);

  // The arguments are symbol, quantity, average price, value and leverage. Dereferencing copies
  // the holding, so its fields can be changed below.
  QVHolds flat = *holding("X", 2, 0, 110, 5);
  EXPECT_FALSE(QVHoldingFigures::profitPercent(flat)) << "no average price";
  flat = *holding("X", 2, 50, 110, 0);
  EXPECT_FALSE(QVHoldingFigures::capital(flat)) << "no leverage";
  flat.leverage.reset();
  EXPECT_FALSE(QVHoldingFigures::capital(flat));
  // The price is the size of value over quantity. With a quantity of 0 the division is left out
  // and |-250| = 250 comes back.
  const QVHolds zero = *holding("X", 0, 100, -250, 10);
  EXPECT_EQ(QVHoldingFigures::latestPrice(zero), 250) << "a quantity of 0 divides by nothing";
}

TEST_F(SmallViewsTest, TheHoldingHeaderRowShowsSideNameSymbolAndLatestPrice) {
  auto cell = ui::View::create<QVTransDetailCell>(ui::TableViewCellStyle::Default,
                                                  QVTransDetailCell::kReuseIdentifier);
  cell->setFrame(QRectF(0, 0, 375, 58));
  struct Case {
    double qty;
    double value;
    int precision;
    bool named;
    bool isShort;
    const char* price;
    const char* name;
    const char* symbol;
  };
  // The price is |value / quantity|: -201.5 / -2 = 100.75 and 3.45 / 3 = 1.150. A quantity of 0
  // shows the value's size itself and counts as short, so the side test is not simply quantity
  // below 0. Precisions of 9 and -1 give three decimals, as 3 does.
  const Case cases[] = {
      {-2, -201.5, 2, true, true, "100.75", "XAU/USD", "XAU/USD"},
      {0, -201.5, 2, true, true, "201.50", "XAU/USD", "XAU/USD"},
      {3, 3.45, 3, true, false, "1.150", "XAU/USD", "XAU/USD"},
      {3, 3.45, 9, false, false, "1.150", "--,", "--"},
      {3, 3.45, -1, true, false, "1.150", "XAU/USD", "XAU/USD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    auto hold = holding(QStringLiteral("XAU/USD"), c.qty, 100, c.value, 10, 0, c.precision);
    if (!c.named) {
      hold->name.reset();
      hold->symbol.reset();
    }
    // One cell is filled again and again, as a table reuses it: the last row must bring back the
    // name after the unnamed row replaced it.
    cell->fillCellWithQvHolds(hold);
    EXPECT_EQ(cell->showsShort(), c.isShort);
    EXPECT_EQ(cell->currentPriceLabel()->text(), QString::fromLatin1(c.price));
    EXPECT_EQ(cell->nameLabel()->text(), QString::fromUtf8(c.name));
    EXPECT_EQ(cell->codeLabel()->text(), QString::fromLatin1(c.symbol));
  }
  EXPECT_EQ(cell->hintLabel()->text(), QStringLiteral("最新价"));
  EXPECT_NEAR(cell->currentPriceLabel()->frame().right(), 375 - 10, 0.01);
  EXPECT_NEAR(cell->currentPriceLabel()->frame().bottom(), cell->nameLabel()->frame().bottom(),
              0.01);
}

TEST_F(SmallViewsTest, TheFooterSwitchesLooksAndStaysTouchable) {
  auto footer = ui::View::create<QVTradeDetailFooterView>(QRectF(0, 0, 375, 54));
  std::vector<int> taps;
  // Fresh: the off look, but the buttons take taps.
  EXPECT_EQ(footer->backgroundColor(), QColor::fromRgbF(0.5, 0.5, 0.5));
  footer->sellBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);  // no block
  footer->setSelectBlock([&taps](int tag) { taps.push_back(tag); });
  footer->sellBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  // One entry proves that the tap sent before the block was set is dropped, not kept for later.
  // The value is the sell button's tag.
  EXPECT_EQ(taps, std::vector<int>{10001});

  footer->setActionsEnabled(false);
  EXPECT_TRUE(footer->isUserInteractionEnabled());
  for (const auto& button : footer->buttons())
    EXPECT_FALSE(button->isUserInteractionEnabled());
  EXPECT_EQ(footer->addBtn()->imageForState(ui::ControlState::Normal).name(),
            gfx::Image::named(QStringLiteral("guide_ico_add_no")).name());

  footer->setActionsEnabled(true);
  EXPECT_EQ(footer->backgroundColor(), hex("#ec3627"));
  for (const auto& button : footer->buttons()) {
    EXPECT_TRUE(button->isUserInteractionEnabled());
    EXPECT_EQ(button->titleColorForState(ui::ControlState::Highlighted),
              QColor::fromRgbF(2.0 / 3, 2.0 / 3, 2.0 / 3));
  }
  EXPECT_EQ(footer->leadBtn()->imageForState(ui::ControlState::Normal).name(),
            gfx::Image::named(QStringLiteral("guide_ico_lead")).name());
}

TEST_F(SmallViewsTest, TheAccountHeaderShowsTheSnapshotInDollars) {
  const auto header = QVTransactionTopView::init();
  ASSERT_TRUE(header);
  struct Case {
    std::optional<double> account;
    std::optional<double> used;
    const char* value;
    const char* usable;
    const char* margin;
  };
  // Usable is account minus used margin: 1234.5 - 200 = 1034.50. A missing margin counts as 0
  // there though its own label shows dashes, while a missing account leaves usable unknown too.
  const Case cases[] = {
      {1234.5, 200, "$1234.50", "$1034.50", "$200.00"},
      {1234.5, std::nullopt, "$1234.50", "$1234.50", "-- --"},
      {std::nullopt, 200, "-- --", "-- --", "$200.00"},
      // Seven significant digits no longer hold the cents: the figures stay exact.
      {98765432.15, 1234567.89, "$98765432.15", "$97530864.26", "$1234567.89"},
  };
  for (const Case& c : cases) {
    header->setPositions(tradingtest::snapshot({}, c.account, c.used));
    EXPECT_EQ(header->accountValue()->text(), QString::fromLatin1(c.value));
    EXPECT_EQ(header->usableValue()->text(), QString::fromLatin1(c.usable));
    EXPECT_EQ(header->positionValue()->text(), QString::fromLatin1(c.margin));
  }
  // The labels still hold the last row's figures here, so the dashes prove that a null snapshot
  // clears them.
  header->setPositions(nullptr);
  EXPECT_EQ(header->accountValue()->text(), QStringLiteral("-- --"));
  int recharges = 0;
  header->gotoRecharge();
  header->setRechargeBlock([&recharges] { ++recharges; });
  header->rechgrgeBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  EXPECT_EQ(recharges, 1);
}

// Type 0 is the day button and 1 the default button. A choice moves the selected state, the
// highlight colour and the day mark together.
TEST_F(SmallViewsTest, TheValidityRadioSwitchesOnlyToTheOtherChoice) {
  auto radio = ui::View::create<QVRadioView>(QRectF(0, 0, 275, 64));
  EXPECT_EQ(radio->tradeType(), 0);
  EXPECT_TRUE(radio->dayBtn()->isSelected());
  radio->setTradeType(0);
  EXPECT_EQ(radio->dayBtn()->titleColorForState(ui::ControlState::Normal), hex("#ec3627"));
  EXPECT_EQ(radio->defaultBtn()->titleColorForState(ui::ControlState::Normal), hex("#999999"));
  EXPECT_FALSE(radio->dayBackImageView()->isHidden());

  radio->selectBtn(*radio->dayBtn());  // the selected one: nothing
  EXPECT_EQ(radio->tradeType(), 0);
  radio->selectBtn(*radio->defaultBtn());
  EXPECT_EQ(radio->tradeType(), 1);
  EXPECT_TRUE(radio->defaultBtn()->isSelected());
  EXPECT_FALSE(radio->dayBtn()->isSelected());
  EXPECT_EQ(radio->defaultBtn()->layer().model().borderColor, hex("#ec3627"));
  EXPECT_TRUE(radio->dayBackImageView()->isHidden());
  radio->selectBtn(*radio->dayBtn());
  EXPECT_EQ(radio->tradeType(), 0);

  radio->setTradeType(2);  // stored only; the look stays
  EXPECT_EQ(radio->tradeType(), 2);
  EXPECT_TRUE(radio->dayBtn()->isSelected());
  // The choice goes by which button is selected, not by the stored type: with 2 stored, day is
  // still selected, so choosing default counts as a change and stores 1.
  radio->selectBtn(*radio->defaultBtn());
  EXPECT_EQ(radio->tradeType(), 1);
  radio->layoutIfNeeded();
  // The button width derives from the screen's 375 and not from the view's own 275: (375 - 112) /
  // 2 = 131.5. So default spans 143.5 to 275, and day ends 12 before it at 131.5.
  const double screen = 375;
  EXPECT_NEAR(radio->defaultBtn()->frame().width(), (screen - 112) / 2, 0.01);
  EXPECT_NEAR(radio->defaultBtn()->frame().right(), 275, 0.01);
  EXPECT_NEAR(radio->dayBtn()->frame().right(), radio->defaultBtn()->frame().left() - 12, 0.01);
}

// Types `text` into `field` as a person would and lets the editor react.
void type(QVSurplusView& editor, ui::TextField& field, const QString& text) {
  // Setting the text from code stands in for the keystrokes, so the event is sent by hand, and
  // after the text, because the editor reads the field when it reacts.
  field.setText(text);
  field.sendActionsForControlEvents(ui::ControlEvent::EditingChanged);
  (void)editor;
}

TEST_F(SmallViewsTest, TheStopEditorConvertsWithTheSignOfItsKindAndSide) {
  struct Case {
    // The kind sets the sign of the figures and where the price is stored: 0 in stopSurpusPrice, 1
    // in stopLossPrice.
    int kind;
    qint64 num;
    int field;  // 0 price, 1 percent, 2 amount
    const char* typed;
    const char* price;
    const char* percent;
    const char* amount;
  };
  // With an average of 100, kind 0 has amount = (price - 100) × num and kind 1 the reverse
  // difference, so kind 1 at 110 with 10 held gives -100. It also solves backwards: for the short,
  // 50 / -10 = -5, so the price is 95 and the percent, its sign turned for the side, 5. The typed
  // field keeps its text; derived ones get five decimals.
  const Case cases[] = {
      {0, 10, 0, "110", "110", "10.00000", "100.00000"},
      {1, 10, 0, "90", "90", "10.00000", "100.00000"},
      {1, 10, 0, "110", "110", "-10.00000", "-100.00000"},
      {0, -10, 2, "50", "95.00000", "5.00000", "50"},
      {1, 10, 1, "5", "95.00000", "5", "50.00000"},
      // Text without a leading number reads as 0.
      {0, 10, 0, "abc", "abc", "-100.00000", "-1000.00000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " kind " + std::to_string(c.kind));
    auto editor = ui::View::create<QVSurplusView>(c.kind, QStringLiteral("USD"));
    editor->setAverPrice(100);
    editor->setNum(c.num);
    const std::shared_ptr<ui::TextField> fields[] = {
        editor->sinceTextField(), editor->percentageTextField(), editor->amountTextField()};
    type(*editor, *fields[c.field], QString::fromLatin1(c.typed));
    EXPECT_EQ(editor->sinceTextField()->text(), QString::fromLatin1(c.price));
    EXPECT_EQ(editor->percentageTextField()->text(), QString::fromLatin1(c.percent));
    EXPECT_EQ(editor->amountTextField()->text(), QString::fromLatin1(c.amount));
    // The stored price is the price field's text as it stands, so it is 95.00000 when derived and
    // even abc when typed.
    const auto& stored = c.kind == 0 ? editor->stopSurpusPrice() : editor->stopLossPrice();
    EXPECT_EQ(stored, QString::fromLatin1(c.price));
  }
}

TEST_F(SmallViewsTest, TheStopEditorEmptiesTogetherAndRecountsTheAmountLikeAPriceEdit) {
  auto profit = ui::View::create<QVSurplusView>(QVSurplusView::kStopProfit, QStringLiteral("USD"));
  profit->setAverPrice(100);
  profit->setNum(10);
  type(*profit, *profit->sinceTextField(), QStringLiteral("110"));
  // A new count recounts the amount from the price already entered, without an edit: (110 - 100) ×
  // 20 = 200.
  profit->setNum(20);
  EXPECT_EQ(profit->amountTextField()->text(), QStringLiteral("200.00000"));
  // A short count: the amount is that of a price edit for a short, not |avg − P| × n.
  profit->setNum(-20);
  EXPECT_EQ(profit->amountTextField()->text(), QStringLiteral("-200.00000"));

  // Emptying one field empties the other two and the stored price. QString treats null and empty
  // as equal, so either passes the last check.
  type(*profit, *profit->amountTextField(), QString());
  for (const auto& field :
       {profit->sinceTextField(), profit->percentageTextField(), profit->amountTextField()})
    EXPECT_TRUE(field->text().isEmpty());
  EXPECT_EQ(profit->stopSurpusPrice(), QString());

  // A count of 0 converts nothing but still stores the price; only a stop-loss editor calls
  // its block, on edits and when editing begins.
  auto loss = ui::View::create<QVSurplusView>(QVSurplusView::kStopLoss, QStringLiteral("USD"));
  int changes = 0;
  loss->setChangeBlock([&changes] { ++changes; });
  // setNum is not called on this editor, so its count is still the initial 0.
  loss->setAverPrice(100);
  type(*loss, *loss->sinceTextField(), QStringLiteral("95"));
  EXPECT_TRUE(loss->percentageTextField()->text().isEmpty());
  EXPECT_EQ(loss->stopLossPrice(), QStringLiteral("95"));
  EXPECT_EQ(changes, 1);
  loss->textFieldDidBeginEditing(*loss->amountTextField());
  EXPECT_EQ(changes, 2);
  int profitChanges = 0;
  profit->setChangeBlock([&profitChanges] { ++profitChanges; });
  profit->textFieldDidBeginEditing(*profit->sinceTextField());
  type(*profit, *profit->sinceTextField(), QStringLiteral("120"));
  EXPECT_EQ(profitChanges, 0);
}

TEST_F(SmallViewsTest, TheHoldingPanelShowsSizeCapitalAndProfit) {
  auto panel = ui::View::create<QVMarketPositionView>(QRectF(0, 0, 375, 113));
  EXPECT_EQ(panel->qtyLabel()->text(), QStringLiteral("--"));
  EXPECT_EQ(panel->capitalLabel()->text(), QStringLiteral("--"));
  EXPECT_EQ(panel->profit_and_lossLabel()->text(), QStringLiteral("--"));
  EXPECT_EQ(panel->typeLabel()->text(), QStringLiteral("--"));

  struct Case {
    double qty;
    double avg;
    double value;
    double pnl;
    std::optional<qint64> leverage;
    const char* qtyText;
    const char* side;
    const char* capital;
    const char* profit;
    const char* colour;
  };
  // Capital is |quantity × average| / leverage: 3 × 1.10 / 100 = 0.033, shown as 0.03. The percent
  // compares value with cost, (3.45 - 3.30) / 0.033 = 454.55%, so it stays put in the third row,
  // where the profit passed in is 0. With an average or a leverage of 0 the percent falls back to
  // 0.00%, but capital turns into dashes just for the leverage. The colour follows the sign of the
  // profit.
  const Case cases[] = {
      {3, 1.10, 3.45, 0.15, 100, "3", "买", "0.03", "0.15(454.55%)", "#ec3627"},
      {-2, 1.10, -2.10, 0.1, 100, "2", "卖", "0.02", "0.10(454.55%)", "#ec3627"},
      {3, 1.10, 3.45, 0, 100, "3", "买", "0.03", "0.00(454.55%)", "#333333"},
      {3, 0, 3.45, -2, 100, "3", "买", "0.00", "-2.00(0.00%)", "188808"},
      {3, 1.10, 3.45, 0.15, 0, "3", "买", "--", "0.15(0.00%)", "#ec3627"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profit);
    panel->setHolds(holding(QStringLiteral("EUR/USD"), c.qty, c.avg, c.value, c.leverage, c.pnl));
    EXPECT_EQ(panel->qtyLabel()->text(), QString::fromLatin1(c.qtyText));
    EXPECT_EQ(panel->typeLabel()->text(), QString::fromUtf8(c.side));
    EXPECT_EQ(panel->capitalLabel()->text(), QString::fromLatin1(c.capital));
    EXPECT_EQ(panel->profit_and_lossLabel()->text(), QString::fromLatin1(c.profit));
    EXPECT_EQ(panel->profit_and_lossLabel()->textColor(), hex(c.colour));
  }
  EXPECT_EQ(panel->typeLabel()->textColor(), hex("#ec3627"));

  struct Recorder : QVMarketPositionViewDelegate {
    int closes = 0;
    int stops = 0;
    void closeOutButtonDidClick() override { ++closes; }
    void stopButtonDidClick() override { ++stops; }
  };
  // Sent with no delegate, this click must do nothing; closes ends at 1 because only the later
  // click is counted.
  panel->closeOutButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  const auto recorder = std::make_shared<Recorder>();
  panel->setDelegate(recorder);
  panel->closeOutButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  panel->stopButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
  EXPECT_EQ(recorder->closes, 1);
  EXPECT_EQ(recorder->stops, 1);
}

TEST_F(SmallViewsTest, ThePositionChangeBarShowsForOneAndAHalfSecondsAndTakesTouches) {
  const auto root = ui::ViewController::create<ui::ViewController>();
  app.show(root);
  QVPusherManger::sharedManager()->removeWilddog();
  const auto bar = QVPositionChangeHUDView::sharedView();
  bar->dismissView();  // not shown: nothing
  QVPositionChangeHUDView::showWithStatus(QStringLiteral("已成交:EUR/USD 买入(即时) 100"));
  ASSERT_TRUE(bar->window());
  EXPECT_EQ(bar->hudView()->frame(), QRectF(0, 40, 375, 44));
  EXPECT_EQ(bar->statusLabel()->text(), QStringLiteral("已成交:EUR/USD 买入(即时) 100"));
  EXPECT_TRUE(app.driver.find(QStringLiteral("已成交:EUR/USD 买入(即时) 100")));
  app.driver.saveSnapshot(QStringLiteral("trading_position_change_bar"));

  // The window's views below get no touch while the bar is up.
  int taps = 0;
  // The button lies at y 300 to 344, clear of the bar at y 40 to 84, so a lost tap means the bar's
  // view covers more than the visible strip.
  auto button = ui::View::create<ui::Button>(ui::ButtonType::Custom);
  button->setFrame(QRectF(100, 300, 100, 44));
  root->view()->addSubview(button);
  button->addTarget({}, ui::ControlEvent::TouchUpInside,
                    [&taps](ui::Control&, const ui::Event*) { ++taps; });
  app.driver.tap(ui::TestDriver::screenCenter(*button));
  EXPECT_EQ(taps, 0);

  // A second text 1 s later shows at once and goes with the first one's removal.
  app.driver.advance(1.0);
  QVPositionChangeHUDView::showWithStatus(QStringLiteral("已撤单:EUR/USD 卖出(委托) 1"));
  EXPECT_EQ(bar->statusLabel()->text(), QStringLiteral("已撤单:EUR/USD 卖出(委托) 1"));
  // Now 1.6 s after the first text but 0.6 s after the second, so the removal shows that a new
  // text does not restart the 1.5 s.
  app.driver.advance(0.6);
  EXPECT_FALSE(bar->window());
  app.driver.tap(ui::TestDriver::screenCenter(*button));
  EXPECT_EQ(taps, 1);
}

TEST_F(SmallViewsTest, TheConnectingTitleTurnsBesideItsText) {
  auto title = ui::View::create<QVConnectingTitleView>(QRectF(0, 0, 80, 40));
  // The frames read below are set by the layout pass, so it is forced here.
  title->layoutIfNeeded();
  EXPECT_EQ(title->connectingLabel()->text(), QStringLiteral("连接中..."));
  EXPECT_EQ(title->connectingLabel()->textColor(), QColor(Qt::white));
  EXPECT_NEAR(title->connectingLabel()->frame().left(),
              title->activityIndicatorView()->frame().right(), 0.01);
  EXPECT_NEAR(title->activityIndicatorView()->frame().center().y(), 20, 0.01);
}

TEST_F(SmallViewsTest, TheColumnHeadsCarryTheirTitles) {
  const auto head = QVTransactionTableHeadview::initWithTitleArrays(
      {QStringLiteral("品种"), QStringLiteral("数量/委托价"), QStringLiteral("状态")});
  ASSERT_TRUE(head);
  EXPECT_EQ(head->leftButton()->titleForState(ui::ControlState::Normal), QStringLiteral("品种"));
  EXPECT_EQ(head->centerButton()->titleForState(ui::ControlState::Normal),
            QStringLiteral("数量/委托价"));
  EXPECT_EQ(head->rightButton()->titleForState(ui::ControlState::Normal), QStringLiteral("状态"));
  const auto panel = QVTransactionHandleView::init();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->frame().size(), QSizeF(133, 133));
  EXPECT_DOUBLE_EQ(panel->layer().model().shadowOpacity, 0.5);
}

TEST_F(SmallViewsTest, TwoCloseNoticesGoEachOnItsOwnSchedule) {
  const auto root = ui::ViewController::create<ui::ViewController>();
  app.show(root);
  // The test's own pointer keeps the notice alive after removal, so its superview can still be
  // asked for.
  const auto first = QVPositionCloseWarningView::init();
  root->view()->addSubview(first);
  app.driver.advance(1.0);
  const auto second = QVPositionCloseWarningView::init();
  root->view()->addSubview(second);
  app.driver.advance(1.1);  // 2.1 s after the first
  EXPECT_FALSE(first->superview());
  EXPECT_TRUE(second->superview());
  // At 3.1 s the second notice is 2.1 s old, the age at which the first was gone; at 1.1 s it was
  // still up, so the two do not share a timer.
  app.driver.advance(1.0);
  EXPECT_FALSE(second->superview());
}

}  // namespace
