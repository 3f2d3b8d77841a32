#pragma once

#include <QPointF>
#include <cstdint>
#include <memory>
#include <optional>

#include "chartengine/data/AxisDependency.h"
#include "chartengine/data/BarLineScatterCandleBubbleChartDataProvider.h"
#include "chartengine/views/ChartViewBase.h"
#include "platform/ui/views/gesture_recognizer.h"

namespace rt {
class DisplayLink;
}

namespace ui {
class PanGestureRecognizer;
class PinchGestureRecognizer;
class ScrollView;
class TapGestureRecognizer;
}  // namespace ui

namespace chartengine {

class IBarLineScatterCandleBubbleChartDataSet;
class Transformer;
class XAxisRenderer;
class YAxis;
class YAxisRenderer;

// The base of every chart with an x axis and a left and a right y axis: the two y axes with
// their transformers and renderers, the default highlighter, the tap, double-tap, pan and pinch
// handling with drag deceleration, the layout of the content rectangle from the legend, the
// axis labels and the offsets, the draw pass, and the zoom and move operations.
class BarLineChartViewBase : public ChartViewBase,
                             public virtual BarLineScatterCandleBubbleChartDataProvider,
                             public ui::GestureRecognizerDelegate {
 public:
  explicit BarLineChartViewBase(const QRectF& frame = {});
  ~BarLineChartViewBase() override;

  // --- Data flow.
  // Axis ranges, label values, legend, offsets and matrices, then a redraw.
  void notifyDataSetChanged() override;
  void calcMinMax() override;
  // Re-ranges the axes to the y values of the visible x range and recomputes the offsets.
  virtual void autoScale();
  // The content rectangle from the legend, the axis labels and the extra offsets (unless the
  // offsets are fixed), then both transformers' matrices.
  void calculateOffsets() override;
  virtual void computeLegendOffsets(double& offsetLeft, double& offsetTop, double& offsetRight,
                                    double& offsetBottom);
  virtual void prepareOffsetMatrix();
  virtual void prepareValuePxMatrix();
  void observeValueForKeyPath(const std::optional<QString>& keyPath) override;

  // --- Drawing.
  void drawRect(const QRectF& rect) override;
  virtual void drawGridBackgroundWithContext(QPainter* context);

  // --- Settings.
  qint64 maxVisibleCount() const override { return maxVisibleCount_; }
  virtual void setMaxVisibleCount(qint64 count) { maxVisibleCount_ = count; }
  virtual NSUIColor gridBackgroundColor() const { return gridBackgroundColor_; }
  virtual void setGridBackgroundColor(NSUIColor color) { gridBackgroundColor_ = color; }
  virtual NSUIColor borderColor() const { return borderColor_; }
  virtual void setBorderColor(NSUIColor color) { borderColor_ = color; }
  virtual double borderLineWidth() const { return borderLineWidth_; }
  virtual void setBorderLineWidth(double width) { borderLineWidth_ = width; }
  virtual bool drawGridBackgroundEnabled() const { return drawGridBackgroundEnabled_; }
  virtual void setDrawGridBackgroundEnabled(bool enabled) { drawGridBackgroundEnabled_ = enabled; }
  virtual bool isDrawGridBackgroundEnabled() const { return drawGridBackgroundEnabled(); }
  virtual bool drawBordersEnabled() const { return drawBordersEnabled_; }
  virtual void setDrawBordersEnabled(bool enabled) { drawBordersEnabled_ = enabled; }
  virtual bool isDrawBordersEnabled() const { return drawBordersEnabled(); }
  // The least distance between the view's edge and the content on each side.
  virtual double minOffset() const { return minOffset_; }
  virtual void setMinOffset(double offset) { minOffset_ = offset; }
  // Keeps the value at the content's top-left corner in place when the view's size changes.
  virtual bool keepPositionOnRotation() const { return keepPositionOnRotation_; }
  virtual void setKeepPositionOnRotation(bool keep) { keepPositionOnRotation_ = keep; }
  virtual bool highlightPerDragEnabled() const { return highlightPerDragEnabled_; }
  virtual void setHighlightPerDragEnabled(bool enabled) { highlightPerDragEnabled_ = enabled; }
  virtual bool isHighlightPerDragEnabled() const { return highlightPerDragEnabled(); }

  // --- Components.
  virtual std::shared_ptr<YAxis> leftAxis() const { return leftAxis_; }
  virtual void setLeftAxis(std::shared_ptr<YAxis> axis) { leftAxis_ = std::move(axis); }
  virtual std::shared_ptr<YAxis> rightAxis() const { return rightAxis_; }
  virtual void setRightAxis(std::shared_ptr<YAxis> axis) { rightAxis_ = std::move(axis); }
  virtual std::shared_ptr<YAxisRenderer> leftYAxisRenderer() const { return leftYAxisRenderer_; }
  virtual void setLeftYAxisRenderer(std::shared_ptr<YAxisRenderer> renderer) {
    leftYAxisRenderer_ = std::move(renderer);
  }
  virtual std::shared_ptr<YAxisRenderer> rightYAxisRenderer() const { return rightYAxisRenderer_; }
  virtual void setRightYAxisRenderer(std::shared_ptr<YAxisRenderer> renderer) {
    rightYAxisRenderer_ = std::move(renderer);
  }
  virtual std::shared_ptr<Transformer> leftAxisTransformer() const { return leftAxisTransformer_; }
  virtual void setLeftAxisTransformer(std::shared_ptr<Transformer> transformer) {
    leftAxisTransformer_ = std::move(transformer);
  }
  virtual std::shared_ptr<Transformer> rightAxisTransformer() const {
    return rightAxisTransformer_;
  }
  virtual void setRightAxisTransformer(std::shared_ptr<Transformer> transformer) {
    rightAxisTransformer_ = std::move(transformer);
  }
  virtual std::shared_ptr<XAxisRenderer> xAxisRenderer() const { return xAxisRenderer_; }
  virtual void setXAxisRenderer(std::shared_ptr<XAxisRenderer> renderer) {
    xAxisRenderer_ = std::move(renderer);
  }
  virtual std::shared_ptr<ui::TapGestureRecognizer> tapGestureRecognizer() const {
    return tapGestureRecognizer_;
  }
  virtual void setTapGestureRecognizer(std::shared_ptr<ui::TapGestureRecognizer> recognizer) {
    tapGestureRecognizer_ = std::move(recognizer);
  }
  virtual std::shared_ptr<ui::TapGestureRecognizer> doubleTapGestureRecognizer() const {
    return doubleTapGestureRecognizer_;
  }
  virtual void setDoubleTapGestureRecognizer(std::shared_ptr<ui::TapGestureRecognizer> recognizer) {
    doubleTapGestureRecognizer_ = std::move(recognizer);
  }
  virtual std::shared_ptr<ui::PinchGestureRecognizer> pinchGestureRecognizer() const {
    return pinchGestureRecognizer_;
  }
  virtual void setPinchGestureRecognizer(std::shared_ptr<ui::PinchGestureRecognizer> recognizer) {
    pinchGestureRecognizer_ = std::move(recognizer);
  }
  virtual std::shared_ptr<ui::PanGestureRecognizer> panGestureRecognizer() const {
    return panGestureRecognizer_;
  }
  virtual void setPanGestureRecognizer(std::shared_ptr<ui::PanGestureRecognizer> recognizer) {
    panGestureRecognizer_ = std::move(recognizer);
  }

  // --- Interaction flags. The pinch recogniser is enabled while any of pinch zoom, x scaling
  // and y scaling is on; the double-tap recogniser follows doubleTapToZoomEnabled. dragEnabled
  // acts when a pan would begin.
  virtual bool dragEnabled() const { return dragEnabled_; }
  virtual void setDragEnabled(bool enabled) { dragEnabled_ = enabled; }
  virtual bool isDragEnabled() const { return dragEnabled(); }
  virtual void setScaleEnabled(bool enabled);
  virtual bool scaleXEnabled() const { return scaleXEnabled_; }
  virtual void setScaleXEnabled(bool enabled);
  virtual bool isScaleXEnabled() const { return scaleXEnabled(); }
  virtual bool scaleYEnabled() const { return scaleYEnabled_; }
  virtual void setScaleYEnabled(bool enabled);
  virtual bool isScaleYEnabled() const { return scaleYEnabled(); }
  virtual bool doubleTapToZoomEnabled() const { return doubleTapToZoomEnabled_; }
  virtual void setDoubleTapToZoomEnabled(bool enabled);
  virtual bool isDoubleTapToZoomEnabled() const { return doubleTapToZoomEnabled(); }
  virtual bool pinchZoomEnabled() const { return pinchZoomEnabled_; }
  virtual void setPinchZoomEnabled(bool enabled);
  virtual bool isPinchZoomEnabled() const { return pinchZoomEnabled(); }
  virtual bool autoScaleMinMaxEnabled() const { return autoScaleMinMaxEnabled_; }
  virtual void setAutoScaleMinMaxEnabled(bool enabled) { autoScaleMinMaxEnabled_ = enabled; }
  virtual bool isAutoScaleMinMaxEnabled() const { return autoScaleMinMaxEnabled(); }

  // --- Gestures.
  void tapGestureRecognized(ui::TapGestureRecognizer& recognizer);
  void doubleTapGestureRecognized(ui::TapGestureRecognizer& recognizer);
  void pinchGestureRecognized(ui::PinchGestureRecognizer& recognizer);
  void panGestureRecognized(ui::PanGestureRecognizer& recognizer);
  virtual void stopDeceleration();
  // One step of drag deceleration; the deceleration display link's callback.
  virtual void decelerationLoop();
  bool isDecelerating() const { return decelerationDisplayLink_ != nullptr; }
  // Asked as the platform view and as the pan and pinch recognisers' delegate.
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;
  // Lets the pan run with the pinch, and with the pan of an enclosing scroll view (which it
  // remembers for the rest of the gesture).
  bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer& recognizer,
                                                      ui::GestureRecognizer& other) override;
  // True for the horizontal bar chart, whose pans run mainly along y and whose inverted axes
  // flip the horizontal movement; HorizontalBarChartView answers true.
  virtual bool isHorizontalBarChart() const { return false; }

