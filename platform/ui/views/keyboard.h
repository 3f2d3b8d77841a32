#pragma once

#include <QRectF>
#include <QString>

namespace ui {

// The keyboard model. There is no on-screen keyboard: typing comes from the physical keyboard
// and the input method. When a text input that shows the keyboard becomes first responder the
// keyboard "shows": its frame covers the bottom of the screen and the notifications below are
// posted through rt::NotificationCenter::defaultCenter() (object: null). The "will"
// notification is posted at once, the "did" one on the next pass of the main loop.
// userInfo: FrameBegin and FrameEnd (QRectF, screen space), AnimationDuration (double seconds),
// AnimationCurve (int, 7 = the keyboard's curve).
namespace KeyboardNotification {
inline const QString WillShow = QStringLiteral("UIKeyboardWillShowNotification");
inline const QString DidShow = QStringLiteral("UIKeyboardDidShowNotification");
inline const QString WillHide = QStringLiteral("UIKeyboardWillHideNotification");
inline const QString DidHide = QStringLiteral("UIKeyboardDidHideNotification");
inline const QString WillChangeFrame = QStringLiteral("UIKeyboardWillChangeFrameNotification");
inline const QString DidChangeFrame = QStringLiteral("UIKeyboardDidChangeFrameNotification");
inline const QString FrameBeginKey = QStringLiteral("UIKeyboardFrameBeginUserInfoKey");
inline const QString FrameEndKey = QStringLiteral("UIKeyboardFrameEndUserInfoKey");
inline const QString AnimationDurationKey =
    QStringLiteral("UIKeyboardAnimationDurationUserInfoKey");
inline const QString AnimationCurveKey = QStringLiteral("UIKeyboardAnimationCurveUserInfoKey");
}  // namespace KeyboardNotification

class Keyboard {
 public:
  // 216 points of keys and a 42-point suggestion bar.
  static constexpr double kDefaultHeight = 216 + 42;
  static constexpr double kAnimationDuration = 0.25;
  static constexpr int kAnimationCurve = 7;

  static Keyboard& shared();

  bool isVisible() const { return visible_; }
  double height() const { return height_; }
  void setHeight(double height);
  // In screen space; the frame below the screen while hidden.
  QRectF frame() const;

  // Called when the first responder changes: shows (again, when switching between inputs) or
  // hides the keyboard and posts the notifications.
  void show();
  void hide();

  // A hardware keyboard, as on a desktop: typing needs no keys on screen, so a text input
  // taking focus shows nothing, posts nothing and covers nothing, and no screen moves out of
  // its way. Turning it on hides a keyboard that is showing. Off by default (tests and
  // snapshots draw the phone's keyboard); the desktop program turns it on.
  void setHardware(bool hardware);
  bool isHardware() const { return hardware_; }

 private:
  friend class KeyboardTestApi;
  Keyboard() = default;
  QRectF frameWhen(bool visible) const;

  bool visible_ = false;
  bool hardware_ = false;
  double height_ = kDefaultHeight;
};

}  // namespace ui
