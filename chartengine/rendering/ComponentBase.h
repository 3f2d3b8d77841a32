#pragma once

namespace chartengine {

// The base of every component placed and styled on a chart (axes, limit lines, legend):
// whether it is drawn and the distances its renderer keeps between its text and its anchor.
class ComponentBase {
 public:
  ComponentBase() = default;
  virtual ~ComponentBase() = default;

  virtual bool enabled() const { return enabled_; }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  virtual double xOffset() const { return xOffset_; }
  virtual void setXOffset(double offset) { xOffset_ = offset; }
  virtual double yOffset() const { return yOffset_; }
  virtual void setYOffset(double offset) { yOffset_ = offset; }
  virtual bool isEnabled() const { return enabled(); }

 private:
  bool enabled_ = true;
  double xOffset_ = 5.0;
  double yOffset_ = 5.0;
};

using ChartComponentBase = ComponentBase;

}  // namespace chartengine
