/*
 * Drives the price alert editor through its rise and fall rows and checks what reaches the
 * broker's test server. The fixture pushes a new editor onto a navigation stack, types into the
 * rows through the input driver and submits by calling commitRemind. Typing a price works out the
 * percent and the other way round, and a side takes part in the save when its switch is on.
 * Outcomes are read from the rows, the recorded HUD messages and the server's request log, after
 * the app has settled so that pending requests are answered.
 */
#include <gtest/gtest.h>

#include "app/api/QVProduct.h"
#include "app/api/QVProductTool.h"
#include "app/api/SubscribePrice.h"
#include "app/core/QVTool.h"
#include "app/market/QVRemindSettingView.h"
#include "app/market/QVRemindSettingViewController.h"
#include "market_test_support.h"
#include "platform/services/push.h"
#include "platform/ui/controls/switch.h"
#include "platform/ui/text/text_field.h"

namespace {

using markettest::MarketApp;

const std::string kSave = "/api/v2/subscribe_prices/create_or_update";
const std::string kAlerts = "/api/v2/subscribe_prices";

// The id and price are optional so that a test can build a product that lacks them; the precision
// sets how many decimals the editor works with.
std::shared_ptr<QVProductModel> productModel(std::optional<qint64> id, std::optional<double> price,
                                             int precision = 2) {
  auto model = std::make_shared<QVProductModel>();
  model->product = std::make_shared<QVProduct>();
  model->product->id = id;
  model->product->name = QStringLiteral("欧元美元");
  model->product->symbol = QStringLiteral("EUR/USD");
  model->product->current_price = price;
  model->product->precision = precision;
  model->product->status = true;
  return model;
}

class RemindTest : public ::testing::Test {
 protected:
  // The push permission lives in a shared object that outlasts the test, so it is restored on both
  // sides; otherwise a test that turns it off could block saving in the next one.
  RemindTest() { svc::Push::shared().setNotificationsAllowed(true); }
  ~RemindTest() override { svc::Push::shared().setNotificationsAllowed(true); }

  // Pushes a new editor for `model` above a plain root screen.
  void open(std::shared_ptr<QVProductModel> model) {
    app.show(ui::ViewController::create<ui::ViewController>());
    editor = ui::ViewController::create<QVRemindSettingViewController>();
    editor->setModel(std::move(model));
    editor->setTitle(QStringLiteral("提醒设置"));
    editor->setBackBlock([this] { ++backs; });
    app.navigation->pushViewController(editor, false);
    app.settle();
  }
  // Replaces the text of `field` the way a person does: select it all and type.
  void type(ui::TextField& field, const QString& text) {
    ASSERT_TRUE(app.driver.tap(field));
    field.setText(QString());
    // An empty text cannot be typed, so a single character is put in and deleted through the
    // driver. That way the field becomes empty by a user's edit, which the editor reacts to.
    if (text.isEmpty()) {
      field.setText(QStringLiteral("x"));
      app.driver.deleteBackward();
    } else {
      ASSERT_TRUE(app.driver.type(text));
    }
    app.driver.runUntilIdle();
  }
  void submit() {
    editor->commitRemind();
    app.settle();
  }

