#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <vector>

#include "chartengine/data/AxisDependency.h"
#include "chartengine/data/ChartDataEntry.h"
#include "chartengine/data/LegendForm.h"
#include "chartengine/data/NSUIColor.h"
#include "chartengine/data/NSUIFont.h"

namespace chartengine {

class EntryColumns;
class IChartValueFormatter;

// Where a lookup by x settles when no entry has exactly that x.
enum class ChartDataSetRounding : qint64 { up = 0, down = 1, closest = 2 };
std::optional<ChartDataSetRounding> chartDataSetRoundingFromRaw(qint64 raw);

// The data-set interface through which the engine reads and edits every data set.
class IChartDataSet {
 public:
  virtual ~IChartDataSet() = default;

  virtual void notifyDataSetChanged() = 0;
  virtual void calcMinMax() = 0;
  virtual void calcMinMaxYFromX(double fromX, double toX) = 0;
  virtual double yMin() const = 0;
  virtual double yMax() const = 0;
  virtual double xMin() const = 0;
  virtual double xMax() const = 0;
  virtual qint64 entryCount() const = 0;
  virtual ChartDataEntryPtr entryForIndex(qint64 index) const = 0;
  virtual ChartDataEntryPtr entryForXValue(double xValue, ChartDataSetRounding rounding) const = 0;
  virtual ChartDataEntryPtr entryForXValue(double xValue) const = 0;
  virtual std::vector<ChartDataEntryPtr> entriesForXValue(double xValue) const = 0;
  virtual qint64 entryIndexWithX(double xValue, ChartDataSetRounding rounding) const = 0;
  virtual qint64 entryIndexWithEntry(const ChartDataEntryPtr& entry) const = 0;
  virtual bool addEntry(const ChartDataEntryPtr& entry) = 0;
  virtual bool addEntryOrdered(const ChartDataEntryPtr& entry) = 0;
  virtual bool removeEntry(const ChartDataEntryPtr& entry) = 0;
  virtual bool removeEntryWithIndex(qint64 index) = 0;
  virtual bool removeEntryWithX(double x) = 0;
  virtual bool removeFirst() = 0;
  virtual bool removeLast() = 0;
  virtual bool contains(const ChartDataEntryPtr& entry) const = 0;
  virtual void clear() = 0;
  // The values of the entries side by side, up to date, for readers that walk many entries (the
  // renderers); null when the set keeps none, and then they read entryForIndex. Valid until the
  // set or an entry changes.
  virtual const EntryColumns* entryColumns() const = 0;

  virtual std::optional<QString> label() const = 0;
  virtual AxisDependency axisDependency() const = 0;
  virtual std::vector<NSUIColor> valueColors() const = 0;
  virtual std::vector<NSUIColor> colors() const = 0;
  virtual NSUIColor colorAt(qint64 index) const = 0;
  virtual void resetColors() = 0;
  virtual void addColor(const NSUIColor& color) = 0;
  virtual void setColor(const NSUIColor& color) = 0;

  virtual bool highlightEnabled() const = 0;
  virtual void setHighlightEnabled(bool enabled) = 0;
  virtual bool isHighlightEnabled() const = 0;

  // Never null when read: a set without a formatter of its own answers the shared default.
  virtual std::shared_ptr<IChartValueFormatter> valueFormatter() const = 0;
  virtual void setValueFormatter(std::shared_ptr<IChartValueFormatter> formatter) = 0;
  virtual bool needsFormatter() const = 0;

  virtual NSUIColor valueTextColor() const = 0;
  virtual void setValueTextColor(const NSUIColor& color) = 0;
  virtual NSUIColor valueTextColorAt(qint64 index) const = 0;

  virtual NSUIFont valueFont() const = 0;
  virtual void setValueFont(const NSUIFont& font) = 0;

  virtual LegendForm form() const = 0;
  virtual double formSize() const = 0;
  virtual double formLineWidth() const = 0;
  virtual double formLineDashPhase() const = 0;
  virtual std::optional<std::vector<double>> formLineDashLengths() const = 0;

  virtual bool drawValuesEnabled() const = 0;
  virtual void setDrawValuesEnabled(bool enabled) = 0;
  virtual bool isDrawValuesEnabled() const = 0;

  virtual bool visible() const = 0;
  virtual void setVisible(bool visible) = 0;
  virtual bool isVisible() const = 0;
};

using IChartDataSetPtr = std::shared_ptr<IChartDataSet>;

}  // namespace chartengine
