/*
 * Models the keyboard as a visible flag and a height, and announces changes through notifications.
 * show() and hide() take the frame before and after flipping visible_, post the "will" pair at
 * once and queue the "did" pair on the main loop. Both pairs carry the same two frames.
 */
#include "platform/ui/views/keyboard.h"

#include "platform/runtime/device.h"
#include "platform/runtime/dispatch.h"
#include "platform/runtime/notification_center.h"

namespace ui {

namespace {

void post(const QString& name, const QRectF& begin, const QRectF& end) {
  rt::UserInfo info{
      {KeyboardNotification::FrameBeginKey, begin},
      {KeyboardNotification::FrameEndKey, end},
      {KeyboardNotification::AnimationDurationKey, Keyboard::kAnimationDuration},
      {KeyboardNotification::AnimationCurveKey, Keyboard::kAnimationCurve},
  };
  rt::NotificationCenter::defaultCenter().post(name, nullptr, std::move(info));
}

void postLater(const QString& name, const QRectF& begin, const QRectF& end) {
  // The name and frames are captured by value, because the caller's locals are gone when the block
  // runs.
  rt::dispatch::main([name, begin, end] { post(name, begin, end); });
}

}  // namespace

Keyboard& Keyboard::shared() {
  static Keyboard keyboard;
  return keyboard;
}

void Keyboard::setHeight(double height) {
  if (height >= 0) height_ = height;
}

QRectF Keyboard::frameWhen(bool visible) const {
  const QSizeF screen = rt::Device::current().screenSize();
  // On a screen 800 points high with a height of 258, the top is 542 when visible and 800, just
  // below the screen, when hidden.
  const double top = visible ? screen.height() - height_ : screen.height();
  return QRectF(0, top, screen.width(), height_);
}

QRectF Keyboard::frame() const {
  return frameWhen(visible_);
}

void Keyboard::setHardware(bool hardware) {
  if (hardware && visible_) hide();
  hardware_ = hardware;
}

void Keyboard::show() {
  if (hardware_) return;
  // When the keyboard is already visible, begin and end are equal and the notifications are still
  // posted.
  const QRectF begin = frame();
  visible_ = true;
  const QRectF end = frame();
  post(KeyboardNotification::WillChangeFrame, begin, end);
  post(KeyboardNotification::WillShow, begin, end);
  postLater(KeyboardNotification::DidShow, begin, end);
  postLater(KeyboardNotification::DidChangeFrame, begin, end);
}

void Keyboard::hide() {
  if (!visible_) return;
  const QRectF begin = frame();
  visible_ = false;
  const QRectF end = frame();
  post(KeyboardNotification::WillChangeFrame, begin, end);
  post(KeyboardNotification::WillHide, begin, end);
  postLater(KeyboardNotification::DidHide, begin, end);
  postLater(KeyboardNotification::DidChangeFrame, begin, end);
}

}  // namespace ui
