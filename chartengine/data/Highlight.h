#pragma once

#include <QPointF>
#include <QString>
#include <QtGlobal>
#include <limits>

#include "chartengine/data/AxisDependency.h"

namespace chartengine {

// One selected value of a chart: which data set, which x and y, where it lies on the view and
// where it was drawn.
class Highlight {
 public:
  Highlight() = default;
  Highlight(double x, double y, double xPx, double yPx, qint64 dataIndex, qint64 dataSetIndex,
            qint64 stackIndex, AxisDependency axis);
  // `dataIndex` becomes 0.
  Highlight(double x, double y, double xPx, double yPx, qint64 dataSetIndex, qint64 stackIndex,
            AxisDependency axis);
  Highlight(double x, double y, double xPx, double yPx, qint64 dataSetIndex, AxisDependency axis);
  Highlight(double x, qint64 dataSetIndex);
  Highlight(double x, qint64 dataSetIndex, qint64 stackIndex);
  virtual ~Highlight() = default;

  virtual qint64 dataIndex() const { return dataIndex_; }
  virtual void setDataIndex(qint64 index) { dataIndex_ = index; }
  virtual double drawX() const { return drawX_; }
  virtual void setDrawX(double value) { drawX_ = value; }
  virtual double drawY() const { return drawY_; }
  virtual void setDrawY(double value) { drawY_ = value; }

  virtual double x() const { return x_; }
  virtual double y() const { return y_; }
  virtual double xPx() const { return xPx_; }
  virtual double yPx() const { return yPx_; }
  virtual qint64 dataSetIndex() const { return dataSetIndex_; }
  virtual qint64 stackIndex() const { return stackIndex_; }
  virtual AxisDependency axis() const { return axis_; }
  virtual bool isStacked() const { return stackIndex() >= 0; }

  virtual void setDrawWithX(double x, double y);
  virtual void setDrawWithPt(QPointF point);

  virtual QString description() const;
  // x, y, dataIndex, dataSetIndex and stackIndex compared exactly: a NaN x or y equals nothing.
  virtual bool isEqual(const Highlight* other) const;

 private:
  static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

  double x_ = kNaN;
  double y_ = kNaN;
  double xPx_ = kNaN;
  double yPx_ = kNaN;
  qint64 dataIndex_ = -1;
  qint64 dataSetIndex_ = 0;
  qint64 stackIndex_ = -1;
  AxisDependency axis_ = AxisDependency::left;
  double drawX_ = 0;
  double drawY_ = 0;
};

// True at once for the same object; otherwise the right operand decides by `isEqual`.
bool operator==(const Highlight& left, const Highlight& right);

using ChartHighlight = Highlight;

}  // namespace chartengine
