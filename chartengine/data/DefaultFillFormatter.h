#pragma once

#include <functional>
#include <memory>

#include "chartengine/data/IChartFillFormatter.h"

namespace chartengine {

// Fills a set that spans zero to the zero line; otherwise to the bottom (or top) of the y
// range, unless other data of the chart crosses zero. A block, when set, decides instead.
class DefaultFillFormatter : public IChartFillFormatter {
 public:
  using Block = std::function<double(const ILineChartDataSet& dataSet,
                                     const LineChartDataProvider& provider)>;

  static std::shared_ptr<DefaultFillFormatter> create();
  static std::shared_ptr<DefaultFillFormatter> createWithBlock(Block block);
  // Null when no block is given.
  static std::shared_ptr<DefaultFillFormatter> withBlock(Block block);

  virtual Block block() const { return block_; }
  virtual void setBlock(Block block) { block_ = std::move(block); }

  double getFillLinePositionWithDataSet(const ILineChartDataSet& dataSet,
                                        const LineChartDataProvider& dataProvider) override;

 protected:
  DefaultFillFormatter() = default;

 private:
  Block block_;
};

using ChartDefaultFillFormatter = DefaultFillFormatter;

}  // namespace chartengine
