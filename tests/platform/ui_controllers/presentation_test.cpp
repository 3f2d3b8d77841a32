/*
 * Drives modal presentations on a 375 by 667 point screen and checks what appears, in which order,
 * and what is released afterwards. For the custom transition, StepTransitions supplies a
 * StepPresentation, which lays down hit areas, and a StepAnimator, which places and fades the
 * step's view. The tests present or dismiss, let the screen settle, and then compare the event
 * log, view geometry or status bar with what they expect. takeLog() empties the log, so it is
 * called just before the action whose events matter. Where a controller must be seen to go away,
 * the test gives up its own strong reference first.
 */
#include <gtest/gtest.h>

#include "controllers_test_support.h"
#include "platform/runtime/log.h"
#include "platform/ui/controllers/builtin_animators.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/transitioning.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/layers/animation_driver.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/view_animation.h"

namespace {

using controllerstest::Screen;
using ui::TransitionKey;
using ui::ViewController;

// A step of a flow shown below a 178-point header: it fades in over 0.3 s into the area below
// the header and vanishes at once when dismissed; two invisible hit areas over the top corners
// take the place of the bar's buttons while it is shown.
class StepAnimator : public ui::ViewControllerAnimatedTransitioning {
 public:
  explicit StepAnimator(bool presenting) : presenting_(presenting) {}
  double transitionDuration(const ui::TransitionContext&) const override { return 0.3; }
  void animateTransition(const std::shared_ptr<ui::TransitionContext>& context) override {
    const auto container = context->containerView();
    if (presenting_) {
      const auto view = context->viewForKey(TransitionKey::To);
      // The top is 64 + 114 = 178 and the height 667 - 114 - 64 = 489, so the bottom edge lands
      // exactly on 667. The tests compare against these same numbers.
      view->setFrame(QRectF(0, 178, 375, 667 - 114 - 64));
      // Zero has to be set before the animation block runs, otherwise the fade would have no
      // transparent state to start from.
      view->setAlpha(0);
      container->addSubview(view);
      // The first block borrows the local view by reference, so it relies on being run before
      // ui::animate returns. The completion runs once the fade ends and therefore holds the
      // context by value.
      ui::animate(
          0.3, [&] { view->setAlpha(1); },
          [context](bool) { context->completeTransition(!context->transitionWasCancelled()); });
    } else {
      // Dismissal ignores the 0.3 s duration: the view is emptied and the transition completed
      // within this same call, even when the dismissal was requested as animated.
      const auto view = context->viewForKey(TransitionKey::From);
      view->setFrame(QRectF());
      view->setAlpha(0);
      context->completeTransition(true);
    }
  }

