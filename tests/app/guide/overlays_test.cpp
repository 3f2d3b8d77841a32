/*
 * Checks the overlays of the tour's seven steps: where their parts lie on different screens, which
 * points are dark or open to touches, and how taps and slides carry a step from phase to phase.
 * Geometry is compared in numbers; the rest is probed through TourOverScreen, which reads colours
 * from a snapshot and counts the taps that get past the overlay. The tour is one shared instance,
 * so a test that walks it twice calls removeSelf() in between. Tests move the time on themselves,
 * which lets them stop in the middle of a slide and interfere.
 */
#include <gtest/gtest.h>

#include <QRectF>
#include <memory>
#include <vector>

#include "app/guide/MarketDetailGuideView.h"
#include "app/guide/MarketGuideView.h"
#include "app/guide/MineGuideView.h"
#include "app/guide/QVGuideAlertView.h"
#include "app/guide/QVRightSelectView.h"
#include "app/guide/QVStepView.h"
#include "app/guide/TradeDetailGuideView.h"
#include "app/guide/TradeGuideView.h"
#include "guide_test_support.h"
#include "platform/graphics/font.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/layers/view_animation.h"
#include "tests/app/widgets/screen_profiles.h"

namespace {

using guidetest::TourOverScreen;

// Compares the four numbers one by one, so a failure tells which of them is off and, through the
// label, in which rectangle.
void expectRect(const QRectF& actual, const QRectF& expected, const char* what) {
  EXPECT_NEAR(actual.x(), expected.x(), 0.01) << what;
  EXPECT_NEAR(actual.y(), expected.y(), 0.01) << what;
  EXPECT_NEAR(actual.width(), expected.width(), 0.01) << what;
  EXPECT_NEAR(actual.height(), expected.height(), 0.01) << what;
}

// The cast is not checked at run time, so the type must be the one the step really uses:
// TradeGuideView for 1 and 6, MarketGuideView for 2, MarketDetailGuideView for 3,
// TradeDetailGuideView for 5 and MineGuideView for 7.
template <class Overlay>
std::shared_ptr<Overlay> overlayAt(QVNewGuideView& tour, int step) {
  return std::static_pointer_cast<Overlay>(tour.guideView(step));
}

// --- Geometry by screen

TEST(GuideGeometryTest, TheWelcomeCardFollowsTheScreenWidth) {
  struct Case {
    QSizeF screen;
    QSizeF card;
    double pictureHeight;
    QSizeF button;
    double textFont;
    double buttonFont;
  };
  // Up to 375 points the card is the screen's width less 40, so 280 and 335; beyond that the 375
  // layout is scaled, 335 × 1.104 = 369.84. The heights follow the width throughout: 232 × 375 /
  // 320 = 271.875. A button is half the card less half a point, 335 / 2 − 0.5 = 167.
  const Case cases[] = {
      {{320, 480}, {280, 232}, 320.0 * 222 / 638, {139.5, 53}, 17, 18.5},
      {{375, 667}, {335, 271.875}, 375.0 * 222 / 638, {167, 62.109375}, 17, 18.5},
      {{414, 736}, {369.84, 300.15}, 414.0 * 222 / 638, {184.42, 414.0 / 320 * 53}, 18.768, 20.424},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.width());
    TourOverScreen world(c.screen);
    const auto tour = world.tourAt(1);
    const auto card = overlayAt<TradeGuideView>(*tour, 1)->alertView();
    // Only screens wider than 375 scale: 414 / 375 = 1.104, while 320 keeps 1 and with it the
    // unscaled fonts and offset.
    const double s = c.screen.width() > 375 ? c.screen.width() / 375 : 1;
    // The card's centre lies 20 × s below the screen's. At 375 × 667 that is 353.5, which puts the
    // top edge at 353.5 − 135.9375 = 217.5625.
    expectRect(card->frame(),
               QRectF(QPointF((c.screen.width() - c.card.width()) / 2,
                              c.screen.height() / 2 + 20 * s - c.card.height() / 2),
                      c.card),
               "card");
    EXPECT_NEAR(card->pictureView()->frame().height(), c.pictureHeight, 0.01);
    EXPECT_NEAR(card->pictureView()->frame().width(), c.card.width(), 0.01);
    expectRect(card->startButton()->frame(),
               QRectF(QPointF(0, c.card.height() - c.button.height()), c.button), "start");
    // Starts at exactly half the card's width while the start button ends half a point earlier,
    // 167 against 167.5, so a thin line stays open between them.
    expectRect(card->skipButton()->frame(),
               QRectF(QPointF(c.card.width() / 2, c.card.height() - c.button.height()), c.button),
               "skip");
    EXPECT_NEAR(card->welcomeLabel()->font().pointSize(), c.textFont, 0.001);
    EXPECT_NEAR(card->startButton()->titleLabel()->font().pointSize(), c.buttonFont, 0.001);
    EXPECT_EQ(card->welcomeLabel()->text(),
              QStringLiteral("欢迎来到阔维实盘,10美元已到账.您可以开启导航快速上手!"));
  }
}