  // --- Immediate zooms (relative scales, about a pivot); each recomputes the offsets.
  virtual void zoomIn();
  virtual void zoomOut();
  // Zooms about the view point (x, y) measured from the content's bottom-left corner, y upward.
  virtual void zoomWithScaleX(double scaleX, double scaleY, double x, double y);
  virtual void zoomToCenterWithScaleX(double scaleX, double scaleY);
  virtual void fitScreen();

  // --- Deferred zooms and moves (viewport jobs; absolute scales, data values).
  virtual void zoomWithScaleX(double scaleX, double scaleY, double xValue, double yValue,
                              AxisDependency axis);
  virtual void zoomAndCenterViewAnimatedWithScaleX(double scaleX, double scaleY, double xValue,
                                                   double yValue, AxisDependency axis,
                                                   double duration,
                                                   ChartEasingFunctionBlock easing);
  virtual void zoomAndCenterViewAnimatedWithScaleX(double scaleX, double scaleY, double xValue,
                                                   double yValue, AxisDependency axis,
                                                   double duration, ChartEasingOption easingOption);
  virtual void zoomAndCenterViewAnimatedWithScaleX(double scaleX, double scaleY, double xValue,
                                                   double yValue, AxisDependency axis,
                                                   double duration);
  virtual void moveViewToX(double xValue);
  virtual void moveViewToY(double yValue, AxisDependency axis);
  virtual void moveViewToXValue(double xValue, double yValue, AxisDependency axis);
  virtual void moveViewToAnimatedWithXValue(double xValue, double yValue, AxisDependency axis,
                                            double duration, ChartEasingFunctionBlock easing);
  virtual void moveViewToAnimatedWithXValue(double xValue, double yValue, AxisDependency axis,
                                            double duration, ChartEasingOption easingOption);
  virtual void moveViewToAnimatedWithXValue(double xValue, double yValue, AxisDependency axis,
                                            double duration);
  virtual void centerViewToXValue(double xValue, double yValue, AxisDependency axis);
  virtual void centerViewToAnimatedWithXValue(double xValue, double yValue, AxisDependency axis,
                                              double duration, ChartEasingFunctionBlock easing);
  virtual void centerViewToAnimatedWithXValue(double xValue, double yValue, AxisDependency axis,
                                              double duration, ChartEasingOption easingOption);
  virtual void centerViewToAnimatedWithXValue(double xValue, double yValue, AxisDependency axis,
                                              double duration);

