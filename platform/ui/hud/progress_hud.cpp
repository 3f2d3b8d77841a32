/*
 * Runs the one HUD behind the static ProgressHUD calls, which all forward to a single HUD object.
 * show() fills the view, fades the window in if needed and, for kinds other than progress, starts
 * a timer that ends in dismiss(); dismiss() fades out and then hides the window and runs the
 * waiting completions. Timers and fades finish later, when something else may be shown, so each
 * remembers the generation number it began with and does nothing once that has changed.
 */
#include "platform/ui/hud/progress_hud.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/notification_center.h"
#include "platform/runtime/timer.h"
#include "platform/ui/hud/hud_view.h"
#include "platform/ui/layers/layer.h"
#include "platform/ui/layers/view_animation.h"
#include "platform/ui/views/keyboard.h"
#include "platform/ui/views/window.h"

namespace ui {

namespace {

// Above alerts.
constexpr double kWindowLevel = WindowLevel::Alert + 1000;
constexpr double kBaseDisplayTime = 0.5;
// With the default minimum of 5 s a text lengthens the display only beyond 75 characters (0.5 + 75
// * 0.06 = 5); 100 characters stay for 6.5 s.
constexpr double kDisplayTimePerCharacter = 0.06;

// Style and mask are read when a HUD is shown, so changing them leaves the current one as it is.
struct Settings {
  ProgressHUD::MaskType mask = ProgressHUD::MaskType::None;
  ProgressHUD::Style style = ProgressHUD::Style::Light;
  double minimum = ProgressHUD::kDefaultMinimumDisplayTime;
};

class HUD {
 public:
  // Never destroyed: its window must not outlive the application object at exit.
  static HUD& shared() {
    static HUD* const hud = new HUD;
    return *hud;
  }

  Settings settings;

  bool visible() const { return visible_; }
  ProgressHUD::Kind kind() const { return kind_; }
  const QString& status() const { return status_; }

  // Replaces whatever is shown or fading. The new generation comes first, so that the end of an
  // earlier fade or a late timer cannot hide the new content.
  void show(ProgressHUD::Kind kind, const QString& status) {
    ++generation_;
    stopTimer();
    prepareWindow();
    kind_ = kind;
    status_ = status;
    view_->setContent(kind, status, settings.style, settings.mask);
    window_->setUserInteractionEnabled(settings.mask != ProgressHUD::MaskType::None);
    // Must be read before visible_ is set. A visible HUD only changes its content, while one that
    // is hidden or fading out fades in from alpha 0.
    const bool fadingIn = !visible_;
    visible_ = true;
    // Completions still waiting belong to a dismissal whose fade this call interrupts. The fade's
    // own callback will skip them because of the changed generation, so they run here.
    runCompletions();
    if (fadingIn) {
      window_->setHidden(false);
      view_->layer().removeAllAnimations();
      // Sets the starting alpha without animation, so that the fade below has a change from 0 to 1
      // to show.
      performWithoutAnimation([&] { view_->setAlpha(0); });
      animate(ProgressHUD::kFadeDuration, 0, AnimationOptions::CurveEaseOut,
              [&] { view_->setAlpha(1); });
    }
    window_->layoutIfNeeded();
    if (kind != ProgressHUD::Kind::Progress) {
      startTimer(ProgressHUD::displayDurationForStatus(status), {});
    }
  }

  // Three cases: a visible HUD starts to fade, one already fading lets the completion wait for the
  // end of that fade, and with nothing shown the completion runs before this returns.
  void dismiss(std::function<void()> completion) {
    if (completion) completions_.push_back(std::move(completion));
    if (!visible_) {
      if (!fading_) runCompletions();
      return;
    }
    visible_ = false;
    fading_ = true;
    stopTimer();
    const std::uint64_t generation = ++generation_;
    animate(
        ProgressHUD::kFadeDuration, 0, AnimationOptions::CurveEaseIn, [&] { view_->setAlpha(0); },
        [generation](bool) {
          HUD& hud = shared();
          // Something was shown or reset() was called during the fade; hiding the window now would
          // hide the newer HUD.
          if (hud.generation_ != generation) return;
          hud.fading_ = false;
          hud.window_->setHidden(true);
          hud.runCompletions();
        });
  }

  void dismissAfter(double seconds, std::function<void()> completion) {
    if (!visible_) {
      dismiss(std::move(completion));
      return;
    }
    startTimer(seconds, std::move(completion));
  }

  void reset() {
    stopTimer();
    // Counted up rather than set to zero, so that callbacks from before the reset still find a
    // different number.
    ++generation_;
    visible_ = false;
    fading_ = false;
    // Waiting completions are dropped without being run.
    completions_.clear();
    if (window_) window_->setHidden(true);
    window_.reset();
    view_.reset();
    settings = {};
    status_.clear();
    kind_ = ProgressHUD::Kind::Progress;
  }