TEST(GuideGeometryTest, TheProductScreenHolesStandAtTheirFixedPlaces) {
  {
    // The profile and the argument name the same screen in each block and must be changed
    // together. The scope ends with its block, so the profiles do not overlap.
    screentest::ProfileScope profile({375, 667});
    const auto g = MarketDetailGuideGeometry::forScreen({375, 667});
    expectRect(g.quantityHole, {15, 233, 165, 39}, "quantity");
    expectRect(g.quantityHighlight, g.quantityHole, "its highlight");
    expectRect(g.buyHole, {202, 334, 160.5, 45.5}, "buy");
    expectRect(g.touchable, {200, 336, 175, 41}, "touchable");
    expectRect(g.popupA, {20, 375.0 / 320 * 302, 335, 79}, "first pop-up");
  }
  {
    screentest::ProfileScope profile({414, 736});
    const auto g = MarketDetailGuideGeometry::forScreen({414, 736});
    // 250.608 is 227 × 1.104, whereas scaling the 233 of the 375 screen would give 257.232. The
    // wide layout therefore cannot be derived from the numbers above.
    EXPECT_NEAR(g.quantityHole.y(), 250.608, 1e-9);
    expectRect(g.quantityHighlight, g.quantityHole, "the highlight coincides");
  }
  {
    // Narrow screens: the sell highlight takes its 11 points after scaling, off its hole.
    screentest::ProfileScope profile({320, 480});
    const auto g = MarketDetailGuideGeometry::forScreen({320, 480});
    // The factor is 320 / 375. The hole comes to 345 × 0.8533 = 294.4 and the highlight to 285.013
    // + 11 = 296.013, about 1.6 points lower.
    EXPECT_NEAR(g.sellHole.y(), 345 * 0.8533333333333334, 1e-9);
    EXPECT_NEAR(g.sellHighlight.y(), 334 * 0.8533333333333334 + 11, 1e-9);
  }
}