 private:
  bool presenting_;
};

class StepPresentation : public ui::PresentationController {
 public:
  using PresentationController::PresentationController;
  // The areas go into the container rather than the step's view, which starts at y 178 and so
  // leaves the top 64 points free for them.
  void presentationTransitionWillBegin() override {
    const auto container = containerView();
    for (const QRectF frame : {QRectF(0, 0, 50, 64), QRectF(375 - 100, 0, 100, 64)}) {
      auto area = ui::View::create<ui::Button>(ui::ButtonType::Custom, frame);
      // The left edge tells the two apart: 0 gives true, while 375 - 100 = 275 gives false. The
      // result is captured by value because each loop pass has its own copy, and the raw this
      // requires the presentation controller to outlive taps on the areas.
      const bool left = frame.left() == 0;
      area->addTarget(ui::ControlEvent::TouchUpInside,
                      [this, left](ui::Control&, const ui::Event*) { (left ? lefts : rights)++; });
      container->addSubview(area);
    }
  }
  int lefts = 0;
  int rights = 0;
};

class StepTransitions : public ui::ViewControllerTransitioningDelegate {
 public:
  std::shared_ptr<ui::ViewControllerAnimatedTransitioning>
  animationControllerForPresentedController(ViewController&, ViewController&,
                                            ViewController&) override {
    return std::make_shared<StepAnimator>(true);
  }
  std::shared_ptr<ui::ViewControllerAnimatedTransitioning>
  animationControllerForDismissedController(ViewController&) override {
    return std::make_shared<StepAnimator>(false);
  }
  std::shared_ptr<ui::PresentationController> presentationControllerForPresentedViewController(
      const std::shared_ptr<ViewController>& presented,
      const std::shared_ptr<ViewController>& presenting, ViewController&) override {
    // Every presentation replaces last, so the counters a test reads through it belong to the
    // newest step and start at zero.
    last = std::make_shared<StepPresentation>(presented, presenting);
    return last;
  }
  std::shared_ptr<StepPresentation> last;
};

// Builds a step that uses the custom transition. The delegate is passed in so that several steps
// can share one and the test can reach the current presentation through it.
std::shared_ptr<controllerstest::LoggingController> step(
    Screen& screen, const QString& name, const std::shared_ptr<StepTransitions>& t) {
  auto controller = screen.controller(name);
  controller->setModalPresentationStyle(ui::ModalPresentationStyle::Custom);
  controller->setTransitioningDelegate(t);
  controller->view()->setBackgroundColor(Qt::yellow);
  return controller;
}

TEST(PresentationTest, ACustomTransitionPlacesTheStepBelowTheHeaderAndKeepsThePresenter) {
  Screen screen;
  auto root = screen.controller("Flow");
  int behind = 0;
  // Covers y 64 to 178, directly above the step, so a tap at (187, 120) would hit it if the
  // container let touches through.
  auto header = ui::View::create<ui::Button>(ui::ButtonType::Custom, QRectF(0, 64, 375, 114));
  header->addTarget(ui::ControlEvent::TouchUpInside,
                    [&](ui::Control&, const ui::Event*) { ++behind; });
  root->view()->addSubview(header);
  screen.show(root);
  auto transitions = std::make_shared<StepTransitions>();
  auto firstStep = step(screen, "Step0", transitions);
  // The weak pointer is taken before the move below; after that the test owns no strong reference,
  // which the later expired() check depends on.
  std::weak_ptr<ViewController> first = firstStep;
  screen.takeLog();

  root->presentViewController(std::move(firstStep), true);
  // Half of the 0.3 s fade, hence the expected opacity near 0.5. It is read from the layer's
  // presentation values, since the view's own alpha has already been set to 1.
  screen.driver.advance(0.15);
  const auto view = first.lock()->viewIfLoaded();
  EXPECT_EQ(view->frame(), QRectF(0, 178, 375, 489));
  ui::AnimationDriver::shared().update();
  EXPECT_NEAR(view->layer().presentation().opacity, 0.5, 0.1);
  screen.settle();
  // There is no entry for Flow: this presentation leaves the presenter on screen, so it gets no
  // disappear events.
  EXPECT_EQ(screen.takeLog(),
            QStringList({"Step0 will-appear animated", "Step0 did-appear animated"}));
  EXPECT_TRUE(root->isOnScreen());

  // (20, 40) falls in the left area, x 0 to 50, and (340, 40) in the right one, x 275 to 375.
  screen.driver.tap(QPointF(20, 40));
  screen.driver.tap(QPointF(340, 40));
  screen.driver.tap(QPointF(187, 120));  // the header: under the container, it hears nothing
  EXPECT_EQ(transitions->last->lefts, 1);
  EXPECT_EQ(transitions->last->rights, 1);
  EXPECT_EQ(behind, 0);

  // The next step: dismiss the current one and present the next at once; the next waits.
  auto secondStep = step(screen, "Step1", transitions);
  std::weak_ptr<ViewController> second = secondStep;
  screen.takeLog();
  root->dismissViewControllerAnimated(true);
  // These two checks must come before settle(): the dismissal has been requested but has not
  // finished yet.
  EXPECT_TRUE(first.lock()->isBeingDismissed());
  EXPECT_EQ(root->presentedViewController(), first.lock()) << "still presented until it went";
  // Root still presents the first step here, yet the request is held back and not refused, because
  // that step is already being dismissed. A presenter whose current one is staying refuses
  // instead, as the next test shows.
  root->presentViewController(std::move(secondStep), true);
  screen.settle();
  EXPECT_TRUE(first.expired()) << "the dismissed step is released";
  EXPECT_EQ(root->presentedViewController(), second.lock());
  // Step0 must be released before Step1 starts to appear; the two transitions never overlap.
  EXPECT_EQ(screen.takeLog(),
            QStringList({"Step0 will-disappear animated", "Step0 did-disappear animated",
                         "Step0 gone", "Step1 will-appear animated", "Step1 did-appear animated"}));
}

TEST(PresentationTest, RefusalsAreLoggedAndRunNoCompletion) {
  Screen screen;
  auto root = screen.controller("A");
  screen.show(root);
  rt::LogCapture log;
  int completions = 0;
  // Only B is accepted. C comes while root already presents B, and the last call asks root to
  // present itself, so one completion runs and two lines are logged.
  root->presentViewController(screen.controller("B"), false, [&] { ++completions; });
  root->presentViewController(screen.controller("C"), false, [&] { ++completions; });
  root->presentViewController(root, false, [&] { ++completions; });
  screen.settle();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(log.lines().size(), 2);
  EXPECT_TRUE(log.contains(QStringLiteral("already presents one")));

  // This controller was never put in a window. The log line count is checked above, so whatever
  // this call logs does not affect it.
  auto detached = ViewController::create();
  auto lost = screen.controller("L");
  detached->presentViewController(lost, false, [&] { ++completions; });
  screen.settle();
  EXPECT_EQ(completions, 1) << "a presenter outside any window presents nothing";
  EXPECT_EQ(detached->presentedViewController(), nullptr);
}

TEST(PresentationTest, DismissingAControllerTakesAwayEverythingItPresents) {
  Screen screen;
  auto root = screen.controller("A");
  screen.show(root);
  auto b = screen.controller("B");
  root->presentViewController(b, false);
  screen.settle();
  std::weak_ptr<ViewController> c;
  {
    // The inner scope ends the test's strong reference to the navigation controller. Note that c
    // watches that wrapper, while the log's "C" is the controller inside it.
    auto child = ui::ViewController::create<ui::NavigationController>(screen.controller("C"));
    c = child;
    b->presentViewController(child, true);
  }
  screen.settle();
  EXPECT_EQ(c.lock()->presentingViewController(), b.get());
  screen.takeLog();

  // Dropped only after the checks that use it, and before the dismissal, so that "B gone" can show
  // up in the log.
  b.reset();
  root->dismissViewControllerAnimated(true);
  screen.settle();
  // What B presents goes at once; B itself is off the screen already and only slides away.
  EXPECT_EQ(screen.takeLog(),
            QStringList({"C will-disappear", "C did-disappear", "C gone", "A will-appear animated",
                         "A did-appear animated", "B gone"}));
  EXPECT_TRUE(c.expired());
  EXPECT_EQ(screen.window->subviews().size(), 1u) << "only the root's view is left";
}

TEST(PresentationTest, ALandscapeOnlyScreenIsShownTurnedWithoutTheStatusBar) {
  Screen screen;
  auto root = screen.controller("A");
  screen.show(root);
  auto chart = ViewController::create<controllerstest::LandscapeController>(QStringLiteral("Chart"),
                                                                            screen.log);
  int taps = 0;
  auto corner = ui::View::create<ui::Button>(ui::ButtonType::Custom, QRectF(617, 0, 50, 50));
  corner->addTarget(ui::ControlEvent::TouchUpInside,
                    [&](ui::Control&, const ui::Event*) { ++taps; });
  chart->view()->addSubview(corner);
  root->presentViewController(chart, true);
  screen.settle();

  EXPECT_EQ(ui::Application::shared().statusBarOrientation(),
            ui::InterfaceOrientation::LandscapeRight);
  EXPECT_TRUE(ui::Application::shared().statusBarFrame().isEmpty());
  // The sides are swapped: the view lays itself out as 667 wide and 375 high.
  EXPECT_EQ(chart->view()->bounds(), QRectF(0, 0, 667, 375));
  // The landscape top-right corner lies at the portrait screen's bottom-right.
  const QPointF cornerOnScreen = ui::TestDriver::screenCenter(*corner);
  // The button's centre is (642, 25) in landscape. Its distance from the top becomes the distance
  // from the portrait right edge, 375 - 25 = 350, and its x becomes the portrait y, 642.
  EXPECT_NEAR(cornerOnScreen.x(), 375 - 25, 0.5);
  EXPECT_NEAR(cornerOnScreen.y(), 642, 0.5);
  // Tapping the converted point shows that touches are turned the same way as the picture.
  screen.driver.tap(cornerOnScreen);
  EXPECT_EQ(taps, 1);

  chart->dismissViewControllerAnimated(true);
  screen.settle();
  EXPECT_EQ(ui::Application::shared().statusBarOrientation(), ui::InterfaceOrientation::Portrait);
  EXPECT_FALSE(ui::Application::shared().statusBarFrame().isEmpty());
}

// Answers the status bar questions from plain fields. Assigning one notifies nobody, so set it
// before presenting or ask for an appearance update afterwards.
class StatusBarController : public controllerstest::LoggingController {
 public:
  using LoggingController::LoggingController;
  ui::StatusBarStyle style = ui::StatusBarStyle::Default;
  bool hidden = false;
  ui::StatusBarStyle preferredStatusBarStyle() const override { return style; }
  bool prefersStatusBarHidden() const override { return hidden; }
};

TEST(PresentationTest, ControllersDecideTheStatusBarWhenTheApplicationLetsThem) {
  Screen screen;
  auto& application = ui::Application::shared();
  // The application object is shared, so this setting outlasts the local reference; it is switched
  // off again at the end of the test.
  application.setViewControllerBasedStatusBarAppearance(true);
  auto root = ViewController::create<StatusBarController>(QStringLiteral("A"), screen.log);
  auto navigation = ViewController::create<ui::NavigationController>(root);
  screen.show(navigation);
  navigation->setNeedsStatusBarAppearanceUpdate();
  EXPECT_EQ(application.statusBarStyle(), ui::StatusBarStyle::Default);
  // The root's own style is still Default, so the light content can only come from the bar.
  navigation->navigationBar()->setBarStyle(ui::BarStyle::Black);
  navigation->setNeedsStatusBarAppearanceUpdate();
  EXPECT_EQ(application.statusBarStyle(), ui::StatusBarStyle::LightContent)
      << "a black bar asks for light content";

  auto cover = ViewController::create<StatusBarController>(QStringLiteral("B"), screen.log);
  cover->hidden = true;
  navigation->presentViewController(cover, false);
  screen.settle();
  EXPECT_TRUE(application.isStatusBarHidden());
  EXPECT_EQ(application.statusBarStyle(), ui::StatusBarStyle::Default);
  // No update is requested by hand here: dismissing the cover is enough to bring back the
  // navigation controller's choice.
  cover->dismissViewControllerAnimated(false);
  screen.settle();
  EXPECT_FALSE(application.isStatusBarHidden());
  EXPECT_EQ(application.statusBarStyle(), ui::StatusBarStyle::LightContent);

  application.setViewControllerBasedStatusBarAppearance(false);
  application.setStatusBarStyle(ui::StatusBarStyle::Default);
  // The bar is still black, but with the setting off the same call leaves the application's style
  // alone.
  navigation->setNeedsStatusBarAppearanceUpdate();
  EXPECT_EQ(application.statusBarStyle(), ui::StatusBarStyle::Default)
      << "the application's own setting otherwise";
}

}  // namespace

