#pragma once

#include <QSizeF>
#include <QString>
#include <QtGlobal>
#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "chartengine/data/LegendForm.h"
#include "chartengine/data/NSUIColor.h"
#include "chartengine/data/NSUIFont.h"
#include "chartengine/rendering/ComponentBase.h"

namespace chartengine {

class LegendEntry;
class ViewPortHandler;

// The chart's legend: its entries (built from the data by the legend renderer unless set by
// hand), where and how they are laid out and drawn, and the results of the last layout, which
// the renderer and the chart view's offset computation read.
class Legend : public ComponentBase {
 public:
  using Form = LegendForm;
  using Entries = std::vector<std::shared_ptr<LegendEntry>>;
  enum class HorizontalAlignment : qint64 { left = 0, center = 1, right = 2 };
  enum class VerticalAlignment : qint64 { top = 0, center = 1, bottom = 2 };
  enum class Orientation : qint64 { horizontal = 0, vertical = 1 };
  enum class Direction : qint64 { leftToRight = 0, rightToLeft = 1 };
  // The combined placements: each sets the two alignments, the orientation and drawInside.
  enum class Position : qint64 {
    rightTop = 0,
    rightCenter = 1,
    rightTopInside = 2,
    leftTop = 3,
    leftCenter = 4,
    leftTopInside = 5,
    bottomLeft = 6,
    bottomRight = 7,
    bottomCenter = 8,
    topLeft = 9,
    topRight = 10,
    topCenter = 11,
    center = 12
  };

  // xOffset 5, yOffset 3.
  Legend();
  // xOffset and yOffset 5.
  explicit Legend(Entries entries);
  Legend(const std::vector<NSUIColor>& colors, const std::vector<std::optional<QString>>& labels);
  Legend(const std::vector<std::any>& colors, const std::vector<std::any>& labels);

  // --- Entries.
  virtual const Entries& entries() const { return entries_; }
  virtual void setEntries(Entries entries) { entries_ = std::move(entries); }
  // Appended by the legend renderer after the entries it builds from the data.
  virtual const Entries& extraEntries() const { return extraEntries_; }
  virtual void setExtraEntries(Entries entries) { extraEntries_ = std::move(entries); }
  // Sets the entries and keeps them: the renderer no longer rebuilds them.
  virtual void setCustom(Entries entries);
  virtual void setCustom(const std::vector<NSUIColor>& colors,
                         const std::vector<std::optional<QString>>& labels);
  virtual void setCustomObjc(const std::vector<std::any>& colors,
                             const std::vector<std::any>& labels);
  virtual void resetCustom() { isLegendCustom_ = false; }
  virtual bool isLegendCustom() const { return isLegendCustom_; }
  virtual void setExtra(const std::vector<NSUIColor>& colors,
                        const std::vector<std::optional<QString>>& labels);
  virtual void setExtraObjc(const std::vector<std::any>& colors,
                            const std::vector<std::any>& labels);
  // The label of the entry at `index`; none for an entry without one or an index outside.
  virtual std::optional<QString> getLabel(qint64 index) const;

  // --- The entries as two parallel lists. Reading a colour: none for form none, the clear
  // colour for form empty, else the entry's colour. Writing a colour also sets the form: none
  // for no colour, empty for the clear colour. The writers of `colors` and `labels` append
  // default entries where the list is longer; those of the extra lists first drop the extra
  // entries beyond the list and append none.
  virtual std::vector<NSUIColor> colors() const;
  virtual void setColors(const std::vector<NSUIColor>& colors);
  virtual std::vector<std::optional<QString>> labels() const;
  virtual void setLabels(const std::vector<std::optional<QString>>& labels);
  virtual std::vector<NSUIColor> extraColors() const;
  virtual void setExtraColors(const std::vector<NSUIColor>& colors);
  virtual std::vector<std::optional<QString>> extraLabels() const;
  virtual void setExtraLabels(const std::vector<std::optional<QString>>& labels);
  // The same as plain object lists (NSNull for a missing value; other types count as missing).
  virtual std::vector<std::any> colorsObjc() const;
  virtual void setColorsObjc(const std::vector<std::any>& colors);
  virtual std::vector<std::any> labelsObjc() const;
  virtual void setLabelsObjc(const std::vector<std::any>& labels);
  virtual std::vector<std::any> extraColorsObjc() const;
  virtual std::vector<std::any> extraLabelsObjc() const;

