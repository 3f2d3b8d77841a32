/*
 * Declares the settings for candle spacing, shadows, colours and filling as pure virtual
 * accessors, so an implementing set supplies both the storage and the clamping. It extends the
 * highlight indicator interface virtually, so a class that also inherits that interface through a
 * base class shares one copy of it.
 */
#pragma once

#include "chartengine/data/ILineScatterCandleRadarChartDataSet.h"

namespace chartengine {

// How the candles of a candlestick data set are drawn.
class ICandleChartDataSet : public virtual ILineScatterCandleRadarChartDataSet {
 public:
  virtual double barSpace() const = 0;
  // Clamped to 0 ... 0.45.
  virtual void setBarSpace(double space) = 0;
  virtual bool showCandleBar() const = 0;
  virtual void setShowCandleBar(bool show) = 0;
  virtual double shadowWidth() const = 0;
  virtual void setShadowWidth(double width) = 0;
  virtual NSUIColor shadowColor() const = 0;
  virtual void setShadowColor(const NSUIColor& color) = 0;
  virtual bool shadowColorSameAsCandle() const = 0;
  virtual void setShadowColorSameAsCandle(bool same) = 0;
  // Second getter for the same switch as shadowColorSameAsCandle; an implementation has to define
  // both, and they need to agree.
  virtual bool isShadowColorSameAsCandle() const = 0;
  virtual NSUIColor neutralColor() const = 0;
  virtual void setNeutralColor(const NSUIColor& color) = 0;
  virtual NSUIColor increasingColor() const = 0;
  virtual void setIncreasingColor(const NSUIColor& color) = 0;
  virtual NSUIColor decreasingColor() const = 0;
  virtual void setDecreasingColor(const NSUIColor& color) = 0;
  virtual bool increasingFilled() const = 0;
  virtual void setIncreasingFilled(bool filled) = 0;
  virtual bool isIncreasingFilled() const = 0;
  virtual bool decreasingFilled() const = 0;
  virtual void setDecreasingFilled(bool filled) = 0;
  virtual bool isDecreasingFilled() const = 0;
};

}  // namespace chartengine
