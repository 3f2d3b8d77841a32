/*
 * Checks the navigation bar and the stack behind it: where items, titles and views land in points,
 * what the back button says, and in which order controllers and the delegate hear of a change. The
 * window is 375 × 667, with a status bar of 20 points and a bar of 44, so the area they cover is
 * 64 high. Changed items and titles reach the screen in a later pass, so runUntilIdle() comes
 * between a change and a look at the picture. Animated stack changes and swipes need settle() to
 * finish.
 */
#include <gtest/gtest.h>

#include "controllers_test_support.h"
#include "platform/graphics/image_context.h"
#include "platform/ui/containers/scroll_view.h"
#include "platform/ui/controllers/bar_item.h"
#include "platform/ui/controllers/bar_layout.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"

namespace {

using controllerstest::onScreen;
using controllerstest::Screen;
using ui::BarButtonItem;
using ui::NavigationController;
using ui::ViewController;

// Shows a navigation controller with one titled root. show() runs the driver until idle, so the
// bar and the root's view are laid out when this returns.
std::shared_ptr<NavigationController> navigationWith(Screen& screen, const QString& rootTitle) {
  auto root = ViewController::create();
  root->setTitle(rootTitle);
  auto navigation = ViewController::create<NavigationController>(root);
  screen.show(navigation);
  return navigation;
}

TEST(NavigationBarLayoutTest, AFixedSpaceTakesThePlaceOfTheGapWithItsOwnWidth) {
  using ui::barlayout::Slot;
  struct Case {
    const char* name;
    std::vector<Slot> items;
    std::vector<double> leading;   // x of each slot from a start of 16
    std::vector<double> trailing;  // x of each slot from an end of 359
  };
  // A slot is a flag for a space and a width. Trailing slots run from the right end inwards, and x
  // is still their left edge: 359 - 30 = 329, then 329 - 8 - 20 = 301. A space removes the gap of
  // 8, so a 20 space after a 30 item gives 16 + 30 = 46 and 46 + 20 = 66. A space of -10 pushes
  // outwards: 359 + 10 = 369, and the item starts at 369 - 30 = 339.
  const Case cases[] = {
      {"one item", {{false, 30}}, {16}, {329}},
      {"a -10 space moves the item 10 points outwards",
       {{true, -10}, {false, 30}},
       {16, 6},
       {369, 339}},
      {"two items are 8 apart", {{false, 30}, {false, 20}}, {16, 54}, {329, 301}},
      {"a space between items replaces the gap",
       {{false, 30}, {true, 20}, {false, 20}},
       {16, 46, 66},
       {329, 309, 289}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ui::barlayout::leading(c.items, 16).x, c.leading);
    EXPECT_EQ(ui::barlayout::trailing(c.items, 359).x, c.trailing);
  }
  // The start and end used above belong to a bar 375 wide: 16 from the left, and 375 - 16 = 359.
  EXPECT_EQ(ui::barlayout::edgeMargin(375), 16);
  EXPECT_EQ(ui::barlayout::edgeMargin(414), 20);
}

TEST(NavigationBarTest, ANegativeFixedSpaceReallyMovesTheLeftItem) {
  Screen screen;
  auto navigation = navigationWith(screen, QStringLiteral("Home"));
  const auto item = navigation->topViewController()->navigationItem();
  auto head = ui::View::create<ui::View>(QRectF(0, 0, 34, 34));
  item->setLeftBarButtonItem(BarButtonItem::withCustomView(head));
  screen.driver.runUntilIdle();
  // The item is centred in the bar: 20 for the status bar plus (44 - 34) / 2 = 5 makes 25.
  EXPECT_EQ(onScreen(*head), QRectF(16, 25, 34, 34));

  item->setLeftBarButtonItems(
      {BarButtonItem::fixedSpace(-10), BarButtonItem::withCustomView(head)});
  screen.driver.runUntilIdle();
  EXPECT_EQ(onScreen(*head), QRectF(6, 25, 34, 34));

  // The program-wide replacement of the single-item setter puts the space in front.
  ui::NavigationItem::replaceSetLeftBarButtonItem(
      [](ui::NavigationItem& navigationItem, std::shared_ptr<BarButtonItem> barItem) {
        // Goes through the list setter, which is not replaced. Calling the single-item setter here
        // would run this function again without end.
        navigationItem.setLeftBarButtonItems({BarButtonItem::fixedSpace(-10), std::move(barItem)});
      });
  auto other = ui::View::create<ui::View>(QRectF(0, 0, 20, 20));
  item->setLeftBarButtonItem(BarButtonItem::withCustomView(other));
  // The replacement holds for the whole program, so it is taken out right after the one call it is
  // meant for. The item set through it stays.
  ui::NavigationItem::replaceSetLeftBarButtonItem(nullptr);
  screen.driver.runUntilIdle();
  ASSERT_EQ(item->leftBarButtonItems().size(), 2u);
  // The x of 6 is 16 - 10, and the smaller view is centred at 20 + (44 - 20) / 2 = 32.
  EXPECT_EQ(onScreen(*other), QRectF(6, 32, 20, 20));
}

TEST(NavigationBarTest, TheBarSitsUnderTheStatusBarAndControllersExtendUnderATranslucentOne) {
  Screen screen;
  auto navigation = navigationWith(screen, QStringLiteral("Home"));
  const auto bar = navigation->navigationBar();
  const auto top = navigation->topViewController();
  EXPECT_EQ(onScreen(*bar), QRectF(0, 20, 375, 44));
  // The background reaches above the bar to the top of the screen, so it is 20 + 44 = 64 high and
  // also covers the area of the status bar.
  EXPECT_EQ(onScreen(*bar->backgroundView()), QRectF(0, 0, 375, 64));
  EXPECT_TRUE(bar->isTranslucent());
  EXPECT_EQ(top->viewIfLoaded()->frame(), QRectF(0, 0, 375, 667));

  struct Case {
    const char* name;
    bool opaqueImage;
    bool includesOpaque;
    unsigned edges;
    QRectF frame;
  };
  // A view starts at 0 when it extends at the top and the bar is translucent, or when it also
  // includes opaque bars. Otherwise it starts at 64 and has 667 - 64 = 603 points left. The cases
  // run in turn on the same bar and controller, so each one sets the three inputs anew.
  const Case cases[] = {
      {"an opaque background image pushes the view below the bar", true, false, ui::RectEdge::All,
       QRectF(0, 64, 375, 603)},
      {"unless the view extends under opaque bars", true, true, ui::RectEdge::All,
       QRectF(0, 0, 375, 667)},
      {"a view that does not extend at the top starts below a translucent bar", false, false,
       ui::RectEdge::None, QRectF(0, 64, 375, 603)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The empty image takes the red one of the earlier cases away, which makes the bar translucent
    // again for the last case.
    bar->setBackgroundImage(c.opaqueImage ? controllerstest::solidImage(QSizeF(375, 64), Qt::red)
                                          : gfx::Image());
    top->setExtendedLayoutIncludesOpaqueBars(c.includesOpaque);
    top->setEdgesForExtendedLayout(c.edges);
    navigation->view()->setNeedsLayout();
    screen.driver.runUntilIdle();
    EXPECT_EQ(top->viewIfLoaded()->frame(), c.frame);
  }

  // The last case left the edges at None, so the view still starts at the bar's lower edge.
  // Without the status bar that is 44, with 667 - 44 = 623 points below it.
  ui::Application::shared().setStatusBarHidden(true);
  screen.driver.runUntilIdle();
  EXPECT_EQ(onScreen(*bar), QRectF(0, 0, 375, 44));
  EXPECT_EQ(top->viewIfLoaded()->frame(), QRectF(0, 44, 375, 623));
}

TEST(NavigationBarTest, HidingTheBarAnimatedSlidesItAwayAndGivesTheViewTheWholeScreen) {
  Screen screen;
  auto navigation = navigationWith(screen, QStringLiteral("Home"));
  const auto top = navigation->topViewController();
  // Makes the view's top depend on the bar: 64 with it and 0 without. A view that extends under
  // the translucent bar would read 0 both times.
  top->setEdgesForExtendedLayout(ui::RectEdge::None);
  navigation->view()->setNeedsLayout();
  screen.driver.runUntilIdle();
  EXPECT_EQ(top->viewIfLoaded()->frame().top(), 64);

  navigation->setNavigationBarHidden(true, true);
  // The flag changes at once, while the bar's view is hidden when the slide ends. Code that needs
  // to know whether the bar is still drawn has to look at the view.
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  EXPECT_FALSE(navigation->navigationBar()->isHidden()) << "still sliding away";
  screen.driver.advance(NavigationController::kBarHideDuration + 0.05);
  EXPECT_TRUE(navigation->navigationBar()->isHidden());
  EXPECT_EQ(top->viewIfLoaded()->frame(), QRectF(0, 0, 375, 667));

  // Not animated this time, so one idle pass is enough to bring the bar back and move the view
  // down.
  navigation->setNavigationBarHidden(false, false);
  screen.driver.runUntilIdle();
  EXPECT_FALSE(navigation->navigationBar()->isHidden());
  EXPECT_EQ(onScreen(*navigation->navigationBar()), QRectF(0, 20, 375, 44));
  EXPECT_EQ(top->viewIfLoaded()->frame().top(), 64);
}

TEST(NavigationBarTest, TheBackButtonSaysWhatTheControllerBelowAsks) {
  Screen screen;
  auto navigation = navigationWith(screen, QStringLiteral("Markets"));
  const auto bar = navigation->navigationBar();
  const auto below = navigation->topViewController();
  auto pushed = ViewController::create();
  pushed->setTitle(QStringLiteral("Detail"));
  navigation->pushViewController(pushed, false);
  screen.driver.runUntilIdle();

  EXPECT_TRUE(bar->showsBackButton());
  EXPECT_EQ(bar->backButtonTitle(), QStringLiteral("Markets"));
  EXPECT_NE(screen.driver.find(QStringLiteral("Markets")), nullptr);
  EXPECT_NE(screen.driver.find(QStringLiteral("Detail")), nullptr);

  // The text comes from the controller below, not from the one on screen. Its back item wins over
  // its title, even when the item's own title is empty.
  below->navigationItem()->setBackBarButtonItem(
      BarButtonItem::withTitle(QString(), BarButtonItem::Style::Plain));
  EXPECT_EQ(bar->backButtonTitle(), QString());
  // Without the back item the title counts again. An empty title and a very long one both give way
  // to the same standard word.
  below->navigationItem()->setBackBarButtonItem(nullptr);
  below->setTitle(QString());
  EXPECT_EQ(bar->backButtonTitle(), QStringLiteral("返回"));
  below->setTitle(QStringLiteral("一个非常非常非常非常非常长的标题"));
  EXPECT_EQ(bar->backButtonTitle(), QStringLiteral("返回"));

  // Two separate reasons for having no back button: the flag, and a left item of the controller's
  // own. The first is undone before the second is tried, and the second before the tap below,
  // which needs the button.
  pushed->navigationItem()->setHidesBackButton(true);
  EXPECT_FALSE(bar->showsBackButton());
  pushed->navigationItem()->setHidesBackButton(false);
  pushed->navigationItem()->setLeftBarButtonItem(
      BarButtonItem::withTitle(QStringLiteral("Close"), BarButtonItem::Style::Plain));
  EXPECT_FALSE(bar->showsBackButton());
  pushed->navigationItem()->setLeftBarButtonItem(nullptr);

  // A tap on the back button pops.
  screen.driver.runUntilIdle();
  // Looked up by identifier, since the text on the button has changed several times by now.
  const auto back = screen.driver.findByIdentifier(QStringLiteral("NavigationBarBackButton"));
  ASSERT_NE(back, nullptr);
  screen.driver.tap(*back);
  screen.settle();
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST(NavigationBarTest, ItemsAndTitlesFollowTheirChangesAndButtonsRunTheirActions) {
  Screen screen;
  auto navigation = navigationWith(screen, QStringLiteral("Before"));
  const auto top = navigation->topViewController();
  top->setTitle(QStringLiteral("After"));
  screen.driver.runUntilIdle();
  EXPECT_EQ(screen.driver.find(QStringLiteral("Before")), nullptr);
  EXPECT_NE(screen.driver.find(QStringLiteral("After")), nullptr);

  int presses = 0;
  // The action is tied to the life of this object; its value plays no part. After the reset below
  // the button stays on screen but a tap does nothing.
  auto owner = std::make_shared<int>(0);
  auto edit = BarButtonItem::withTitle(
      QStringLiteral("Edit"), BarButtonItem::Style::Plain, [&](BarButtonItem&) { ++presses; },
      owner);
  top->navigationItem()->setRightBarButtonItem(edit);
  screen.driver.runUntilIdle();
  const auto button = screen.driver.find(QStringLiteral("Edit"));
  ASSERT_NE(button, nullptr);
  // A right item ends at the bar's edge margin of 16 points.
  EXPECT_NEAR(onScreen(*button).right(), 375 - 16, 0.5);
  screen.driver.tap(*button);
  EXPECT_EQ(presses, 1);

  // Changing the item is enough to update the bar; it is not set on the navigation item again.
  edit->setTitle(QStringLiteral("Done"));
  screen.driver.runUntilIdle();
  EXPECT_NE(screen.driver.find(QStringLiteral("Done")), nullptr);
  owner.reset();
  screen.driver.tap(*screen.driver.find(QStringLiteral("Done")));
  EXPECT_EQ(presses, 1) << "an action whose owner is gone never runs";

  auto titleView = ui::View::create<ui::View>(QRectF(0, 0, 200, 30));
  top->navigationItem()->setTitleView(titleView);
  screen.driver.runUntilIdle();
  // Centred both ways: (375 - 200) / 2 = 87.5 across, and 20 + (44 - 30) / 2 = 27 down.
  EXPECT_EQ(onScreen(*titleView), QRectF(87.5, 27, 200, 30));
  // The title is still "After", but the title view takes the place of its label.
  EXPECT_EQ(screen.driver.find(QStringLiteral("After")), nullptr);
}

TEST(NavigationBarTest, NewBarsTakeTheAppearanceSetBeforeThem) {
  auto& appearance = ui::NavigationBar::appearance();
  // appearance is a reference to the shared object and saved is a copy of it, so the original
  // values can be put back.
  const auto saved = appearance;
  appearance.backgroundImage =
      controllerstest::solidImage(QSizeF(375, 64), QColor(0xEC, 0x36, 0x27));
  appearance.shadowImage = gfx::Image();
  appearance.tintColor = Qt::white;
  appearance.titleTextAttributes.foregroundColor = QColor(Qt::white);
  Screen screen;
  auto navigation = navigationWith(screen, QStringLiteral("Themed"));
  // Put back once the bar is on screen, so later bars get the usual look. The checks below also
  // show that this bar keeps what it took and does not follow the shared object afterwards.
  appearance = saved;

  const auto bar = navigation->navigationBar();
  EXPECT_FALSE(bar->isTranslucent()) << "an opaque background image makes an opaque bar";
  EXPECT_EQ(bar->tintColor(), QColor(Qt::white));
  const auto title =
      std::dynamic_pointer_cast<ui::Label>(screen.driver.find(QStringLiteral("Themed")));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->textColor(), QColor(Qt::white));
  const QImage picture = screen.driver.snapshot(1);
  EXPECT_EQ(picture.pixelColor(200, 10), QColor(0xEC, 0x36, 0x27)) << "under the status bar";
  // Row 64 is the first one below the background, which covers 0 to 63, so a shadow line would
  // show here.
  EXPECT_EQ(picture.pixelColor(10, 64), QColor(Qt::white)) << "no shadow line";
}

}  // namespace

namespace {

using controllerstest::LoggingController;

// Writes the delegate's calls into the log that the controllers use, so both kinds of lines can be
// checked as one sequence.
class ShowLog : public ui::NavigationControllerDelegate {
 public:
  explicit ShowLog(std::shared_ptr<QStringList> log) : log_(std::move(log)) {}
  void navigationControllerWillShowViewController(NavigationController&, ViewController& c,
                                                  bool animated) override {
    log_->append("will-show " + name(c) + (animated ? " animated" : ""));
  }
  void navigationControllerDidShowViewController(NavigationController&, ViewController& c,
                                                 bool animated) override {
    log_->append("did-show " + name(c) + (animated ? " animated" : ""));
  }

