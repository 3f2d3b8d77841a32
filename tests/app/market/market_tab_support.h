#pragma once

// The market tab as the screen tests reach it: hosted where the shell puts it, and the way from
// its search field into the search screen.

#include <QString>
#include <memory>

#include "app/base/AppDelegate.h"
#include "app/base/MainNavigationController.h"
#include "app/market/QVMarketSearchBar.h"
#include "app/market/QVMarketViewController.h"
#include "app/market/QVSearchProductViewController.h"
#include "market_test_support.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/text/search_bar.h"
#include "platform/ui/text/text_field.h"

namespace markettest {

// The market tab as the shell hosts it: the second tab of a tab bar, the root of its own
// navigation stack, the application's tab bar.
struct HostedMarketTab {
  explicit HostedMarketTab(MarketApp& app)
      : tab(ui::ViewController::create<QVMarketViewController>()),
        tabs(ui::ViewController::create<ui::TabBarController>()) {
    tabs->setViewControllers({ui::ViewController::create<ui::ViewController>(),
                              ui::ViewController::create<MainNavigationController>(tab)});
    app.app->setMainTabBarVC(tabs);
  }
  std::shared_ptr<QVMarketViewController> tab;
  std::shared_ptr<ui::TabBarController> tabs;
};

// Taps the tab's search field; answers the search screen it presents, or null.
inline std::shared_ptr<QVSearchProductViewController> openSearch(MarketApp& app,
                                                                 QVMarketViewController& tab) {
  if (!app.driver.tap(*tab.searchBar())) return nullptr;
  app.settle();
  const auto stack = std::dynamic_pointer_cast<ui::NavigationController>(
      tab.rootAncestor()->presentedViewController());
  if (!stack || stack->viewControllers().empty()) return nullptr;
  return std::dynamic_pointer_cast<QVSearchProductViewController>(stack->viewControllers().front());
}

// Taps into the search screen's field and types `text`; false when the field took no typing.
inline bool typeSearch(MarketApp& app, QVSearchProductViewController& search, const QString& text) {
  if (!app.driver.tap(*search.searchBar()->searchField())) return false;
  app.settle();
  const bool typed = app.driver.type(text);
  app.settle();
  return typed;
}

}  // namespace markettest
