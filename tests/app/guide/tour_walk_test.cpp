// A new user walked through all seven steps of the tour on the real screens, against the broker
// over loopback, on every phone profile: each step's overlay over its real target, a snapshot of
// every step and phase, and a report of the targets beside them.
#include <gtest/gtest.h>

#include <QDir>

#include "app/base/LeftSlideViewController.h"
#include "app/core/widgets/GSCustomSegmentView.h"
#include "app/detail/QVMarketPriceView.h"
#include "app/detail/QVMarketTopView.h"
#include "app/guide/MarketDetailGuideView.h"
#include "app/guide/MarketGuideView.h"
#include "app/guide/MineGuideView.h"
#include "app/guide/QVGuideAlertView.h"
#include "app/guide/QVStepView.h"
#include "app/guide/TradeDetailGuideView.h"
#include "app/guide/TradeGuideView.h"
#include "app/market/QVMarketListPages.h"
#include "app/market/QVMarketTitleView.h"
#include "app/profile/QVMineCell.h"
#include "app/profile/QVMineTableFooterView.h"
#include "app/profile/QVNewProfileViewController.h"
#include "app/trading/QVMarketTradeView.h"
#include "app/trading/QVPositionsViewController.h"
#include "app/trading/QVTradeDetailFooterView.h"
#include "app/trading/QVTransactionDetailViewController.h"
#include "app/trading/QVTransactionTopView.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/containers/table_view.h"
#include "platform/ui/controls/label.h"
#include "tests/support/test_env.h"
#include "tour_program.h"
#include "tour_targets.h"

namespace {

using tourtest::TargetCheck;
using tourtest::TourProgram;

// Each profile size gets its own fixture, so `checks` starts empty and fills in the order the
// steps run. The report is written by the last statement of the test, and a failed ASSERT leaves
// the test body at once, so a walk that breaks off midway writes no report for its profile.
class TourWalkTest : public ::testing::TestWithParam<QSizeF> {
 protected:
  TourWalkTest() : program(GetParam()) {}

  QString folder() const { return QStringLiteral("tour/") + tourtest::profileName(GetParam()); }
  void snapshot(const QString& name) {
    program.harness.driver.saveSnapshot(folder() + u'/' + name);
  }
  // Dereferences without a check, so the program must have its window by the time this is called.
  ui::Window& window() { return *program.window(); }
  template <class Overlay>
  std::shared_ptr<Overlay> overlay(int step) {
    // Gives null both when no tour is running and when the step's guide is of another class, so
    // callers assert on the result before using it.
    const auto tour = program.tour();
    return tour ? std::dynamic_pointer_cast<Overlay>(tour->guideView(step)) : nullptr;
  }
  // Checks the target, records the check and tells whether it passed.
  void check(const GuideView& overlay, const QString& step, const QString& name,
             const ui::View& target, const QRectF& region, bool handsOver = false) {
    // checkTarget only hit-tests the window, even with `handsOver` set. Nothing is pressed here,
    // so a step that needs a real tap makes it separately afterwards.
    checks.push_back(
        tourtest::checkTarget(window(), overlay, step, name, target, region, handsOver));
    const TargetCheck& done = checks.back();
    // EXPECT rather than ASSERT: a target that misses its region is still recorded and the walk
    // goes on, so the report can show the later steps too. `done` refers into the vector and holds
    // only until the next push_back.
    EXPECT_TRUE(done.passed()) << step.toStdString() << " " << name.toStdString() << ": target "
                               << tourtest::rectText(done.frame).toStdString() << ", region "
                               << tourtest::rectText(done.region).toStdString();
  }
  // Taps the centre of the pop-up's button area.
  bool next(const std::shared_ptr<QVStepView>& popup) {
    // A missing pop-up and a tap that did not land both give false, so one ASSERT_TRUE at the call
    // covers both. After a tap the program settles before returning, so the caller can look at the
    // next phase straight away.
    if (!popup) return false;
    const bool tapped = program.harness.driver.tap(*popup->clickImageView());
    program.settle();
    return tapped;
  }

