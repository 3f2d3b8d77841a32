#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/views/view.h"

class QVRightSelectView;
namespace ui {
class BasicAnimation;
class ImageView;
class ShapeLayer;
}  // namespace ui

// The base of every step overlay of the guided tour: a full-screen view that darkens the
// screen, cuts holes over what the user should look at, pulses a grey highlight in each hole
// and carries the leave control. W and H are the main screen's size; every overlay is made
// with the screen's bounds, so its coordinates are the window's. Holes, pop-ups and masks
// stand at fixed window coordinates computed from the screen size, never from the frames of
// the screen below.
//
// - `scale` is W ÷ 375 on screens wider than 375 points up to 414, else 1.
// - The dim layer (`backgroundImageView`) is black at alpha 0.66 (single precision) and covers
//   the overlay; until an overlay cuts holes it darkens everything and the overlay takes every
//   touch.
// - Holes: `path` is the screen rectangle with one reversed rounded rectangle per hole; once
//   applied it is the path of `maskLayer`, the dim layer's mask (non-zero rule: the dim layer
//   shows everywhere but in the holes).
// - The leave control lies at (W − 100, H − W × 80 ÷ 320, 100, 78), hidden until the tour or an
//   overlay shows it.
// - Window masks: clear views that take touches, placed on the application window above
//   everything so that only the uncovered part of the screen below can be touched.
// - teardown() is the overlay's end, run by the tour controller when it lets the overlay go:
//   its window masks leave the window and its endless animations stop. It is never left to the
//   moment a last reference drops.
class GuideView : public ui::View {
 public:
  // The grey of the blinking highlights.
  static const QColor kHighlightGray;

  explicit GuideView(const QRectF& frame = {});
  ~GuideView() override;

  double scale() const { return scale_; }
  const std::shared_ptr<ui::ImageView>& backgroundImageView() const { return dimView_; }
  const std::shared_ptr<ui::ShapeLayer>& maskLayer() const { return maskLayer_; }
  const QPainterPath& path() const { return path_; }
  const std::shared_ptr<QVRightSelectView>& rightView() const { return rightView_; }

  // Called by an overlay with the tag of the button pressed (the welcome card's).
  const std::function<void(int)>& clickBlock() const { return clickBlock_; }
  void setClickBlock(std::function<void(int)> block) { clickBlock_ = std::move(block); }
  // The overlay's hand-over block: the tour controller sets a relay to its own, and the
  // overlay runs it where the screen below must act.
  const std::function<void()>& handleBlock() const { return handleBlock_; }
  void setHandleBlock(std::function<void()> block) { handleBlock_ = std::move(block); }

  // "opacity" from `from` to `to` (single precision), 0.4 s each way, reversing, ease-in,
  // endless and kept: the highlights' pulse.
  static std::shared_ptr<ui::BasicAnimation> blinkAnimationWithFromValue(double from, double to);
  // "transform.translation.y" to `y` over `duration`, endless and kept, not reversing (the view
  // jumps back at the start of each cycle): the tap arrows' bob.
  static std::shared_ptr<ui::BasicAnimation> moveY(float duration, double y);

  // The views the overlay placed on the application window, oldest first.
  const std::vector<std::shared_ptr<ui::View>>& windowViews() const { return windowViews_; }

  // The end of the overlay (see above); doing it twice does nothing more. A phase that was
  // under way does not start after it.
  void teardown();
  bool isTornDown() const { return tornDown_; }

  // The screen below could not do what the step asks of the user (an order or a close failed):
  // the leave control comes up above the window masks, closed, so the user can leave the tour;
  // the step itself stays and trying again still works.
  void offerLeave();

 protected:
  // The main screen's size.
  static QSizeF screenSize();

  void initialize() override;

  // path = the screen rectangle alone.
  void resetPath();
  // Appends the hole to `path` (not yet applied).
  void appendHole(const QRectF& rect, double cornerRadius);
  // Detaches the old mask and makes `path` the dim layer's mask.
  void applyMask();
  // A grey view over `frame`, touches off, pulsing from 0.3 to 0, added to the overlay.
  std::shared_ptr<ui::View> addBlink(const QRectF& frame, double cornerRadius = 0);
  // A clear view that takes touches, placed on the application window above everything (or
  // nowhere when there is no window, or once torn down); kept for teardown().
  std::shared_ptr<ui::View> addWindowMask(const QRectF& frame);
  // Runs the hand-over block when one is set (a copy: the block may replace itself).
  void runHandleBlock() const;
  // What an overlay adds to teardown().
  virtual void willTearDown() {}

 private:
  double scale_ = 1;
  std::shared_ptr<ui::ImageView> dimView_;
  std::shared_ptr<ui::ShapeLayer> maskLayer_;
  std::function<void(int)> clickBlock_;
  std::function<void()> handleBlock_;
  QPainterPath path_;
  std::shared_ptr<QVRightSelectView> rightView_;
  std::vector<std::shared_ptr<ui::View>> windowViews_;
  bool tornDown_ = false;
};
