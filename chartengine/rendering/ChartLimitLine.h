#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "chartengine/data/NSUIColor.h"
#include "chartengine/data/NSUIFont.h"
#include "chartengine/rendering/ComponentBase.h"

namespace chartengine {

// A straight line across the content area marking one value of an axis, with an optional label.
// An axis holds its limit lines by reference; the same line may be held twice.
class ChartLimitLine : public ComponentBase {
 public:
  // Where the label stands relative to the line.
  enum class LabelPosition : qint64 { leftTop = 0, leftBottom = 1, rightTop = 2, rightBottom = 3 };

  ChartLimitLine();
  explicit ChartLimitLine(double limit);
  ChartLimitLine(double limit, const QString& label);

  virtual double limit() const { return limit_; }
  virtual void setLimit(double limit) { limit_ = limit; }
  virtual NSUIColor lineColor() const { return lineColor_; }
  virtual void setLineColor(NSUIColor color) { lineColor_ = std::move(color); }
  virtual double lineDashPhase() const { return lineDashPhase_; }
  virtual void setLineDashPhase(double phase) { lineDashPhase_ = phase; }
  virtual std::optional<std::vector<double>> lineDashLengths() const { return lineDashLengths_; }
  virtual void setLineDashLengths(std::optional<std::vector<double>> lengths) {
    lineDashLengths_ = std::move(lengths);
  }
  virtual NSUIColor valueTextColor() const { return valueTextColor_; }
  virtual void setValueTextColor(NSUIColor color) { valueTextColor_ = std::move(color); }
  virtual NSUIFont valueFont() const { return valueFont_; }
  virtual void setValueFont(const NSUIFont& font) { valueFont_ = font; }
  // The empty label is not drawn.
  virtual QString label() const { return label_; }
  virtual void setLabel(const QString& label) { label_ = label; }
  virtual bool drawLabelEnabled() const { return drawLabelEnabled_; }
  virtual void setDrawLabelEnabled(bool enabled) { drawLabelEnabled_ = enabled; }
  virtual bool isDrawLabelEnabled() const { return drawLabelEnabled(); }
  virtual LabelPosition labelPosition() const { return labelPosition_; }
  virtual void setLabelPosition(LabelPosition position) { labelPosition_ = position; }
  virtual double lineWidth() const { return lineWidth_; }
  // Kept within 0.2 … 12.
  virtual void setLineWidth(double width);

 private:
  double limit_ = 0.0;
  double lineWidth_ = 2.0;
  NSUIColor lineColor_;
  double lineDashPhase_ = 0.0;
  std::optional<std::vector<double>> lineDashLengths_;
  NSUIColor valueTextColor_;
  NSUIFont valueFont_;
  QString label_;
  bool drawLabelEnabled_ = true;
  LabelPosition labelPosition_ = LabelPosition::rightTop;
};

}  // namespace chartengine
