/*
 * Runs the whole discovery tab against a scripted server: its three requests, the header with
 * carousel, modules, hot tile and tip, the paged feed below it, and the screens that taps lead to.
 * A test scripts its answers, calls open() or pullDown(), which wait for both answers and
 * animations, and then reads the page. Screens that get opened are collected in app.opened in the
 * order of opening, and requests in app.received(). Both lists grow over a test, so many checks
 * compare with an earlier count or clear the list first.
 */
#include <gtest/gtest.h>

#include "app/api/QVBanner.h"
#include "app/api/QVOrder.h"
#include "app/base/QVScreenNames.h"
#include "app/core/QVAppNotifications.h"
#include "app/discovery/HVWheelImageItem.h"
#include "app/discovery/QVFindCell.h"
#include "app/discovery/QVFindCollectionView.h"
#include "app/discovery/QVFindHotView.h"
#include "app/discovery/QVFindModuleView.h"
#include "app/discovery/QVFindPie.h"
#include "app/discovery/QVFindTipView.h"
#include "app/discovery/QVFindViewController.h"
#include "discovery_test_support.h"
#include "platform/net/http_client.h"
#include "platform/runtime/clock.h"
#include "platform/services/analytics.h"
#include "platform/ui/containers/collection_view_flow_layout.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

namespace {

using discoverytest::DiscoveryApp;
using discoverytest::feedOrder;
using discoverytest::feedPage;
using discoverytest::kBanners;
using discoverytest::kFeed;
using discoverytest::kHot;
using discoverytest::products;
namespace json = boost::json;

class FindPageTest : public ::testing::Test {
 protected:
  // The window size is a parameter so that a subclass can run the same page on a smaller screen.
  explicit FindPageTest(QSizeF size = QSizeF(375, 667)) : app(size) {
    // Screens opened under these names can then be checked in app.opened by class name and by the
    // values they were given.
    for (const QString& name :
         {QVScreenNames::kSuperDetailViewController, QVScreenNames::kHotProductsViewController,
          QVScreenNames::kMasterHandViewController, QVScreenNames::kProductRankingViewController,
          QVScreenNames::kMatchViewController, QVScreenNames::kBannerHTMLLinkViewController})
      app.record(name);
    // The demo's feed is stamped from the broker's clock.
    app.driver.clock()->setWallTime(QDateTime::currentDateTimeUtc());
  }

  // The first settle() brings in the answers that set the animations going, advance() plays them,
  // and the second settle() takes in what they leave behind. Calling it again in the same test
  // shows a new page.
  void open() {
    page = app.show(ui::ViewController::create<QVFindViewController>());
    app.settle();
    app.driver.advance(1.5);  // the tile's sequences and the ring
    app.settle();
  }
  int items() { return page->collectionView()->numberOfItemsInSection(0); }
  std::shared_ptr<ui::RefreshFooter> footer() { return ui::refreshFooter(*page->collectionView()); }
  // Derived from the window width, so the expected heights hold for whichever size the fixture was
  // built with.
  double banner() const { return QVFindViewController::bannerHeight(app.window->bounds().width()); }
  double headerHeight() { return page->flowLayout()->headerReferenceSize().height(); }
  // Waits the same way as open(), because a reload can bring the tile back or take it away.
  void pullDown() {
    page->refresh();
    app.settle();
    app.driver.advance(1.5);
    app.settle();
  }
  // Lays the list out first, so that cells for the current orders are in place before one is asked
  // for.
  std::shared_ptr<QVFindCell> cell(int item) {
    page->collectionView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<QVFindCell>(
        page->collectionView()->cellForItemAtIndexPath(ui::IndexPath{0, item}));
  }

