#pragma once

#include <memory>

#include "platform/ui/views/gesture_recognizer.h"
#include "platform/ui/views/view_controller.h"

namespace ui {
class PanGestureRecognizer;
class TapGestureRecognizer;
class View;
}  // namespace ui

class HeadViewAlphaDelegate;

// The side menu: the left controller (the mine page) underneath, the main controller (the root
// tab bar) on top. Dragging the main view to the right, or openLeftView, slides it most of the
// way off to the right with a slight 3D turn while the left page's zoom view grows from a
// shrunken, dimmed state to full size; a tap on the uncovered main view, a drag back or
// closeLeftView returns it.
//
// With W × H the screen and R = W − W/4.5 the distance the main view's left edge travels:
// - closed: main view centred, untransformed; zoom view centred at (30, H/2) at scale 0.7;
//   dimming 0.9 (0.5 until the menu first moves); head button opacity 1;
// - open: main view centred at (1.4·W − W/4.5, H/2), turned −0.35 rad about the vertical axis
//   with perspective (m34 −0.002), rasterised at the screen scale; zoom view centred at full
//   size; dimming 0; head button opacity 0.
// - A drag follows the finger at 0.7 of its speed; on release a drag longer than R/2 − 40 (of
//   accumulated distance) toggles the menu, a shorter one springs back. Touches on a view
//   tagged kIgnoredTag never start a drag.
// - While open, the main view's controls take no touches; a tap on it closes the menu.
//
// The left controller's zoom view is QVMinePage::zoomView() when the left controller is a
// QVMinePage, else its whole view. Main thread only.
class LeftSlideViewController : public ui::ViewController, public ui::GestureRecognizerDelegate {
 public:
  static constexpr int kIgnoredTag = 987654;
  static constexpr double kSpeed = 0.7;

  // Made with ViewController::create<LeftSlideViewController>(left, main).
  LeftSlideViewController(std::shared_ptr<ui::ViewController> leftVC,
                          std::shared_ptr<ui::ViewController> mainVC);
  ~LeftSlideViewController() override;

  void openLeftView();
  void closeLeftView();
  void setPanEnabled(bool enabled);

  // The distance (in points) the main view's left edge travels from closed to open.
  static double travel();
  // The accumulated drag distance beyond which a released drag toggles the menu.
  static double toggleThreshold();

  const std::shared_ptr<ui::ViewController>& leftVC() const { return leftVC_; }
  const std::shared_ptr<ui::ViewController>& mainVC() const { return mainVC_; }
  const std::shared_ptr<ui::View>& leftTableview() const { return leftTableview_; }
  const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
  const std::shared_ptr<ui::PanGestureRecognizer>& pan() const { return pan_; }
  const std::shared_ptr<ui::TapGestureRecognizer>& sideslipTapGes() const {
    return sideslipTapGes_;
  }
  double speedf() const { return speedf_; }
  double scalef() const { return scalef_; }
  bool closed() const { return closed_; }
  std::shared_ptr<HeadViewAlphaDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<HeadViewAlphaDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // Overridden from ui::ViewController:
  void viewWillAppear(bool animated) override;
  ui::InterfaceOrientationMask supportedInterfaceOrientations() const override;

  // Overridden from ui::GestureRecognizerDelegate:
  bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& recognizer,
                                           const ui::Touch& touch) override;

 protected:
  void initialize() override;

 private:
  void handlePan(ui::GestureRecognizer& recognizer);
  void handeTap(ui::GestureRecognizer& recognizer);
  // The main view follows a drag of `translation` points.
  void followFinger(ui::PanGestureRecognizer& pan, double translation);
  void showOpenState();
  void showClosedState();
  void disableTapButton();
  void removeSingleTap();
  void tellHeadViewAlpha(double alpha);
  ui::View& mainView() const;

  std::shared_ptr<ui::ViewController> leftVC_;
  std::shared_ptr<ui::ViewController> mainVC_;
  std::shared_ptr<ui::View> leftTableview_;
  std::shared_ptr<ui::View> contentView_;
  std::shared_ptr<ui::PanGestureRecognizer> pan_;
  std::shared_ptr<ui::TapGestureRecognizer> sideslipTapGes_;
  double speedf_ = kSpeed;
  double scalef_ = 0;
  bool closed_ = true;
  std::weak_ptr<HeadViewAlphaDelegate> delegate_;
};