TEST(GuideGeometryTest, TheOtherStepsPlaceTheirPartsByTheScreen) {
  {
    TourOverScreen world({375, 667});
    const auto tour = world.tourAt(6);
    expectRect(overlayAt<TradeGuideView>(*tour, 6)->nextStepView()->frame(), {20, 384, 335, 79},
               "closed pop-up");
    // Ends the shared tour, so that the next walk begins with a fresh one instead of going on from
    // step 6.
    tour->removeSelf();

    const auto five = world.tourAt(5);
    const auto detail = overlayAt<TradeDetailGuideView>(*five, 5);
    // The two masks cover x 0 to 125 and 250 to 375 from y = 613 down and leave the middle third
    // open. The taps below try that opening, a point 5 inside each mask and one above the row.
    expectRect(detail->maskView2()->frame(), {0, 613, 125, 54}, "left of the close button");
    expectRect(detail->maskView3()->frame(), {250, 613, 125, 54}, "right of it");
    EXPECT_NEAR(detail->arrowView()->frame().bottom(), 588, 1e-9);
    EXPECT_NEAR(detail->promptView()->frame().bottom(), 548, 1e-9);
    EXPECT_TRUE(world.reachesScreen({187, 640}));
    EXPECT_FALSE(world.reachesScreen({120, 640}));
    EXPECT_FALSE(world.reachesScreen({255, 640}));
    EXPECT_FALSE(world.reachesScreen({187, 600}));
  }
  struct Mine {
    QSizeF screen;
    double y;
    QSizeF popup;
    double g;
  };
  // Both pointers have the same height g, fitted into what the pop-up leaves free. From 260 down
  // to 28 above the bottom there must be room for two pointers, the pop-up and two gaps of 12:
  // (667 − 28 − 260 − 24 − 100) / 2 = 127.5. The pop-up then starts at 260 + 127.5 + 12 = 399.5.
  for (const Mine& c : {Mine{{375, 667}, 399.5, {335, 100}, 127.5},
                        Mine{{414, 736}, 428.8, {369.84, 110.4}, 156.8}}) {
    SCOPED_TRACE(c.screen.width());
    TourOverScreen world(c.screen);
    const auto tour = world.tourAt(7);
    const auto mine = overlayAt<MineGuideView>(*tour, 7);
    expectRect(mine->nextStepView()->frame(), QRectF(QPointF(0, c.y), c.popup), "pop-up");
    // The pointer keeps the proportions 37 to 119, so a height of 127.5 gives a width of about
    // 39.6.
    const double width = c.g * 37 / 119;
    expectRect(mine->roundImageView()->frame(), {161, 260, width, c.g}, "pointer to the row");
    expectRect(mine->roundImageView1()->frame(), {135, c.y + c.popup.height() + 12, width, c.g},
               "pointer to the deposit");
    EXPECT_NEAR(mine->roundImageView1()->frame().bottom(), c.screen.height() - 28, 1e-9);
  }
}

// --- Drawing and touches

TEST(GuideOverlayTest, HolesShowTheScreenAndTheRestIsDark) {
  TourOverScreen world;
  const auto tour = world.tourAt(4);
  // Colours are read 50 points from the band's middle but touches only 40 points from it, so the
  // touch checks hold the band to tighter limits.
  EXPECT_FALSE(guidetest::isDimmed(world.colorAt({187, 330}))) << "the band";
  EXPECT_TRUE(guidetest::isDimmed(world.colorAt({187, 280})));
  EXPECT_TRUE(guidetest::isDimmed(world.colorAt({187, 380})));
  EXPECT_TRUE(world.reachesScreen({187, 330}));
  EXPECT_FALSE(world.reachesScreen({187, 290})) << "above the band";
  EXPECT_FALSE(world.reachesScreen({187, 370})) << "below it";

  // A bare overlay darkens everything and takes every touch.
  tour->removeSelf();
  // 9 is none of the tour's steps, so the overlay gets no holes and no parts of its own.
  world.app.window->addSubview(ui::View::create<TradeGuideView>(QRectF(0, 0, 375, 667), 9));
  world.app.driver.runUntilIdle();
  for (const QPointF& point : {QPointF(187, 100), QPointF(10, 400), QPointF(360, 650)}) {
    // Black at 0.66 lets 0.34 of the screen's colour through: 40, 160 and 220 become 14, 54 and
    // 75.
    EXPECT_TRUE(guidetest::near(world.colorAt(point),
                                QColor(qRound(40 * 0.34), qRound(160 * 0.34), qRound(220 * 0.34))))
        << point.x() << "," << point.y();
    EXPECT_FALSE(world.reachesScreen(point));
  }
}

TEST(GuideOverlayTest, TheHighlightPulsesFromAFaintGreyToNothing) {
  TourOverScreen world;
  const auto tour = world.tourAt(6);
  world.app.driver.runUntilIdle();
  std::shared_ptr<ui::View> blink;
  for (const auto& view : tour->guideView(6)->subviews()) {
    // The highlight is recognised by its frame alone. If the row moves, this comparison finds
    // nothing and the ASSERT below stops the test.
    if (view->frame() == QRectF(0, 218, 375, 44)) blink = view;
  }
  ASSERT_TRUE(blink);
  // Reads the presentation layer, which holds the value on screen at this moment; the layer's own
  // opacity does not follow a running animation.
  const auto opacity = [&] { return blink->layer().presentation().opacity; };
  // From the moment it was added: 0.3 → 0 in 0.4 s and back, without end.
  std::vector<double> seen;
  // Samples at 0, 0.2, 0.4, 0.6 and 0.8 s span one full cycle of 0.4 s down and 0.4 s up, so both
  // ends are met: 0.3 at the start and 0 in the middle.
  for (int i = 0; i < 5; ++i) {
    seen.push_back(opacity());
    world.app.driver.advance(0.2);
  }
  EXPECT_NEAR(*std::max_element(seen.begin(), seen.end()), 0.3, 0.02);
  EXPECT_NEAR(*std::min_element(seen.begin(), seen.end()), 0, 0.02);
  world.app.driver.advance(60);
  EXPECT_FALSE(blink->layer().animationKeys().isEmpty()) << "still pulsing";
}

