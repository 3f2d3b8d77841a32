#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {
class ImageView;
}

// One step marker of the deposit flow's header, 28 × 28: pending (a grey dot), current (a
// red circle whose picture "qv_pay_ellipse.png" blinks, a white dot) or done (the red circle
// holding a white disc with a red check mark).
class QVPayRoundView : public ui::View {
 public:
  using ui::View::View;

  enum State : long long { kPending = 0, kCurrent = 1, kDone = 2 };
  static constexpr char kBlinkAnimationKey[] = "blinkview_animation_key";

  long long roundViewState() const { return state_; }
  void setRoundViewState(long long state);

  std::shared_ptr<ui::View> backgroundView();
  std::shared_ptr<ui::ImageView> blinkView();
  std::shared_ptr<ui::View> centerView();
  // The check mark of a done marker; null before.
  std::shared_ptr<ui::View> checkView() const { return check_; }

  // Overridden from ui::View:
  void layoutSubviews() override;

 protected:
  void initialize() override;

 private:
  void startBlinking();
  void showCheck();

  long long state_ = kPending;
  std::shared_ptr<ui::View> background_;
  std::shared_ptr<ui::ImageView> blink_;
  std::shared_ptr<ui::View> center_;
  std::shared_ptr<ui::View> check_;
};