  // --- Placement.
  virtual Position position() const;
  virtual void setPosition(Position position);
  // A raw value outside 0 … 12 acts as leftTop.
  virtual void setPositionRaw(qint64 raw);
  virtual HorizontalAlignment horizontalAlignment() const { return horizontalAlignment_; }
  virtual void setHorizontalAlignment(HorizontalAlignment value) { horizontalAlignment_ = value; }
  virtual VerticalAlignment verticalAlignment() const { return verticalAlignment_; }
  virtual void setVerticalAlignment(VerticalAlignment value) { verticalAlignment_ = value; }
  virtual Orientation orientation() const { return orientation_; }
  virtual void setOrientation(Orientation value) { orientation_ = value; }
  virtual bool drawInside() const { return drawInside_; }
  virtual void setDrawInside(bool value) { drawInside_ = value; }
  virtual bool isDrawInsideEnabled() const { return drawInside(); }
  virtual Direction direction() const { return direction_; }
  virtual void setDirection(Direction value) { direction_ = value; }

  // --- Style.
  virtual NSUIFont font() const { return font_; }
  virtual void setFont(const NSUIFont& font) { font_ = font; }
  virtual NSUIColor textColor() const { return textColor_; }
  virtual void setTextColor(const NSUIColor& color) { textColor_ = color; }
  virtual Form form() const { return form_; }
  virtual void setForm(Form form) { form_ = form; }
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
  virtual double xEntrySpace() const { return xEntrySpace_; }
  virtual void setXEntrySpace(double space) { xEntrySpace_ = space; }
  virtual double yEntrySpace() const { return yEntrySpace_; }
  virtual void setYEntrySpace(double space) { yEntrySpace_ = space; }
  virtual double formToTextSpace() const { return formToTextSpace_; }
  virtual void setFormToTextSpace(double space) { formToTextSpace_ = space; }
  virtual double stackSpace() const { return stackSpace_; }
  virtual void setStackSpace(double space) { stackSpace_ = space; }
  virtual bool wordWrapEnabled() const { return wordWrapEnabled_; }
  virtual void setWordWrapEnabled(bool value) { wordWrapEnabled_ = value; }
  virtual bool isWordWrapEnabled() const { return wordWrapEnabled(); }
  // The share of the available width the legend may take.
  virtual double maxSizePercent() const { return maxSizePercent_; }
  virtual void setMaxSizePercent(double percent) { maxSizePercent_ = percent; }

  // --- Layout and its results (offsets included).
  virtual QSizeF getMaximumEntrySize(const NSUIFont& font) const;
  virtual void calculateDimensions(const NSUIFont& labelFont,
                                   const ViewPortHandler& viewPortHandler);
  virtual const std::vector<QSizeF>& calculatedLabelSizes() const { return calculatedLabelSizes_; }
  virtual void setCalculatedLabelSizes(std::vector<QSizeF> sizes) {
    calculatedLabelSizes_ = std::move(sizes);
  }
  virtual const std::vector<bool>& calculatedLabelBreakPoints() const {
    return calculatedLabelBreakPoints_;
  }
  virtual void setCalculatedLabelBreakPoints(std::vector<bool> points) {
    calculatedLabelBreakPoints_ = std::move(points);
  }
  virtual const std::vector<QSizeF>& calculatedLineSizes() const { return calculatedLineSizes_; }
  virtual void setCalculatedLineSizes(std::vector<QSizeF> sizes) {
    calculatedLineSizes_ = std::move(sizes);
  }
  virtual double neededWidth() const { return neededWidth_; }
  virtual void setNeededWidth(double width) { neededWidth_ = width; }
  virtual double neededHeight() const { return neededHeight_; }
  virtual void setNeededHeight(double height) { neededHeight_ = height; }
  virtual double textWidthMax() const { return textWidthMax_; }
  virtual void setTextWidthMax(double width) { textWidthMax_ = width; }
  virtual double textHeightMax() const { return textHeightMax_; }
  virtual void setTextHeightMax(double height) { textHeightMax_ = height; }

 private:
  Entries entries_;
  Entries extraEntries_;
  bool isLegendCustom_ = false;
  HorizontalAlignment horizontalAlignment_ = HorizontalAlignment::left;
  VerticalAlignment verticalAlignment_ = VerticalAlignment::bottom;
  Orientation orientation_ = Orientation::horizontal;
  bool drawInside_ = false;
  Direction direction_ = Direction::leftToRight;
  NSUIFont font_;
  NSUIColor textColor_;
  Form form_ = Form::square;
  double formSize_ = 8.0;
  double formLineWidth_ = 3.0;
  double formLineDashPhase_ = 0.0;
  std::optional<std::vector<double>> formLineDashLengths_;
  double xEntrySpace_ = 6.0;
  double yEntrySpace_ = 0.0;
  double formToTextSpace_ = 5.0;
  double stackSpace_ = 3.0;
  std::vector<QSizeF> calculatedLabelSizes_;
  std::vector<bool> calculatedLabelBreakPoints_;
  std::vector<QSizeF> calculatedLineSizes_;
  double neededWidth_ = 0.0;
  double neededHeight_ = 0.0;
  double textWidthMax_ = 0.0;
  double textHeightMax_ = 0.0;
  bool wordWrapEnabled_ = true;
  double maxSizePercent_ = 0.95;
};

using ChartLegend = Legend;

}  // namespace chartengine