TEST(GuideOverlayTest, TheMarketGuideOpensOnlyTheFirstRowBandAfterNext) {
  for (const QSizeF& screen : {QSizeF(375, 667), QSizeF(414, 736)}) {
    SCOPED_TRACE(screen.width());
    TourOverScreen world(screen);
    const auto tour = world.tourAt(2);
    const auto market = overlayAt<MarketGuideView>(*tour, 2);
    int handedOver = 0;
    // The block is called when the step hands over to the screen, so counting the calls shows that
    // one tap advances once.
    tour->setHandleBlock([&handedOver] { ++handedOver; });
    EXPECT_FALSE(world.reachesScreen({187, 180})) << "phase 1 takes every touch";
    ASSERT_TRUE(world.app.driver.tap(*market->nextStepView()->clickImageView()));
    world.app.letTransitionsEnd();
    EXPECT_EQ(market->phase(), MarketGuideView::Phase::RowOpen);
    EXPECT_EQ(handedOver, 1);
    EXPECT_TRUE(market->rightView()->isHidden());
    // From here the tour lets touches through and the two masks it put on the window, above and
    // below the band, do the blocking.
    EXPECT_FALSE(tour->isUserInteractionEnabled());
    // Together the two lists pin the band's edges: the upper lies between 98 and 102, the lower
    // between 204 and 208, on both screens.
    for (double y : {102.0, 150.0, 180.0, 204.0})
      EXPECT_TRUE(world.reachesScreen({30, y})) << y;
    for (double y : {60.0, 98.0, 208.0, 400.0})
      EXPECT_FALSE(world.reachesScreen({30, y})) << y;
    // The lit part is smaller than the part open to touches: y = 140 is dark, though it lies
    // inside the band where taps get through.
    EXPECT_FALSE(guidetest::isDimmed(world.colorAt({187, 180})));
    EXPECT_TRUE(guidetest::isDimmed(world.colorAt({187, 140})));
    // The arrow and prompt grow with the screen; the band does not.
    const double s = screen.width() > 375 ? screen.width() / 375 : 1;
    // At 414 points s is 1.104, so the arrow is 20.976 wide and starts at (414 − 20.976) / 2 =
    // 196.512.
    expectRect(market->arrowView()->frame(),
               {(screen.width() - 19 * s) / 2, 20 * s, 19 * s, 20 * s}, "arrow");
    expectRect(market->promptView()->frame(),
               {(screen.width() - 93 * s) / 2, 60 * s, 93 * s, 20 * s}, "prompt");
  }
}

// Fault: a second "下一步" during the slide-out ran the phase again and left a pair of masks
// on the window for good.
TEST(GuideOverlayTest, ASecondNextDuringTheSlideOutDoesNothing) {
  TourOverScreen world;
  auto tour = world.tourAt(2);
  const auto market = overlayAt<MarketGuideView>(*tour, 2);
  market->nextStepView()->gotoNext();
  // Stops inside the slide-out, where the pop-up is still there to be asked a second time. Both
  // ways in are then tried, through the pop-up and on the overlay itself.
  world.app.driver.advance(0.3);
  market->nextStepView()->gotoNext();
  market->gotoNext1();
  world.app.letTransitionsEnd();
  // One pair of masks, above and below the band. A phase run twice would show here as four.
  EXPECT_EQ(world.windowExtras().size(), 2u);
  tour->removeSelf();
  EXPECT_TRUE(world.windowExtras().empty());

  tour = world.tourAt(3);
  const auto detail = overlayAt<MarketDetailGuideView>(*tour, 3);
  int handedOver = 0;
  tour->setHandleBlock([&handedOver] { ++handedOver; });
  // Held in a variable so that the three calls go to the same pop-up, including the last one, made
  // after its phase has been left.
  const auto first = detail->nextStepView();
  first->gotoNext();
  first->gotoNext();
  world.app.driver.runUntilIdle();
  world.app.driver.advance(0.5);
  first->gotoNext();
  world.app.letTransitionsEnd();
  // Still B and not C: a late call from the first pop-up must not push the second phase on.
  EXPECT_EQ(detail->phase(), MarketDetailGuideView::Phase::B);
  EXPECT_EQ(handedOver, 1) << "the quantity is filled once";
}

