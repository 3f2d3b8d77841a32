#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "chartengine/data/IChartAxisValueFormatter.h"

// The candle charts' x-axis labels: one text per candle (its year and month), in candle order.
// A value names the label at its index truncated toward zero (1.9 → 1, −0.5 → 0); a value
// whose index lies outside the labels, or that is not a finite number, gets the empty text.
// The labels never change after creation; the axis renderer asks on the main thread.
class QVChartXAxisValueFormatter : public chartengine::IChartAxisValueFormatter {
 public:
  explicit QVChartXAxisValueFormatter(QStringList times) : times_(std::move(times)) {}

  const QStringList& times() const { return times_; }

  // Overridden from chartengine::IChartAxisValueFormatter:
  QString stringForValue(double value, chartengine::AxisBase* axis) override;

 private:
  QStringList times_;
};

// The minute and five-day charts' formatter: it keeps the label-row texts and the number of
// minutes or points, and gives no axis label at all, since those charts show their times in the
// label row under the chart instead.
class QVChartMinuteXaxisValueFormatter : public QVChartXAxisValueFormatter {
 public:
  QVChartMinuteXaxisValueFormatter(QStringList times, qint64 values)
      : QVChartXAxisValueFormatter(std::move(times)), values_(values) {}

  qint64 values() const { return values_; }

  // Overridden from QVChartXAxisValueFormatter:
  QString stringForValue(double value, chartengine::AxisBase* axis) override;

 private:
  qint64 values_;
};
