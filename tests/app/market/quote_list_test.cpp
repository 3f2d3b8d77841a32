/*
 * Checks one quote list, mostly the forex page, through paging, reloading, failure, row reuse and
 * the notes it posts. A test scripts the server's next answer, makes the list ask for it by
 * showing, tapping, scrolling or calling a load method, lets the app settle, and then compares the
 * model's rows, the pages requested and the state of the footer. An answer has to be scripted
 * before the request that should receive it, which is why the overlapping loads wait for the
 * server to have the first request. Tests that script nothing read the demo data.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/api/QVProducts.h"
#include "app/core/QVAppNotifications.h"
#include "app/market/QVMarketCell.h"
#include "app/market/QVMarketListPages.h"
#include "app/market/QVMarketSectionHeadView.h"
#include "market_test_support.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/containers/refresh_header.h"
#include "platform/ui/controls/label.h"

namespace {

using markettest::MarketApp;
using markettest::product;
using markettest::productPage;

const std::string kList = "/api/v2/products";

class QuoteListTest : public ::testing::Test {
 protected:
  // A forex list on screen after its first page: `first` as page 1 of `total`.
  void open(broker::Answer first) {
    // Scripted before the page is shown, because showing it sends the request for page 1.
    app.server.script("GET", kList, std::move(first));
    page = app.show(ui::ViewController::create<QVMarketForeignViewController>());
  }

  // Reads the model, not the cells, so rows scrolled out of view count too. A product without a
  // name gives an empty string.
  QStringList rows() {
    QStringList names;
    for (const auto& p : page->model()->s_products)
      names << p->name.value_or(QString());
    return names;
  }
  // Lists the pages in the order the server received them; "?" marks a request that named no page.
  std::vector<std::string> pagesAsked() {
    std::vector<std::string> pages;
    for (const auto& request : app.received(kList))
      pages.push_back(request.queryValue("page").value_or("?"));
    return pages;
  }
  // A visible footer is how the list says that another page can be loaded.
  bool footerShown() { return !ui::refreshFooter(*page->tableView())->isHidden(); }

  // Brings the footer into view and taps it: one page, whatever the scripted answer says.
  void tapFooter() {
    // The layout comes first so that the maximum offset is worked out from the current rows; the
    // footer must be on screen before it can be tapped.
    const auto table = page->tableView();
    table->layoutIfNeeded();
    table->setContentOffset(table->maximumContentOffset());
    app.driver.runUntilIdle();
    app.driver.tap(*ui::refreshFooter(*table));
    app.settle();
  }

  // The page is declared after the app, so the test's hold on it is released first. It is null
  // until open() or the test itself fills it.
  MarketApp app;
  std::shared_ptr<QVMarketForeignViewController> page;
};

TEST_F(QuoteListTest, PagesFollowTheHeadersAndKeepOpenMarketsFirst) {
  // The last argument of product() says whether its market is open. This is page 1 of 3, so the
  // footer must stay.
  open(productPage({product(1, "A", true), product(2, "B", true), product(3, "C", false)}, 1, 3));
  const auto first = app.received(kList).at(0);
  EXPECT_EQ(first.queryValue("sub_category"), "4");
  EXPECT_EQ(first.queryValue("per_page"), "20");
  EXPECT_EQ(first.queryValue("offset"), "0");
  EXPECT_FALSE(first.header("X-Access-Token"));
  EXPECT_EQ(rows(), (QStringList{"A", "B", "C"}));
  EXPECT_TRUE(footerShown());

  app.server.script("GET", kList,
                    productPage({product(4, "D", true), product(5, "E", false)}, 2, 3));
  tapFooter();
  // The new page is merged, not appended: open D goes behind A and B but ahead of closed C, and
  // closed E goes last. Within each group the order of arrival holds.
  EXPECT_EQ(rows(), (QStringList{"A", "B", "D", "C", "E"}));
  EXPECT_TRUE(footerShown());

  app.server.script("GET", kList, productPage({product(6, "F", true)}, 3, 3));
  tapFooter();
  EXPECT_EQ(rows(), (QStringList{"A", "B", "D", "F", "C", "E"}));
  EXPECT_FALSE(footerShown()) << "the last page hides the footer";
  // The footer is hidden and cannot be tapped, so the method is called directly. It must send
  // nothing, and the pages asked stay 1, 2, 3.
  page->loadMore();
  app.settle();
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3"})) << "never past the last";

  app.server.script("GET", kList, productPage({product(7, "G", true)}, 1, 3));
  // Page 1 replaces the six rows collected so far instead of merging with them, leaving only G.
  ui::refreshHeader(*page->tableView())->beginRefreshing();
  app.settle();
  EXPECT_EQ(rows(), QStringList{"G"}) << "a pull-down shows page 1 alone";
  EXPECT_EQ(ui::refreshHeader(*page->tableView())->state(), ui::RefreshState::Idle);
}

TEST_F(QuoteListTest, ScrollingToTheEndLoadsTheDemosNextPageAndNoMore) {
  page = app.show(ui::ViewController::create<QVMarketForeignViewController>());
  const auto table = page->tableView();
  const std::size_t firstPage = page->model()->s_products.size();
  ASSERT_EQ(firstPage, 20u);
  ASSERT_TRUE(footerShown());
  // Three pulls for a list of two pages: the last page requested must still be 2 after the extra
  // one.
  for (int i = 0; i < 3; ++i) {
    table->layoutIfNeeded();
    table->setContentOffset(table->maximumContentOffset());
    app.driver.drag(QPointF(187, 450), QPointF(187, 350));
    app.settle();
  }
  const auto pages = pagesAsked();
  EXPECT_EQ(pages.front(), "1");
  EXPECT_EQ(pages.back(), "2");
  EXPECT_GT(page->model()->s_products.size(), firstPage);
  EXPECT_FALSE(footerShown()) << "the demo's forex list has two pages";
  for (const auto& p : page->model()->s_products)
    EXPECT_EQ(p->sub_category, 4);
}

TEST_F(QuoteListTest, RowsAreTakenFromTheFreeOnesAndKnowWhereTheyStand) {
  // A cell made outside a table has no place in one, so its index path is empty.
  const auto loose = QVMarketCell::cell();
  EXPECT_EQ(loose->reuseIdentifier(), QStringLiteral("market"));
  EXPECT_EQ(loose->accessoryType(), ui::TableViewCellAccessoryType::None);
  EXPECT_FALSE(loose->indexPath());

  page = app.show(ui::ViewController::create<QVMarketForeignViewController>());
  const auto table = page->tableView();
  ASSERT_EQ(page->model()->s_products.size(), 20u);
  // Holds the address of every cell seen; a reused cell adds nothing to the set.
  std::set<const ui::TableViewCell*> made;
  // Run at the top and again at the end of the list, so cells that moved to new rows are checked
  // for a stale index path or product. A failing ASSERT leaves only this lambda, not the test.
  const auto check = [&] {
    table->layoutIfNeeded();
    for (const auto& visible : table->visibleCells()) {
      const auto row = std::dynamic_pointer_cast<QVMarketCell>(visible);
      ASSERT_TRUE(row);
      made.insert(row.get());
      ASSERT_EQ(row->indexPath(), table->indexPathForCell(*row));
      EXPECT_EQ(row->product(),
                page->model()->s_products.at(static_cast<std::size_t>(row->indexPath()->row)));
    }
  };
  check();
  table->setContentOffset(table->maximumContentOffset());
  check();
  EXPECT_LT(made.size(), 20u) << "rows scrolled away are handed out again";
}

TEST_F(QuoteListTest, AFailedNextPageIsTheOneAskedForNextTime) {
  open(productPage({product(1, "A", true)}, 1, 3));
  // The failure must not advance the page count: the pages asked are 1, 2 and 2 again, not 3. The
  // footer has to return to idle, or the second tap could not load anything.
  app.server.script("GET", kList, broker::Answer::error(500, "busy"));
  tapFooter();
  EXPECT_TRUE(footerShown());
  EXPECT_EQ(ui::refreshFooter(*page->tableView())->state(), ui::RefreshState::Idle);
  EXPECT_EQ(rows(), QStringList{"A"});

  app.server.script("GET", kList, productPage({product(2, "B", true)}, 2, 3));
  tapFooter();
  EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "2"}));
  EXPECT_EQ(rows(), (QStringList{"A", "B"}));
}

TEST_F(QuoteListTest, OnlyTheLatestPageOneAnswerIsShownAndAStalePageTwoNeverMixes) {
  open(productPage({product(1, "A", true)}, 1, 3));
  // A slow reload, then a fast one: the slow answer arrives last and is dropped.
  app.server.script("GET", kList, productPage({product(2, "Slow", true)}, 1, 3).after(0.8));
  page->reloadData();
  // Waits for the server to hold the slow request, the second after open()'s, so that the answer
  // scripted next goes to the fast one.
  rt::runUntil([&] { return app.server.receivedCount() >= 2; }, 5);
  app.server.script("GET", kList, productPage({product(3, "Fast", true)}, 1, 1));
  page->reloadData();
  app.settle();
  // Had the slow answer won, the row would read Slow, and its page 1 of 3 would show the footer.
  EXPECT_EQ(rows(), QStringList{"Fast"});
  EXPECT_FALSE(footerShown());
  EXPECT_FALSE(page->dontPostNote()) << "the spinner and the notes come back";

  // A next page on its way when a pull-down goes out: the lists do not mix.
  app.server.script("GET", kList, productPage({product(1, "A", true)}, 1, 3));
  // Back to page 1 of 3, because after the fast answer's 1 of 1 there is no next page to ask for.
  page->reloadData();
  app.settle();
  app.server.script("GET", kList, productPage({product(4, "Late page 2", true)}, 2, 3).after(0.8));
  page->loadMore();
  // Page 2 must have reached the server before the next answer is scripted, or it would take the
  // answer meant for page 1.
  rt::runUntil([&] { return pagesAsked().back() == "2"; }, 5);
  app.server.script("GET", kList, productPage({product(5, "New", true)}, 1, 3));
  page->loadData();
  app.settle();
  EXPECT_EQ(rows(), QStringList{"New"});
  // The footer comes to rest even though the answer it was waiting for was dropped.
  EXPECT_EQ(ui::refreshFooter(*page->tableView())->state(), ui::RefreshState::Idle);
}

TEST_F(QuoteListTest, AnswersWithoutPagingHeadersOrProductsShowAnEmptyListUnderTheColumnTitles) {
  // An answer with neither products nor paging headers counts as an empty last page: one section
  // remains to carry the column titles, the footer is hidden, and loadMore() sends no second
  // request.
  open(broker::Answer::json(200, boost::json::object{{"msg", "ok"}}));
  const auto table = page->tableView();
  EXPECT_EQ(table->numberOfSections(), 1);
  EXPECT_EQ(table->numberOfRowsInSection(0), 0);
  EXPECT_FALSE(footerShown());
  EXPECT_TRUE(std::dynamic_pointer_cast<QVMarketSectionHeadView>(table->headerViewForSection(0)));
  page->loadMore();
  app.settle();
  EXPECT_EQ(app.received(kList).size(), 1u);
}

TEST_F(QuoteListTest, BackToTopIsAskedForAt563OnA667PointScreenOnlyWhileShowing) {
  std::vector<boost::json::object> many;
  for (int i = 0; i < 20; ++i)
    many.push_back(product(i + 1, "P", true));
  open(productPage(many, 1, 1));
  std::vector<QString> notes;
  const auto owner = std::make_shared<int>();
  for (const auto& note : {QVNotes::MarketShowTopButton, QVNotes::MarketHideTopButton})
    QVNotify::observe(note, owner, [&notes, note] { notes.push_back(note.name()); });
  const auto table = page->tableView();

  // Well past the threshold of 563, so only the page not being marked as showing keeps the note
  // back.
  table->setContentOffset(QPointF(0, 600));
  EXPECT_TRUE(notes.empty()) << "not showing";

  page->setShowing(true);
  const std::pair<double, const char*> offsets[] = {{562, "QVMarketViewControllerHidenTopButton"},
                                                    {563, "QVMarketViewControllerShowTopButton"},
                                                    {700, "QVMarketViewControllerShowTopButton"},
                                                    {10, "QVMarketViewControllerHidenTopButton"}};
  // Clearing the notes each round proves that every move posts exactly one, even from 563 to 700
  // where the answer stays the same. The notes are read without settling, so they must be posted
  // during the call.
  for (const auto& [y, expected] : offsets) {
    notes.clear();
    table->setContentOffset(QPointF(0, y));
    ASSERT_EQ(notes.size(), 1u) << y;
    EXPECT_EQ(notes[0], QString::fromLatin1(expected)) << y;
  }

  // The delay keeps the reload running while the offset moves to 600, which would otherwise post a
  // show note.
  app.server.script("GET", kList, productPage(many, 1, 1).after(0.3));
  notes.clear();
  page->reloadData();
  table->setContentOffset(QPointF(0, 600));
  EXPECT_EQ(notes, std::vector<QString>{"QVMarketViewControllerHidenTopButton"})
      << "the reload hides it and nothing is posted while it runs";
  app.settle();
  table->setContentOffset(QPointF(0, 580));
  EXPECT_EQ(notes.back(), QStringLiteral("QVMarketViewControllerShowTopButton"));
}

TEST_F(QuoteListTest, ATapOpensTheProductAndStockListsAskTheIndexHeadToReload) {
  // B is closed and already last, so sorting leaves it at row 1, where the tap must open the
  // product with id 2.
  open(productPage({product(1, "A", true), product(2, "B", false)}, 1, 1));
  page->tableView()->layoutIfNeeded();
  const auto cell = page->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 1});
  ASSERT_TRUE(cell);
  app.driver.tap(*cell);
  app.settle();
  ASSERT_EQ(app.opened.size(), 1u);
  EXPECT_EQ(app.opened[0]->className, QStringLiteral("QVMarketDetialViewController"));
  EXPECT_EQ(app.opened[0]->values.product->id, 2);
  EXPECT_EQ(app.navigation->topViewController(), app.opened[0]);

  int reloads = 0;
  const auto owner = std::make_shared<int>();
  QVNotify::observe(QVNotes::StockListReloadData, owner, [&] { ++reloads; });
  const auto stocks = ui::ViewController::create<QVMarketStockUSAViewController>();
  // Asking for the view loads it, and that alone must post the note. The count is read before
  // settling, so it does not wait for the list's answer.
  stocks->view();
  EXPECT_EQ(reloads, 1);
  app.settle();
  EXPECT_EQ(app.received(kList).back().queryValue("sub_category"), "0");
}

}  // namespace
