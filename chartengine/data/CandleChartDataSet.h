/*
 * Holds the drawing settings of a candle series and redefines how an entry extends the y range.
 * The settings are independent stored values read through virtual getters, and setting one does
 * not change another. Bar spacing is the one setting whose setter adjusts its input. The protected
 * constructor makes callers use the factories.
 */
#pragma once

#include "chartengine/data/ICandleChartDataSet.h"
#include "chartengine/data/LineScatterCandleRadarChartDataSet.h"

namespace chartengine {

// The data set of a candlestick chart. Its y extremes come from the candles' lows and highs.
class CandleChartDataSet : public LineScatterCandleRadarChartDataSet,
                           public virtual ICandleChartDataSet {
 public:
  static std::shared_ptr<CandleChartDataSet> create();
  // The entries are taken by value, so a caller can move its list in and avoid a copy of the
  // vector.
  static std::shared_ptr<CandleChartDataSet> createWithValues(std::vector<ChartDataEntryPtr> values,
                                                              std::optional<QString> label);
  // A candle data set is made empty or from its entries.
  static std::shared_ptr<LineScatterCandleRadarChartDataSet> createWithLabel(
      std::optional<QString>) = delete;

  // Entries that are not candles leave the extremes as they are.
  void calcMinMaxWithEntry(const ChartDataEntryPtr& entry) override;

  double barSpace() const override { return barSpace_; }
  // Out-of-range input is pulled to the nearest limit without an error, so barSpace() may differ
  // from the value passed.
  void setBarSpace(double space) override;
  bool showCandleBar() const override { return showCandleBar_; }
  void setShowCandleBar(bool show) override { showCandleBar_ = show; }
  double shadowWidth() const override { return shadowWidth_; }
  void setShadowWidth(double width) override { shadowWidth_ = width; }
  NSUIColor shadowColor() const override { return shadowColor_; }
  void setShadowColor(const NSUIColor& color) override { shadowColor_ = color; }
  // Kept apart from shadowColor: turning this on or off neither clears nor replaces the stored
  // shadow colour.
  bool shadowColorSameAsCandle() const override { return shadowColorSameAsCandle_; }
  void setShadowColorSameAsCandle(bool same) override { shadowColorSameAsCandle_ = same; }
  // Goes through the virtual getter rather than the field, so a subclass that overrides
  // shadowColorSameAsCandle changes both answers. The other two is-getters below work the same
  // way.
  bool isShadowColorSameAsCandle() const override { return shadowColorSameAsCandle(); }
  NSUIColor neutralColor() const override { return neutralColor_; }
  void setNeutralColor(const NSUIColor& color) override { neutralColor_ = color; }
  NSUIColor increasingColor() const override { return increasingColor_; }
  void setIncreasingColor(const NSUIColor& color) override { increasingColor_ = color; }
  NSUIColor decreasingColor() const override { return decreasingColor_; }
  void setDecreasingColor(const NSUIColor& color) override { decreasingColor_ = color; }
  bool increasingFilled() const override { return increasingFilled_; }
  void setIncreasingFilled(bool filled) override { increasingFilled_ = filled; }
  bool isIncreasingFilled() const override { return increasingFilled(); }
  bool decreasingFilled() const override { return decreasingFilled_; }
  void setDecreasingFilled(bool filled) override { decreasingFilled_ = filled; }
  bool isDecreasingFilled() const override { return decreasingFilled(); }

 protected:
  CandleChartDataSet() = default;

  // Needed so that description() names this class and not a parent.
  QString className() const override { return QStringLiteral("CandleChartDataSet"); }
  std::shared_ptr<ChartBaseDataSet> newInstance() const override;

 private:
  // The default lies inside the range that setBarSpace enforces; a new default should too, since
  // initialization bypasses the setter.
  double barSpace_ = 0.1;
  bool showCandleBar_ = true;
  double shadowWidth_ = 1.5;
  // This and the three colours below get no starting value of their own, so they stay
  // default-constructed until their setters run.
  NSUIColor shadowColor_;
  bool shadowColorSameAsCandle_ = false;
  NSUIColor neutralColor_;
  NSUIColor increasingColor_;
  NSUIColor decreasingColor_;
  // By default rising candles are not filled and falling ones are, which tells the two apart
  // without relying on colour.
  bool increasingFilled_ = false;
  bool decreasingFilled_ = true;
};

}  // namespace chartengine
