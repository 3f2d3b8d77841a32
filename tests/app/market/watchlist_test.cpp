/*
 * Follows the watchlist tab from signed out through listing, reordering, pinning and deleting. The
 * tab owns the edit state and button, while its list controller holds the model and the table;
 * tests call the table's delegate methods directly or make real taps and drags. Changes appear in
 * the list first and are then sent to the server, so checks compare shownIds() with serverLikes(),
 * and a refused change leads to a reload. The number of likes has to be set before the tab opens
 * if the first load is to see it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/api/QVProducts.h"
#include "app/market/QVLikeButton.h"
#include "app/market/QVMarketAddStockView.h"
#include "app/market/QVMarketCell.h"
#include "app/market/QVMarketEditButton.h"
#include "app/market/QVMarketOptionalViewController.h"
#include "app/market/QVMarketSearchBar.h"
#include "app/market/QVMarketViewController.h"
#include "app/market/QVProductHistoryCell.h"
#include "app/market/QVSearchProductViewController.h"
#include "app/session/QVLogin.h"
#include "market_tab_support.h"
#include "market_test_support.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/search_bar.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/keyboard.h"

namespace {

using markettest::MarketApp;

const std::string kLikes = "/api/v2/products/likes";
const std::string kSort = "/api/v2/products/liked_sort";

class WatchlistTest : public ::testing::Test {
 protected:
  void openTab() {
    tab = app.show(ui::ViewController::create<QVMarketViewController>());
    list = tab->opVc();
  }
  // Keeps the first `count` products of the demo watchlist.
  void keepLikes(std::size_t count) {
    // resize() would pad the list with zero ids if count were larger than the list, so count must
    // not exceed the likes in the store.
    app.server.withStore([count](broker::Store& store) { store.records.likes.resize(count); });
  }
  std::vector<long long> serverLikes() {
    // The ids are copied out inside the callback, so the result stays valid after access to the
    // store has ended.
    std::vector<long long> likes;
    app.server.withStore([&](broker::Store& store) { likes = store.records.likes; });
    return likes;
  }
  // Reads the model and not the cells, so rows off screen are included. A missing id shows as -1
  // and a missing model as an empty list.
  std::vector<qint64> shownIds() {
    std::vector<qint64> ids;
    if (list->model())
      for (const auto& p : list->model()->products)
        ids.push_back(p->id.value_or(-1));
    return ids;
  }
  // The centre of row `row` of the watchlist on screen.
  QPointF rowPoint(int row, double x = 187.5) {
    const auto table = list->tableView();
    // The row's rectangle is only right after layout. Converting to nullptr gives window
    // coordinates, which the driver needs for taps and drags.
    table->layoutIfNeeded();
    const QRectF rect = table->rectForRowAtIndexPath(ui::IndexPath{0, row});
    return table->convertPointTo(QPointF(x, rect.center().y()), nullptr);
  }

  MarketApp app;
  std::shared_ptr<QVMarketViewController> tab;
  std::shared_ptr<QVMarketOptionalViewController> list;
};

TEST_F(WatchlistTest, SignedOutThePlaceholderOpensTheLoginAndNothingLoads) {
  openTab();
  EXPECT_TRUE(app.received(kLikes).empty());
  EXPECT_TRUE(list->tableView()->isHidden());
  EXPECT_TRUE(tab->editButton()->isHidden());
  // Even an explicit reload sends nothing while signed out.
  list->reloadData();
  app.settle();
  EXPECT_TRUE(app.received(kLikes).empty());
  app.driver.saveSnapshot(QStringLiteral("market_watchlist_signed_out"));

  ASSERT_TRUE(app.driver.tap(*list->addStockView()->imageView()));
  app.settle();
  ASSERT_EQ(app.opened.size(), 1u);
  EXPECT_EQ(app.opened[0]->className, QStringLiteral("QVLoginViewController"));
}

TEST_F(WatchlistTest, SignInShowsTheListAndSignOutDropsIt) {
  openTab();
  // The tab is already on screen, so the list has to react to the sign-in by itself, and with
  // exactly one request.
  app.signIn();
  app.settle();
  const auto likes = app.received(kLikes);
  ASSERT_EQ(likes.size(), 1u);
  EXPECT_EQ(likes[0].header("X-Access-Token"), app.token());
  EXPECT_EQ(likes[0].queryValue("page"), "1");
  EXPECT_FALSE(list->tableView()->isHidden());
  // The first page holds 20 products.
  EXPECT_EQ(shownIds().size(), 20u);
  EXPECT_FALSE(tab->editButton()->isHidden());
  app.driver.saveSnapshot(QStringLiteral("market_watchlist_listed"));

  // Signing out drops the model as well as hiding the table, so the previous user's products are
  // not kept.
  QVLogin::loginOut();
  app.settle();
  EXPECT_TRUE(list->tableView()->isHidden());
  EXPECT_FALSE(list->model());
  EXPECT_TRUE(tab->editButton()->isHidden());
}

TEST_F(WatchlistTest, AnEmptyWatchlistShowsThePlaceholderWhichOpensTheSearch) {
  // The user is signed in but has no products: the placeholder is the same view as when signed
  // out, yet its tap leads to the search instead of the login.
  keepLikes(0);
  app.signIn();
  openTab();
  EXPECT_TRUE(list->tableView()->isHidden());
  EXPECT_TRUE(tab->editButton()->isHidden());
  app.driver.saveSnapshot(QStringLiteral("market_watchlist_empty"));
  ASSERT_TRUE(app.driver.tap(*list->addStockView()->imageView()));
  app.settle();
  const auto presented = tab->rootAncestor()->presentedViewController();
  ASSERT_TRUE(presented);
  // The search is presented inside a navigation controller of its own, so the search screen is the
  // first one on that stack.
  const auto* stack = dynamic_cast<ui::NavigationController*>(presented.get());
  ASSERT_TRUE(stack);
  EXPECT_TRUE(
      std::dynamic_pointer_cast<QVSearchProductViewController>(stack->viewControllers().front()));
}

// Drag, pin and delete change the list at once and tell the server where the product went.
TEST_F(WatchlistTest, DragPinAndDeletePositions) {
  keepLikes(8);
  app.signIn();
  openTab();
  const auto table = list->tableView();
  const std::vector<qint64> start = shownIds();
  ASSERT_EQ(start.size(), 8u);
  tab->edit();

  struct Move {
    int from;
    int to;
  };
  // The first move takes the sixth product to index 1, the second takes it back to index 5, and
  // the third goes nowhere and must send nothing.
  for (const Move& move : {Move{5, 1}, Move{1, 5}, Move{3, 3}}) {
    const auto before = shownIds();
    // An empty log lets each move be checked against its own single request.
    app.server.clearLog();
    list->moveRowAtIndexPath(*table, ui::IndexPath{0, move.from}, ui::IndexPath{0, move.to});
    app.settle();
    auto expected = before;
    const qint64 moved = expected[static_cast<std::size_t>(move.from)];
    // The target index counts after the product has been taken out, so the order is erase, then
    // insert. For 1 to 5 in a..h, removing b and inserting it at 5 gives a c d e f b g h; the
    // server is sent the same 5.
    expected.erase(expected.begin() + move.from);
    expected.insert(expected.begin() + move.to, moved);
    EXPECT_EQ(shownIds(), expected) << move.from << " to " << move.to;
    const auto sorts = app.received(kSort, "POST");
    if (move.from == move.to) {
      EXPECT_TRUE(sorts.empty());
      continue;
    }
    ASSERT_EQ(sorts.size(), 1u);
    EXPECT_EQ(sorts[0].formValue("id"), std::to_string(moved));
    EXPECT_EQ(sorts[0].formValue("position"), std::to_string(move.to));
    EXPECT_EQ(sorts[0].header("X-Access-Token"), app.token());
    EXPECT_EQ(serverLikes(), std::vector<long long>(expected.begin(), expected.end()));
  }

  const auto pinned = list->model()->products[3];
  app.server.clearLog();
  // Pinning is a move to position 0 through the same sort request. Editing must go on afterwards,
  // with the pin button still visible on the new first row.
  list->marketCellDidClickTopWithProduct(pinned);
  app.settle();
  EXPECT_EQ(shownIds().front(), pinned->id);
  EXPECT_EQ(app.received(kSort, "POST").at(0).formValue("position"), "0");
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("已置顶"));
  EXPECT_TRUE(table->isEditing());
  EXPECT_FALSE(std::dynamic_pointer_cast<QVMarketCell>(table->cellForRowAtIndexPath({0, 0}))
                   ->topButton()
                   ->isHidden());
}

TEST_F(WatchlistTest, ARefusedDeleteOrReorderLoadsPageOneAgain) {
  keepLikes(4);
  app.signIn();
  openTab();
  tab->edit();
  const auto table = list->tableView();
  // Loads are counted from here, so each refusal below has to add exactly one.
  const std::size_t loads = app.received(kLikes).size();

  app.server.script("POST", kSort, broker::Answer::error(422, "invalid"));
  // The list moves the row before the server answers; after the refusal only a reload brings back
  // the server's order.
  list->moveRowAtIndexPath(*table, ui::IndexPath{0, 3}, ui::IndexPath{0, 0});
  app.settle();
  EXPECT_EQ(app.received(kLikes).size(), loads + 1);
  const auto server = serverLikes();
  EXPECT_EQ(shownIds(), std::vector<qint64>(server.begin(), server.end()))
      << "the list shows the server's order again";

  // The row has already left the list when the 500 arrives, and the second reload restores all
  // four.
  app.server.script("DELETE", "/api/v2/likes", broker::Answer::error(500, "busy"));
  list->commitEditingStyle(*table, ui::TableViewCellEditingStyle::Delete, ui::IndexPath{0, 0});
  app.settle();
  EXPECT_EQ(app.received(kLikes).size(), loads + 2);
  EXPECT_EQ(shownIds().size(), 4u) << "the refused delete is undone";
}

TEST_F(WatchlistTest, DeletingTheLastProductEndsEditingOrLoadsTheNextPage) {
  keepLikes(1);
  app.signIn();
  openTab();
  tab->edit();
  list->commitEditingStyle(*list->tableView(), ui::TableViewCellEditingStyle::Delete,
                           ui::IndexPath{0, 0});
  app.settle();
  EXPECT_TRUE(list->tableView()->isHidden());
  // With no products and no further page there is nothing left to edit, so editing ends and the
  // button goes too.
  EXPECT_FALSE(tab->isEditing());
  EXPECT_TRUE(tab->editButton()->isHidden());
  EXPECT_TRUE(serverLikes().empty());

  // With a further page on the server, page 1 is loaded again and editing goes on.
  app.server.withStore([](broker::Store& store) { store.records.likes = {101}; });
  // The answer claims two pages while listing one product, so deleting that product empties the
  // list although the server still has more.
  app.server.script("GET", kLikes,
                    markettest::productPage({markettest::product(101, "欧元美元", true)}, 1, 2));
  list->loadData();
  app.settle();
  tab->edit();
  const std::size_t loads = app.received(kLikes).size();
  list->commitEditingStyle(*list->tableView(), ui::TableViewCellEditingStyle::Delete,
                           ui::IndexPath{0, 0});
  app.settle();
  EXPECT_EQ(app.received(kLikes).size(), loads + 1);
  EXPECT_TRUE(tab->isEditing());
}

TEST_F(WatchlistTest, AddFromSearchThenDragToTheTopThenDeleteForGood) {
  keepLikes(3);
  app.signIn();
  openTab();
  ASSERT_EQ(shownIds().size(), 3u);

  // Search "英镑" and add a product from a row that offers "自选".
  const auto search = markettest::openSearch(app, *tab);
  // The search screen opens over the tab, and the tab stays alive below it to receive the added
  // product.
  ASSERT_TRUE(search);
  EXPECT_FALSE(ui::Keyboard::shared().isVisible()) << "the field in the bar never types";
  ASSERT_TRUE(markettest::typeSearch(app, *search, QStringLiteral("英镑")));
  // One search per typed character; they may reach the broker in any order.
  const auto searches = app.received("/api/v2/products/search");
  const auto full = std::find_if(searches.begin(), searches.end(), [](const auto& request) {
    return request.queryValue("q[name_or_symbol_or_en_name_cont]") == "英镑";
  });
  ASSERT_NE(full, searches.end());
  EXPECT_EQ(full->header("X-Access-Token"), app.token());
  std::shared_ptr<QVProductHistoryCell> row;
  // The loop does not stop at a match, so the last cell found that still offers to add is the one
  // used.
  for (const auto& cell : app.driver.findAllByClass<QVProductHistoryCell>())
    if (cell->likeButton()->showAdd()) row = cell;
  ASSERT_TRUE(row) << "a result not in the watchlist yet";
  // The id is kept because it identifies the product through the rest of the test, after the
  // search screen and its row are gone.
  const qint64 added = *row->product()->id;
  ASSERT_TRUE(app.driver.tap(*row->likeButton()));
  app.settle();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("添加成功"));
  EXPECT_FALSE(row->likeButton()->showAdd());
  EXPECT_EQ(shownIds().back(), added) << "the watchlist shows it last";
  EXPECT_EQ(serverLikes().back(), added);

  search->dismiss();
  app.settle();

  // Drag its handle to the top.
  ASSERT_TRUE(tab->editButton()->isHidden() == false);
  app.driver.tap(*tab->editButton());
  app.settle();
  ASSERT_TRUE(list->tableView()->isEditing());
  app.driver.saveSnapshot(QStringLiteral("market_watchlist_editing"));
  // The added product is the fourth row, after the three kept ones. The handle is at x = 355, 20
  // points from the right edge.
  const QPointF handle = rowPoint(3, 375 - 20);
  // Three rows of 54 points plus 10 make 172 points upwards, which carries the row just past the
  // centre of the first one.
  app.driver.drag(handle, handle - QPointF(0, 54 * 3 + 10), 20, 1.0);
  app.settle();
  EXPECT_EQ(shownIds().front(), added);
  EXPECT_EQ(serverLikes().front(), added) << "the broker's order changed";

  // Delete it, then pull down: it stays gone.
  app.driver.tap(rowPoint(0, 19));
  app.settle();
  // The tap at x = 19 only brings up the 删除 button; the request goes out once that is tapped.
  ASSERT_TRUE(app.driver.tap(*app.driver.find(QStringLiteral("删除"))));
  app.settle();
  const auto deletes = app.received("/api/v2/likes", "DELETE");
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0].queryValue("obj_id"), std::to_string(added));
  // A second tap on the button ends editing before the list is refreshed.
  app.driver.tap(*tab->editButton());
  app.settle();
  ui::refreshHeader(*list->tableView())->beginRefreshing();
  app.settle();
  const auto ids = shownIds();
  // Three kept, one added and one deleted leaves three; the refresh shows that the server agrees
  // and the list is not merely hiding the row.
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), added), 0);
}

}  // namespace

namespace {

// Works without the fixture because it needs a smaller screen than the default MarketApp gives.
TEST(WatchlistSmallScreenTest, PinButtonsAndTheirCaptionLineUpOn480Points) {
  MarketApp app(QSizeF(320, 480));
  app.server.withStore([](broker::Store& store) { store.records.likes.resize(4); });
  app.signIn();
  const auto tab = app.show(ui::ViewController::create<QVMarketViewController>());
  tab->edit();
  app.settle();
  const auto table = tab->opVc()->tableView();
  const auto cell =
      std::dynamic_pointer_cast<QVMarketCell>(table->cellForRowAtIndexPath(ui::IndexPath{0, 0}));
  ASSERT_TRUE(cell);
  // Both rectangles are converted to window coordinates so they can be compared; the centre of the
  // pin must lie 75 points left of the content's right edge, wherever editing has shifted the
  // content.
  const QRectF pin = cell->topButton()->convertRectTo(cell->topButton()->bounds(), nullptr);
  EXPECT_DOUBLE_EQ(
      pin.center().x(),
      cell->contentView()->convertRectTo(cell->contentView()->bounds(), nullptr).right() - 75);
  app.driver.saveSnapshot(QStringLiteral("market_watchlist_editing_320x480"));
}

}  // namespace
