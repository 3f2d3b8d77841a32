/*
 * Checks the market tab from the outside: which lists it requests when it appears or changes page,
 * how edit mode locks it, how its search field is sized and how the guided tour holds the pager.
 * The fixture hosts the tab in a tab bar over a MarketApp, and open() brings it on screen. The
 * tests then tap through the driver or call the controller directly, let the app settle, and judge
 * by the requests the server received, the notes posted and the state of the views. Whatever must
 * hold when the tab first appears, such as a signed-in user or a tour, has to be set before
 * open().
 */
#include <gtest/gtest.h>

#include "app/base/QVGuideTour.h"
#include "app/base/QVHeadView.h"
#include "app/base/QVMsgPopView.h"
#include "app/base/QVNewGuideSteps.h"
#include "app/core/QVAppNotifications.h"
#include "app/market/QVMarketEditButton.h"
#include "app/market/QVMarketListPages.h"
#include "app/market/QVMarketOptionalViewController.h"
#include "app/market/QVMarketSearchBar.h"
#include "app/market/QVMarketStockViewController.h"
#include "app/market/QVMarketTitleView.h"
#include "app/market/QVMarketViewController.h"
#include "market_tab_support.h"
#include "market_test_support.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/segmented_control.h"

namespace {

using markettest::MarketApp;

const std::string kList = "/api/v2/products";

// The tour's overlay as the screens see it, recording their calls.
class RecordingGuide : public ui::View, public QVNewGuideSteps {
 public:
  // Keeps the block instead of running it, so the test decides when the tour takes its step.
  void setHandleBlock(std::function<void()> block) override { handle = std::move(block); }
  void showView3() override {}
  void showView5() override {}
  std::function<void()> handle;
};

class MarketTabTest : public ::testing::Test {
 protected:
  // Selecting index 1 after the tab bar is on screen is what makes the market tab appear.
  void open() {
    app.show(tabs, false);
    tabs->setSelectedIndex(1);
    app.settle();
  }
  // Counts over the whole life of the app and is never reset, so the expected numbers in a test
  // grow with each reload.
  std::size_t listLoads(const char* subCategory) {
    std::size_t count = 0;
    for (const auto& request : app.received(kList))
      if (request.queryValue("sub_category") == subCategory) ++count;
    return count;
  }

