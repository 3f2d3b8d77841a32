#pragma once

#include <QPointF>
#include <QString>
#include <functional>
#include <memory>

#include "chartengine/views/IChartMarker.h"
#include "chartengine/views/NSUIView.h"

namespace chartengine {

class ChartViewBase;

// A marker that is a view: its layer, with its subviews, is rendered into the chart at the
// highlighted point. The view is never added to the chart's view tree.
class MarkerView : public NSUIView, public IChartMarker {
 public:
  // Builds the top-level view of an interface file (our stand-in for nibs: screens built in code).
  using NibFactory = std::function<std::shared_ptr<ui::View>()>;

  explicit MarkerView(const QRectF& frame = {});

  // The first top-level view of the interface file of that class name when it is a marker
  // view; none when it is not or when there is no such file.
  static std::shared_ptr<MarkerView> viewFromXib(const QString& className);
  static void registerNib(const QString& name, NibFactory factory);
  static void unregisterNib(const QString& name);

  QPointF offset() const override { return offset_; }
  virtual void setOffset(QPointF offset) { offset_ = offset; }
  virtual std::weak_ptr<ChartViewBase> chartView() const { return chartView_; }
  virtual void setChartView(std::weak_ptr<ChartViewBase> chartView) {
    chartView_ = std::move(chartView);
  }

  QPointF offsetForDrawingAtPos(QPointF point) override;
  // Subclasses update their subviews here.
  void refreshContentWithEntry(const std::shared_ptr<ChartDataEntry>& entry,
                               const std::shared_ptr<Highlight>& highlight) override;
  void drawWithContext(QPainter* context, QPointF point) override;

 private:
  QPointF offset_;
  std::weak_ptr<ChartViewBase> chartView_;
};

using ChartMarkerView = MarkerView;

}  // namespace chartengine
