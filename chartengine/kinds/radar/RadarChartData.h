#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "chartengine/data/ChartData.h"

namespace chartengine {

// The data of a radar chart: any number of radar data sets, the style of the lines through a
// highlighted value, and a list of labels kept for callers.
class RadarChartData : public ChartData {
 public:
  static std::shared_ptr<RadarChartData> create();
  static std::shared_ptr<RadarChartData> createWithDataSets(std::vector<IChartDataSetPtr> dataSets);
  static std::shared_ptr<RadarChartData> createWithDataSet(IChartDataSetPtr dataSet);

  // Stored for callers; the renderer draws highlight lines in the data set's own colour.
  virtual NSUIColor highlightColor() const { return highlightColor_; }
  virtual void setHighlightColor(const NSUIColor& color) { highlightColor_ = color; }
  virtual double highlightLineWidth() const { return highlightLineWidth_; }
  virtual void setHighlightLineWidth(double width) { highlightLineWidth_ = width; }
  virtual double highlightLineDashPhase() const { return highlightLineDashPhase_; }
  virtual void setHighlightLineDashPhase(double phase) { highlightLineDashPhase_ = phase; }
  // None: solid lines.
  virtual std::optional<std::vector<double>> highlightLineDashLengths() const {
    return highlightLineDashLengths_;
  }
  virtual void setHighlightLineDashLengths(std::optional<std::vector<double>> lengths) {
    highlightLineDashLengths_ = std::move(lengths);
  }
  virtual std::vector<QString> labels() const { return labels_; }
  virtual void setLabels(std::vector<QString> labels) { labels_ = std::move(labels); }

  // The entry of the highlight's data set at the highlight's x truncated to a whole index; null
  // when there is no such data set or entry, or the x is not finite.
  ChartDataEntryPtr entryForHighlight(const Highlight& highlight) const override;

 protected:
  RadarChartData();

 private:
  NSUIColor highlightColor_;
  double highlightLineWidth_ = 1.0;
  double highlightLineDashPhase_ = 0;
  std::optional<std::vector<double>> highlightLineDashLengths_;
  std::vector<QString> labels_;
};

}  // namespace chartengine