  DiscoveryApp app;
  std::shared_ptr<QVFindViewController> page;
};

TEST_F(FindPageTest, TheTabSendsItsThreeRequestsOnceEachWithoutTheToken) {
  // Signed in on purpose: without a token to send, its absence from the three requests would prove
  // nothing.
  app.signIn();
  open();
  // Asserted rather than expected, because the lines below index the first request of each path.
  ASSERT_EQ(app.received(kBanners).size(), 1u);
  ASSERT_EQ(app.received(kHot).size(), 1u);
  ASSERT_EQ(app.received(kFeed).size(), 1u);
  EXPECT_TRUE(app.received(kBanners)[0].query.empty());
  EXPECT_EQ(app.received(kHot)[0].query,
            (std::vector<std::pair<std::string, std::string>>{{"limit", "1"}}));
  EXPECT_EQ(app.received(kFeed)[0].query, (std::vector<std::pair<std::string, std::string>>{
                                              {"offset", "0"}, {"page", "1"}, {"per_page", "20"}}));
  for (const std::string& path : {kBanners, kHot, kFeed})
    EXPECT_FALSE(app.received(path)[0].header("X-Access-Token")) << path;

  EXPECT_EQ(page->bannerView()->items().size(), 5u);
  EXPECT_EQ(items(), 20);
  EXPECT_FALSE(footer()->isHidden()) << "the demo feed has more pages";
  ASSERT_TRUE(page->hotView()->product());
  EXPECT_EQ(page->hotView()->nameLabel()->text(), QStringLiteral("波音"));
  EXPECT_EQ(page->hotView()->pie()->percentType(), QStringLiteral("卖出"));
  // Below the carousel come 92.5 for the modules, 124 for the tile and 49 for the tip, 265.5 in
  // all. The tip is the last part, so it starts 49 above the end of the header.
  EXPECT_DOUBLE_EQ(headerHeight(), banner() + 92.5 + 124 + 49);
  EXPECT_DOUBLE_EQ(page->tipView()->frame().y(), banner() + 92.5 + 124);
  EXPECT_EQ(page->title(), QStringLiteral("发现"));
  EXPECT_TRUE(svc::Analytics::shared().recordedScreenViews().contains(QStringLiteral("发现界面")));
  EXPECT_FALSE(cell(0)->timeLabel()->text().isEmpty());
  app.driver.saveSnapshot(QStringLiteral("discovery_tab"));
}

TEST_F(FindPageTest, TheFooterFollowsThePagingHeaders) {
  struct Case {
    int page, total;
    bool headers;
    bool hidden;
    bool asksMore;
  };
  // The footer hides on the last page (1 of 1) and when no paging headers come. With 1 of 3 it
  // shows and asks for more. With a total of 0 it shows, yet loadMore() sends nothing and the
  // footer still returns to Idle.
  const Case cases[] = {
      {1, 1, true, true, false},
      {0, 0, false, true, false},
      {1, 3, true, false, true},
      {1, 0, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.page << "/" << c.total << (c.headers ? "" : " none"));
    app.server.script("GET", kFeed, feedPage(1, 5, c.page, c.total, c.headers));
    open();
    EXPECT_EQ(footer()->isHidden(), c.hidden);
    // Counted after open(), since the request log keeps growing over the cases and only the
    // difference made by loadMore() matters.
    const std::size_t asked = app.received(kFeed).size();
    page->loadMore();
    app.settle();
    EXPECT_EQ(app.received(kFeed).size(), asked + (c.asksMore ? 1 : 0));
    EXPECT_EQ(footer()->state(), ui::RefreshState::Idle);
  }
}

TEST_F(FindPageTest, AFailedPageIsAskedAgainAndAPageAskedBeforeAPullDownIsDropped) {
  // Twenty orders with ids from 1, as page 1 of 3. The first ids of the later answers, 101, 201
  // and 301, tell afterwards which page the orders came from.
  app.server.script("GET", kFeed, feedPage(1, 20, 1, 3));
  open();
  app.server.script("GET", kFeed, broker::Answer::error(500, "down"));
  page->loadMore();
  app.settle();
  // The page number may move on only after a success. If it moved with the request, the retry
  // below would ask for page 3 and the orders of page 2 would be lost.
  EXPECT_EQ(app.received(kFeed).back().queryValue("page"), "2");
  EXPECT_EQ(items(), 20) << "a failure keeps the list";
  EXPECT_EQ(footer()->state(), ui::RefreshState::Idle);

  app.server.script("GET", kFeed, feedPage(101, 20, 2, 3));
  page->loadMore();
  app.settle();
  EXPECT_EQ(app.received(kFeed).back().queryValue("page"), "2") << "the failed page again";
  EXPECT_EQ(items(), 40);

  // Page 3 answers late, after a pull-down reloaded page 1: it is not appended.
  app.server.script("GET", kFeed, feedPage(201, 20, 3, 3).after(1.0));
  page->loadMore();
  // The fourth feed request is page 3, after page 1, the failed page 2 and its retry. It has to
  // reach the server before the script is replaced, or it would be given the answer meant for the
  // pull-down.
  ASSERT_TRUE(rt::runUntil([&] { return app.received(kFeed).size() == 4; }, 10));
  app.server.script("GET", kFeed, feedPage(301, 20, 1, 3));
  page->refresh();
  app.settle();
  // Waits until the late page 3 has really come in. Without this the count of 20 could hold merely
  // because the answer was still on its way; had it been appended, there would be 40.
  rt::runUntil([] { return net::HttpClient::shared().requestsInFlight() == 0; }, 10);
  app.settle();
  EXPECT_EQ(items(), 20);
  EXPECT_EQ(page->result()->orders.front()->id, 301);
  EXPECT_EQ(ui::refreshHeader(*page->collectionView())->state(), ui::RefreshState::Idle);
  EXPECT_EQ(footer()->state(), ui::RefreshState::Idle);
}

TEST_F(FindPageTest, TheTileHidesOnAnEmptyOrFailedAnswerAndComesBackWithAProduct) {
  // An answer that succeeds but holds no product.
  app.server.script("GET", kHot, products({}));
  open();
  EXPECT_FALSE(page->hotViewIsShow());
  EXPECT_DOUBLE_EQ(page->hotView()->alpha(), 0);
  // The tile's 124 are gone from the header, and the tip and the first cell move up by as much.
  EXPECT_DOUBLE_EQ(headerHeight(), banner() + 92.5 + 49);
  EXPECT_DOUBLE_EQ(page->tipView()->frame().y(), banner() + 92.5);
  EXPECT_DOUBLE_EQ(cell(0)->frame().y(), banner() + 92.5 + 49) << "the feed moved up";
  app.driver.saveSnapshot(QStringLiteral("discovery_tab_without_hot"));

  app.server.script("GET", kHot,
                    products({discoverytest::product(7, "现货白银", true, 24.5, 1.2)}));
  pullDown();
  EXPECT_TRUE(page->hotViewIsShow());
  EXPECT_DOUBLE_EQ(page->hotView()->alpha(), 1);
  EXPECT_EQ(page->hotView()->nameLabel()->text(), QStringLiteral("现货白银"));
  EXPECT_DOUBLE_EQ(headerHeight(), banner() + 92.5 + 124 + 49);
  EXPECT_DOUBLE_EQ(page->tipView()->frame().y(), banner() + 92.5 + 124);

  // A failure also takes away a tile that was already showing, so an old product does not stay on
  // screen after a failed reload.
  app.server.script("GET", kHot, broker::Answer::error(503, "busy"));
  pullDown();
  EXPECT_FALSE(page->hotViewIsShow());
  EXPECT_DOUBLE_EQ(headerHeight(), banner() + 92.5 + 49);
  // Aims 60 below the modules, within the 124 that the tile takes up when it shows.
  app.driver.tap(QPointF(187, 64 + banner() + 92.5 + 60));
  app.settle();
  EXPECT_TRUE(app.opened.empty()) << "the faded tile takes no taps";
}

TEST_F(FindPageTest, ModulesCellsTileAndBannersOpenTheirTargets) {
  open();
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(app.driver.tap(*page->moduleView()->buttons()[static_cast<std::size_t>(i)]));
    app.settle();
    // Back to the tab after each tap, so that the next button is on screen again. app.opened keeps
    // its entries, which lets the four names be compared in one go.
    app.navigation->popToRootViewControllerAnimated(false);
    app.settle();
  }
  QStringList opened;
  for (const auto& screen : app.opened)
    opened.push_back(screen->className);
  EXPECT_EQ(opened, (QStringList{"QVHotProductsViewController", "QVMasterHandViewController",
                                 "QVProductRankingViewController", "QVMatchViewController"}));
  app.opened.clear();