  MarketApp app;
  std::shared_ptr<QVRemindSettingViewController> editor;
  int backs = 0;
};

TEST_F(RemindTest, TypingConvertsBetweenPriceAndPercentAndChecksTheRange) {
  app.signIn();
  // Without stored alerts the editor opens with nothing loaded into its rows, so the values
  // checked below come from typing alone.
  app.server.withStore([](broker::Store& store) { store.records.alerts.clear(); });
  open(productModel(101, 100));
  auto& rise = *editor->riseView();
  auto& fall = *editor->fallView();

  // The current price is 100, so 120 is (120 - 100) / 100 = 20.00 percent above it.
  type(*rise.priceTextField(), QStringLiteral("120"));
  EXPECT_EQ(rise.percentageTextField()->text(), QStringLiteral("20.00"));
  EXPECT_TRUE(rise.isOn());
  EXPECT_EQ(rise.storedPrice(), 120);

  // A refused price stays visible in the field while storedPrice keeps 120, so the two can differ;
  // the switch and the warning tell which state the row is in.
  type(*rise.priceTextField(), QStringLiteral("151"));
  EXPECT_FALSE(rise.isOn());
  EXPECT_TRUE(rise.showsWarning());
  EXPECT_EQ(rise.storedPrice(), 120) << "a refused price keeps the earlier one";
  app.driver.advance(0.5);
  app.driver.saveSnapshot(QStringLiteral("market_alert_refused"));

  // The percent field drives the price: 100 plus 10 percent is 110.00. An accepted value also
  // clears the warning left by 151.
  type(*rise.percentageTextField(), QStringLiteral("10"));
  EXPECT_EQ(rise.priceTextField()->text(), QStringLiteral("110.00"));
  EXPECT_TRUE(rise.isOn());
  EXPECT_FALSE(rise.showsWarning());

  struct Case {
    const char* typed;
    bool accepted;
  };
  // A fall price equal to the current 100 is accepted when typed, while 100.5 is not. 99.99 comes
  // back after refused values to show that a row recovers, and inf is there because it can parse
  // as a number without being a price.
  for (const Case& c :
       {Case{"100", true}, Case{"0", false}, Case{"100.5", false}, Case{"99.99", true},
        Case{"abc", false}, Case{"99.99", true}, Case{"inf", false}}) {
    type(*fall.priceTextField(), QString::fromLatin1(c.typed));
    if (fall.priceTextField()->text() != QString::fromLatin1(c.typed)) {
      // The decimal pad types no letters: they come in pasted, which is a change by the user.
      fall.priceTextField()->setText(QString::fromLatin1(c.typed));
      fall.priceTextField()->sendActionsForControlEvents(ui::ControlEvent::EditingChanged);
    }
    EXPECT_EQ(fall.isOn(), c.accepted) << c.typed;
    EXPECT_EQ(fall.showsWarning(), !c.accepted) << c.typed;
  }
  app.driver.advance(0.5);
  app.driver.saveSnapshot(QStringLiteral("market_alert_accepted"));

  // Emptying a field empties both and switches the side off.
  type(*fall.priceTextField(), QString());
  EXPECT_TRUE(fall.percentageTextField()->text().isEmpty());
  EXPECT_FALSE(fall.isOn());
}

TEST_F(RemindTest, TheSwitchNamesTheFirstBrokenRule) {
  open(productModel(101, 100));
  auto& fall = *editor->fallView();
  auto& rise = *editor->riseView();
  struct Case {
    QVRemindSettingView* row;
    const char* price;
    const char* refusal;
  };
  // The current price is 100. The switch wants a rise price strictly above it, so 100 is refused
  // here although typing the same value is accepted further down.
  const Case cases[] = {
      {&fall, "0", "价格下限应大于0!"},        {&fall, "101", "价格下限应小于当前价!"},
      {&rise, "100", "价格上限应大于当前价!"}, {&rise, "151", "价格上限远离当前价!"},
      {&rise, "", "请设置价格上限"},           {&fall, "", "请设置价格下限"},
  };
  for (const Case& c : cases) {
    // Setting the text in code sends no editing event, so the rules are checked by the tap on the
    // switch and not beforehand.
    c.row->priceTextField()->setText(QString::fromLatin1(c.price));
    c.row->percentageTextField()->setText(QString());
    // Clearing the record keeps a message from the previous case from passing for this one.
    app.hud.clear();
    ASSERT_TRUE(app.driver.tap(*c.row->remindSwitch()));
    app.driver.runUntilIdle();
    EXPECT_FALSE(c.row->isOn()) << c.price;
    EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QString::fromUtf8(c.refusal)) << c.price;
  }
  // Typing 100 on the rise row is accepted; switching it off empties it, and on again asks for
  // a price.
  type(*rise.priceTextField(), QStringLiteral("100"));
  EXPECT_TRUE(rise.isOn());
  app.driver.tap(*rise.remindSwitch());
  app.driver.runUntilIdle();
  EXPECT_TRUE(rise.priceTextField()->text().isEmpty());
  app.driver.tap(*rise.remindSwitch());
  app.driver.runUntilIdle();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("请设置价格上限"));
}

TEST_F(RemindTest, SubmitSendsTheSwitchedOnSidesAsExactDecimalTexts) {
  app.signIn();
  // Eight decimals and a price of 2 make 1.23456789 a valid fall price whose digits would show any
  // rounding on the way to the server.
  open(productModel(101, 2, 8));
  // Both sides are still off, so submitting stops with a message before a request is made.
  submit();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("至少设置一个正确的价格提醒!"));
  EXPECT_TRUE(app.received(kSave, "POST").empty());

  type(*editor->fallView()->priceTextField(), QStringLiteral("1.23456789"));
  // The price is already valid here; the missing permission alone holds back the request. The
  // entry survives, so the next submit succeeds without typing again.
  svc::Push::shared().setNotificationsAllowed(false);
  submit();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Info),
            QStringLiteral("请去 系统设置-通知-阔维实盘 开启\"允许通知\"。"));
  EXPECT_TRUE(app.received(kSave, "POST").empty());

  svc::Push::shared().setNotificationsAllowed(true);
  submit();
  const auto saves = app.received(kSave, "POST");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(saves[0].formValue("product_id"), "101");
  EXPECT_EQ(saves[0].formValue("less_than_price"), "1.23456789");
  // The rise side is off, so its key is left out of the form instead of being sent empty.
  EXPECT_FALSE(saves[0].formValue("greater_than_price"));
  EXPECT_EQ(saves[0].header("X-Access-Token"), app.token());
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("设置成功!"));
  // A successful save both runs the back block once and pops the editor.
  EXPECT_EQ(backs, 1);
  EXPECT_NE(app.navigation->topViewController(), editor) << "popped";
}

