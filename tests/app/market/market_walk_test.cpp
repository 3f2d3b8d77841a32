// The market tab walked through as a person would, against the broker's demo data: only taps,
// swipes and typing, with a picture of every stop.
#include <gtest/gtest.h>

#include "app/api/QVProducts.h"
#include "app/market/QVLikeButton.h"
#include "app/market/QVMarketCell.h"
#include "app/market/QVMarketEditButton.h"
#include "app/market/QVMarketListPages.h"
#include "app/market/QVMarketOptionalViewController.h"
#include "app/market/QVMarketSearchBar.h"
#include "app/market/QVMarketStockHeadSubView.h"
#include "app/market/QVMarketStockHeadView.h"
#include "app/market/QVMarketStockView.h"
#include "app/market/QVMarketStockViewController.h"
#include "app/market/QVMarketTitleView.h"
#include "app/market/QVMarketViewController.h"
#include "app/market/QVProductHistoryCell.h"
#include "app/market/QVSearchProductViewController.h"
#include "market_tab_support.h"
#include "market_test_support.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/controls/segmented_control.h"
#include "platform/ui/text/search_bar.h"
#include "platform/ui/text/text_field.h"

namespace {

using markettest::MarketApp;

const std::string kList = "/api/v2/products";

class MarketWalkTest : public ::testing::Test {
 protected:
  MarketWalkTest() {
    app.show(tabs, false);
    tabs->setSelectedIndex(1);
    app.settle();
  }

  // Taps segment `index` of the title bar, where a finger would.
  void tapSegment(int index) {
    const auto& control = *tab->titleView()->segmentControl();
    const QRectF rect = control.convertRectTo(control.bounds(), nullptr);
    app.driver.tap(QPointF(rect.left() + rect.width() * (index + 0.5) / 4, rect.center().y()));
    app.settle();
  }

  // Scrolls `list` to its end and pulls a little further, as often as it takes for the footer
  // to stop offering more (at most `pulls` times); then rests at the end of what loaded (a page
  // arriving while the list bounces back leaves it wherever the bounce ends).
  void scrollToTheEnd(QVMarketListViewController& list, int pulls = 4) {
    const auto table = list.tableView();
    for (int i = 0; i < pulls && !ui::refreshFooter(*table)->isHidden(); ++i) {
      table->layoutIfNeeded();
      table->setContentOffset(table->maximumContentOffset());
      const QRectF area = table->convertRectTo(table->bounds(), nullptr);
      app.driver.drag(area.center() + QPointF(0, 60), area.center() - QPointF(0, 40));
      app.settle();
    }
    table->layoutIfNeeded();
    table->setContentOffset(table->maximumContentOffset());
    app.settle();
  }

  std::vector<std::string> pagesAsked(const char* subCategory) {
    std::vector<std::string> pages;
    for (const auto& request : app.received(kList))
      if (request.queryValue("sub_category") == subCategory)
        pages.push_back(request.queryValue("page").value_or("?"));
    return pages;
  }

  // Every quote row on screen shows its name, symbol, price and change in full, apart from
  // each other.
  void expectReadableRows() {
    for (const auto& row : app.driver.findAllByClass<QVMarketCell>()) {
      row->layoutIfNeeded();
      const auto frameOf = [&](const ui::Label& label) {
        return label.convertRectTo(label.bounds(), row.get());
      };
      const auto fits = [](const ui::Label& label) {
        return label.sizeThatFits(QSizeF(1e6, 1e6)).width() <= label.bounds().width() + 0.5;
      };
      const QString name = row->nameLabel()->text();
      EXPECT_FALSE(name.isEmpty());
      for (const auto* label : {row->nameLabel().get(), row->symbolLabel().get(),
                                row->changeLabel().get(), row->perLabel().get()})
        EXPECT_TRUE(fits(*label)) << name.toStdString() << ": " << label->text().toStdString();
      if (!row->changeLabel()->isHidden()) {
        EXPECT_LT(frameOf(*row->nameLabel()).right(), frameOf(*row->changeLabel()).left())
            << name.toStdString();
        EXPECT_LT(frameOf(*row->changeLabel()).right(), frameOf(*row->perLabel()).left())
            << name.toStdString();
      }
    }
  }

