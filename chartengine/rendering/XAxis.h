#pragma once

#include <QtGlobal>

#include "chartengine/rendering/AxisBase.h"

namespace chartengine {

// The horizontal axis of an x/y chart: where its labels go and the label sizes the x-axis
// renderer measures.
class XAxis : public AxisBase {
 public:
  enum class LabelPosition : qint64 {
    top = 0,
    bottom = 1,
    topAndBottom = 2,
    topInside = 3,
    bottomInside = 4,
  };

  XAxis();

  virtual double labelWidth() const { return labelWidth_; }
  virtual void setLabelWidth(double width) { labelWidth_ = width; }
  virtual double labelHeight() const { return labelHeight_; }
  virtual void setLabelHeight(double height) { labelHeight_ = height; }
  virtual double labelRotatedWidth() const { return labelRotatedWidth_; }
  virtual void setLabelRotatedWidth(double width) { labelRotatedWidth_ = width; }
  virtual double labelRotatedHeight() const { return labelRotatedHeight_; }
  virtual void setLabelRotatedHeight(double height) { labelRotatedHeight_ = height; }
  // Degrees.
  virtual double labelRotationAngle() const { return labelRotationAngle_; }
  virtual void setLabelRotationAngle(double degrees) { labelRotationAngle_ = degrees; }
  virtual LabelPosition labelPosition() const { return labelPosition_; }
  virtual void setLabelPosition(LabelPosition position) { labelPosition_ = position; }
  // The renderer moves the first and the last label inward so the chart's edges do not cut them.
  virtual bool avoidFirstLastClippingEnabled() const { return avoidFirstLastClippingEnabled_; }
  virtual void setAvoidFirstLastClippingEnabled(bool enabled) {
    avoidFirstLastClippingEnabled_ = enabled;
  }
  virtual bool isAvoidFirstLastClippingEnabled() const { return avoidFirstLastClippingEnabled(); }
  virtual bool wordWrapEnabled() const { return wordWrapEnabled_; }
  virtual void setWordWrapEnabled(bool enabled) { wordWrapEnabled_ = enabled; }
  virtual bool isWordWrapEnabled() const { return wordWrapEnabled(); }
  // The share of one x unit's width on screen that a wrapped label may take.
  virtual double wordWrapWidthPercent() const { return wordWrapWidthPercent_; }
  virtual void setWordWrapWidthPercent(double percent) { wordWrapWidthPercent_ = percent; }

 private:
  double labelWidth_ = 1.0;
  double labelHeight_ = 1.0;
  double labelRotatedWidth_ = 1.0;
  double labelRotatedHeight_ = 1.0;
  double labelRotationAngle_ = 0.0;
  bool avoidFirstLastClippingEnabled_ = false;
  LabelPosition labelPosition_ = LabelPosition::top;
  bool wordWrapEnabled_ = false;
  double wordWrapWidthPercent_ = 1.0;
};

using ChartXAxis = XAxis;

}  // namespace chartengine