TEST_F(RemindTest, WithoutAPriceOrAnIdNothingIsAcceptedFetchedOrSaved) {
  // Without an id there is nothing to ask alerts for, and without a price a percent would have no
  // base to be measured against.
  open(productModel(std::nullopt, std::nullopt));
  EXPECT_TRUE(app.received(kAlerts).empty());
  auto& rise = *editor->riseView();
  for (const char* typed : {"0", "5"}) {
    type(*rise.priceTextField(), QString::fromLatin1(typed));
    EXPECT_FALSE(rise.isOn()) << typed;
    EXPECT_TRUE(rise.percentageTextField()->text().isEmpty()) << "no nan or inf percent";
  }
  type(*rise.percentageTextField(), QStringLiteral("10"));
  EXPECT_FALSE(rise.isOn());
  // Both "nan" and "inf" contain an n, so one test covers either text.
  EXPECT_FALSE(rise.priceTextField()->text().contains(QStringLiteral("n")));

  // A loaded alert with a price on a product that has none yet turns its side on without a
  // percent; even then nothing is saved without an id.
  auto alert = std::make_shared<SubscribePrice>();
  alert->greater_than_price = 120;
  rise.setSubscribe(alert);
  EXPECT_TRUE(rise.isOn());
  EXPECT_TRUE(rise.percentageTextField()->text().isEmpty());
  submit();
  EXPECT_TRUE(app.received(kSave, "POST").empty());
}

TEST_F(RemindTest, AFailedSaveTakesTheProgressDownAndShowsTheServersText) {
  app.signIn();
  open(productModel(101, 100));
  type(*editor->riseView()->priceTextField(), QStringLiteral("120"));

  // An error with a text shows that text and leaves the editor open for another attempt.
  app.server.script("POST", kSave, broker::Answer::error(422, "价格无效"));
  submit();
  EXPECT_EQ(app.hud.back(), std::make_pair(QVHUD::Kind::Error, QStringLiteral("价格无效")));
  EXPECT_EQ(app.navigation->topViewController(), editor);

  // An empty answer has no text to show, but the progress must still be dismissed or it would stay
  // over the screen. backs remains 0 because neither attempt saved.
  app.server.script("POST", kSave, broker::Answer::empty(500));
  submit();
  EXPECT_EQ(app.hud.back().first, QVHUD::Kind::Dismiss);
  EXPECT_EQ(backs, 0);
}

TEST_F(RemindTest, ASavedAlertShowsWhenTheEditorOpensAgain) {
  app.signIn();
  std::shared_ptr<QVProductModel> model;
  // The product comes from the server instead of productModel, so its price and precision are the
  // broker's own and the typed prices are built from them.
  QVProductTool::productsWithId(
      101, [&](int, const net::HeaderFields&, std::shared_ptr<QVProductModel> m) { model = m; },
      nullptr, nullptr);
  app.settle();
  ASSERT_TRUE(model && model->product && model->product->current_price);
  const double price = *model->product->current_price;
  const int precision = model->product->precision.value_or(0);
  open(model);

  // Factors of 1.1 and 0.9 place the prices ten percent either side of the current one; rounding
  // to the product's precision gives the same text the field shows later.
  const QString upper = QVTool::getRoundFloat(price * 1.1, precision);
  const QString lower = QVTool::getRoundFloat(price * 0.9, precision);
  type(*editor->riseView()->priceTextField(), upper);
  type(*editor->fallView()->priceTextField(), lower);
  submit();
  ASSERT_EQ(app.received(kSave, "POST").size(), 1u);

  // open() creates a new controller with empty rows, so nothing carries over from the old fields;
  // the alert request for product 101 has to bring the prices back.
  open(model);
  ASSERT_EQ(app.received(kAlerts).back().queryValue("product_id"), "101");
  EXPECT_EQ(editor->riseView()->priceTextField()->text(), upper);
  EXPECT_EQ(editor->fallView()->priceTextField()->text(), lower);
  EXPECT_EQ(editor->riseView()->percentageTextField()->text(), QStringLiteral("10.00"));
  EXPECT_TRUE(editor->riseView()->isOn() && editor->fallView()->isOn());
}

}  // namespace
