/*
 * Takes controllers through showing, pushing, popping, presenting, dismissing and tab switching,
 * and compares the lines they write with an expected list in exact order. The controllers of a
 * test share the log of its Screen, so lines from different controllers interleave in the order
 * the callbacks ran. takeLog() empties the log as it returns it, so a check covers what happened
 * since the previous take. Animated transitions run on the test driver's clock, so settle() has to
 * come before their result is read.
 */
#include <gtest/gtest.h>

#include "controllers_test_support.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"

// The order of the appearance callbacks through the transitions a screen goes through.

namespace {

using controllerstest::LoggingController;
using controllerstest::Screen;
using ui::NavigationController;
using ui::TabBarController;
using ui::ViewController;

// Keeps the order of the entries, so comparing the result with takeLog() checks the number and
// sequence of the callbacks as well as their text.
QStringList lines(std::initializer_list<const char*> entries) {
  QStringList list;
  for (const char* entry : entries)
    list << QString::fromUtf8(entry);
  return list;
}

TEST(AppearanceTest, PushAndPopTellTheLeavingControllerFirstAndReleaseThePoppedOne) {
  // A fresh Screen per pass starts both runs with an empty log and a new stack. The order is the
  // same in both; the lines differ by the suffix that note() adds.
  for (const bool animated : {true, false}) {
    SCOPED_TRACE(animated ? "animated" : "not animated");
    Screen screen;
    auto navigation = ViewController::create<NavigationController>(screen.controller("A"));
    screen.show(navigation);
    EXPECT_EQ(screen.takeLog(), lines({"A load", "A will-appear", "A did-appear"}));

    // B is handed over as a temporary, so the test keeps no reference of its own. "B gone" comes
    // from B's destructor and could not show up after the pop if a local variable still held B.
    navigation->pushViewController(screen.controller("B"), animated);
    screen.settle();
    const QStringList push =
        animated ? lines({"B load", "A will-disappear animated", "B will-appear animated",
                          "A did-disappear animated", "B did-appear animated"})
                 : lines({"B load", "A will-disappear", "B will-appear", "A did-disappear",
                          "B did-appear"});
    EXPECT_EQ(screen.takeLog(), push);

    navigation->popViewControllerAnimated(animated);
    screen.settle();
    const QStringList pop =
        animated ? lines({"B will-disappear animated", "A will-appear animated",
                          "B did-disappear animated", "A did-appear animated", "B gone"})
                 : lines({"B will-disappear", "A will-appear", "B did-disappear", "A did-appear",
                          "B gone"});
    EXPECT_EQ(screen.takeLog(), pop);
  }
}

TEST(AppearanceTest, PoppingToTheRootTellsOnlyTheTopAndReleasesEveryPoppedController) {
  Screen screen;
  auto navigation = ViewController::create<NavigationController>(screen.controller("A"));
  screen.show(navigation);
  navigation->pushViewController(screen.controller("B"), false);
  navigation->pushViewController(screen.controller("C"), false);
  screen.settle();
  // Throws away the lines of the show and the two pushes, so the next take starts at the pop.
  screen.takeLog();

  // popped still holds B and C, which is why the list below has no "gone" lines although both have
  // left the stack.
  const auto popped = navigation->popToRootViewControllerAnimated(true);
  ASSERT_EQ(popped.size(), 2u);
  screen.settle();
  // B was already covered by C when the pop began, so it has no disappearance left to report.
  EXPECT_EQ(screen.takeLog(), lines({"C will-disappear animated", "A will-appear animated",
                                     "C did-disappear animated", "A did-appear animated"}));
  // The stack and the child list are counted apart: a popped controller that stayed a child would
  // pass the first check and fail the second.
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_EQ(navigation->childViewControllers().size(), 1u);
}

TEST(AppearanceTest, AFullScreenPresentationTakesThePresenterOffTheScreenUntilTheDismissal) {
  Screen screen;
  auto root = screen.controller("A");
  screen.show(root);
  screen.takeLog();
  // Counters rather than flags, so a completion that ran twice would fail too.
  int presentedCompletions = 0;
  int dismissedCompletions = 0;

  root->presentViewController(screen.controller("B"), true, [&] { ++presentedCompletions; });
  // Not even B's load may happen inside the call itself.
  EXPECT_TRUE(screen.takeLog().isEmpty()) << "the transition starts on a later pass";
  screen.settle();
  EXPECT_EQ(screen.takeLog(),
            lines({"B load", "A will-disappear animated", "B will-appear animated",
                   "A did-disappear animated", "B did-appear animated"}));
  EXPECT_EQ(presentedCompletions, 1);
  // A's view has left the window but stays loaded. The dismissal puts it back without a second "A
  // load", which the next list would reveal.
  EXPECT_EQ(root->viewIfLoaded()->window(), nullptr);

  // Asked of the presenter here; the over-full-screen test below asks the presented controller
  // itself.
  root->dismissViewControllerAnimated(true, [&] { ++dismissedCompletions; });
  screen.settle();
  EXPECT_EQ(screen.takeLog(),
            lines({"B will-disappear animated", "A will-appear animated",
                   "B did-disappear animated", "A did-appear animated", "B gone"}));
  EXPECT_EQ(dismissedCompletions, 1);
  EXPECT_EQ(root->viewIfLoaded()->window(), screen.window.get());
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST(AppearanceTest, AnOverFullScreenPresentationLeavesThePresenterOnScreen) {
  Screen screen;
  auto root = screen.controller("A");
  screen.show(root);
  screen.takeLog();
  auto presented = screen.controller("B");
  presented->setModalPresentationStyle(ui::ModalPresentationStyle::OverFullScreen);
  presented->setModalTransitionStyle(ui::ModalTransitionStyle::CrossDissolve);
  // A weak pointer, because the move below gives away the test's strong reference. A strong copy
  // would keep B alive and "B gone" would be missing at the end.
  std::weak_ptr<ViewController> weak = presented;

  root->presentViewController(std::move(presented), false);
  screen.settle();
  // A has no lines here, since its view stays in the window behind B.
  EXPECT_EQ(screen.takeLog(), lines({"B load", "B will-appear", "B did-appear"}));
  EXPECT_TRUE(root->isOnScreen());

  // The pointer from lock() is a temporary that ends with this statement, so it does not hold B
  // beyond the dismissal.
  weak.lock()->dismissViewControllerAnimated(false);
  screen.settle();
  EXPECT_EQ(screen.takeLog(), lines({"B will-disappear", "B did-disappear", "B gone"}));
}

TEST(AppearanceTest, ATabSwitchTellsTheControllersInsideTheTabs) {
  Screen screen;
  auto tabs = ViewController::create<TabBarController>();
  auto first = ViewController::create<NavigationController>(screen.controller("A"));
  // The first tab is the selected one without a call to setSelectedIndex(). B is not loaded until
  // its tab is chosen, as the next two lists show.
  tabs->setViewControllers({first, screen.controller("B")});
  screen.show(tabs);
  EXPECT_EQ(screen.takeLog(), lines({"A load", "A will-appear", "A did-appear"}));

  tabs->setSelectedIndex(1);
  // The whole switch, B's load included, is over when the setter returns, so no settle() is
  // needed. A hears of it although the tab holds its navigation controller, not A itself.
  EXPECT_EQ(screen.takeLog(), lines({"B load", "A will-disappear", "B will-appear",
                                     "A did-disappear", "B did-appear"}));
  tabs->setSelectedIndex(0);
  // Both views are kept through a switch, so coming back loads nothing again.
  EXPECT_EQ(screen.takeLog(),
            lines({"B will-disappear", "A will-appear", "B did-disappear", "A did-appear"}));
}

// A container that puts two children's views into its own.
class Container : public LoggingController {
 public:
  using LoggingController::LoggingController;
  // The children to adopt when the view loads. Fill it before the view is first asked for: later
  // entries are not picked up.
  std::vector<std::shared_ptr<LoggingController>> pending;
  void viewDidLoad() override {
    // The base call comes first so that "P load" is written before child->view() loads the
    // children below.
    LoggingController::viewDidLoad();
    for (const auto& child : pending) {
      addChildViewController(child);
      view()->addSubview(child->view());
    }
  }
};

TEST(AppearanceTest, ChildControllersFollowTheirParentAndTheirViewsComingAndGoing) {
  Screen screen;
  auto parent = ViewController::create<Container>(QStringLiteral("P"), screen.log);
  parent->pending = {screen.controller("C1"), screen.controller("C2")};
  auto hidden = screen.controller("H");
  parent->addChildViewController(hidden);  // its view never enters the parent's view
  screen.show(parent);
  // Each phase reaches the parent first and then its children in the order they were added. H gets
  // no line, not even a load.
  EXPECT_EQ(screen.takeLog(),
            lines({"P load", "C1 load", "C2 load", "P will-appear", "C1 will-appear",
                   "C2 will-appear", "P did-appear", "C1 did-appear", "C2 did-appear"}));

  auto late = screen.controller("C3");
  parent->addChildViewController(late);
  // The view enters a parent that is already on screen, so both appear callbacks follow at once,
  // without the driver running.
  parent->view()->addSubview(late->view());
  EXPECT_EQ(screen.takeLog(), lines({"C3 load", "C3 will-appear", "C3 did-appear"}));

  // Taking the view out is enough for the disappear pair. C1 then has no part in the presentation
  // below, where C2 and C3 follow P.
  parent->pending[0]->view()->removeFromSuperview();
  EXPECT_EQ(screen.takeLog(), lines({"C1 will-disappear", "C1 did-disappear"}));

  parent->presentViewController(screen.controller("D"), true);
  screen.settle();
  EXPECT_EQ(
      screen.takeLog(),
      lines({"D load", "P will-disappear animated", "C2 will-disappear animated",
             "C3 will-disappear animated", "D will-appear animated", "P did-disappear animated",
             "C2 did-disappear animated", "C3 did-disappear animated", "D did-appear animated"}));
}

TEST(AppearanceTest, AContainerThatTimesItsChildrenItselfForwardsNothing) {
  class Manual : public Container {
   public:
    using Container::Container;
    // Turns off the forwarding seen in the test above. C still loads, because viewDidLoad() asks
    // for its view, but no appear lines follow.
    bool shouldAutomaticallyForwardAppearanceMethods() const override { return false; }
  };
  Screen screen;
  auto parent = ViewController::create<Manual>(QStringLiteral("P"), screen.log);
  parent->pending = {screen.controller("C")};
  screen.show(parent);
  EXPECT_EQ(screen.takeLog(), lines({"P load", "C load", "P will-appear", "P did-appear"}));
}

}  // namespace

namespace {

// The layout callbacks come around the view's own layout, whenever its size changes.
TEST(AppearanceTest, LayoutCallbacksSurroundTheRootViewsLayout) {
  class Laid : public controllerstest::LoggingController {
   public:
    using LoggingController::LoggingController;
    void viewWillLayoutSubviews() override { log->append("will-layout " + size()); }
    void viewDidLayoutSubviews() override { log->append("did-layout " + size()); }
    // A second handle on the shared log, since the base class keeps its own private. It is null
    // until the test assigns it, so that must happen before the first layout.
    std::shared_ptr<QStringList> log;

   private:
    QString size() const {
      const QSizeF s = viewIfLoaded()->bounds().size();
      return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
    }
  };
  Screen screen;
  auto controller = ViewController::create<Laid>(QStringLiteral("A"), screen.log);
  controller->log = screen.log;
  auto navigation = ViewController::create<NavigationController>(controller);
  screen.show(navigation);
  screen.takeLog();
  // Without extended edges the view starts below the status bar and the navigation bar, 20 + 44 =
  // 64 points down. Its height drops from 667 to 603, and this change of size brings the
  // callbacks.
  controller->setEdgesForExtendedLayout(ui::RectEdge::None);
  navigation->view()->setNeedsLayout();
  screen.driver.runUntilIdle();
  // Both lines carry the new size, so the bounds are already changed when viewWillLayoutSubviews()
  // runs.
  EXPECT_EQ(screen.takeLog(), QStringList({"will-layout 375x603", "did-layout 375x603"}));
}

}  // namespace