namespace {

TEST(PresentationTest, TheBuiltInTransitionsSlideUpOrFadeIn) {
  // A negative expectation marks a value that is moving halfway through and is checked against a
  // range; any other value must match exactly.
  struct Case {
    ui::ModalTransitionStyle style;
    double halfwayY;  // the presented layer's position.y halfway
    double halfwayOpacity;
  };
  const Case cases[] = {
      {ui::ModalTransitionStyle::CoverVertical, -1, 1},
      {ui::ModalTransitionStyle::CrossDissolve, 667 / 2.0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    Screen screen;
    auto root = screen.controller("A");
    screen.show(root);
    auto presented = screen.controller("B");
    presented->setModalTransitionStyle(c.style);
    const auto view = presented->view();
    root->presentViewController(presented, true);
    screen.driver.runUntilIdle();
    screen.driver.advance(ui::kModalTransitionDuration / 2);
    ui::AnimationDriver::shared().update();
    const auto& shown = view->layer().presentation();
    if (c.halfwayY < 0) {
      // The centre travels from 667 * 1.5 = 1000.5, just below the screen, to 333.5. Halfway it
      // must be strictly between them, with 10 points to spare at the upper end.
      EXPECT_GT(shown.position.y(), 667 / 2.0 + 10) << "still below its place";
      EXPECT_LT(shown.position.y(), 667 * 1.5);
    } else {
      EXPECT_EQ(shown.position.y(), c.halfwayY);
    }
    if (c.halfwayOpacity < 0) {
      EXPECT_GT(shown.opacity, 0.1);
      EXPECT_LT(shown.opacity, 0.9);
    } else {
      EXPECT_EQ(shown.opacity, c.halfwayOpacity);
    }
    screen.settle();
    // Both styles have to end in the same resting state, whatever they animated.
    EXPECT_EQ(view->frame(), QRectF(0, 0, 375, 667));
    EXPECT_EQ(view->alpha(), 1);
  }
}

}  // namespace