 private:
  // The window is made on the first show and then kept hidden between HUDs; only reset() lets go
  // of it, and the next show makes another.
  void prepareWindow() {
    if (window_) return;
    window_ = Window::create();
    window_->setWindowLevel(kWindowLevel);
    view_ = View::create<HUDView>(window_->bounds());
    window_->addSubview(view_);
    // Held weakly, so that the observer blocks do not keep the view alive after reset(). They ask
    // for a new layout because the box is centred above the keyboard.
    std::weak_ptr<View> weakView = view_;
    for (const QString& name : {KeyboardNotification::WillShow, KeyboardNotification::WillHide}) {
      rt::NotificationCenter::defaultCenter().addObserver(weakView, name, nullptr,
                                                          [weakView](const rt::Notification&) {
                                                            if (const auto view = weakView.lock())
                                                              view->setNeedsLayout();
                                                          });
    }
  }

  // Goes after `seconds` unless something else is shown first.
  void startTimer(double seconds, std::function<void()> completion) {
    // One timer at most: a delayed dismissal takes the place of the display time of a success,
    // error or info HUD.
    stopTimer();
    const std::uint64_t generation = generation_;
    timer_ =
        rt::Timer::scheduled(std::max(0.0, seconds), false,
                             [generation, completion = std::move(completion)](rt::Timer&) mutable {
                               HUD& hud = shared();
                               if (hud.generation_ == generation)
                                 hud.dismiss(std::move(completion));
                             });
  }

  void stopTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
  }

  void runCompletions() {
    // The list is emptied before the first call, because a completion may itself call dismiss()
    // and add to completions_, which must not change while it is being walked through.
    auto pending = std::move(completions_);
    completions_.clear();
    for (auto& completion : pending)
      completion();
  }

  std::shared_ptr<Window> window_;
  std::shared_ptr<HUDView> view_;
  std::shared_ptr<rt::Timer> timer_;
  std::vector<std::function<void()>> completions_;
  // Raised by show(), dismiss() and reset(); a callback is current only while its captured value
  // equals this one.
  std::uint64_t generation_ = 0;
  ProgressHUD::Kind kind_ = ProgressHUD::Kind::Progress;
  QString status_;
  bool visible_ = false;
  // Consulted only while visible_ is false, to tell a running fade from a HUD that is gone.
  bool fading_ = false;
};

}  // namespace

void ProgressHUD::setDefaultMaskType(MaskType mask) {
  HUD::shared().settings.mask = mask;
}

ProgressHUD::MaskType ProgressHUD::defaultMaskType() {
  return HUD::shared().settings.mask;
}

void ProgressHUD::setDefaultStyle(Style style) {
  HUD::shared().settings.style = style;
}

ProgressHUD::Style ProgressHUD::defaultStyle() {
  return HUD::shared().settings.style;
}

void ProgressHUD::setMinimumDisplayTime(double seconds) {
  // A negative, infinite or NaN value is ignored and the earlier minimum stays.
  if (std::isfinite(seconds) && seconds >= 0) HUD::shared().settings.minimum = seconds;
}

double ProgressHUD::minimumDisplayTime() {
  return HUD::shared().settings.minimum;
}

void ProgressHUD::show() {
  HUD::shared().show(Kind::Progress, QString());
}

void ProgressHUD::showWithStatus(const QString& status) {
  HUD::shared().show(Kind::Progress, status);
}

void ProgressHUD::showSuccessWithStatus(const QString& status) {
  HUD::shared().show(Kind::Success, status);
}

void ProgressHUD::showErrorWithStatus(const QString& status) {
  HUD::shared().show(Kind::Error, status);
}

void ProgressHUD::showInfoWithStatus(const QString& status) {
  HUD::shared().show(Kind::Info, status);
}

void ProgressHUD::dismiss(std::function<void()> completion) {
  HUD::shared().dismiss(std::move(completion));
}

void ProgressHUD::dismissWithDelay(double seconds, std::function<void()> completion) {
  HUD::shared().dismissAfter(seconds, std::move(completion));
}

bool ProgressHUD::isVisible() {
  return HUD::shared().visible();
}

ProgressHUD::Kind ProgressHUD::kind() {
  return HUD::shared().kind();
}

QString ProgressHUD::status() {
  return HUD::shared().status();
}

double ProgressHUD::displayDurationForStatus(const QString& status) {
  const double forText =
      kBaseDisplayTime + kDisplayTimePerCharacter * static_cast<double>(status.size());
  return std::max(HUD::shared().settings.minimum, forText);
}

void ProgressHUD::reset() {
  HUD::shared().reset();
}

}  // namespace ui