  // A banner reaches the app's router with the list's own type, key and option: key "14" opens
  // the rankings, key "1" the product of its option, and the web banner its page given the
  // banner itself.
  const auto& list = page->bannerView()->items();
  // Scrolls the carousel to the banner with this type and key, taps it and returns its index. A
  // null key accepts any key, and if several banners match, the last one is taken. When nothing
  // matches it returns list.size(), which callers must check before they use the index.
  const auto tapBanner = [&](const char* type, const char* pushKey) {
    std::size_t index = list.size();
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i]->type == QString::fromLatin1(type) &&
          (!pushKey || list[i]->push_key == QString::fromLatin1(pushKey)))
        index = i;
    // An expectation, because gtest's fatal assertions cannot be used in a function that returns a
    // value; the next line leaves by hand.
    EXPECT_LT(index, list.size()) << type << " " << (pushKey ? pushKey : "");
    if (index == list.size()) return list.size();
    // The scroll view is one page ahead of the list: banner 0 lies at one width, 375 here, and
    // banner 1 at 750.
    page->bannerView()->scrollView()->setContentOffset(
        QPointF(page->bannerView()->bounds().width() * static_cast<double>(index + 1), 0));
    EXPECT_TRUE(app.driver.tap(*page->bannerView()));
    app.settle();
    app.navigation->popToRootViewControllerAnimated(false);
    app.settle();
    return index;
  };
  tapBanner("app", "14");
  ASSERT_EQ(app.opened.size(), 1u);
  EXPECT_EQ(app.opened[0]->className, QStringLiteral("QVProductRankingViewController"));

  const std::size_t chart = tapBanner("app", "1");
  ASSERT_LT(chart, list.size());
  // app.opened is not cleared between the banner taps, so the count goes from 1 to 3 and each
  // check reads the newest entry.
  ASSERT_EQ(app.opened.size(), 2u);
  EXPECT_EQ(app.opened[1]->className, QStringLiteral("QVMarketDetialViewController"));
  // Both pointers are checked here because the next two lines read through them. The product
  // handed on takes its id and symbol from the banner's option.
  ASSERT_TRUE(list[chart]->option && app.opened[1]->values.product);
  EXPECT_EQ(app.opened[1]->values.product->id, list[chart]->option->product_id);
  EXPECT_EQ(app.opened[1]->values.product->symbol, list[chart]->option->chart_symbol);

  const std::size_t web = tapBanner("h5", nullptr);
  ASSERT_LT(web, list.size());
  ASSERT_EQ(app.opened.size(), 3u);
  EXPECT_EQ(app.opened[2]->className, QStringLiteral("QVBannerHTMLLinkViewController"));
  ASSERT_TRUE(app.opened[2]->values.banner);
  // The page receives a QVBanner, while the carousel's items name some fields differently, so the
  // copy is compared field by field: itemId with id, itemUrl with url.
  const QVBanner& tapped = *app.opened[2]->values.banner;
  EXPECT_EQ(tapped.type, QStringLiteral("h5"));
  EXPECT_EQ(tapped.id, list[web]->itemId);
  EXPECT_EQ(tapped.url, list[web]->itemUrl);
  EXPECT_EQ(tapped.title, list[web]->title);
  EXPECT_EQ(tapped.link, list[web]->link);
  app.opened.clear();

  // Trader and "交易" of a feed cell; the tile.
  const auto first = page->result()->orders.front();
  ASSERT_TRUE(app.driver.tap(*cell(0)->personButton()));
  app.settle();
  ASSERT_EQ(app.opened.size(), 1u);
  EXPECT_EQ(app.opened[0]->className, QStringLiteral("QVSuperDetailViewController"));
  EXPECT_EQ(app.opened[0]->values.userID, QString::number(*first->user->id));
  EXPECT_TRUE(app.opened[0]->values.fromFindList);
  app.navigation->popToRootViewControllerAnimated(false);
  app.settle();
  ASSERT_TRUE(app.driver.tap(*cell(0)->transBtn()));
  app.settle();
  ASSERT_EQ(app.opened.size(), 2u);
  // Compares the pointers, so the screen must get the very product object of the order and not one
  // that merely looks the same.
  EXPECT_EQ(app.opened[1]->values.product, first->product);
  app.navigation->popToRootViewControllerAnimated(false);
  app.settle();
  ASSERT_TRUE(app.driver.tap(*page->hotView()));
  app.settle();
  ASSERT_EQ(app.opened.size(), 3u);
  EXPECT_EQ(app.opened[2]->values.product, page->hotView()->product());
}

