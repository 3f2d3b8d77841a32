#pragma once

#include <memory>
#include <optional>

#include "chartengine/data/NumberFormatter.h"

namespace chartengine {

// The settings the default value and axis formatters share: the number formatter, the count of
// fraction digits last given, and whether the owner set it up from that count (and so may
// re-tune or replace it).
class AutoDecimalsNumberFormatting {
 public:
  virtual ~AutoDecimalsNumberFormatting() = default;

  virtual bool hasAutoDecimals() const { return hasAutoDecimals_; }
  virtual void setHasAutoDecimals(bool value) { hasAutoDecimals_ = value; }
  virtual std::shared_ptr<NumberFormatter> formatter() const { return formatter_; }
  // Also clears `hasAutoDecimals`; the new formatter keeps its own settings.
  virtual void setFormatter(std::shared_ptr<NumberFormatter> formatter);
  virtual std::optional<qint64> decimals() const { return decimals_; }
  // A count re-tunes the formatter at once: that many fraction digits, grouping on.
  virtual void setDecimals(std::optional<qint64> decimals);

 protected:
  AutoDecimalsNumberFormatting() = default;
  void initPlain();
  void initWithFormatter(std::shared_ptr<NumberFormatter> formatter);
  void initWithDecimals(qint64 decimals);
  QString format(double value) const;

 private:
  bool hasAutoDecimals_ = false;
  std::shared_ptr<NumberFormatter> formatter_;
  std::optional<qint64> decimals_;
};

}  // namespace chartengine