  // The order of these members matters: hosted is built from app, and tab and tabs are copied from
  // hosted. Destruction runs the other way, so app goes last.
  MarketApp app;
  markettest::HostedMarketTab hosted{app};
  std::shared_ptr<QVMarketViewController> tab = hosted.tab;
  std::shared_ptr<ui::TabBarController> tabs = hosted.tabs;
};

TEST_F(MarketTabTest, TheFirstAppearanceReloadsNothingAndLaterOnesThePageOnScreen) {
  open();
  EXPECT_EQ(listLoads("4"), 1u) << "forex loads itself once";
  EXPECT_EQ(listLoads("1"), 1u);
  EXPECT_FALSE(tab->isFirstShow());
  app.driver.saveSnapshot(QStringLiteral("market_tab_watchlist"));

  // The test moves the segment and calls the handler itself, in place of a tap. Index 2 is forex,
  // whose page starts at 2 * 375 = 750 points.
  tab->titleView()->segmentControl()->setSelectedSegmentIndex(2);
  tab->segmentControlDidSelected(2);
  app.settle();
  EXPECT_EQ(tab->scrollView()->contentOffset(), QPointF(375, 0) * 2);
  EXPECT_EQ(listLoads("4"), 2u) << "choosing the page reloads it";
  EXPECT_TRUE(tab->frnVc()->isShowing());
  EXPECT_FALSE(tab->goodsVc()->isShowing());
  app.driver.saveSnapshot(QStringLiteral("market_forex_loaded"));

  // Leaving the tab and coming back makes a later appearance: forex goes from two loads to three,
  // while goods stays at its first.
  tabs->setSelectedIndex(0);
  app.settle();
  tabs->setSelectedIndex(1);
  app.settle();
  EXPECT_EQ(listLoads("4"), 3u);
  EXPECT_EQ(listLoads("5"), 1u) << "only the page on screen";

  tab->segmentControlDidSelected(3);
  app.settle();
  app.driver.saveSnapshot(QStringLiteral("market_goods_loaded"));
  tab->segmentControlDidSelected(1);
  app.settle();
  EXPECT_TRUE(tab->editButton()->isHidden());
  EXPECT_EQ(listLoads("1"), 2u) << "the stocks page passes the reload to the A-share list";
  app.driver.saveSnapshot(QStringLiteral("market_stocks_loaded"));

  // Between two pages nothing is reloaded and the back-to-top button does nothing.
  tab->scrollView()->setContentOffset(QPointF(500, 0));
  // Offset 500 lies between the page starts 375 and 750, so no page counts as showing. The count
  // covers every request, not just the lists.
  const std::size_t before = app.server.receivedCount();
  tab->reloadData();
  tab->scrollToTop();
  app.settle();
  EXPECT_EQ(app.server.receivedCount(), before);
  EXPECT_FALSE(tab->showingViewController());
}

TEST_F(MarketTabTest, EditAndFinishEachPostOneNoteAndLockTheTab) {
  app.signIn();
  open();
  ASSERT_FALSE(tab->editButton()->isHidden());
  std::vector<QString> notes;
  const auto owner = std::make_shared<int>();
  for (const auto& note :
       {QVMarketViewController::EditItemDidClick, QVMarketViewController::FinishEditItemDidClick})
    QVNotify::observe(note, owner, [&notes, note] { notes.push_back(note.name()); });

  // Three taps give edit, finish, edit, so the tab is left in edit mode for the checks that
  // follow.
  for (int tap = 0; tap < 3; ++tap) {
    ASSERT_TRUE(app.driver.tap(*tab->editButton()));
    app.settle();
  }
  EXPECT_EQ(notes,
            (std::vector<QString>{"QVMarketEditItemDidClick", "QVMarketFinishEditItemDidClick",
                                  "QVMarketEditItemDidClick"}));
  EXPECT_TRUE(tab->isEditing());
  EXPECT_EQ(tab->editButton()->titleForState(ui::ControlState::Normal), QStringLiteral("完成"));
  EXPECT_FALSE(tab->scrollView()->isScrollEnabled());
  EXPECT_FALSE(tab->titleView()->isUserInteractionEnabled());
  EXPECT_FALSE(tab->headButton()->isUserInteractionEnabled());
  EXPECT_FALSE(tab->msgPopView()->isUserInteractionEnabled());
  const std::size_t presented = app.opened.size();
  app.driver.tap(*tab->searchBar());
  app.settle();
  EXPECT_FALSE(tab->rootAncestor()->presentedViewController()) << "no search while editing";
  EXPECT_EQ(app.opened.size(), presented);
  EXPECT_TRUE(tab->opVc()->tableView()->isEditing());

  // Called directly rather than by a fourth tap: the method alone must undo the locks and end the
  // table's editing.
  tab->finishEdit();
  EXPECT_TRUE(tab->scrollView()->isScrollEnabled());
  EXPECT_TRUE(tab->searchBar()->isEnabled());
  EXPECT_FALSE(tab->opVc()->tableView()->isEditing());
}

TEST_F(MarketTabTest, TheSearchFieldKeepsItsFrameAndTheEditButtonStartsHiddenSignedOut) {
  // Each pair is a screen height and the field width expected for it; position and height stay the
  // same.
  const std::pair<double, double> widths[] = {{480, 155}, {568, 155}, {667, 210}, {736, 250}};
  for (const auto& [height, width] : widths)
    EXPECT_EQ(QVMarketSearchBar::fixedFrame(height), QRectF(70, 5, width, 31)) << height;
  open();
  // A frame set from outside is overridden: 10 by 10 comes back as the fixed frame, with the 210
  // width of the 667 row above.
  tab->searchBar()->setFrame(QRectF(0, 0, 10, 10));
  EXPECT_EQ(tab->searchBar()->frame(), QRectF(70, 5, 210, 31));
  EXPECT_EQ(tab->editButton()->frame(), QRectF(375 - 78, 12, 30, 19));
  EXPECT_TRUE(tab->editButton()->isHidden());
}

TEST_F(MarketTabTest, TheGuidedTourLocksThePagerOnForexUntilItsFirstRowIsTapped) {
  // The setting and the guide must be in place before open(), because the tab takes its guide
  // while it appears. The shared hook is cleared straight afterwards so that it does not outlive
  // this use; the tab still holds the guide.
  rt::UserDefaults::standard().setBool(QStringLiteral("NewGuideState"), true);
  const auto guide = ui::View::create<RecordingGuide>();
  QVGuideTour::shared().sharedInstance = [guide] { return guide; };
  open();
  QVGuideTour::shared().sharedInstance = nullptr;
  ASSERT_TRUE(guide->handle);
  EXPECT_EQ(tab->guideView(), guide);

  // Running the kept block plays the tour's step: the pager jumps to forex at 750 and stops
  // scrolling.
  guide->handle();
  app.settle();
  EXPECT_EQ(tab->scrollView()->contentOffset().x(), 2 * 375);
  EXPECT_FALSE(tab->scrollView()->isScrollEnabled());

  const auto table = tab->frnVc()->tableView();
  table->layoutIfNeeded();
  // Calls the table's delegate method directly. Choosing the first row does two things: it unlocks
  // the pager and still opens the product.
  tab->frnVc()->didSelectRowAtIndexPath(*table, ui::IndexPath{0, 0});
  EXPECT_TRUE(tab->scrollView()->isScrollEnabled());
  ASSERT_FALSE(app.opened.empty());
  EXPECT_EQ(app.opened.back()->className, QStringLiteral("QVMarketDetialViewController"));
}

// Builds its own app because the fixture's has the default screen size. The height of 480 selects
// the 155 width.
TEST(MarketTabSmallScreenTest, TheSearchFieldIsNarrowOn320Points) {
  MarketApp app(QSizeF(320, 480));
  const auto tab = app.show(ui::ViewController::create<QVMarketViewController>());
  EXPECT_EQ(tab->searchBar()->frame().width(), 155);
  app.driver.saveSnapshot(QStringLiteral("market_tab_320x480"));
}

}  // namespace
