#pragma once

#include <QString>
#include <QtGlobal>

namespace chartengine {

// Number-to-text conversion for labels: a fixed range of fraction digits (rounded half to
// even), and an optional grouping separator every three integer digits. A new formatter has
// no fraction digits and no grouping, so it prints whole numbers. The symbols are those of the
// app's locale: "." for decimals, "," for groups.
class NumberFormatter {
 public:
  qint64 minimumFractionDigits() const { return minimumFractionDigits_; }
  // Raises the maximum when it would fall below the new minimum.
  void setMinimumFractionDigits(qint64 digits);
  qint64 maximumFractionDigits() const { return maximumFractionDigits_; }
  // Lowers the minimum when it would lie above the new maximum.
  void setMaximumFractionDigits(qint64 digits);
  bool usesGroupingSeparator() const { return usesGroupingSeparator_; }
  void setUsesGroupingSeparator(bool uses) { usesGroupingSeparator_ = uses; }

  QString stringFromNumber(double value) const;

 private:
  qint64 minimumFractionDigits_ = 0;
  qint64 maximumFractionDigits_ = 0;
  bool usesGroupingSeparator_ = false;
};

}  // namespace chartengine