// Fault: the next phase began only when the slide-out finished; cut short, it left an overlay
// that took every touch with nothing to tap.
TEST(GuideOverlayTest, ASlideOutCutShortStillStartsTheNextPhase) {
  TourOverScreen world;
  auto tour = world.tourAt(2);
  const auto market = overlayAt<MarketGuideView>(*tour, 2);
  market->gotoNext1();
  world.app.driver.advance(0.2);
  const auto popup = market->nextStepView();
  // A new animation of the same property takes the place of the running slide-out, which then ends
  // unfinished. The next phase has to start all the same.
  ui::animate(0.1, [&popup] {
    popup->setAlpha(0.5);
    popup->setCenter({900, 300});
  });
  world.app.letTransitionsEnd();
  EXPECT_EQ(market->phase(), MarketGuideView::Phase::RowOpen);
  EXPECT_TRUE(world.reachesScreen({30, 180}));
  tour->removeSelf();

  tour = world.tourAt(3);
  const auto detail = overlayAt<MarketDetailGuideView>(*tour, 3);
  // Each phase is allowed to end before the next is asked for; only the last slide-out, after
  // gotoNext3(), is interrupted.
  detail->gotoNext1();
  world.app.letTransitionsEnd();
  detail->gotoNext2();
  world.app.letTransitionsEnd();
  detail->gotoNext3();
  world.app.driver.advance(0.2);
  const auto sliding = detail->nextStepView();
  ui::animate(0.1, [&sliding] { sliding->setFrame({900, 100, 10, 10}); });
  world.app.letTransitionsEnd();
  // Stops the test if the last phase never built its prompt, since the next line would dereference
  // a null pointer.
  ASSERT_TRUE(detail->promptView());
  EXPECT_FALSE(detail->promptView()->isHidden());
  EXPECT_FALSE(detail->arrowView()->isHidden());
  EXPECT_TRUE(world.reachesScreen({300, 350})) << "the buy button";
  // The touchable area is x 200 to 375 and y 336 to 377. These points miss it on the left, by 6
  // above and by 3 below.
  for (const QPointF& point : {QPointF(100, 350), QPointF(300, 330), QPointF(300, 380)})
    EXPECT_FALSE(world.reachesScreen(point)) << point.x() << "," << point.y();
}

TEST(GuideOverlayTest, TheProductGuideKeepsEarlierHolesInPhaseBAndStartsAfreshInC) {
  TourOverScreen world;
  const auto tour = world.tourAt(3);
  const auto detail = overlayAt<MarketDetailGuideView>(*tour, 3);
  const auto& g = detail->geometry();
  // Probed near a corner: the pop-ups and pictures lie over the middle of some holes.
  const auto shows = [&world](const QRectF& rect) {
    // For the quantity hole, which starts at (15, 233) and is 39 high, the probe is (19, 268),
    // four points in from the lower left corner.
    return !guidetest::isDimmed(world.colorAt(rect.bottomLeft() + QPointF(4, -4)));
  };
  EXPECT_TRUE(shows(g.quantityHole));
  EXPECT_FALSE(shows(g.costHole));
  detail->gotoNext1();
  world.app.letTransitionsEnd();
  // Phase B adds to the holes of phase A, so the quantity must still be lit next to the new ones.
  EXPECT_TRUE(shows(g.quantityHole) && shows(g.costHole) && shows(g.priceRow));
  EXPECT_FALSE(shows(g.buyHole));
  detail->gotoNext2();
  world.app.letTransitionsEnd();
  // Neither of the two may show: phase C drops the earlier holes and opens only its own.
  EXPECT_FALSE(shows(g.quantityHole) || shows(g.costHole));
  EXPECT_TRUE(shows(g.sellHole) && shows(g.buyHole));
  detail->gotoNext3();
  world.app.letTransitionsEnd();
  EXPECT_FALSE(shows(g.sellHole));
  EXPECT_TRUE(shows(g.buyHole));
  EXPECT_TRUE(detail->rightView()->isHidden());
}