TEST_F(FindPageTest, AnOrderWithoutATraderIdOrBeyondTheListOpensNothing) {
  // Two orders with one gap each: the first has a trader with a name but no id, the second has no
  // product.
  json::object anonymous = feedOrder(1, 0, 101);
  anonymous["user"] = json::object{{"name", "匿名"}};
  json::object noProduct = feedOrder(2, 10002, 101);
  noProduct.erase("product");
  app.server.script(
      "GET", kFeed,
      broker::Answer::json(200, json::object{{"orders", json::array{anonymous, noProduct}}}));
  open();
  // Called directly, since no tap can produce item 9 or -1 in a list of two. The calls cover, in
  // turn, the missing id, the missing product, an index past the end and a negative one; each has
  // to return without opening a screen.
  page->findCellDidClickHeadButton(ui::IndexPath{0, 0});
  page->findCellDidClickTransferButton(ui::IndexPath{0, 1});
  page->findCellDidClickHeadButton(ui::IndexPath{0, 9});
  page->findCellDidClickTransferButton(ui::IndexPath{0, -1});
  app.settle();
  EXPECT_TRUE(app.opened.empty());
}

TEST_F(FindPageTest, TheInviteEntryAsksForASignInFirst) {
  app.record(QStringLiteral("QVShareViewController"));
  open();
  // Still signed out, so the login page must come up in place of the share page.
  page->pushIntoShareVc();
  app.settle();
  ASSERT_EQ(app.opened.size(), 1u);
  EXPECT_EQ(app.opened[0]->className, QStringLiteral("QVLoginViewController"));

  // The login page is presented over the navigation and has to be dismissed first. The share page,
  // by contrast, is pushed, as the check on topViewController() at the end shows.
  app.navigation->dismissViewControllerAnimated(false);
  app.signIn();
  app.settle();
  page->pushIntoShareVc();
  app.settle();
  ASSERT_EQ(app.opened.size(), 2u);
  EXPECT_EQ(app.opened[1]->className, QStringLiteral("QVShareViewController"));
  EXPECT_EQ(app.opened[1]->title(), QStringLiteral("邀请好友"));
  EXPECT_EQ(app.navigation->topViewController(), app.opened[1]);
}

