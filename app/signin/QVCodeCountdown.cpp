/*
 * Drives a code button through idle, waiting and counting. The public methods act on a shared
 * State that holds the look, the button, the timer and the seconds left. The form calls
 * requestWillSend first, then either start or requestDidFail, depending on the answer. While
 * counting, the timer calls State::tick, which updates the title and finally restores the button
 * and stops the timer.
 */
#include "app/signin/QVCodeCountdown.h"

#include <any>

#include "app/core/HWWeakTimer.h"
#include "platform/runtime/timer.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/layers/layer.h"

// Kept apart from the countdown and owned by a shared pointer, so that the timer's block can refer
// to it weakly.
struct QVCodeCountdown::State {
  Style style;
  std::weak_ptr<ui::Button> button;
  // Set only while counting; isCounting and second rely on that.
  std::shared_ptr<rt::Timer> timer;
  qint64 second = 0;

  // Changes the button's state and look but not its title, which tick sets. A released button or
  // an empty style function is skipped.
  void showEnabled() {
    const auto shown = button.lock();
    if (!shown) return;
    shown->setEnabled(true);
    if (style.enabled) style.enabled(*shown);
  }
  void showDisabled() {
    const auto shown = button.lock();
    if (!shown) return;
    shown->setEnabled(false);
    if (style.disabled) style.disabled(*shown);
  }
  // May be called with no timer running.
  void stopTimer() {
    if (timer) timer->invalidate();
    timer.reset();
  }
  // After a start at 60 the first tick shows 59 and the sixtieth, 59 seconds later, shows 0. The
  // next one finds 0 and ends the count.
  void tick() {
    if (second != 0) {
      --second;
      if (const auto shown = button.lock())
        shown->setTitle(countingTitle(second), ui::ControlState::Normal);
      return;
    }
    showEnabled();
    if (const auto shown = button.lock()) shown->setTitle(kIdleTitle, ui::ControlState::Normal);
    stopTimer();
  }
};

// The colours are captured by value, so the style stays valid after the arguments are gone; the
// other two styles do the same.
QVCodeCountdown::Style QVCodeCountdown::borderStyle(const QColor& enabled, const QColor& disabled) {
  return {[enabled](ui::Button& button) { button.layer().setBorderColor(enabled); },
          [disabled](ui::Button& button) { button.layer().setBorderColor(disabled); }};
}

QVCodeCountdown::Style QVCodeCountdown::titleAndBorderStyle(const QColor& enabled,
                                                            const QColor& disabledTitle,
                                                            const QColor& disabledBorder) {
  return {[enabled](ui::Button& button) {
            button.setTitleColor(enabled, ui::ControlState::Normal);
            button.layer().setBorderColor(enabled);
          },
          [disabledTitle, disabledBorder](ui::Button& button) {
            button.setTitleColor(disabledTitle, ui::ControlState::Normal);
            button.layer().setBorderColor(disabledBorder);
          }};
}

QVCodeCountdown::Style QVCodeCountdown::backgroundStyle(const QColor& enabled,
                                                        const QColor& disabled) {
  return {[enabled](ui::Button& button) { button.setBackgroundColor(enabled); },
          [disabled](ui::Button& button) { button.setBackgroundColor(disabled); }};
}

QString QVCodeCountdown::countingTitle(qint64 second) {
  return QStringLiteral("%1S后重新获取").arg(second);
}

QVCodeCountdown::QVCodeCountdown(Style style) : state_(std::make_shared<State>()) {
  state_->style = std::move(style);
}

QVCodeCountdown::~QVCodeCountdown() {
  state_->stopTimer();
}

// Only stores the button; its look stays as the form set it.
void QVCodeCountdown::setButton(const std::shared_ptr<ui::Button>& button) {
  state_->button = button;
}

void QVCodeCountdown::requestWillSend() {
  state_->showDisabled();
}

// Resets the seconds and drops an old timer before making the new one, so two timers never count
// the same state down.
void QVCodeCountdown::start() {
  state_->second = kSeconds;
  state_->stopTimer();
  state_->showDisabled();
  // The state owns the timer and the timer its block, so a strong pointer in the block would close
  // a cycle.
  const std::weak_ptr<State> weakState = state_;
  state_->timer = HWWeakTimer::scheduledTimerWithTimeInterval(
      1,
      [weakState](const std::any&) {
        if (const auto state = weakState.lock()) state->tick();
      },
      std::any(QStringLiteral("Fire")), true);
  // Shows 59 right away instead of leaving the old title up for a second.
  state_->timer->fire();
}

// Leaves title and timer alone, as a failed request has not started a count.
void QVCodeCountdown::requestDidFail() {
  state_->showEnabled();
}

// Also 0 during the last second of a count, when isCounting is still true.
qint64 QVCodeCountdown::second() const {
  return state_->timer ? state_->second : 0;
}

bool QVCodeCountdown::isCounting() const {
  return state_->timer != nullptr;
}
