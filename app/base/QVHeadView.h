#pragma once

#include <memory>

#include "app/core/QVBind.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/views/view.h"

namespace ui {
class ImageView;
}

struct QVLoginStateChange;
struct QVUserModel;

// The signed-in user's avatar under a transparent button, both filling the view. It shows the
// picture at the stored avatar address ("QV_UserHead_URL") while someone is signed in and has
// one, the image "qv_head_round" otherwise, and follows sign-in changes and profile edits
// (the address of the user in the notification, or "qv_head_round" when it carries none).
// Pictures load through the UI layer's image loader, retrying earlier failures.
class QVHeadView : public ui::View {
 public:
  using View::View;

  // Binds `action` of `target` (see QVBind) to taps on the view.
  template <class Object, class Method>
  void addTarget(Object* target, Method action) {
    if (const auto button = button_.lock())
      QVBind::control(*button, ui::ControlEvent::TouchUpInside, target, action);
  }

  std::shared_ptr<ui::ImageView> headView() const { return headView_.lock(); }
  std::shared_ptr<ui::Button> button() const { return button_.lock(); }

 protected:
  void initialize() override;
  void layoutSubviews() override;

 private:
  void loginStateDidChange(const QVLoginStateChange& change);
  void userInforDidChange(const std::shared_ptr<QVUserModel>& userModel);
  void updateImage(const std::shared_ptr<QVUserModel>& userModel);
  // The picture at `address`, or the default one when there is none.
  void showAvatar(const std::optional<QString>& address);

  std::weak_ptr<ui::ImageView> headView_;
  std::weak_ptr<ui::Button> button_;
};

// The head button of the tab pages: the avatar in a circle of radius 17 with a white border
// of 1 point, always at (10, 5, 34, 34) whatever frame it is given.
class QVHeadButton : public QVHeadView {
 public:
  static QRectF fixedFrame() { return QRectF(10, 5, 34, 34); }

 protected:
  void initialize() override;
  void frameDidChange() override;
};
