#pragma once

#include <QColor>
#include <memory>

#include "platform/ui/controls/control.h"

namespace ui {

// An on/off switch of a fixed size. A tap flips it; a drag moves the thumb and the switch
// takes the side the thumb is on when the finger lifts. Only changes made by the user send
// ValueChanged (before TouchUpInside, so touch-up actions see the new value).
class Switch : public Control {
 public:
  static constexpr double kWidth = 51;
  static constexpr double kHeight = 31;

  explicit Switch(const QRectF& frame = {});
  ~Switch() override;

  bool isOn() const { return on_; }
  void setOn(bool on, bool animated = false);

  // The track's colour when on (the platform's green by default).
  QColor onTintColor() const { return onTint_; }
  void setOnTintColor(const QColor& color);
  // The thumb's colour (white by default).
  QColor thumbTintColor() const { return thumbTint_; }
  void setThumbTintColor(const QColor& color);

  QSizeF sizeThatFits(const QSizeF& size) const override;
  QSizeF intrinsicContentSize() const override;
  void layoutSubviews() override;

 protected:
  void initialize() override;
  void stateDidChange() override;
  bool overridesSingleTapRecognizers() const override { return true; }
  bool beginTrackingWithTouch(const Touch& touch, const Event* event) override;
  bool continueTrackingWithTouch(const Touch& touch, const Event* event) override;
  void endTrackingWithTouch(const Touch* touch, const Event* event) override;
  void cancelTrackingWithEvent(const Event* event) override;

 private:
  // Puts the thumb at `position` (0 off, 1 on) and colours the track for the value.
  void applyAppearance(double position, bool on);
  double positionForTouchX(double x) const;

  // Holds the track and the thumb so that a disabled switch fades as one picture.
  std::shared_ptr<View> content_;
  std::shared_ptr<View> track_;
  std::shared_ptr<View> thumb_;
  QColor onTint_;
  QColor thumbTint_;
  double touchStartX_ = 0;
  double startPosition_ = 0;
  double dragPosition_ = 0;
  bool dragged_ = false;
  bool on_ = false;
};

}  // namespace ui
