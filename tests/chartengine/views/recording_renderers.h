/*
 * Swaps a chart's axis, legend and data renderers for ones that draw and compute nothing and
 * append a short text to a log for each recorded call. Because the renderers share one log, a test
 * can compare the order of calls across them, not just within one. The data calls also note
 * whether the painter was clipped at that moment. The marker records in the same way but is not
 * installed along with the renderers: a test creates it with the returned log and gives it to the
 * chart itself.
 */
#pragma once

#include <QPainter>
#include <QString>
#include <memory>
#include <vector>

#include "chartengine/data/ChartDataEntry.h"
#include "chartengine/data/Highlight.h"
#include "chartengine/rendering/DataRenderer.h"
#include "chartengine/rendering/LegendRenderer.h"
#include "chartengine/rendering/XAxis.h"
#include "chartengine/rendering/XAxisRenderer.h"
#include "chartengine/rendering/YAxis.h"
#include "chartengine/rendering/YAxisRenderer.h"
#include "chartengine/views/BarLineChartViewBase.h"
#include "chartengine/views/IChartMarker.h"

namespace chartengine {
namespace chartviews_test {

// Renderers that write down the calls a chart view makes of them, in one shared log.
using CallLog = std::vector<QString>;

// A null painter counts as not clipped, so calls without a context can be logged too. Under a
// clip, a data call reads "data (clipped)".
inline QString clipNote(QPainter* context) {
  return context && context->hasClipping() ? QStringLiteral(" (clipped)") : QString();
}

// The overrides do not call the base class, so computing the axis leaves the axis object as the
// chart set it up.
class RecordingXAxisRenderer : public XAxisRenderer {
 public:
  // In the initialiser list, log is the parameter, which hides the field of the same name; in the
  // method bodies below it is the field.
  RecordingXAxisRenderer(const BarLineChartViewBase& chart, std::shared_ptr<CallLog> log)
      : XAxisRenderer(chart.viewPortHandler(), chart.xAxis(), chart.leftAxisTransformer()),
        log(std::move(log)) {}
  // The range is not logged: two calls with different limits leave the same text.
  void computeAxisWithMin(double, double, bool) override { log->push_back("x compute"); }
  void renderAxisLine(QPainter*) override { log->push_back("x line"); }
  void renderGridLines(QPainter*) override { log->push_back("x grid"); }
  void renderLimitLines(QPainter*) override { log->push_back("x limits"); }
  void renderAxisLabels(QPainter*) override { log->push_back("x labels"); }
  std::shared_ptr<CallLog> log;
};

class RecordingYAxisRenderer : public YAxisRenderer {
 public:
  // Axis and transformer are taken for the same side, and that side also names the entries: the
  // left renderer writes "left grid", the right one "right grid".
  RecordingYAxisRenderer(const BarLineChartViewBase& chart, AxisDependency side,
                         std::shared_ptr<CallLog> log)
      : YAxisRenderer(chart.viewPortHandler(), chart.getAxis(side), chart.getTransformer(side)),
        name(side == AxisDependency::left ? "left" : "right"),
        log(std::move(log)) {}
  void computeAxisWithMin(double, double, bool) override { log->push_back(name + " compute"); }
  void renderAxisLine(QPainter*) override { log->push_back(name + " line"); }
  void renderGridLines(QPainter*) override { log->push_back(name + " grid"); }
  void renderLimitLines(QPainter*) override { log->push_back(name + " limits"); }
  void renderAxisLabels(QPainter*) override { log->push_back(name + " labels"); }
  QString name;
  std::shared_ptr<CallLog> log;
};

class RecordingLegendRenderer : public LegendRenderer {
 public:
  RecordingLegendRenderer(const BarLineChartViewBase& chart, std::shared_ptr<CallLog> log)
      : LegendRenderer(chart.viewPortHandler(), chart.legend()), log(std::move(log)) {}
  // Builds no legend entries and ignores the data, so a call with null data is logged like any
  // other.
  void computeLegend(const std::shared_ptr<ChartData>&) override {
    log->push_back("legend compute");
  }
  void renderLegend(QPainter*) override { log->push_back("legend"); }
  std::shared_ptr<CallLog> log;
};

class RecordingDataRenderer : public DataRenderer {
 public:
  RecordingDataRenderer(const BarLineChartViewBase& chart, std::shared_ptr<CallLog> log)
      : DataRenderer(chart.chartAnimator(), chart.viewPortHandler()), log(std::move(log)) {}
  // No buffers are made; the drawing overrides below do not need them.
  void initBuffers() override { log->push_back("initBuffers"); }
  void drawData(QPainter* context) override { log->push_back("data" + clipNote(context)); }
  void drawValues(QPainter* context) override { log->push_back("values" + clipNote(context)); }
  void drawExtras(QPainter* context) override { log->push_back("extras" + clipNote(context)); }
  // The count makes the set of highlights visible: two of them under a clip give "highlighted 2
  // (clipped)".
  void drawHighlighted(QPainter* context, const Highlights& indices) override {
    log->push_back(QStringLiteral("highlighted %1").arg(indices.size()) + clipNote(context));
  }
  std::shared_ptr<CallLog> log;
};

class RecordingMarker : public IChartMarker {
 public:
  explicit RecordingMarker(std::shared_ptr<CallLog> log) : log(std::move(log)) {}
  // Both offsets are zero, so the marker adds no shift of its own to the point it is drawn at.
  QPointF offset() const override { return QPointF(); }
  QPointF offsetForDrawingAtPos(QPointF) override { return QPointF(); }
  // The entry must not be null, since its x is read for the text: an x of 3 gives "marker refresh
  // 3".
  void refreshContentWithEntry(const std::shared_ptr<ChartDataEntry>& entry,
                               const std::shared_ptr<Highlight>&) override {
    log->push_back(QStringLiteral("marker refresh %1").arg(entry->x()));
  }
  void drawWithContext(QPainter*, QPointF point) override {
    log->push_back(QStringLiteral("marker draw %1,%2").arg(point.x()).arg(point.y()));
  }
  std::shared_ptr<CallLog> log;
};

// Gives the chart recording renderers for its axes, legend and data.
inline std::shared_ptr<CallLog> recordRenderers(BarLineChartViewBase& chart) {
  // The caller and the renderers hold the same log object. To start afresh, a test must clear its
  // contents; pointing its own variable at a new log would leave the renderers writing to the old
  // one.
  auto log = std::make_shared<CallLog>();
  // Each renderer is built from the axes, transformers and legend the chart hands out at this
  // moment. The log is not cleared before it is returned, so calls caused by these setters would
  // show up in it.
  chart.setXAxisRenderer(std::make_shared<RecordingXAxisRenderer>(chart, log));
  chart.setLeftYAxisRenderer(
      std::make_shared<RecordingYAxisRenderer>(chart, AxisDependency::left, log));
  chart.setRightYAxisRenderer(
      std::make_shared<RecordingYAxisRenderer>(chart, AxisDependency::right, log));
  chart.setLegendRenderer(std::make_shared<RecordingLegendRenderer>(chart, log));
  chart.setRenderer(std::make_shared<RecordingDataRenderer>(chart, log));
  return log;
}

}  // namespace chartviews_test
}  // namespace chartengine
