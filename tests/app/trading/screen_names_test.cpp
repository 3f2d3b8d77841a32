/*
 * Checks that a screen's registered name, its class name and the class it opens agree. The test
 * empties the shared registry, runs five registration calls, then walks a table that ties a class
 * name written as text to a name constant and a type check. Each row compares the two spellings
 * and asks the registry to build the screen, so a misspelt constant and a wrong or absent
 * registration both show up. The registry is shared state, which is why the clearing has to come
 * before the registrations.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/api/QVProduct.h"
#include "app/base/QVScreenNames.h"
#include "app/base/QVScreens.h"
#include "app/detail/QVDetailScreens.h"
#include "app/detail/QVMarketDetialViewController.h"
#include "app/detail/chart/QVChartLandscapeViewController.h"
#include "app/detail/chart/QVChartPortraitViewController.h"
#include "app/detail/chart/QVDetailChartScreens.h"
#include "app/market/QVMarketScreens.h"
#include "app/market/QVRemindSettingViewController.h"
#include "app/market/QVSearchProductViewController.h"
#include "app/signin/QVAlertPasswordViewController.h"
#include "app/signin/QVBindEmailViewController.h"
#include "app/signin/QVFindPasswordViewController.h"
#include "app/signin/QVIdentityViewController.h"
#include "app/signin/QVLoginHomeViewController.h"
#include "app/signin/QVLoginViewController.h"
#include "app/signin/QVSettingNewPasswordViewController.h"
#include "app/signin/QVUsingProcotolViewController.h"
#include "app/signin/SignInScreens.h"
#include "app/trading/QVTradingScreens.h"
#include "app/trading/QVTransactionDetailViewController.h"
#include "app/trading/QVTransactionViewController.h"
#include "trading_test_support.h"

namespace {

// The cast gives null both for an empty pointer and for a screen of an unrelated class, so a name
// that builds nothing fails just as a wrong class does. An instance of a subclass of Screen
// passes.
template <class Screen>
bool isA(const std::shared_ptr<ui::ViewController>& screen) {
  return std::dynamic_pointer_cast<Screen>(screen) != nullptr;
}

// Each name the built subsystems register, spelt as its class is, opens a screen of that class
// once the program's registrations ran.
TEST(ScreenNamesTest, EachRegisteredNameOpensItsScreen) {
  tradingtest::TradingApp app;
  // Without this, an entry left by an earlier registration could hide a call below that no longer
  // registers its screen.
  QVScreens::shared().clear();
  SignInScreens::registerAll();
  QVMarketScreens::registerAll();
  QVTradingScreens::registerAll();
  QVDetailChartScreens::registerAll();
  QVDetailScreens::registerAll();

  struct Case {
    const char* className;
    const QString& name;
    // Each isA instantiation is a separate function with the same signature, so one table column
    // can hold them.
    std::function<bool(const std::shared_ptr<ui::ViewController>&)> opensItsScreen;
  };
  const Case cases[] = {
      {"QVLoginViewController", QVScreenNames::kLoginViewController, isA<QVLoginViewController>},
      {"QVLoginHomeViewController", QVScreenNames::kLoginHomeViewController,
       isA<QVLoginHomeViewController>},
      {"QVFindPasswordViewController", QVScreenNames::kFindPasswordViewController,
       isA<QVFindPasswordViewController>},
      {"QVSettingNewPasswordViewController", QVScreenNames::kSettingNewPasswordViewController,
       isA<QVSettingNewPasswordViewController>},
      {"QVAlertPasswordViewController", QVScreenNames::kAlertPasswordViewController,
       isA<QVAlertPasswordViewController>},
      {"QVIdentityViewController", QVScreenNames::kIdentityViewController,
       isA<QVIdentityViewController>},
      {"QVBindEmailViewController", QVScreenNames::kBindEmailViewController,
       isA<QVBindEmailViewController>},
      {"QVUsingProcotolViewController", QVScreenNames::kUsingProcotolViewController,
       isA<QVUsingProcotolViewController>},
      {"QVSearchProductViewController", QVScreenNames::kSearchProductViewController,
       isA<QVSearchProductViewController>},
      {"QVRemindSettingViewController", QVScreenNames::kRemindSettingViewController,
       isA<QVRemindSettingViewController>},
      {"QVTransactionViewController", QVScreenNames::kTransactionViewController,
       isA<QVTransactionViewController>},
      {"QVTransactionDetailViewController", QVScreenNames::kTransactionDetailViewController,
       isA<QVTransactionDetailViewController>},
      {"QVMarketDetialViewController", QVScreenNames::kMarketDetialViewController,
       isA<QVMarketDetialViewController>},
      {"QVChartPortraitViewController", QVScreenNames::kChartPortraitViewController,
       isA<QVChartPortraitViewController>},
      {"QVChartLandscapeViewController", QVScreenNames::kChartLandscapeViewController,
       isA<QVChartLandscapeViewController>},
  };
  // One set of values serves the whole table, so adding a row needs no set-up of its own.
  QVScreenValues values;
  values.product = std::make_shared<QVProduct>();
  values.product->id = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    // Comparing the text catches a misspelt constant even when registration and lookup share it
    // and the right screen still opens.
    EXPECT_EQ(c.name, QString::fromLatin1(c.className));
    EXPECT_TRUE(c.opensItsScreen(QVScreens::shared().make(c.name, values)));
  }
}

}  // namespace
