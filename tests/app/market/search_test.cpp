/*
 * Exercises the product search screen: recommendations first, then the history once the field is
 * being edited, then results as text is entered. The fixture shows the screen on the app's
 * navigation stack, and tests either type through the driver or set the text and call the search
 * methods directly. Answers come from the broker's test store or are scripted per path, and checks
 * read the models, the visibility of the two tables and the request log. Later tests cover
 * overlapping answers, paging, and the button that adds a row's product to the watchlist or
 * removes it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/api/QVProducts.h"
#include "app/core/QVAppNotifications.h"
#include "app/market/QVHistoryHeader.h"
#include "app/market/QVLikeButton.h"
#include "app/market/QVProductHistoryCell.h"
#include "app/market/QVRecommendView.h"
#include "app/market/QVSearchProductViewController.h"
#include "market_test_support.h"
#include "platform/ui/containers/refresh_footer.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/text/search_bar.h"
#include "platform/ui/text/text_field.h"

namespace {

using markettest::MarketApp;
using markettest::product;
using markettest::productPage;

const std::string kSearch = "/api/v2/products/search";
const std::string kHistory = "/api/v2/products/search_history";

class SearchTest : public ::testing::Test {
 protected:
  void open() {
    search = app.show(ui::ViewController::create<QVSearchProductViewController>());
    navigationHidden();
  }
  void navigationHidden() { app.navigation->setNavigationBarHidden(true, false); }
  void beginEditing() {
    ASSERT_TRUE(app.driver.tap(*search->searchBar()->searchField()));
    app.settle();
  }
  // The table's identity selects the model: the history view reads historyModel, and another table
  // reads searchModel. The names come from the model and not from visible cells, and a missing
  // model gives an empty list.
  QStringList rows(const ui::TableView& table) {
    QStringList names;
    const auto& model =
        &table == search->historyView().get() ? search->historyModel() : search->searchModel();
    if (model)
      for (const auto& p : model->products)
        names << p->name.value_or(QString());
    return names;
  }

  MarketApp app;
  std::shared_ptr<QVSearchProductViewController> search;
};

TEST_F(SearchTest, RecommendationsFillRowsOfThreeAndATileOpensItsProduct) {
  std::vector<boost::json::object> seven;
  // Ids run from 1 to 7 and sub_category from 0 to 5, then 0 again. Seven tiles make two full rows
  // of three and one tile on a third row.
  for (int i = 0; i < 7; ++i) {
    auto p = product(i + 1, "P", true);
    p["sub_category"] = i % 6;
    seven.push_back(p);
  }
  app.server.script("GET", "/api/v2/products/recommend", productPage(seven, 1, 1));
  open();
  auto tiles = app.driver.findAllByClass<QVRecommendView>();
  ASSERT_EQ(tiles.size(), 7u);
  // Sorting by id makes tiles[i] the product with id i + 1, whatever order the driver finds the
  // views in.
  std::sort(tiles.begin(), tiles.end(),
            [](const auto& a, const auto& b) { return *a->product()->id < *b->product()->id; });
  // Three tiles share 375 points less four gaps of 15, which is 105 each. tiles[1] therefore
  // starts at 15 + 105 + 15 = 135, tiles[3] opens the second row 52 points lower, and tiles[6] is
  // back at the left margin.
  const double w = (375 - 60) / 3.0;
  EXPECT_DOUBLE_EQ(tiles[1]->frame().left(), 15 + 15 + w);
  EXPECT_DOUBLE_EQ(tiles[3]->frame().top() - tiles[0]->frame().top(), 52);
  EXPECT_DOUBLE_EQ(tiles[6]->frame().left(), 15);
  // tiles[2] was built with sub_category 2, which selects this image.
  EXPECT_EQ(tiles[2]->typeView()->image().name(), QStringLiteral("HK"));
  EXPECT_EQ(app.received("/api/v2/products/recommend").size(), 1u);
  // The cancel button is dimmed and disabled until editing begins; the history test checks that it
  // is enabled then.
  EXPECT_TRUE(search->cancleButton()->alpha() == 0.5 && !search->cancleButton()->isEnabled());

  ASSERT_TRUE(app.driver.tap(*tiles[4]));
  app.settle();
  ASSERT_EQ(app.opened.size(), 1u);
  EXPECT_EQ(app.opened[0]->values.product->id, 5);
  EXPECT_EQ(app.navigation->topViewController(), app.opened[0]) << "on the search's own stack";
}

TEST_F(SearchTest, OpeningTheScreenGivesTheButtonsOfEverySearchBarGreyTitles) {
  // The appearance is shared by all search bars, so it is reset first; otherwise a colour set by
  // an earlier test could satisfy the check.
  ui::SearchBar::appearance() = {};
  open();
  // This bar is created after the screen opened and has no link to it, so it can get the grey
  // title only through the shared appearance.
  const auto later = ui::View::create<ui::SearchBar>();
  EXPECT_EQ(later->cancelButton()->titleColorForState(ui::ControlState::Normal),
            QColor::fromRgbF(0.5, 0.5, 0.5));
}

TEST_F(SearchTest, HistoryThenResultsAndCancelHidesBoth) {
  app.signIn();
  open();
  app.driver.saveSnapshot(QStringLiteral("market_search_recommendations"));
  beginEditing();
  // Starting to edit loads the history once, with the signed-in user's token.
  ASSERT_EQ(app.received(kHistory).size(), 1u);
  EXPECT_EQ(app.received(kHistory)[0].header("X-Access-Token"), app.token());
  EXPECT_FALSE(search->historyView()->isHidden());
  EXPECT_TRUE(search->cancleButton()->isEnabled());
  EXPECT_TRUE(rows(*search->historyView()).isEmpty()) << "a new user has searched for nothing";

  // Typing is enough to start a search; neither the search key nor a direct call is needed.
  ASSERT_TRUE(app.driver.type(QStringLiteral("美元")));
  app.settle();
  EXPECT_TRUE(search->historyView()->isHidden());
  EXPECT_FALSE(search->searchView()->isHidden());
  EXPECT_FALSE(rows(*search->searchView()).isEmpty());
  EXPECT_TRUE(search->emptyLabel()->isHidden());
  app.driver.saveSnapshot(QStringLiteral("market_search_results"));

  // The history holds what was found; clearing it leaves the header alone over an empty list.
  app.driver.deleteBackward(2);
  app.settle();
  // With both characters deleted the field is empty, and the screen goes back to the history,
  // which now has rows because the search above was recorded.
  EXPECT_FALSE(search->historyView()->isHidden());
  EXPECT_FALSE(rows(*search->historyView()).isEmpty());
  EXPECT_TRUE(search->emptyLabel()->isHidden());
  app.driver.saveSnapshot(QStringLiteral("market_search_history"));
  const auto header = app.driver.findByClass<QVHistoryHeader>();
  ASSERT_TRUE(header);
  ASSERT_TRUE(app.driver.tap(*header->deleteButton()));
  app.settle();
  EXPECT_EQ(app.received("/api/v2/products/clear_search", "DELETE").size(), 1u);
  // The model is dropped altogether instead of being kept with no products, yet the header stays
  // on screen.
  EXPECT_FALSE(search->historyModel());
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("清除成功"));
  EXPECT_TRUE(app.driver.findByClass<QVHistoryHeader>());

  // The count covers requests to every path, so a history or search request set off by emptying
  // the field would show up as well.
  const std::size_t requests = app.server.receivedCount();
  ASSERT_TRUE(app.driver.tap(*search->cancleButton()));
  app.settle();
  EXPECT_TRUE(search->resultView()->isHidden());
  EXPECT_TRUE(search->searchBar()->text().isEmpty());
  EXPECT_EQ(app.server.receivedCount(), requests) << "clearing by cancel asks for nothing";
}

// The field promises code, full pinyin and initials; a search that finds nothing says so.
TEST_F(SearchTest, PinyinAndInitialsFindTheProductAndNothingFoundSaysSo) {
  open();
  beginEditing();
  // The first word is the full pinyin of 黄金, the second the initials of 现货黄金; both must put the
  // same product first.
  for (const QString& word : {QStringLiteral("huangjin"), QStringLiteral("xhhj")}) {
    search->searchBar()->setText(word);
    search->search();
    app.settle();
    ASSERT_FALSE(rows(*search->searchView()).isEmpty()) << word.toStdString();
    EXPECT_EQ(rows(*search->searchView()).front(), QStringLiteral("现货黄金"));
    EXPECT_TRUE(search->emptyLabel()->isHidden());
  }
  search->searchBar()->setText(QStringLiteral("zzzq"));
  search->search();
  app.settle();
  EXPECT_TRUE(rows(*search->searchView()).isEmpty());
  EXPECT_FALSE(search->emptyLabel()->isHidden());
  EXPECT_EQ(search->emptyLabel()->text(), QStringLiteral("暂无数据"));
  app.driver.saveSnapshot(QStringLiteral("market_search_nothing_found"));
}

// Whatever is typed reaches the broker as it is, and the screen keeps it.
TEST_F(SearchTest, AnyTextTravelsAsTyped) {
  open();
  beginEditing();
  // ?, &, =, / and the space have a meaning in a URL, so they arrive whole only if they are
  // encoded. The emoji takes two UTF-16 units in a QString, and the last text is simply long.
  const QString texts[] = {QStringLiteral("?"), QStringLiteral("&"), QStringLiteral("a b/c?d=e"),
                           QStringLiteral("欧元😀"), QString(300, QLatin1Char('x'))};
  for (const QString& text : texts) {
    search->searchBar()->setText(text);
    search->searchBarSearchButtonClicked(*search->searchBar());
    app.settle();
    const auto searches = app.received(kSearch);
    ASSERT_FALSE(searches.empty());
    EXPECT_EQ(searches.back().queryValue("q[name_or_symbol_or_en_name_cont]"), text.toStdString());
    EXPECT_FALSE(search->searchView()->isHidden()) << text.toStdString();
    EXPECT_EQ(search->searchBar()->text(), text);
  }
  // An empty field still sends a request when the search key is pressed, with the key present and
  // its value empty.
  search->searchBar()->setText(QString());
  search->searchBarSearchButtonClicked(*search->searchBar());
  app.settle();
  EXPECT_EQ(app.received(kSearch).back().queryValue("q[name_or_symbol_or_en_name_cont]"), "")
      << "the search key with an empty field searches for nothing in particular";
}

TEST_F(SearchTest, OnlyTheLatestHistoryOrSearchAnswerIsShownAndPagesStopAtTheLast) {
  app.signIn();
  open();
  beginEditing();
  // The answer is held back for 0.8 seconds so that the history request made below can overtake
  // it.
  app.server.script("GET", kSearch, productPage({product(1, "Slow", true)}, 1, 1).after(0.8));
  search->searchBar()->setText(QStringLiteral("s"));
  search->search();
  // Waiting until the server has the search makes sure the history request really is the later
  // one. Settling here instead would let the slow answer arrive first and leave nothing to drop.
  rt::runUntil([&] { return !app.received(kSearch).empty(); }, 5);
  search->loadHistory();
  app.settle();
  EXPECT_FALSE(search->historyView()->isHidden()) << "the older search answer is dropped";
  EXPECT_TRUE(search->searchView()->isHidden());

  // This is page 1 of 2, so the footer that loads more is visible.
  app.server.script("GET", kSearch, productPage({product(2, "A", true)}, 1, 2));
  search->search();
  app.settle();
  EXPECT_FALSE(ui::refreshFooter(*search->searchView())->isHidden());
  // Page 2 is appended to the rows of page 1, and as it is the last page the footer goes away.
  app.server.script("GET", kSearch, productPage({product(3, "B", true)}, 2, 2));
  search->searchMore();
  app.settle();
  EXPECT_EQ(rows(*search->searchView()), (QStringList{"A", "B"}));
  EXPECT_TRUE(ui::refreshFooter(*search->searchView())->isHidden());
  // searchMore must check the page count itself, since it can be called while the footer is
  // hidden.
  const std::size_t asked = app.received(kSearch).size();
  search->searchMore();
  app.settle();
  EXPECT_EQ(app.received(kSearch).size(), asked) << "never past the last page";
}

TEST_F(SearchTest, RowsAddAndRemoveSignedInAndOpenTheLoginSignedOut) {
  // A scripted answer fixes the single row to product 101, whatever the store would have found.
  app.server.script("GET", kSearch, productPage({product(101, "欧元美元", true)}, 1, 1));
  open();
  beginEditing();
  ASSERT_TRUE(app.driver.type(QStringLiteral("欧")));
  app.settle();
  auto row = app.driver.findByClass<QVProductHistoryCell>();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->likeButton()->titleForState(ui::ControlState::Normal), QStringLiteral("自选"));
  ASSERT_TRUE(app.driver.tap(*row->likeButton()));
  app.settle();
  // Signed out, the tap opens the login instead of sending a like, which the empty request log
  // confirms.
  ASSERT_EQ(app.opened.size(), 1u);
  EXPECT_EQ(app.opened[0]->className, QStringLiteral("QVLoginViewController"));
  EXPECT_EQ(app.opened[0]->rootAncestor()->presentingViewController(), app.navigation.get())
      << "the login shows above the search";
  EXPECT_TRUE(app.received("/api/v2/likes", "POST").empty());
  app.opened[0]->rootAncestor()->dismissViewControllerAnimated(false);
  app.settle();

  app.signIn();
  // The store's watchlist is emptied so that 101 is certainly not in it and the tap is a real
  // addition.
  app.server.withStore([](broker::Store& store) { store.records.likes.clear(); });
  // The same row object is tapped again, so it has to notice the sign-in without being built anew.
  ASSERT_TRUE(app.driver.tap(*row->likeButton()));
  app.settle();
  const auto likes = app.received("/api/v2/likes", "POST");
  ASSERT_EQ(likes.size(), 1u);
  EXPECT_EQ(likes[0].formValue("obj_type"), "product");
  EXPECT_EQ(likes[0].formValue("obj_id"), "101");
  EXPECT_TRUE(row->product()->like);
  EXPECT_EQ(row->likeButton()->titleForState(ui::ControlState::Normal), QStringLiteral("已添加"));

  // For a 404 the app shows its own wording and not the server's text "no"; the product stays
  // marked as liked.
  app.server.script("DELETE", "/api/v2/likes", broker::Answer::error(404, "no"));
  ASSERT_TRUE(app.driver.tap(*row->likeButton()));
  app.settle();
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Error), QStringLiteral("该产品不存在"));
  EXPECT_TRUE(row->product()->like) << "a failure changes nothing";
  // Dropping the scripts lets the next delete be answered from the store, where the like exists.
  app.server.clearScripts();
  ASSERT_TRUE(app.driver.tap(*row->likeButton()));
  app.settle();
  EXPECT_FALSE(row->product()->like);
  EXPECT_EQ(app.lastHud(QVHUD::Kind::Success), QStringLiteral("删除成功"));
}

TEST(SearchRowTest, RowsFollowTheWatchlistNotesBySymbol) {
  MarketApp app;
  auto mine = std::make_shared<QVProduct>();
  mine->symbol = QStringLiteral("EUR/USD");
  mine->sub_category = 4;
  // The row stands alone without a table or search screen, so a change in its button can come only
  // from the notifications posted below.
  const auto row = ui::View::create<QVProductHistoryCell>(ui::TableViewCellStyle::Default,
                                                          QVProductHistoryCell::kReuseIdentifier);
  row->setProduct(mine);
  EXPECT_EQ(row->iconView()->image().name(), QStringLiteral("search_wai"));
  auto other = std::make_shared<QVProduct>();
  other->symbol = QStringLiteral("GBP/USD");
  // A note about a different symbol must leave the button offering to add.
  QVNotify::post(QVNotes::DidAddOptional, nullptr, other);
  EXPECT_TRUE(row->likeButton()->showAdd());
  auto same = std::make_shared<QVProduct>();
  same->symbol = QStringLiteral("EUR/USD");
  QVNotify::post(QVNotes::DidAddOptional, nullptr, same);
  EXPECT_FALSE(row->likeButton()->showAdd()) << "another object of the same symbol";
  EXPECT_FALSE(mine->like) << "the row's own product is not touched";
  QVNotify::post(QVNotes::DidDeleteOptional, nullptr, same);
  EXPECT_TRUE(row->likeButton()->showAdd());
}

TEST(SearchSmallScreenTest, ResultsUseTheSmallFonts) {
  // A 320 by 480 screen makes the row choose its smaller name font, 14 points here.
  MarketApp app(QSizeF(320, 480));
  app.signIn();
  const auto search = app.show(ui::ViewController::create<QVSearchProductViewController>());
  app.navigation->setNavigationBarHidden(true, false);
  ASSERT_TRUE(app.driver.tap(*search->searchBar()->searchField()));
  app.settle();
  ASSERT_TRUE(app.driver.type(QStringLiteral("美")));
  app.settle();
  const auto row = app.driver.findByClass<QVProductHistoryCell>();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->nameLabel()->font().pointSize(), 14);
  app.driver.saveSnapshot(QStringLiteral("market_search_results_320x480"));
}

}  // namespace