  MarketApp app;
  markettest::HostedMarketTab hosted{app};
  std::shared_ptr<QVMarketViewController> tab = hosted.tab;
  std::shared_ptr<ui::TabBarController> tabs = hosted.tabs;
};

TEST_F(MarketWalkTest, PagesIndexHeadSearchAndTheDemoUsersWatchlist) {
  // Signed out, the watchlist offers to sign in.
  EXPECT_TRUE(tab->editButton()->isHidden());
  EXPECT_TRUE(tab->opVc()->tableView()->isHidden());

  // Stocks: the index head's three tiles, then the US list through both its pages.
  tapSegment(1);
  ASSERT_EQ(tab->scrollView()->contentOffset(), QPointF(375, 0));
  const auto stocks = tab->stockVc();
  for (const auto& tile : stocks->stockHeadView()->views()) {
    ASSERT_TRUE(tile->product());
    EXPECT_FALSE(tile->stockLabel()->text().isEmpty());
    EXPECT_FALSE(tile->priceLabel()->text().isEmpty());
    EXPECT_TRUE(tile->perLabel()->text().contains(QStringLiteral("%")));
  }
  expectReadableRows();
  app.driver.saveSnapshot(QStringLiteral("market_walk_stocks_a"));
  ASSERT_TRUE(app.driver.tap(*stocks->stockView()->buttons().at(2)));
  app.settle();
  auto& us = *stocks->pages().at(2);
  ASSERT_TRUE(us.model());
  scrollToTheEnd(us);
  EXPECT_EQ(pagesAsked("0"), (std::vector<std::string>{"1", "1", "2"}))
      << "loaded with the page, again on its segment, then the next page";
  EXPECT_GT(us.model()->s_products.size(), 20u);
  EXPECT_TRUE(ui::refreshFooter(*us.tableView())->isHidden());
  expectReadableRows();
  app.driver.saveSnapshot(QStringLiteral("market_walk_stocks_us_end"));

  // Swipe on to forex and read it to the end.
  app.driver.drag(QPointF(300, 200), QPointF(20, 200), 10, 0.2);
  app.settle();
  ASSERT_EQ(tab->scrollView()->contentOffset(), QPointF(750, 0));
  EXPECT_EQ(tab->titleView()->segmentControl()->selectedSegmentIndex(), 2);
  expectReadableRows();
  app.driver.saveSnapshot(QStringLiteral("market_walk_forex"));
  scrollToTheEnd(*tab->frnVc());
  EXPECT_EQ(pagesAsked("4").back(), "2");
  EXPECT_GT(tab->frnVc()->model()->s_products.size(), 20u);
  EXPECT_FALSE(tab->topButton()->isHidden()) << "far down the list offers the way back up";
  expectReadableRows();
  app.driver.saveSnapshot(QStringLiteral("market_walk_forex_end"));
  ASSERT_TRUE(app.driver.tap(*tab->topButton()));
  app.settle();
  EXPECT_EQ(tab->frnVc()->tableView()->contentOffset().y(), 0);
  EXPECT_TRUE(tab->topButton()->isHidden());

  tapSegment(3);
  ASSERT_TRUE(tab->goodsVc()->model());
  EXPECT_FALSE(tab->goodsVc()->model()->s_products.empty());
  expectReadableRows();

  // Search, type, look at the results, close.
  const auto search = markettest::openSearch(app, *tab);
  ASSERT_TRUE(search);
  ASSERT_TRUE(markettest::typeSearch(app, *search, QStringLiteral("USD")));
  const auto found = app.driver.findAllByClass<QVProductHistoryCell>();
  EXPECT_FALSE(found.empty());
  for (const auto& row : found)
    EXPECT_TRUE(row->likeButton()->showAdd()) << "signed out, nothing is in a watchlist yet";
  app.driver.saveSnapshot(QStringLiteral("market_walk_search"));
  ASSERT_TRUE(app.driver.tap(*app.driver.find(QStringLiteral("取消"))));
  app.settle();
  search->dismiss();
  app.settle();
  EXPECT_FALSE(tab->rootAncestor()->presentedViewController());

  // Signed in as the demo user: the watchlist fills and can be edited.
  app.signIn();
  app.settle();
  tapSegment(0);
  ASSERT_TRUE(tab->opVc()->model());
  EXPECT_FALSE(tab->opVc()->tableView()->isHidden());
  ASSERT_FALSE(tab->editButton()->isHidden());
  expectReadableRows();
  app.driver.saveSnapshot(QStringLiteral("market_walk_watchlist"));
  ASSERT_TRUE(app.driver.tap(*tab->editButton()));
  app.settle();
  EXPECT_TRUE(tab->opVc()->tableView()->isEditing());
  expectReadableRows();
  app.driver.saveSnapshot(QStringLiteral("market_walk_watchlist_editing"));
  ASSERT_TRUE(app.driver.tap(*tab->editButton()));
  app.settle();
  EXPECT_FALSE(tab->opVc()->tableView()->isEditing());
}

}  // namespace
