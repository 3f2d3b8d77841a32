#pragma once

// The guided tour's tests: a screen under the tour on a phone of a profile (the app test
// harness), and what a test asks of the window: where a touch lands, which window masks are up,
// what colour a point shows.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

#include "app/base/QVGuideTour.h"
#include "app/guide/GuideView.h"
#include "app/guide/MarketDetailGuideView.h"
#include "app/guide/QVNewGuideView.h"
#include "platform/runtime/user_defaults.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/testing/test_driver.h"
#include "platform/ui/views/view_controller.h"
#include "platform/ui/views/window.h"
#include "tests/support/app/app_harness.h"

namespace guidetest {

// A screen of one colour that counts the taps that reach it.
class TappedScreen : public ui::ViewController {
 public:
  void viewDidLoad() override {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(kColor);
    target = ui::View::create<ui::Button>(ui::ButtonType::Custom, view()->bounds());
    target->addTarget(ui::ControlEvent::TouchUpInside,
                      [this](ui::Control&, const ui::Event*) { ++taps; });
    view()->addSubview(target);
  }

  static inline const QColor kColor{40, 160, 220};
  std::shared_ptr<ui::Button> target;
  int taps = 0;
};

// The tour over a screen that counts taps, on a phone of `profile`, with the tour installed in
// its hook and "NewGuideState" on.
class TourOverScreen {
 public:
  explicit TourOverScreen(QSizeF profile = apptest::kPhoneScreen) : app(profile) {
    QVNewGuideView::install();
    rt::UserDefaults::standard().setBool(QVNewGuideView::kNewGuideState, true);
    screen = app.show(ui::ViewController::create<TappedScreen>(), false);
  }

  // The shared tour on the window, as a screen's showGuideView puts it there.
  std::shared_ptr<QVNewGuideView> tour() {
    auto shared = QVNewGuideView::sharedInstance();
    if (shared->superview() != app.window.get()) app.window->addSubview(shared);
    return shared;
  }
  // Walks a fresh tour to `step` the way the screens do (through step 3's phases to the buy
  // button when it goes further), and lets its animations end.
  std::shared_ptr<QVNewGuideView> tourAt(int step) {
    const auto shared = tour();
    const std::vector<void (QVNewGuideView::*)()> steps = {
        &QVNewGuideView::showView1, &QVNewGuideView::showView2, &QVNewGuideView::showView3,
        &QVNewGuideView::showView4, &QVNewGuideView::showView5, &QVNewGuideView::showView6,
        &QVNewGuideView::showView7};
    for (int i = 1; i <= step; ++i) {
      ((*shared).*steps[static_cast<std::size_t>(i - 1)])();
      if (i == 3 && step > 3) toTheBuyButton(*shared);
    }
    app.letTransitionsEnd();
    return shared;
  }
  // Step 3 through its phases to the last, the buy button alone.
  void toTheBuyButton(QVNewGuideView& shared) {
    const auto detail = std::static_pointer_cast<MarketDetailGuideView>(shared.guideView(3));
    detail->gotoNext1();
    detail->gotoNext2();
    detail->gotoNext3();
    app.letTransitionsEnd();
  }

  // Whether a tap at `point` (window points) reaches the screen below the tour.
  bool reachesScreen(QPointF point) {
    const int before = screen->taps;
    app.driver.tap(point);
    app.driver.advance(0.1);
    return screen->taps > before;
  }

  // The views on the window besides the screen's and the tour's: the window masks (and a leave
  // control the tour lifted above them).
  std::vector<std::shared_ptr<ui::View>> windowExtras() const {
    std::vector<std::shared_ptr<ui::View>> extras;
    for (const auto& view : app.window->subviews()) {
      if (view == screen->view() || std::dynamic_pointer_cast<QVNewGuideView>(view)) continue;
      extras.push_back(view);
    }
    return extras;
  }

  // The colour at `point` (window points) as drawn now.
  QColor colorAt(QPointF point) const {
    const QImage picture = app.driver.snapshot(1);
    return picture.pixelColor(point.toPoint());
  }

  // How many layers in the window's tree still run animations.
  int animatedLayers() const { return countAnimated(*app.window); }

  apptest::AppHarness app;
  std::shared_ptr<TappedScreen> screen;

 private:
  static int countAnimated(const ui::View& view) {
    int count = view.layer().animationKeys().isEmpty() ? 0 : 1;
    for (const auto& subview : view.subviews())
      count += countAnimated(*subview);
    return count;
  }
};

// Taps the middle of the part of `view` a person sees: the leave tab shows only its left 28
// points while closed, its centre lies off the screen. False when none of it shows.
inline bool tapVisiblePart(ui::TestDriver& driver, const ui::View& view) {
  QRectF shown = view.convertRectTo(view.bounds(), nullptr);
  for (const ui::View* up = view.superview(); up; up = up->superview()) {
    if (up->clipsToBounds()) shown &= up->convertRectTo(up->bounds(), nullptr);
  }
  if (const ui::Window* window = view.window()) shown &= window->bounds();
  if (shown.isEmpty() || !ui::TestDriver::isVisible(view)) return false;
  driver.tap(shown.center());
  return true;
}

// The screen's colour under the dim layer (black at 0.66): what a hole must not show.
inline bool isDimmed(const QColor& shown) {
  return shown.red() < TappedScreen::kColor.red() / 2 &&
         shown.blue() < TappedScreen::kColor.blue() / 2;
}

// Close to `expected` within a few levels per channel.
inline bool near(const QColor& shown, const QColor& expected, int tolerance = 6) {
  return std::abs(shown.red() - expected.red()) <= tolerance &&
         std::abs(shown.green() - expected.green()) <= tolerance &&
         std::abs(shown.blue() - expected.blue()) <= tolerance;
}

}  // namespace guidetest
