#pragma once

#include "chartengine/data/IChartDataSet.h"

namespace chartengine {

// The styling every data set shares, and the entry operations built on the abstract ones. The
// operations that need the entries stop the program here; ChartDataSet supplies them.
//
// Every data-set class overrides `newInstance` (its plain factory, used by the copy) and
// `className`, and extends `copySettingsTo` with the settings its copy carries.
class ChartBaseDataSet : public virtual IChartDataSet {
 public:
  static std::shared_ptr<ChartBaseDataSet> create();
  static std::shared_ptr<ChartBaseDataSet> createWithLabel(std::optional<QString> label);

  ~ChartBaseDataSet() override = default;
  ChartBaseDataSet(const ChartBaseDataSet&) = delete;
  ChartBaseDataSet& operator=(const ChartBaseDataSet&) = delete;

  void notifyDataSetChanged() override;
  void calcMinMax() override;
  void calcMinMaxYFromX(double fromX, double toX) override;
  double yMin() const override;
  double yMax() const override;
  double xMin() const override;
  double xMax() const override;
  qint64 entryCount() const override;
  ChartDataEntryPtr entryForIndex(qint64 index) const override;
  ChartDataEntryPtr entryForXValue(double xValue, ChartDataSetRounding rounding) const override;
  ChartDataEntryPtr entryForXValue(double xValue) const override;
  std::vector<ChartDataEntryPtr> entriesForXValue(double xValue) const override;
  qint64 entryIndexWithX(double xValue, ChartDataSetRounding rounding) const override;
  qint64 entryIndexWithEntry(const ChartDataEntryPtr& entry) const override;
  bool addEntry(const ChartDataEntryPtr& entry) override;
  bool addEntryOrdered(const ChartDataEntryPtr& entry) override;
  bool removeEntry(const ChartDataEntryPtr& entry) override;
  bool removeEntryWithIndex(qint64 index) override;
  bool removeEntryWithX(double x) override;
  bool removeFirst() override;
  bool removeLast() override;
  bool contains(const ChartDataEntryPtr& entry) const override;
  void clear() override;
  // None: the base keeps no entries.
  const EntryColumns* entryColumns() const override { return nullptr; }

  std::vector<NSUIColor> colors() const override { return colors_; }
  virtual void setColors(std::vector<NSUIColor> colors) { colors_ = std::move(colors); }
  std::vector<NSUIColor> valueColors() const override { return valueColors_; }
  virtual void setValueColors(std::vector<NSUIColor> colors) { valueColors_ = std::move(colors); }
  std::optional<QString> label() const override { return label_; }
  virtual void setLabel(std::optional<QString> label) { label_ = std::move(label); }
  AxisDependency axisDependency() const override { return axisDependency_; }
  virtual void setAxisDependency(AxisDependency axis) { axisDependency_ = axis; }

  // Colours repeat by index; a negative index counts as 0; null when the list is empty.
  NSUIColor colorAt(qint64 index) const override;
  void resetColors() override;
  void addColor(const NSUIColor& color) override;
  void setColor(const NSUIColor& color) override;
  virtual void setColor(const NSUIColor& color, double alpha);
  virtual void setColors(const std::vector<NSUIColor>& colors, double alpha);

  bool highlightEnabled() const override { return highlightEnabled_; }
  void setHighlightEnabled(bool enabled) override { highlightEnabled_ = enabled; }
  bool isHighlightEnabled() const override { return highlightEnabled(); }

  std::shared_ptr<IChartValueFormatter> valueFormatter() const override;
  // A null formatter is ignored.
  void setValueFormatter(std::shared_ptr<IChartValueFormatter> formatter) override;
  bool needsFormatter() const override { return !valueFormatter_; }

  // The first value colour (null when there is none); writing makes it the only one.
  NSUIColor valueTextColor() const override;
  void setValueTextColor(const NSUIColor& color) override;
  NSUIColor valueTextColorAt(qint64 index) const override;

  NSUIFont valueFont() const override { return valueFont_; }
  void setValueFont(const NSUIFont& font) override { valueFont_ = font; }

  LegendForm form() const override { return form_; }
  virtual void setForm(LegendForm form) { form_ = form; }
  double formSize() const override { return formSize_; }
  virtual void setFormSize(double size) { formSize_ = size; }
  double formLineWidth() const override { return formLineWidth_; }
  virtual void setFormLineWidth(double width) { formLineWidth_ = width; }
  double formLineDashPhase() const override { return formLineDashPhase_; }
  virtual void setFormLineDashPhase(double phase) { formLineDashPhase_ = phase; }
  std::optional<std::vector<double>> formLineDashLengths() const override {
    return formLineDashLengths_;
  }
  virtual void setFormLineDashLengths(std::optional<std::vector<double>> lengths) {
    formLineDashLengths_ = std::move(lengths);
  }

  bool drawValuesEnabled() const override { return drawValuesEnabled_; }
  void setDrawValuesEnabled(bool enabled) override { drawValuesEnabled_ = enabled; }
  bool isDrawValuesEnabled() const override { return drawValuesEnabled(); }

  bool visible() const override { return visible_; }
  void setVisible(bool visible) override { visible_ = visible; }
  bool isVisible() const override { return visible(); }

  virtual QString description() const;
  virtual QString debugDescription() const;

  // A new data set of the same class, carrying what each class's copy list names.
  virtual std::shared_ptr<ChartBaseDataSet> copyWithZone() const;

 protected:
  ChartBaseDataSet();

  virtual QString className() const { return QStringLiteral("ChartBaseDataSet"); }
  // A new data set of the receiver's class as its plain factory makes it.
  virtual std::shared_ptr<ChartBaseDataSet> newInstance() const;
  virtual void copySettingsTo(ChartBaseDataSet& copy) const;

 private:
  std::vector<NSUIColor> colors_;
  std::vector<NSUIColor> valueColors_;
  std::optional<QString> label_ = QStringLiteral("DataSet");
  AxisDependency axisDependency_ = AxisDependency::left;
  bool highlightEnabled_ = true;
  std::shared_ptr<IChartValueFormatter> valueFormatter_;
  NSUIFont valueFont_;
  LegendForm form_ = LegendForm::default_;
  double formSize_;
  double formLineWidth_;
  double formLineDashPhase_ = 0;
  std::optional<std::vector<double>> formLineDashLengths_;
  bool drawValuesEnabled_ = true;
  bool visible_ = true;
};

// The series colour every new data set starts with.
NSUIColor defaultDataSetColor();

}  // namespace chartengine
