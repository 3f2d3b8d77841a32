#pragma once

#include <QPointF>
#include <QtGlobal>
#include <memory>
#include <optional>

#include "chartengine/kinds/circular/AngularVelocity.h"
#include "chartengine/viewport/ChartEasing.h"
#include "chartengine/views/ChartViewBase.h"

namespace rt {
class DisplayLink;
}

namespace ui {
class RotationGestureRecognizer;
class TapGestureRecognizer;
}  // namespace ui

namespace chartengine {

class Animator;

// The base of the circular charts (pie and radar): the rotation at which drawing starts, the
// relation of view points to the circle, the chart area laid out around the legend, spins,
// highlighting by tap, and rotation by the user with momentum.
//
// Angles are degrees measured clockwise on screen from the positive x direction: right of the
// centre 360 (never 0), below 90, left 180, above 270. Times are seconds of rt::mediaTime().
//
// Rotation by touch:
// - With rotationEnabled and without rotationWithTwoFingers, one finger turns the chart from its
//   first move; once it has moved more than 8 points from where it went down, the touch is a
//   rotation and its moves and lift no longer go on to the superview.
// - On lift, with drag deceleration on, the chart keeps turning at the finger's angular velocity
//   (measured over about the last second), the velocity multiplied by the friction coefficient
//   once per display frame until it falls below 0.001 °/s. A new touch (while rotationEnabled),
//   a two-finger rotation or stopDeceleration stops it, and so does the view going away.
// - With rotationWithTwoFingers the two-finger rotation recogniser turns the chart instead
//   (whatever rotationEnabled says) and one finger only stops a running momentum.
//
// indexForAngle, radius, requiredLegendOffset and requiredBaseOffset belong to the chart kinds;
// the versions here stop the program. Taps highlight without telling the delegate.
class PieRadarChartViewBase : public ChartViewBase {
 public:
  explicit PieRadarChartViewBase(const QRectF& frame = {});
  ~PieRadarChartViewBase() override;

  // --- Rotation. Writing the angle records it as the raw angle, stores it brought into
  // [0, 360) and redraws.
  virtual double rotationAngle() const { return rotationAngle_; }
  virtual void setRotationAngle(double angle);
  virtual double rawRotationAngle() const { return rawRotationAngle_; }
  virtual bool rotationEnabled() const { return rotationEnabled_; }
  virtual void setRotationEnabled(bool enabled) { rotationEnabled_ = enabled; }
  virtual bool isRotationEnabled() const { return rotationEnabled(); }
  // Also enables or disables the two-finger rotation recogniser.
  virtual bool rotationWithTwoFingers() const { return rotationWithTwoFingers_; }
  virtual void setRotationWithTwoFingers(bool enabled);
  virtual bool isRotationWithTwoFingers() const { return rotationWithTwoFingers(); }
  // The least offset kept on each side of the chart area.
  virtual double minOffset() const { return minOffset_; }
  virtual void setMinOffset(double offset) { minOffset_ = offset; }

  // --- The circle. Points are in view coordinates; the centre is that of the content rectangle.
  // The angle of a point about the centre, in (0, 360]; NaN at the centre itself.
  virtual double angleForPoint(double x, double y) const;
  // The point at a distance and angle from `center`.
  virtual QPointF getPosition(QPointF center, double dist, double angle) const;
  virtual double distanceToCenter(double x, double y) const;
  // The index of the slice or axis at an angle as angleForPoint measures it; negative for none.
  virtual qint64 indexForAngle(double angle) const;
  // The smaller side of the content rectangle less the extra offsets.
  virtual double diameter() const;
  virtual double radius() const;
  // Room added to a horizontal legend at the top or the bottom.
  virtual double requiredLegendOffset() const;
  // Room added on every side of the chart area (and the least room at the bottom).
  virtual double requiredBaseOffset() const;

  // --- Data flow.
  // The kinds' extremes, the legend, the offsets, then a redraw.
  void notifyDataSetChanged() override;
  // Lays out the content rectangle around the legend and the offsets.
  void calculateOffsets() override;
  // Nothing here: each kind computes its own extremes.
  void calcMinMax() override {}

  // --- Queries.
  double chartYMax() const override { return 0; }
  double chartYMin() const override { return 0; }
  // The data's total entry count; 0 without data.
  qint64 maxVisibleCount() const override;

  // --- Spins from one angle to another over `duration` seconds. A running spin first jumps to
  // its end angle. Without an easing function the phase grows linearly.
  virtual void spinWithDuration(double duration, double fromAngle, double toAngle,
                                ChartEasingFunctionBlock easing);
  virtual void spinWithDuration(double duration, double fromAngle, double toAngle,
                                ChartEasingOption easingOption);
  virtual void spinWithDuration(double duration, double fromAngle, double toAngle);
  // A running spin jumps to its end angle and ends.
  virtual void stopSpinAnimation();

  // --- Rotation by one finger, from the touch hooks or a host's own touch handling. A move
  // before any began step is ignored.
  virtual void processRotationGestureBegan(QPointF location);
  virtual void processRotationGestureMoved(QPointF location);
  virtual void processRotationGestureEnded(QPointF location);
  virtual void processRotationGestureCancelled();
  virtual void stopDeceleration();
  // One momentum step; the display link's action.
  virtual void decelerationLoop();
  bool isDecelerating() const { return decelerationDisplayLink_ != nullptr; }

  // --- Gestures.
  virtual std::shared_ptr<ui::TapGestureRecognizer> tapGestureRecognizer() const {
    return tapGestureRecognizer_;
  }
  virtual std::shared_ptr<ui::RotationGestureRecognizer> rotationGestureRecognizer() const {
    return rotationGestureRecognizer_;
  }
  virtual void tapGestureRecognized(ui::TapGestureRecognizer& recognizer);
  virtual void rotationGestureRecognized(ui::RotationGestureRecognizer& recognizer);

  // --- Overridden from NSUIView:
  void nsuiTouchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
  void nsuiTouchesMoved(const ui::TouchSet& touches, const ui::Event& event) override;
  void nsuiTouchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
  void nsuiTouchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override;

 protected:
  void initialize() override;

  // The least offset on every side: minOffset here; a kind may raise it.
  virtual double leastOffset() const { return minOffset(); }

 private:
  std::shared_ptr<PieRadarChartViewBase> sharedCircularChart();
  void recordVelocitySample(QPointF location);
  // Starts the momentum at `_decelerationAngularVelocity` when it is not 0.
  void startDeceleration();
  // The location in this view of the first touch of the set.
  QPointF firstLocation(const ui::TouchSet& touches) const;

  double rotationAngle_ = 270;
  double rawRotationAngle_ = 270;
  bool rotationEnabled_ = true;
  double minOffset_ = 0;
  bool rotationWithTwoFingers_ = false;
  std::shared_ptr<ui::TapGestureRecognizer> tapGestureRecognizer_;
  std::shared_ptr<ui::RotationGestureRecognizer> rotationGestureRecognizer_;
  std::shared_ptr<Animator> spinAnimator_;

  std::optional<QPointF> rotationGestureStartPoint_;
  bool isRotating_ = false;
  double startAngle_ = 0;
  AngularVelocitySamples velocitySamples_;
  double decelerationLastTime_ = 0;
  std::shared_ptr<rt::DisplayLink> decelerationDisplayLink_;
  double decelerationAngularVelocity_ = 0;
};

}  // namespace chartengine