  TourProgram program;
  std::vector<TargetCheck> checks;
};

TEST_P(TourWalkTest, EveryStepLiesOverItsTargetOnTheRealScreens) {
  const double w = GetParam().width();
  const double h = GetParam().height();
  program.launch();
  program.registerFromLoginHome();
  // Registration has to leave this flag set, since the test never sets it itself. The end of the
  // walk expects it cleared.
  ASSERT_TRUE(rt::UserDefaults::standard().boolForKey(QVNewGuideView::kNewGuideState));

  // Step 1: the welcome over the trading tab's account header.
  const auto trading = program.trading();
  ASSERT_TRUE(trading);
  ASSERT_TRUE(program.tour());
  ASSERT_EQ(program.tour()->stepNum(), 1);
  snapshot(QStringLiteral("step1"));
  const auto welcome = overlay<TradeGuideView>(1);
  ASSERT_TRUE(welcome);
  // The regions of steps 1, 2, 4 and 6 are written out as numbers instead of being read from the
  // overlays, so moving one of those overlays means changing its numbers here. This one runs from
  // y 64 to 156.5.
  check(*welcome, QStringLiteral("1"), QStringLiteral("account header"), *trading->topView(),
        QRectF(0, 64, w, 92.5));
  // The welcome has its own start button, so next() does not fit and the program is settled by
  // hand.
  ASSERT_TRUE(program.harness.driver.tap(*welcome->alertView()->startButton()));
  program.settle();

  // Step 2: the market tab, its category bar, then the first forex row.
  ASSERT_EQ(program.tour()->stepNum(), 2);
  const auto market = program.market();
  ASSERT_TRUE(market);
  // The test selects no tab itself; the tap on the start button must have brought the market
  // forward.
  EXPECT_EQ(program.tabs()->selectedIndex(), 1);
  const auto marketGuide = overlay<MarketGuideView>(2);
  ASSERT_TRUE(marketGuide);
  snapshot(QStringLiteral("step2-1"));
  check(*marketGuide, QStringLiteral("2 phase 1"), QStringLiteral("title bar"),
        *market->titleView(), QRectF(0, 64, w, 48));
  ASSERT_TRUE(next(marketGuide->nextStepView()));
  // The table may not exist yet when phase 2 begins, so the wait tests the pointer before it asks
  // for the row count. Without a row there would be no first cell to measure.
  const auto forex = market->frnVc();
  ASSERT_TRUE(program.waitFor(
      [&] { return forex->tableView() && forex->tableView()->numberOfRowsInSection(0) > 0; }));
  program.settle();
  EXPECT_FALSE(market->scrollView()->isScrollEnabled()) << "paging locked";
  snapshot(QStringLiteral("step2-2"));
  const auto firstRow = forex->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 0});
  ASSERT_TRUE(firstRow);
  check(*marketGuide, QStringLiteral("2 phase 2"), QStringLiteral("first forex row"), *firstRow,
        QRectF(0, 154, w, 52));
  // The same row against a taller region: the one above runs from y 154 to 206, this one from 100
  // to 206. As the screen is handed over, points 2 outside the region, at y 98 and 208, must hit
  // the overlay's masks. The sides are not probed, because the region spans the full width.
  check(*marketGuide, QStringLiteral("2 phase 2"), QStringLiteral("first forex row, touchable"),
        *firstRow, QRectF(0, 100, w, 106), true);
  // Taps the row itself, not a pop-up, so the touch has to get through the overlay to open the
  // product screen.
  ASSERT_TRUE(program.harness.driver.tap(*firstRow));
  program.settle();

  // Step 3: the product screen's order panel, phase by phase.
  const auto product = program.productScreen();
  ASSERT_TRUE(product);
  ASSERT_TRUE(program.waitFor([&] { return product->detialModel() != nullptr; }));
  program.settle();
  ASSERT_EQ(program.tour()->stepNum(), 3);
  const auto detailGuide = overlay<MarketDetailGuideView>(3);
  ASSERT_TRUE(detailGuide);
  // Step 3 reads its regions from the overlay's own geometry, so these checks compare the real
  // controls with what the overlay worked out for this profile.
  const auto& g = detailGuide->geometry();
  const auto panel = product->tradeView();
  snapshot(QStringLiteral("step3-a"));
  check(*detailGuide, QStringLiteral("3a"), QStringLiteral("quantity field"), *panel->amountField(),
        g.quantityHole);
  ASSERT_TRUE(next(detailGuide->nextStepView()));
  // Moving on from 3a must have filled in the quantity. The same 10 is expected in the order the
  // broker received, at the end of the test.
  EXPECT_EQ(panel->amountField()->text(), QStringLiteral("10"));
  snapshot(QStringLiteral("step3-b"));
  check(*detailGuide, QStringLiteral("3b"), QStringLiteral("price row"),
        *product->priceView()->topView(), g.priceRow);
  check(*detailGuide, QStringLiteral("3b"), QStringLiteral("cost field"), *panel->estimateField(),
        g.costHole);
  ASSERT_TRUE(next(detailGuide->nextStepView()));
  snapshot(QStringLiteral("step3-c"));
  check(*detailGuide, QStringLiteral("3c"), QStringLiteral("sell button"), *panel->saleButton(),
        g.sellHole);
  check(*detailGuide, QStringLiteral("3c"), QStringLiteral("buy button"), *panel->buyButton(),
        g.buyHole);
  ASSERT_TRUE(next(detailGuide->nextStepView()));
  snapshot(QStringLiteral("step3-d"));
  // The buy button is measured twice in this phase: here against the hole, and next against the
  // touchable region, where the hit tests are made as well.
  check(*detailGuide, QStringLiteral("3d"), QStringLiteral("buy button"), *panel->buyButton(),
        g.buyHole);
  check(*detailGuide, QStringLiteral("3d"), QStringLiteral("buy button, touchable"),
        *panel->buyButton(), g.touchable, true);
  // A double tap sends one order.
  program.harness.driver.doubleTap(ui::TestDriver::screenCenter(*panel->buyButton()));
  program.settle();

  // Step 4: the new position on the trading tab.
  ASSERT_TRUE(program.waitFor([&] { return program.tour() && program.tour()->stepNum() == 4; }));
  EXPECT_EQ(program.tabs()->selectedIndex(), 2);
  const auto positions = trading->positionVC();
  ASSERT_TRUE(positions);
  ASSERT_TRUE(program.waitFor([&] { return !positions->roseArray().empty(); }))
      << "the position comes over the realtime feed";
  program.settle();
  snapshot(QStringLiteral("step4"));
  // Steps 1, 4 and 6 use the same overlay class, so the cast cannot tell them apart; only the step
  // number selects the right one.
  const auto positionGuide = overlay<TradeGuideView>(4);
  ASSERT_TRUE(positionGuide);
  const auto positionRow = positions->tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 0});
  ASSERT_TRUE(positionRow);
  // The region ends at 301 + 59 = 360, so the points that must be blocked lie at y 299 and 362.
  check(*positionGuide, QStringLiteral("4"), QStringLiteral("first position row"), *positionRow,
        QRectF(0, 301, w, 59), true);

  // Step 5: the position detail screen (no screen of the app opens it; the test pushes it).
  QVScreenValues values;
  // front() needs a position in the array, which the wait in step 4 has made sure of.
  values.hold = positions->roseArray().front();
  auto detail = std::dynamic_pointer_cast<QVTransactionDetailViewController>(
      QVScreens::shared().make(QStringLiteral("QVTransactionDetailViewController"), values));
  ASSERT_TRUE(detail);
  trading->navigationController()->pushViewController(detail, true);
  program.settle();
  // Pushing the detail screen is all the test does to get from step 4 to step 5.
  ASSERT_EQ(program.tour()->stepNum(), 5);
  snapshot(QStringLiteral("step5"));
  const auto closeGuide = overlay<TradeDetailGuideView>(5);
  ASSERT_TRUE(closeGuide);
  const auto closeButton = detail->footerView()->sellBtn();
  // The strip is 54 points high up to a width of 375 and grows in proportion above that: at 414 it
  // is 54 * 414 / 375, about 59.6.
  const double strip = 54 * (w > 375 ? w / 375 : 1);
  // The region is the middle third of the strip at the bottom edge. On a 414 by 736 screen it
  // spans x 138 to 276, so the side points at 136 and 278 are probed as well as the one above. The
  // point below falls off the screen and is skipped.
  check(*closeGuide, QStringLiteral("5"), QStringLiteral("平仓"), *closeButton,
        QRectF(w / 3, h - strip, w / 3, strip), true);
  ASSERT_TRUE(program.harness.driver.tap(*closeButton));
  program.settle();
  // Drops the test's own reference, so that the test is not what keeps the closed position's
  // screen alive for the rest of the walk.
  detail.reset();

  // Step 6: closed; the trades page.
  ASSERT_TRUE(program.waitFor([&] { return program.tour() && program.tour()->stepNum() == 6; }));
  program.settle();
  snapshot(QStringLiteral("step6"));
  const auto closedGuide = overlay<TradeGuideView>(6);
  ASSERT_TRUE(closedGuide);
  std::shared_ptr<ui::View> tradesTitle;
  // The same text may stand elsewhere on the screen, so only a match inside the trading tab's
  // segment view counts; with several such matches the last one is kept.
  for (const auto& view : program.harness.driver.findAll(QStringLiteral("交易"))) {
    if (view->isDescendantOfView(trading->segmentView().get())) tradesTitle = view;
  }
  ASSERT_TRUE(tradesTitle);
  check(*closedGuide, QStringLiteral("6"), QStringLiteral("segment title 交易"), *tradesTitle,
        QRectF(0, 218, w, 44));
  ASSERT_TRUE(next(closedGuide->nextStepView()));

  // Step 7: the mine page in the open side menu.
  ASSERT_EQ(program.tour()->stepNum(), 7);
  EXPECT_FALSE(program.sideMenu()->closed());
  snapshot(QStringLiteral("step7"));
  const auto mineGuide = overlay<MineGuideView>(7);
  ASSERT_TRUE(mineGuide);
  const auto mine =
      std::dynamic_pointer_cast<QVNewProfileViewController>(program.sideMenu()->leftVC());
  ASSERT_TRUE(mine && mine->tableView() && mine->footerView());
  const auto taskRow = std::dynamic_pointer_cast<QVMineCell>(
      mine->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0)));
  ASSERT_TRUE(taskRow && taskRow->titleLabel() && taskRow->iconImageView());
  // Confirms that this is the intended row, so a reordered menu fails here instead of having the
  // wrong row measured.
  ASSERT_EQ(taskRow->titleLabel()->text(), QStringLiteral("赠金任务"));
  // The row as a person sees it: its icon and its title's text, in the part the menu uncovers.
  const auto title = taskRow->titleLabel();
  const QRectF text = title->convertRectTo(title->textRectForBounds(title->bounds(), 1), nullptr);
  const auto icon = taskRow->iconImageView();
  // The target is the union of two rectangles, not a single view, so check() cannot take it. The
  // result is therefore recorded and expected by hand, with the same effect on the report.
  checks.push_back(tourtest::checkShownTarget(
      window(), QStringLiteral("7"), QStringLiteral("row 赠金任务 (icon and title)"),
      text.united(icon->convertRectTo(icon->bounds(), nullptr)), MineGuideView::holeA()));
  EXPECT_TRUE(checks.back().passed())
      << "row 赠金任务: " << tourtest::rectText(checks.back().frame).toStdString();
  const auto deposit = mine->footerView()->rechargeButton();
  ASSERT_TRUE(deposit);
  check(*mineGuide, QStringLiteral("7"), QStringLiteral("deposit button 入金"), *deposit,
        MineGuideView::holeB(GetParam()));
  ASSERT_TRUE(next(mineGuide->nextStepView()));

  // The end: no tour, no mask, nothing animating; the first tab with the menu closed.
  EXPECT_FALSE(rt::UserDefaults::standard().boolForKey(QVNewGuideView::kNewGuideState));
  EXPECT_FALSE(program.tour());
  EXPECT_EQ(program.tabs()->selectedIndex(), 0);
  EXPECT_TRUE(program.sideMenu()->closed());
  EXPECT_TRUE(market->scrollView()->isScrollEnabled()) << "paging back on";
  // A mask left on the window would show up as a further subview beside the side menu's view.
  for (const auto& view : window().subviews())
    EXPECT_TRUE(view == program.sideMenu()->view()) << "only the interface on the window";
  snapshot(QStringLiteral("end"));

  // Counts what the broker received, not what the screens show. The size is asserted first because
  // front() on an empty list would be invalid.
  const auto orders = program.received("/api/v2/orders", "POST");
  ASSERT_EQ(orders.size(), 1u) << "one order, the double tap included";
  EXPECT_EQ(orders.front().formValue("qty"), "10");
  EXPECT_EQ(orders.front().formValue("product_id"), "101");
  EXPECT_EQ(program.received("/api/v2/holds/sell", "DELETE").size(), 1u);

  // folder() carries no "snapshots/" prefix, so it is added here to put the report in the folder
  // of this profile's pictures.
  const QString report =
      testenv::outputDir(QStringLiteral("snapshots/") + folder()) + QStringLiteral("/targets.txt");
  EXPECT_TRUE(tourtest::writeReport(report, tourtest::profileName(GetParam()), checks));
}

// GoogleTest needs a distinct suffix for each parameter, made of letters, digits and underscores,
// so the profile names have to keep to that.
INSTANTIATE_TEST_SUITE_P(Profiles, TourWalkTest, ::testing::ValuesIn(tourtest::kProfiles),
                         [](const ::testing::TestParamInfo<QSizeF>& info) {
                           return tourtest::profileName(info.param).toStdString();
                         });

}  // namespace
