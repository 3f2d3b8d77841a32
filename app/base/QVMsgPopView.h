#pragma once

#include <QtGlobal>
#include <memory>

#include "app/core/QVBind.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/views/view.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

// The message bell of the tab pages' navigation bars: the bell icon with a badge carrying the
// unread count of MsgCalculate, redrawn by itself on every "MsgCalculateDidUpdate" and once at
// creation.
//
// - The frame is always (screen width − 37, 1, 30, 31.5): any other frame set on it, also the
//   one a navigation bar gives it, is replaced.
// - Badge: none for 0; "home_pto_di" with the count for 1 to 9; "home_ico_new_03" with the
//   count for 10 to 99 and with "···" from 100.
// - A touch-up inside anywhere in it runs the action set with addTarget.
class QVMsgPopView : public ui::View {
 public:
  static QRectF fixedFrame();

  // Binds `action` of `target` (a screen; see QVBind) to taps on the bell.
  template <class Object, class Method>
  void addTarget(Object* target, Method action) {
    if (const auto button = button_.lock())
      QVBind::control(*button, ui::ControlEvent::TouchUpInside, target, action);
  }

  // Redraws the badge from the stored count.
  void msgCountDidUpdate();

  std::shared_ptr<ui::ImageView> msgView() const { return msgView_.lock(); }
  std::shared_ptr<ui::ImageView> popView() const { return popView_.lock(); }
  std::shared_ptr<ui::Label> unReadLabel() const { return unReadLabel_.lock(); }
  std::shared_ptr<ui::Button> button() const { return button_.lock(); }

 protected:
  void initialize() override;
  void frameDidChange() override;

 private:
  std::weak_ptr<ui::ImageView> msgView_;
  std::weak_ptr<ui::ImageView> popView_;
  std::weak_ptr<ui::Label> unReadLabel_;
  std::weak_ptr<ui::Button> button_;
};