// --- The step pop-up and the leave control

TEST(GuideOverlayTest, OnlyThePopupsButtonAreaActsAndNotWhileTheLeavePanelIsOpen) {
  struct Case {
    int step;
    // A function and not a pointer, because the overlays share no type that offers nextStepView()
    // here, and the pop-up can be asked for afresh after the panel has closed.
    std::function<std::shared_ptr<QVStepView>(QVNewGuideView&)> popup;
  };
  const std::vector<Case> cases = {
      {2, [](QVNewGuideView& t) { return overlayAt<MarketGuideView>(t, 2)->nextStepView(); }},
      {3, [](QVNewGuideView& t) { return overlayAt<MarketDetailGuideView>(t, 3)->nextStepView(); }},
      {6, [](QVNewGuideView& t) { return overlayAt<TradeGuideView>(t, 6)->nextStepView(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    TourOverScreen world;
    const auto tour = world.tourAt(c.step);
    int handedOver = 0;
    tour->setHandleBlock([&handedOver] { ++handedOver; });
    const auto popup = c.popup(*tour);
    const auto leave = tour->guideView(c.step)->rightView();
    // Converted to window points, which is what the driver taps; the pop-up's own bounds start at
    // its corner.
    const QRectF onScreen = popup->convertRectTo(popup->bounds(), nullptr);
    world.app.driver.tap(QPointF(onScreen.left() + 30, onScreen.center().y()));
    world.app.letTransitionsEnd();
    EXPECT_EQ(handedOver, 0) << "beside the button";

    ASSERT_TRUE(guidetest::tapVisiblePart(world.app.driver, *leave->selectBtn()));
    world.app.letTransitionsEnd();
    EXPECT_TRUE(leave->isShow());
    // Tapped by its place on screen, with no claim that the tap is taken: while the panel is open
    // the pop-up has to ignore it.
    world.app.driver.tap(ui::TestDriver::screenCenter(*popup->clickImageView()));
    world.app.letTransitionsEnd();
    EXPECT_EQ(handedOver, 0) << "the panel is open";

    ASSERT_TRUE(guidetest::tapVisiblePart(world.app.driver, *leave->cancelBtn()));
    world.app.letTransitionsEnd();
    EXPECT_FALSE(leave->isShow());
    ASSERT_TRUE(world.app.driver.tap(*c.popup(*tour)->clickImageView()));
    world.app.letTransitionsEnd();
    EXPECT_EQ(handedOver, 1) << "closed again, it acts";
  }
}

TEST(GuideOverlayTest, TheLeaveControlTogglesAndItsConfirmEndsTheTour) {
  TourOverScreen world;
  const auto tour = world.tourAt(3);
  const auto leave = tour->guideView(3)->rightView();
  std::vector<bool> told;
  // Called with true when the panel opens and false when it closes. The list keeps the order, so a
  // missing or doubled call shows.
  leave->setShowBlock([&told](bool open) { told.push_back(open); });
  EXPECT_EQ(leave->changeView()->frame(), QVRightSelectView::kClosedPanel);
  EXPECT_FALSE(guidetest::tapVisiblePart(world.app.driver, *leave->sureBtn()))
      << "clipped away while closed";

  ASSERT_TRUE(guidetest::tapVisiblePart(world.app.driver, *leave->selectBtn()));
  world.app.letTransitionsEnd();
  EXPECT_EQ(leave->changeView()->frame(), QVRightSelectView::kOpenPanel);
  // The alpha reaches 0.66 even though nothing is seen, because the colour beneath it is still
  // fully transparent.
  EXPECT_DOUBLE_EQ(leave->backgroundView()->alpha(), 0.66);
  EXPECT_EQ(leave->backgroundView()->backgroundColor().alpha(), 0) << "no hint played: no backdrop";
  ASSERT_TRUE(guidetest::tapVisiblePart(world.app.driver, *leave->selectBtn()));
  world.app.letTransitionsEnd();
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  EXPECT_EQ(leave->changeView()->frame(), QVRightSelectView::kClosedPanel);

  ASSERT_TRUE(guidetest::tapVisiblePart(world.app.driver, *leave->selectBtn()));
  world.app.letTransitionsEnd();
  ASSERT_TRUE(guidetest::tapVisiblePart(world.app.driver, *leave->sureBtn()));
  EXPECT_EQ(told, (std::vector<bool>{true, false, true})) << "confirm tells nobody";
  // The tour has let go of its shared instance; the test's own pointer keeps the object alive for
  // the check of its superview.
  EXPECT_FALSE(QVNewGuideView::existingInstance());
  EXPECT_FALSE(tour->superview());
  // TourOverScreen switched this flag on, so finding it off proves that confirming did it.
  EXPECT_FALSE(rt::UserDefaults::standard().boolForKey(QVNewGuideView::kNewGuideState));
}

TEST(GuideOverlayTest, TheHintSlidesTheTabInOnAWhiteBackdropAndBackAgain) {
  TourOverScreen world;
  const auto tour = world.tourAt(1);
  // Step 2 is entered by hand because tourAt(2) would let the animations end, and the hint has to
  // be watched from its start.
  tour->showView2();
  const auto leave = tour->guideView(2)->rightView();
  EXPECT_FALSE(leave->isHidden());
  // Position as drawn at this moment. The panel's frame already holds the target while a slide is
  // running, so it could not tell whether the panel has really come back.
  const auto panelX = [&leave] { return leave->changeView()->layer().presentation().position.x(); };
  const double closedX = panelX();
  // The hint by the clock: in place by 1.5 s, still paused at 2.4 s, on its way back by 2.6 s and
  // closed again by 4.1 s.
  world.app.driver.advance(1.5);
  EXPECT_EQ(leave->changeView()->frame(), QVRightSelectView::kHintPanel);
  EXPECT_EQ(leave->backgroundView()->backgroundColor(), QColor(Qt::white));
  EXPECT_DOUBLE_EQ(leave->backgroundView()->alpha(), 0.66);
  world.app.driver.advance(0.9);
  EXPECT_EQ(leave->changeView()->frame(), QVRightSelectView::kHintPanel) << "the pause";
  // A short step of its own carries the clock past the pause, so that the return slide has started
  // before its 1.5 s are counted.
  world.app.driver.advance(0.2);
  world.app.driver.advance(1.5);
  EXPECT_EQ(leave->changeView()->frame(), QVRightSelectView::kClosedPanel);
  EXPECT_DOUBLE_EQ(leave->backgroundView()->alpha(), 0);
  EXPECT_DOUBLE_EQ(panelX(), closedX);
  EXPECT_FALSE(leave->isShow());
}

// Fault: a panel opened during the hint was slid shut by the hint's return while it counted as
// open, so the pop-up took no taps until the tab was tapped twice more.
TEST(GuideOverlayTest, APanelOpenedDuringTheHintStaysOpen) {
  TourOverScreen world;
  const auto tour = world.tourAt(1);
  tour->showView2();
  const auto market = overlayAt<MarketGuideView>(*tour, 2);
  const auto leave = market->rightView();
  // 1.6 s falls into the pause, when the tab stands still in its hint position and the way back is
  // yet to come.
  world.app.driver.advance(1.6);
  ASSERT_TRUE(guidetest::tapVisiblePart(world.app.driver, *leave->selectBtn()));
  // Brings the clock to 5.6 s, well past the 4.1 s at which an undisturbed hint would have closed
  // the panel.
  world.app.driver.advance(4);
  EXPECT_TRUE(leave->isShow());
  EXPECT_EQ(leave->changeView()->frame(), QVRightSelectView::kOpenPanel);
  EXPECT_TRUE(guidetest::tapVisiblePart(world.app.driver, *leave->cancelBtn()));
  world.app.letTransitionsEnd();
  EXPECT_FALSE(leave->isShow());
  // Once the panel is closed by its cancel button, the pop-up must take taps again at once.
  EXPECT_TRUE(market->nextStepView()->isUserInteractionEnabled());
}

}  // namespace
