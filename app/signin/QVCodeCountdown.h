#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace ui {
class Button;
}

// The "获取验证码" button of every form that asks for a code by SMS or e-mail (registration,
// phone binding, both recovery forms, e-mail binding). Only the look differs per form; the
// form passes it as a Style.
//
// - requestWillSend(): the button is disabled in its disabled look while the request is out.
// - start(), after a successful request: a 1-second repeating timer (made through HWWeakTimer,
//   user info "Fire") fires at once and then every second. Each tick while seconds are left
//   takes one off and titles the button "<n>S后重新获取": 59 at once, 0 during the last second.
//   The tick that finds none left enables the button in its enabled look, titled "获取验证码",
//   60 seconds after the send, and drops the timer.
// - requestDidFail(): the button is enabled again at once, in its enabled look.
// - A new start() invalidates the running timer first; so does the countdown's release (the
//   form's), and the timer's block holds the countdown weakly, so no tick reaches a released
//   form.
//
// The button is held weakly: the form's view hierarchy owns it. Main thread only.
class QVCodeCountdown {
 public:
  static constexpr qint64 kSeconds = 60;
  static inline const QString kIdleTitle = QStringLiteral("获取验证码");

  // The button's look while enabled and while disabled; either may be empty.
  struct Style {
    std::function<void(ui::Button&)> enabled;
    std::function<void(ui::Button&)> disabled;
  };

  // The looks of the forms: the border's colour alone (registration); the title's and the
  // border's (both recovery forms, e-mail binding); the background's (phone binding).
  static Style borderStyle(const QColor& enabled, const QColor& disabled);
  static Style titleAndBorderStyle(const QColor& enabled, const QColor& disabledTitle,
                                   const QColor& disabledBorder);
  static Style backgroundStyle(const QColor& enabled, const QColor& disabled);

  // The title of a counting button with `second` seconds left.
  static QString countingTitle(qint64 second);

  explicit QVCodeCountdown(Style style);
  ~QVCodeCountdown();
  QVCodeCountdown(const QVCodeCountdown&) = delete;
  QVCodeCountdown& operator=(const QVCodeCountdown&) = delete;

  void setButton(const std::shared_ptr<ui::Button>& button);

  void requestWillSend();
  void start();
  void requestDidFail();

  // Seconds left; 0 when not counting.
  qint64 second() const;
  bool isCounting() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};
