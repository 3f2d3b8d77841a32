#pragma once

namespace chartengine {

// An interval of stacked y values: `from` is outside it, `to` inside. Nothing requires `from`
// to lie below `to`.
class Range {
 public:
  Range(double from, double to) : from_(from), to_(to) {}
  virtual ~Range() = default;

  virtual double from() const { return from_; }
  virtual void setFrom(double value) { from_ = value; }
  virtual double to() const { return to_; }
  virtual void setTo(double value) { to_ = value; }

  virtual bool contains(double value) const { return from() < value && value <= to(); }
  virtual bool isLarger(double value) const { return value > to(); }
  virtual bool isSmaller(double value) const { return value < from(); }

 private:
  double from_;
  double to_;
};

using ChartRange = Range;

}  // namespace chartengine
