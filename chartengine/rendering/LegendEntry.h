#pragma once

#include <QString>
#include <limits>
#include <optional>
#include <vector>

#include "chartengine/data/LegendForm.h"
#include "chartengine/data/NSUIColor.h"

namespace chartengine {

// One entry of a legend: a form in a colour followed by a label. An entry without a label is a
// stacked form, drawn beside the forms that follow it up to the next labelled entry. NaN in a
// size field means the legend's value applies.
class LegendEntry {
 public:
  LegendEntry() = default;
  LegendEntry(std::optional<QString> label, LegendForm form, double formSize, double formLineWidth,
              double formLineDashPhase, std::optional<std::vector<double>> formLineDashLengths,
              NSUIColor formColor);
  virtual ~LegendEntry() = default;

  virtual std::optional<QString> label() const { return label_; }
  virtual void setLabel(std::optional<QString> label) { label_ = std::move(label); }
  virtual LegendForm form() const { return form_; }
  virtual void setForm(LegendForm form) { form_ = form; }
  virtual double formSize() const { return formSize_; }
  virtual void setFormSize(double size) { formSize_ = size; }
  virtual double formLineWidth() const { return formLineWidth_; }
  virtual void setFormLineWidth(double width) { formLineWidth_ = width; }
  virtual double formLineDashPhase() const { return formLineDashPhase_; }
  virtual void setFormLineDashPhase(double phase) { formLineDashPhase_ = phase; }
  virtual std::optional<std::vector<double>> formLineDashLengths() const {
    return formLineDashLengths_;
  }
  virtual void setFormLineDashLengths(std::optional<std::vector<double>> lengths) {
    formLineDashLengths_ = std::move(lengths);
  }
  virtual NSUIColor formColor() const { return formColor_; }
  virtual void setFormColor(NSUIColor color) { formColor_ = std::move(color); }

 private:
  static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

  std::optional<QString> label_;
  LegendForm form_ = LegendForm::default_;
  double formSize_ = kNaN;
  double formLineWidth_ = kNaN;
  double formLineDashPhase_ = 0.0;
  std::optional<std::vector<double>> formLineDashLengths_;
  NSUIColor formColor_;
};

using ChartLegendEntry = LegendEntry;

}  // namespace chartengine