TEST_F(FindPageTest, TheTopButtonShowsFromHMinus104AndTheListGoesBackToTheTop) {
  open();
  const auto list = page->collectionView();
  // The limit is the window height less 104, here 667 - 104 = 563. One point below it the button
  // stays hidden, and at exactly 563 it shows.
  list->setContentOffset(QPointF(0, 562));
  EXPECT_TRUE(page->topButton()->isHidden());
  list->setContentOffset(QPointF(0, 563));
  EXPECT_FALSE(page->topButton()->isHidden());
  app.driver.runUntilIdle();
  // The lower right corner sits 25 from the right edge and 70 above the bottom, at (350, 597).
  EXPECT_EQ(page->topButton()->frame().bottomRight(), QPointF(375 - 25, 667 - 70));
  app.driver.saveSnapshot(QStringLiteral("discovery_tab_scrolled"));

  ASSERT_TRUE(app.driver.tap(*page->topButton()));
  app.driver.advance(1);
  EXPECT_DOUBLE_EQ(list->contentOffset().y(), 0);
  EXPECT_TRUE(page->topButton()->isHidden());

  list->setContentOffset(QPointF(0, 900));
  // The list answers the status bar through this app-wide notification, not through a touch on the
  // page itself.
  QVNotify::post(QVNotes::StatusBarTapped);
  app.driver.advance(1);
  EXPECT_DOUBLE_EQ(list->contentOffset().y(), 0) << "a tap on the status bar";

  // The tab selected again starts the pull-down.
  const std::size_t asked = app.received(kFeed).size();
  page->refresh();
  // Read before settle(), while the answers are still outstanding; afterwards the header would no
  // longer be refreshing.
  EXPECT_EQ(ui::refreshHeader(*list)->state(), ui::RefreshState::Refreshing);
  app.settle();
  EXPECT_EQ(app.received(kFeed).size(), asked + 1);
  // One request from open() and one from the pull-down, so a reload covers the banners as well as
  // the feed.
  EXPECT_EQ(app.received(kBanners).size(), 2u);
}