  // --- Limits from scales and visible ranges (data units). Nothing is redrawn.
  virtual void setScaleMinima(double scaleX, double scaleY);
  virtual double visibleXRange() const;
  virtual void setVisibleXRangeMaximum(double maxXRange);
  virtual void setVisibleXRangeMinimum(double minXRange);
  virtual void setVisibleXRangeWithMinXRange(double minXRange, double maxXRange);
  virtual void setVisibleYRangeMaximum(double maxYRange, AxisDependency axis);
  virtual void setVisibleYRangeMinimum(double minYRange, AxisDependency axis);
  virtual void setVisibleYRangeWithMinYRange(double minYRange, double maxYRange,
                                             AxisDependency axis);

  // --- Fixed offsets. May be called from any thread: off the main thread it is posted there.
  virtual void setViewPortOffsetsWithLeft(double left, double top, double right, double bottom);
  virtual void resetViewPortOffsets();
  virtual double getAxisRange(AxisDependency axis) const;
  virtual QPointF getPosition(const ChartDataEntry& entry, AxisDependency axis) const;

  // --- Queries.
  double chartYMax() const override;
  double chartYMin() const override;
  QPointF valueForTouchPointWithPt(QPointF point, AxisDependency axis) const override;
  QPointF pixelForValuesWithX(double x, double y, AxisDependency axis) const override;
  virtual std::shared_ptr<ChartDataEntry> getEntryByTouchPoint(QPointF point);
  virtual std::shared_ptr<IBarLineScatterCandleBubbleChartDataSet> getDataSetByTouchPoint(
      QPointF point);
  virtual double scaleX() const;
  virtual double scaleY() const;
  virtual bool isFullyZoomedOut() const;
  virtual std::shared_ptr<YAxis> getAxis(AxisDependency axis) const;
  virtual void setDragOffsetX(double offset);
  virtual void setDragOffsetY(double offset);
  virtual bool hasNoDragOffset() const;
  virtual bool isAnyAxisInverted() const;
  virtual void setYAxisMinWidth(AxisDependency axis, double width);
  virtual double getYAxisMinWidth(AxisDependency axis) const;
  virtual void setYAxisMaxWidth(AxisDependency axis, double width);
  virtual double getYAxisMaxWidth(AxisDependency axis) const;
  virtual double getYAxisWidth(AxisDependency axis) const;
  std::shared_ptr<Transformer> getTransformer(AxisDependency axis) const override;
  bool isInverted(AxisDependency axis) const override;
  // The x values at the content's left and right edges, within the x axis's range.
  double lowestVisibleX() const override;
  double highestVisibleX() const override;

