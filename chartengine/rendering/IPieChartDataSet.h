#pragma once

#include <QtGlobal>

#include "chartengine/data/IChartDataSet.h"

namespace chartengine {

// A pie data set: one slice per entry, coloured by index. The legend names the slices after
// their entries' labels; the pie renderer reads the slice spacing, the selection shift and where
// and how value texts and entry labels are drawn.
class IPieChartDataSet : public virtual IChartDataSet {
 public:
  // Where a slice's value text or entry label goes.
  enum class ValuePosition : qint64 { insideSlice = 0, outsideSlice = 1 };

  // The gap between slices in points; writes are kept within 0 … 20.
  virtual double sliceSpace() const = 0;
  virtual void setSliceSpace(double space) = 0;
  // How far a highlighted slice reaches beyond the pie's radius, in points.
  virtual double selectionShift() const = 0;
  virtual void setSelectionShift(double shift) = 0;
  // Where entry labels and value texts are drawn.
  virtual ValuePosition xValuePosition() const = 0;
  virtual void setXValuePosition(ValuePosition position) = 0;
  virtual ValuePosition yValuePosition() const = 0;
  virtual void setYValuePosition(ValuePosition position) = 0;
  // The line from a slice to its outside texts; a null colour draws no line.
  virtual NSUIColor valueLineColor() const = 0;
  virtual void setValueLineColor(const NSUIColor& color) = 0;
  virtual double valueLineWidth() const = 0;
  virtual void setValueLineWidth(double width) = 0;
  // Where the line starts, as a fraction of the slice's depth.
  virtual double valueLinePart1OffsetPercentage() const = 0;
  virtual void setValueLinePart1OffsetPercentage(double percentage) = 0;
  // The radial first segment beyond the label circle and the horizontal second one, as
  // fractions of the label circle's radius.
  virtual double valueLinePart1Length() const = 0;
  virtual void setValueLinePart1Length(double length) = 0;
  virtual double valueLinePart2Length() const = 0;
  virtual void setValueLinePart2Length(double length) = 0;
  // When on, the second segment shrinks towards slices that point sideways.
  virtual bool valueLineVariableLength() const = 0;
  virtual void setValueLineVariableLength(bool variable) = 0;
};

}  // namespace chartengine
