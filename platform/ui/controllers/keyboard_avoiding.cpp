/*
 * One program-wide object raises the registered view by changing its transform. Registration and
 * keyboard notifications reach the same decision: the view is raised while the keyboard shows and
 * the first responder lies inside it, and it is animated only when that state or the shift
 * changes. The transform found at registration is the base of every move, so moves do not add up.
 */
#include "platform/ui/controllers/keyboard_avoiding.h"

#include <cmath>

#include "platform/runtime/notification_center.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/layers/view_animation.h"
#include "platform/ui/views/keyboard.h"
#include "platform/ui/views/view.h"
#include "platform/ui/views/window.h"

namespace ui {

namespace {

class Avoider {
 public:
  // Never destroyed: its observers live as long as the program.
  static Avoider& shared() {
    static Avoider* const avoider = new Avoider;
    return *avoider;
  }

  void set(const std::shared_ptr<View>& view, double shift, bool retracts) {
    const auto current = view_.lock();
    if (current != view) {
      release();
      view_ = view;
      // Taken once per view: when the same view is registered again, its transform may already
      // contain the shift.
      original_ = view ? view->transform() : AffineTransform();
    }
    const double previousShift = shift_;
    shift_ = std::isfinite(shift) ? shift : 0;
    setRetract(view, retracts);
    // A view registered while the keyboard is up for one of its fields moves at once.
    const bool wanted = Keyboard::shared().isVisible() && holdsFirstResponder(view);
    // Going from 50 to 80 while raised puts the view 80 points above its base, not 130.
    if (wanted != shifted_ || (wanted && shift_ != previousShift)) {
      apply(wanted, Keyboard::kAnimationDuration);
    }
  }

  void release() {
    const auto view = view_.lock();
    if (view) {
      // The view returns at once, without animation, while the saved transform still belongs to
      // it.
      if (shifted_) view->setTransform(original_);
      setRetract(view, false);
    }
    // Cleared even when the view has gone, or the next view would count as already raised.
    shifted_ = false;
    view_.reset();
  }

  std::shared_ptr<View> view() const { return view_.lock(); }
  double shift() const { return shift_; }
  // A view that goes while raised leaves the flag set, hence the second test.
  bool shifted() const { return shifted_ && !view_.expired(); }

 private:
  Avoider() {
    auto& center = rt::NotificationCenter::defaultCenter();
    center.addObserver(observing_, KeyboardNotification::WillShow, nullptr,
                       [this](const rt::Notification& n) { keyboardChanged(true, n); });
    center.addObserver(observing_, KeyboardNotification::WillHide, nullptr,
                       [this](const rt::Notification& n) { keyboardChanged(false, n); });
  }

  void keyboardChanged(bool showing, const rt::Notification& notification) {
    const auto view = view_.lock();
    if (!view) return;
    const double duration =
        rt::userInfoValue<double>(notification.userInfo, KeyboardNotification::AnimationDurationKey)
            .value_or(Keyboard::kAnimationDuration);
    const bool wanted = showing && holdsFirstResponder(view);
    // Showing the keyboard for a field elsewhere lowers a raised view; a repeated notification
    // changes nothing.
    if (wanted != shifted_) apply(wanted, duration);
  }

  static bool holdsFirstResponder(const std::shared_ptr<View>& view) {
    Window* window = view ? view->window() : nullptr;
    // A first responder that is not a view counts as outside.
    const auto* first = window ? dynamic_cast<const View*>(window->firstResponder()) : nullptr;
    return first && first->isDescendantOfView(view.get());
  }

  void apply(bool shifted, double duration) {
    const auto view = view_.lock();
    if (!view) return;
    // Records the target, not the progress on screen, so a change during the animation is still
    // noticed.
    shifted_ = shifted;
    const AffineTransform target =
        shifted ? original_.concat(AffineTransform::makeTranslation(0, -shift_)) : original_;
    animate(duration, 0, AnimationOptions::BeginFromCurrentState,
            [&] { view->setTransform(target); });
  }

  void setRetract(const std::shared_ptr<View>& view, bool on) {
    // A recognizer already on the right view stays, so registering again adds no second one.
    if (const auto old = retract_.lock(); old && (!on || old->view() != view.get())) {
      if (View* owner = old->view()) owner->removeGestureRecognizer(old.get());
      retract_.reset();
    }
    if (!on || !view || !retract_.expired()) return;
    // A strong pointer here would keep the view alive through its own recognizer.
    std::weak_ptr<View> weakView = view;
    auto tap = std::make_shared<TapGestureRecognizer>([weakView](GestureRecognizer& recognizer) {
      const auto locked = weakView.lock();
      if (locked && recognizer.state() == GestureRecognizer::State::Ended &&
          Keyboard::shared().isVisible()) {
        locked->endEditing(true);
      }
    });
    // Touches still reach the views under the tap.
    tap->setCancelsTouchesInView(false);
    view->addGestureRecognizer(tap);
    retract_ = tap;
  }

  // Owns the keyboard observers, which so live exactly as long as the avoider.
  const std::shared_ptr<const int> observing_ = std::make_shared<const int>(0);
  std::weak_ptr<View> view_;
  std::weak_ptr<GestureRecognizer> retract_;
  AffineTransform original_;
  double shift_ = 0;
  bool shifted_ = false;
};

}  // namespace

void KeyboardAvoiding::setAvoidingView(const std::shared_ptr<View>& view, double shiftHeight,
                                       bool retractsOnTap) {
  Avoider::shared().set(view, shiftHeight, retractsOnTap);
}

void KeyboardAvoiding::removeAvoidingView() {
  Avoider::shared().release();
}

std::shared_ptr<View> KeyboardAvoiding::avoidingView() {
  return Avoider::shared().view();
}

double KeyboardAvoiding::shiftHeight() {
  return Avoider::shared().shift();
}

bool KeyboardAvoiding::isShifted() {
  return Avoider::shared().shifted();
}

}  // namespace ui