TEST_F(FindPageTest, BadBodiesNeverCrashTheTab) {
  // An array or a string where an object belongs, fields of the wrong type, text that is not JSON,
  // and a list whose entries are null, a number and an object with a wrong user.
  const char* bodies[] = {"[]", "{\"banners\": 5, \"products\": {}, \"orders\": \"x\"}", "\"text\"",
                          "{not json", "{\"orders\": [null, 3, {\"user\": 7}]}"};
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    for (const std::string& path : {kBanners, kHot, kFeed})
      app.server.script("GET", path, broker::Answer::raw(200, body, "application/json"));
    open();
    // Only the last body has an entry that is an object, so at most one order can come out of it.
    EXPECT_LE(items(), 1);
    EXPECT_FALSE(page->hotViewIsShow());
  }
  // The page header carries the largest signed 64-bit number, so there is no next page number that
  // would fit, and the total is negative. loadMore() has to cope with both.
  app.server.script("GET", kFeed,
                    broker::Answer::json(200, json::object{{"orders", json::array{}}})
                        .withHeader("x-page", "9223372036854775807")
                        .withHeader("x-total-pages", "-3"));
  open();
  page->loadMore();
  app.settle();
  EXPECT_EQ(items(), 0) << "an empty feed shows the header and no items";
}

class SmallFindPageTest : public FindPageTest {
 protected:
  // Everything that the base class does, its recorded screens and open() included, now runs at 320
  // by 480.
  SmallFindPageTest() : FindPageTest(QSizeF(320, 480)) {}
};

TEST_F(SmallFindPageTest, TheCarouselModulesAndCellsFitTheSmallScreen) {
  open();
  EXPECT_DOUBLE_EQ(page->bannerView()->frame().height(), 320 * 0.37066666666666664);
  const auto& pictures = page->moduleView()->pictures();
  const double b = pictures[0]->frame().width();
  // The width left over by the four pictures is split into 183 units. Each side margin takes 30 of
  // them, which leaves 123 units for the space between the pictures. The picture width is read
  // from the page, so only the division of the rest is tested.
  const double unit = (320 - 4 * b) / 183;
  EXPECT_DOUBLE_EQ(pictures[0]->frame().x(), unit * 30);
  EXPECT_DOUBLE_EQ(pictures[3]->frame().right(), 320 - unit * 30);
  // A fifth of the window width, 64 points here.
  EXPECT_DOUBLE_EQ(cell(0)->nameLabel()->frame().width(), 320 * 0.2);
  app.driver.saveSnapshot(QStringLiteral("discovery_tab-320"));
  // Scrolls until the first cell starts 20 below the top of the list, so that the snapshot shows
  // the cell and not the header.
  page->collectionView()->setContentOffset(QPointF(0, cell(0)->frame().y() - 20));
  app.driver.runUntilIdle();
  app.settle();
  app.driver.saveSnapshot(QStringLiteral("discovery_feed_cell-320"));
}

}  // namespace