 private:
  // The cast is not checked at run time, so a stack with this delegate must hold nothing but
  // LoggingControllers.
  static QString name(ViewController& c) { return static_cast<LoggingController&>(c).name(); }
  std::shared_ptr<QStringList> log_;
};

TEST(NavigationControllerTest, TheDelegateHearsOfEveryNewTopAroundItsAppearance) {
  Screen screen;
  auto navigation = ViewController::create<NavigationController>(screen.controller("A"));
  auto delegate = std::make_shared<ShowLog>(screen.log);
  // Set before the show, or the calls for the root would be missed.
  navigation->setDelegate(delegate);
  screen.show(navigation);
  EXPECT_EQ(screen.takeLog(),
            QStringList({"A load", "will-show A", "A will-appear", "A did-appear", "did-show A"}));
  navigation->pushViewController(screen.controller("B"), true);
  screen.settle();
  // will-show comes after B's load and before A hears that it is leaving; did-show closes the
  // sequence once B has appeared.
  EXPECT_EQ(screen.takeLog(),
            QStringList({"B load", "will-show B animated", "A will-disappear animated",
                         "B will-appear animated", "A did-disappear animated",
                         "B did-appear animated", "did-show B animated"}));
}

TEST(NavigationControllerTest, RefusesWhatCannotBeInTheStack) {
  Screen screen;
  auto root = screen.controller("A");
  auto navigation = ViewController::create<NavigationController>(root);
  screen.show(navigation);
  // Five refusals in a row leave the stack with its root: a controller already in it, null,
  // another navigation controller, a child of another parent, and a list that names one controller
  // twice.
  navigation->pushViewController(root, false);
  navigation->pushViewController(nullptr, false);
  navigation->pushViewController(ViewController::create<NavigationController>(), false);
  auto adopted = screen.controller("X");
  auto otherParent = ViewController::create();
  otherParent->addChildViewController(adopted);
  navigation->pushViewController(adopted, false);
  navigation->setViewControllers({root, screen.controller("B"), root}, false);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_EQ(navigation->popViewControllerAnimated(true), nullptr) << "the root stays";
  // adopted was refused above and is not in the stack, so nothing is popped and the returned list
  // is empty.
  EXPECT_TRUE(navigation->popToViewController(adopted.get(), true).empty());
}

TEST(NavigationControllerTest, APresentedStackTakesPushesButNotAPresentedController) {
  Screen screen;
  auto base = ViewController::create();
  screen.show(base);
  auto root = screen.controller("A");
  auto navigation = ViewController::create<NavigationController>(root);
  // The navigation controller is itself presented here, which must not keep ordinary controllers
  // from being pushed into it.
  base->presentViewController(navigation, false);
  screen.settle();
  auto next = screen.controller("B");
  navigation->pushViewController(next, false);
  screen.settle();
  EXPECT_EQ(navigation->topViewController(), next);

  auto presented = screen.controller("C");
  next->presentViewController(presented, false);
  screen.settle();
  // C is on screen as the controller that B presents, so it cannot enter the stack as well. The
  // count stays at A and B.
  navigation->pushViewController(presented, false);
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

TEST(NavigationControllerTest, AChangeDuringATransitionFinishesThatOneFirst) {
  Screen screen;
  auto navigation = ViewController::create<NavigationController>(screen.controller("A"));
  screen.show(navigation);
  screen.takeLog();
  navigation->pushViewController(screen.controller("B"), true);
  // Long enough for the push of B to be under way and too short for it to end, so the next push
  // arrives in the middle.
  screen.driver.advance(0.1);
  navigation->pushViewController(screen.controller("C"), true);
  // The stack holds C right after the call, although its transition is not over yet.
  EXPECT_EQ(navigation->viewControllers().size(), 3u);
  screen.settle();
  // B's push is brought to its end, did-appear included, before C even loads. The two transitions
  // do not interleave, so a will line is followed by its did line before the next change begins.
  EXPECT_EQ(screen.takeLog(),
            QStringList({"B load", "A will-disappear animated", "B will-appear animated",
                         "A did-disappear animated", "B did-appear animated", "C load",
                         "B will-disappear animated", "C will-appear animated",
                         "B did-disappear animated", "C did-appear animated"}));
  const auto top = navigation->topViewController()->viewIfLoaded();
  EXPECT_EQ(top->frame(), QRectF(0, 0, 375, 667));
  EXPECT_EQ(navigation->viewIfLoaded()->subviews().size(), 2u) << "the top's view and the bar";

  // A new stack whose top was below pops; one with a new top pushes.
  auto d = screen.controller("D");
  // B and C drop out while A stays below the new top, so the children must come down to A and D.
  navigation->setViewControllers({navigation->viewControllers()[0], d}, false);
  screen.settle();
  EXPECT_EQ(navigation->topViewController(), d);
  EXPECT_EQ(navigation->childViewControllers().size(), 2u);
}

TEST(NavigationControllerTest, ASwipeFromTheLeftEdgePopsOrSpringsBack) {
  Screen screen;
  auto navigation = ViewController::create<NavigationController>(screen.controller("A"));
  screen.show(navigation);
  navigation->pushViewController(screen.controller("B"), false);
  screen.settle();
  screen.takeLog();

  // Not far enough: everything returns.
  screen.driver.drag(QPointF(5, 300), QPointF(120, 300), 10, 1.0);
  screen.settle();
  // 120 - 5 = 115 points is less than half the width, 187.5. A had begun to appear, so it gets a
  // full disappearance, while B appears again without a did-disappear in between. Code that pairs
  // these callbacks has to cope with this order.
  EXPECT_EQ(screen.takeLog(), QStringList({"B will-disappear animated", "A will-appear animated",
                                           "A will-disappear animated", "A did-disappear animated",
                                           "B will-appear animated", "B did-appear animated"}));
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
  EXPECT_EQ(navigation->topViewController()->viewIfLoaded()->frame().left(), 0);

  // Past half the width: popped.
  screen.driver.drag(QPointF(5, 300), QPointF(260, 300), 10, 1.0);
  screen.settle();
  // 260 - 5 = 255 points is past 187.5, and the lines are the same as for an animated pop by call.
  EXPECT_EQ(screen.takeLog(),
            QStringList({"B will-disappear animated", "A will-appear animated",
                         "B did-disappear animated", "A did-appear animated", "B gone"}));
  EXPECT_EQ(navigation->viewControllers().size(), 1u);

  // Not from the edge, or without a back button: nothing moves.
  navigation->pushViewController(screen.controller("C"), false);
  screen.settle();
  screen.takeLog();
  // The 240 points travelled would be enough for a pop, but the drag starts at x = 60, away from
  // the edge.
  screen.driver.drag(QPointF(60, 300), QPointF(300, 300), 10, 0.3);
  navigation->topViewController()->navigationItem()->setHidesBackButton(true);
  // From the edge and far enough, so the hidden back button is what stops this one.
  screen.driver.drag(QPointF(5, 300), QPointF(300, 300), 10, 0.3);
  screen.settle();
  EXPECT_TRUE(screen.takeLog().isEmpty());
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

}  // namespace

namespace {

TEST(NavigationBarTest, ATransparentBarShowsTheContentUnderItAndABarTintFillsIt) {
  Screen screen;
  auto navigation = navigationWith(screen, QStringLiteral("Bind"));
  const auto top = navigation->topViewController();
  // The view is green and the bar blue, so one pixel inside the bar tells which of them is seen
  // there.
  top->view()->setBackgroundColor(QColor(0, 0x80, 0));
  const auto bar = navigation->navigationBar();
  bar->setBarTintColor(QColor(0, 0, 0xFF));
  bar->setTranslucent(false);
  screen.driver.runUntilIdle();
  EXPECT_EQ(screen.driver.snapshot(1).pixelColor(350, 30), QColor(0, 0, 0xFF));

  // The way the phone-binding screen clears its bar: translucent, no colour, the background
  // view (the bar's first subview) at alpha 0.
  bar->setTranslucent(true);
  bar->setBackgroundColor(Qt::transparent);
  ASSERT_EQ(bar->subviews().front(), bar->backgroundView());
  // The alpha goes on the background view and not on the bar, as a view's alpha also fades its
  // subviews, the title and buttons among them.
  bar->backgroundView()->setAlpha(0);
  // A translucent bar lets the view start at 0 instead of 64, so the controller's view is laid out
  // again. Without the view behind the bar there would be no green to see through it.
  navigation->view()->setNeedsLayout();
  screen.driver.runUntilIdle();
  EXPECT_EQ(top->viewIfLoaded()->frame().top(), 0);
  EXPECT_EQ(screen.driver.snapshot(1).pixelColor(350, 30), QColor(0, 0x80, 0));
}

TEST(NavigationBarTest, AnImageItemIsAButtonInTheBarsTint) {
  Screen screen;
  auto navigation = navigationWith(screen, QStringLiteral("Chart"));
  // The image is drawn in black, so the red found in the picture below can come from the bar's
  // tint but not from the image.
  gfx::ImageContext context(QSizeF(20, 20), false, 2);
  context.painter().fillRect(QRectF(0, 0, 20, 20), Qt::black);
  int presses = 0;
  navigation->topViewController()->navigationItem()->setRightBarButtonItem(BarButtonItem::withImage(
      context.end(), BarButtonItem::Style::Plain, [&](BarButtonItem&) { ++presses; }));
  navigation->navigationBar()->setTintColor(QColor(0xFF, 0, 0));
  screen.driver.runUntilIdle();
  // The item has no text to search for, so its button is found by class.
  const auto buttons = screen.driver.findAllByClass<ui::Button>();
  ASSERT_EQ(buttons.size(), 1u);
  const QRectF frame = onScreen(*buttons.front());
  EXPECT_NEAR(frame.right(), 375 - 16, 0.5);
  // The snapshot is taken at scale 2, so a position in points is doubled to get the pixel.
  const QPointF centre = frame.center() * 2;
  EXPECT_EQ(screen.driver.snapshot(2).pixelColor(centre.toPoint()), QColor(0xFF, 0, 0));
  screen.driver.tap(*buttons.front());
  EXPECT_EQ(presses, 1);
}

}  // namespace

namespace {

TEST(NavigationBarTest, AStackSetBeforeTheBarHasAWidthStillShowsTheTitleBelow) {
  Screen screen;
  auto below = ViewController::create();
  below->setTitle(QStringLiteral("行情"));
  auto navigation = ViewController::create<NavigationController>();
  // The stack is filled before show() gives the bar its width, so the room for a back title is not
  // known yet. Afterwards the button must carry the title from below and not the standard word.
  navigation->setViewControllers({below, ViewController::create()}, false);
  screen.show(navigation);
  EXPECT_EQ(navigation->navigationBar()->backButtonTitle(), QStringLiteral("行情"));
  // The top controller has no title, so a match on screen is the text of the back button.
  EXPECT_NE(screen.driver.find(QStringLiteral("行情")), nullptr);
}

}  // namespace

namespace {

TEST(NavigationBarTest, AScrollViewUnderTheBarsIsInsetUnlessItsControllerSaysNo) {
  for (const bool adjusts : {true, false}) {
    SCOPED_TRACE(adjusts);
    Screen screen;
    auto page = ViewController::create();
    auto scroll = ui::View::create<ui::ScrollView>(QRectF(0, 0, 375, 667));
    scroll->setContentSize(QSizeF(375, 2000));
    page->view()->addSubview(scroll);
    // The flag belongs to the page's controller, not to the scroll view, and is set before the
    // first layout.
    page->setAutomaticallyAdjustsScrollViewInsets(adjusts);
    screen.show(ViewController::create<NavigationController>(page));
    // The scroll view's top 64 points lie under the translucent bar. An inset of 64 goes with an
    // offset of -64, so the content begins right below the bar and can still scroll up behind it.
    // Without the adjustment both stay at 0 and the content begins under the bar.
    EXPECT_EQ(scroll->contentInset().top, adjusts ? 64 : 0);
    EXPECT_EQ(scroll->contentOffset().y(), adjusts ? -64 : 0);
  }
}

}  // namespace
