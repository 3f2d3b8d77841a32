#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "chartengine/data/ChartDataProvider.h"
#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/data/NSUIColor.h"
#include "chartengine/data/NSUIFont.h"
#include "chartengine/viewport/ChartAnimatorDelegate.h"
#include "chartengine/viewport/ChartEasing.h"
#include "chartengine/views/NSUIView.h"

class QPainter;

namespace chartengine {

class Animator;
class ChartData;
class ChartDataEntry;
class ChartViewDelegate;
class DataRenderer;
class Highlight;
class IChartHighlighter;
class IChartMarker;
class IChartValueFormatter;
class Legend;
class LegendRenderer;
class ViewPortHandler;
class ViewPortJob;
class XAxis;

// The base view of every chart kind: the chart data and the default value formatter handed to
// its data sets, the components every chart has (x axis, legend and its renderer, viewport,
// animator), the data renderer and highlighter the kinds install, the description and no-data
// texts, the highlights and the marker, four extra offsets and the queue of deferred viewport
// jobs.
//
// Make chart views with ui::View::create<Kind>(frame): initialize() then runs once the view is
// shared, and each kind extends it after running its base's. notifyDataSetChanged,
// calculateOffsets and calcMinMax belong to the chart kinds; the base versions stop the program.
class ChartViewBase : public NSUIView,
                      public virtual ChartDataProvider,
                      public ChartAnimatorDelegate {
 public:
  using Highlights = std::vector<std::shared_ptr<Highlight>>;
  using ViewPortJobs = std::vector<std::shared_ptr<ViewPortJob>>;
  enum class ImageFormat : qint64 { jpeg = 0, png = 1 };

  explicit ChartViewBase(const QRectF& frame = {});
  ~ChartViewBase() override;

  // --- Stored properties.
  virtual std::shared_ptr<IChartValueFormatter> defaultValueFormatter() const;
  virtual void setDefaultValueFormatter(std::shared_ptr<IChartValueFormatter> formatter);
  std::shared_ptr<ChartData> data() const override;
  // Stores the data, hands the default formatter to the data sets that need one and calls
  // notifyDataSetChanged. Null drops the data and does nothing else.
  virtual void setData(std::shared_ptr<ChartData> data);
  virtual bool dragDecelerationEnabled() const { return dragDecelerationEnabled_; }
  virtual void setDragDecelerationEnabled(bool enabled) { dragDecelerationEnabled_ = enabled; }
  // Null: the system font at the standard size.
  virtual std::optional<NSUIFont> descriptionFont() const { return descriptionFont_; }
  virtual void setDescriptionFont(std::optional<NSUIFont> font) {
    descriptionFont_ = std::move(font);
  }
  // Null: the platform's default text colour.
  virtual NSUIColor descriptionTextColor() const { return descriptionTextColor_; }
  virtual void setDescriptionTextColor(NSUIColor color) { descriptionTextColor_ = color; }
  virtual NSTextAlignment descriptionTextAlign() const { return descriptionTextAlign_; }
  virtual void setDescriptionTextAlign(NSTextAlignment align) { descriptionTextAlign_ = align; }
  // None: the bottom-right corner of the content.
  virtual std::optional<QPointF> descriptionTextPosition() const {
    return descriptionTextPosition_;
  }
  virtual void setDescriptionTextPosition(std::optional<QPointF> position) {
    descriptionTextPosition_ = position;
  }
  virtual NSUIFont infoFont() const { return infoFont_; }
  virtual void setInfoFont(const NSUIFont& font) { infoFont_ = font; }
  virtual NSUIColor infoTextColor() const { return infoTextColor_; }
  virtual void setInfoTextColor(NSUIColor color) { infoTextColor_ = color; }
  // The empty text hides the description.
  virtual QString descriptionText() const { return descriptionText_; }
  virtual void setDescriptionText(const QString& text) { descriptionText_ = text; }
  virtual bool drawUnitInChart() const { return drawUnitInChart_; }
  virtual void setDrawUnitInChart(bool value) { drawUnitInChart_ = value; }
  virtual std::shared_ptr<XAxis> xAxis() const { return xAxis_; }
  virtual void setXAxis(std::shared_ptr<XAxis> axis) { xAxis_ = std::move(axis); }
  virtual std::shared_ptr<Legend> legend() const { return legend_; }
  virtual void setLegend(std::shared_ptr<Legend> legend) { legend_ = std::move(legend); }
  virtual std::weak_ptr<ChartViewDelegate> delegate() const { return delegate_; }
  virtual void setDelegate(std::weak_ptr<ChartViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  virtual QString noDataText() const { return noDataText_; }
  virtual void setNoDataText(const QString& text) { noDataText_ = text; }
  // Kept for callers; the no-data texts are drawn in infoTextColor.
  virtual NSUIColor noDataTextColor() const { return noDataTextColor_; }
  virtual void setNoDataTextColor(NSUIColor color) { noDataTextColor_ = color; }
  virtual std::optional<QString> noDataTextDescription() const { return noDataTextDescription_; }
  virtual void setNoDataTextDescription(std::optional<QString> text) {
    noDataTextDescription_ = std::move(text);
  }
  virtual std::shared_ptr<LegendRenderer> legendRenderer() const { return legendRenderer_; }
  virtual void setLegendRenderer(std::shared_ptr<LegendRenderer> renderer) {
    legendRenderer_ = std::move(renderer);
  }
  virtual std::shared_ptr<DataRenderer> renderer() const { return renderer_; }
  virtual void setRenderer(std::shared_ptr<DataRenderer> renderer) {
    renderer_ = std::move(renderer);
  }
  virtual std::shared_ptr<IChartHighlighter> highlighter() const { return highlighter_; }
  virtual void setHighlighter(std::shared_ptr<IChartHighlighter> highlighter) {
    highlighter_ = std::move(highlighter);
  }
  virtual std::shared_ptr<ViewPortHandler> viewPortHandler() const { return viewPortHandler_; }
  virtual void setViewPortHandler(std::shared_ptr<ViewPortHandler> handler) {
    viewPortHandler_ = std::move(handler);
  }
  virtual std::shared_ptr<Animator> chartAnimator() const { return animator_; }
  virtual void setChartAnimator(std::shared_ptr<Animator> animator) {
    animator_ = std::move(animator);
  }
  virtual bool drawMarkers() const { return drawMarkers_; }
  virtual void setDrawMarkers(bool enabled) { drawMarkers_ = enabled; }
  virtual bool isDrawMarkersEnabled() const { return drawMarkers(); }
  virtual std::shared_ptr<IChartMarker> marker() const { return marker_; }
  virtual void setMarker(std::shared_ptr<IChartMarker> marker) { marker_ = std::move(marker); }
  // Extra room around the content, taken into account when the offsets are next computed.
  virtual double extraTopOffset() const { return extraTopOffset_; }
  virtual void setExtraTopOffset(double offset) { extraTopOffset_ = offset; }
  virtual double extraRightOffset() const { return extraRightOffset_; }
  virtual void setExtraRightOffset(double offset) { extraRightOffset_ = offset; }
  virtual double extraBottomOffset() const { return extraBottomOffset_; }
  virtual void setExtraBottomOffset(double offset) { extraBottomOffset_ = offset; }
  virtual double extraLeftOffset() const { return extraLeftOffset_; }
  virtual void setExtraLeftOffset(double offset) { extraLeftOffset_ = offset; }
  virtual void setExtraOffsetsWithLeft(double left, double top, double right, double bottom);
  virtual ViewPortJobs viewportJobs() const { return viewportJobs_; }
  virtual void setViewportJobs(ViewPortJobs jobs) { viewportJobs_ = std::move(jobs); }

  // --- Data.
  // Forgets the data and the highlights and redraws.
  virtual void clear();
  // Empties the current data (keeping the object) and redraws.
  virtual void clearValues();
  virtual bool isEmpty() const;
  virtual void notifyDataSetChanged();
  virtual void calculateOffsets();
  virtual void calcMinMax();
  // The default formatter's decimals for a value range.
  virtual void setupDefaultFormatterWithMin(double min, double max);

  // --- Drawing. draw() makes the painter the current context for drawRect().
  void draw(QPainter& painter, const QRectF& rect) override;
  // The no-data texts, or the offsets once per new data; the chart kinds draw the rest.
  virtual void drawRect(const QRectF& rect);
  virtual void drawDescriptionWithContext(QPainter* context);
  virtual void setDescriptionTextPositionWithX(double x, double y);

  // --- Highlighting and markers.
  virtual Highlights highlighted() const { return indicesToHighlight_; }
  virtual bool highlightPerTapEnabled() const { return highlightPerTapEnabled_; }
  virtual void setHighlightPerTapEnabled(bool enabled) { highlightPerTapEnabled_ = enabled; }
  virtual bool isHighLightPerTapEnabled() const { return highlightPerTapEnabled(); }
  virtual bool valuesToHighlight() const;
  // Replaces the list as given (not looked up, delegate not told); lastHighlighted becomes its
  // first element.
  virtual void highlightValues(const Highlights& highlights);
  virtual void highlightValue(const std::shared_ptr<Highlight>& highlight);
  virtual void highlightValueWithX(double x, qint64 dataSetIndex);
  virtual void highlightValueWithX(double x, qint64 dataSetIndex, bool callDelegate);
  virtual void highlightValueWithHighlight(const std::shared_ptr<Highlight>& highlight,
                                           bool callDelegate);
  virtual std::shared_ptr<Highlight> getHighlightByTouchPoint(QPointF point);
  virtual std::shared_ptr<Highlight> lastHighlighted() const { return lastHighlighted_; }
  virtual void setLastHighlighted(std::shared_ptr<Highlight> highlight) {
    lastHighlighted_ = std::move(highlight);
  }
  virtual void drawMarkersWithContext(QPainter* context);
  virtual QPointF getMarkerPositionWithHighlight(const Highlight& highlight);

  // --- Animation, forwarded to the animator.
  virtual void animateWithXAxisDuration(double xAxisDuration, double yAxisDuration,
                                        ChartEasingFunctionBlock easingX,
                                        ChartEasingFunctionBlock easingY);
  virtual void animateWithXAxisDuration(double xAxisDuration, double yAxisDuration,
                                        ChartEasingOption easingOptionX,
                                        ChartEasingOption easingOptionY);
  virtual void animateWithXAxisDuration(double xAxisDuration, double yAxisDuration,
                                        ChartEasingFunctionBlock easing);
  virtual void animateWithXAxisDuration(double xAxisDuration, double yAxisDuration,
                                        ChartEasingOption easingOption);
  virtual void animateWithXAxisDuration(double xAxisDuration, double yAxisDuration);
  virtual void animateWithXAxisDuration(double xAxisDuration, ChartEasingFunctionBlock easing);
  virtual void animateWithXAxisDuration(double xAxisDuration, ChartEasingOption easingOption);
  virtual void animateWithXAxisDuration(double xAxisDuration);
  virtual void animateWithYAxisDuration(double yAxisDuration, ChartEasingFunctionBlock easing);
  virtual void animateWithYAxisDuration(double yAxisDuration, ChartEasingOption easingOption);
  virtual void animateWithYAxisDuration(double yAxisDuration);

  // --- Queries.
  double chartYMax() const override;
  double chartYMin() const override;
  double chartXMax() const override;
  double chartXMin() const override;
  double xRange() const override;
  // The centre of the view's bounds.
  virtual QPointF midPoint() const;
  QPointF centerOffsets() const override;
  virtual QRectF contentRect() const;
  // The entries of all data sets at that x value.
  virtual std::vector<std::shared_ptr<ChartDataEntry>> getEntriesAtIndex(double xValue) const;
  double maxHighlightDistance() const override { return maxHighlightDistance_; }
  virtual void setMaxHighlightDistance(double distance) { maxHighlightDistance_ = distance; }
  qint64 maxVisibleCount() const override;

  // --- Drag deceleration settings.
  virtual bool isDragDecelerationEnabled() const { return dragDecelerationEnabled(); }
  virtual double dragDecelerationFrictionCoef() const { return dragDecelerationFrictionCoef_; }
  // Kept within 0 … 0.999; 1 or more, or not a number, becomes 0.999.
  virtual void setDragDecelerationFrictionCoef(double coefficient);

  // --- Image export. A view is opaque when its background colour is.
  virtual QImage getChartImageWithTransparent(bool transparent);
  virtual bool saveToPath(const QString& path, ImageFormat format, double compressionQuality);
  // Saves a non-transparent snapshot to the photo album.
  virtual void saveToCameraRoll();

  // --- Viewport jobs: run at once once the viewport has a size, queued before.
  virtual void addViewportJob(const std::shared_ptr<ViewPortJob>& job);
  virtual void removeViewportJob(const std::shared_ptr<ViewPortJob>& job);
  virtual void clearAllViewportJobs();
  // The view's observer of its own "bounds" and "frame".
  virtual void observeValueForKeyPath(const std::optional<QString>& keyPath);

  // --- Animator delegate.
  void animatorUpdated(Animator& animator) override;
  void animatorStopped(Animator& animator) override;

  // --- Touches go on to the platform view unless the chart intercepts them.
  void nsuiTouchesBegan(const ui::TouchSet& touches, const ui::Event& event) override;
  void nsuiTouchesMoved(const ui::TouchSet& touches, const ui::Event& event) override;
  void nsuiTouchesEnded(const ui::TouchSet& touches, const ui::Event& event) override;
  void nsuiTouchesCancelled(const ui::TouchSet& touches, const ui::Event& event) override;

 protected:
  void initialize() override;
  void geometryDidChange(const QString& keyPath) override;

  // This view as its shared owner sees it.
  std::shared_ptr<ChartViewBase> sharedChart();
  bool offsetsCalculated() const { return offsetsCalculated_; }
  void setOffsetsCalculated(bool value) { offsetsCalculated_ = value; }
  // The highlights as stored (for the chart kinds' draw passes).
  const Highlights& indicesToHighlight() const { return indicesToHighlight_; }

 private:
  void drawNoDataTexts(QPainter* context);

  std::shared_ptr<IChartValueFormatter> defaultValueFormatter_;
  std::shared_ptr<ChartData> data_;
  bool highlightPerTapEnabled_ = true;
  bool dragDecelerationEnabled_ = true;
  double dragDecelerationFrictionCoef_ = 0.9;
  std::optional<NSUIFont> descriptionFont_;
  NSUIColor descriptionTextColor_;
  NSTextAlignment descriptionTextAlign_ = NSTextAlignment::right;
  std::optional<QPointF> descriptionTextPosition_;
  NSUIFont infoFont_;
  NSUIColor infoTextColor_;
  QString descriptionText_ = QStringLiteral("Description");
  bool drawUnitInChart_ = false;
  std::shared_ptr<XAxis> xAxis_;
  std::shared_ptr<Legend> legend_;
  std::weak_ptr<ChartViewDelegate> delegate_;
  QString noDataText_ = QStringLiteral("No chart data available.");
  NSUIColor noDataTextColor_;
  std::optional<QString> noDataTextDescription_;
  std::shared_ptr<LegendRenderer> legendRenderer_;
  std::shared_ptr<DataRenderer> renderer_;
  std::shared_ptr<IChartHighlighter> highlighter_;
  std::shared_ptr<ViewPortHandler> viewPortHandler_;
  std::shared_ptr<Animator> animator_;
  bool offsetsCalculated_ = false;
  Highlights indicesToHighlight_;
  bool drawMarkers_ = true;
  std::shared_ptr<IChartMarker> marker_;
  bool interceptTouchEvents_ = false;
  double extraTopOffset_ = 0;
  double extraRightOffset_ = 0;
  double extraBottomOffset_ = 0;
  double extraLeftOffset_ = 0;
  std::shared_ptr<Highlight> lastHighlighted_;
  ViewPortJobs viewportJobs_;
  double maxHighlightDistance_ = 500;
};

}  // namespace chartengine