 protected:
  void initialize() override;

 private:
  enum class GestureScaleAxis : std::uint8_t { Both = 0, X = 1, Y = 2 };

  std::shared_ptr<BarLineChartViewBase> sharedBarLineChart();
  void updatePinchEnabledState();
  // Whether the y axis of the data set touched at the last pan's begin is inverted.
  bool closestDataSetAxisInverted() const;
  // Where a finger at `location` lies in the content: from its left edge, and upward from its
  // bottom edge (`viewHeight` is the height the bottom offset is measured in), or downward from
  // its top edge when the touched data set's axis is inverted.
  QPointF fingerInContent(QPointF location, double viewHeight) const;
  // The point of the touch matrix's input space that the matrix maps onto the content point
  // (x, y) (y measured as fingerInContent measures it): zooming about it keeps that content
  // point in place at any zoom.
  QPointF zoomPivot(double x, double y) const;
  // Moves the touch matrix; answers whether it moved on either axis.
  bool applyPanTranslation(QPointF translation);
  std::shared_ptr<ui::ScrollView> enclosingScrollView() const;
  // Animates the view until the x value `left` stands at the content's left edge and the y value
  // `yCentre` of the axis in the content's middle.
  void animateViewTo(double left, double yCentre, AxisDependency axis, double duration,
                     ChartEasingFunctionBlock easing);

  qint64 maxVisibleCount_ = 100;
  bool autoScaleMinMaxEnabled_ = false;
  bool pinchZoomEnabled_ = false;
  bool doubleTapToZoomEnabled_ = true;
  bool dragEnabled_ = true;
  bool scaleXEnabled_ = true;
  bool scaleYEnabled_ = true;
  NSUIColor gridBackgroundColor_;
  NSUIColor borderColor_;
  double borderLineWidth_ = 1.0;
  bool drawGridBackgroundEnabled_ = false;
  bool drawBordersEnabled_ = false;
  double minOffset_ = 10.0;
  bool keepPositionOnRotation_ = false;
  std::shared_ptr<YAxis> leftAxis_;
  std::shared_ptr<YAxis> rightAxis_;
  std::shared_ptr<YAxisRenderer> leftYAxisRenderer_;
  std::shared_ptr<YAxisRenderer> rightYAxisRenderer_;
  std::shared_ptr<Transformer> leftAxisTransformer_;
  std::shared_ptr<Transformer> rightAxisTransformer_;
  std::shared_ptr<XAxisRenderer> xAxisRenderer_;
  std::shared_ptr<ui::TapGestureRecognizer> tapGestureRecognizer_;
  std::shared_ptr<ui::TapGestureRecognizer> doubleTapGestureRecognizer_;
  std::shared_ptr<ui::PinchGestureRecognizer> pinchGestureRecognizer_;
  std::shared_ptr<ui::PanGestureRecognizer> panGestureRecognizer_;
  bool customViewPortEnabled_ = false;
  bool isDragging_ = false;
  bool isScaling_ = false;
  GestureScaleAxis gestureScaleAxis_ = GestureScaleAxis::Both;
  std::shared_ptr<IBarLineScatterCandleBubbleChartDataSet> closestDataSetToTouch_;
  std::weak_ptr<ui::ScrollView> outerScrollView_;
  QPointF lastPanPoint_;
  double decelerationLastTime_ = 0;
  std::shared_ptr<rt::DisplayLink> decelerationDisplayLink_;
  QPointF decelerationVelocity_;
  bool highlightPerDragEnabled_ = true;
};

}  // namespace chartengine
