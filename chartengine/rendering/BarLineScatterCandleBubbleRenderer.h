#pragma once

#include <QtGlobal>
#include <memory>
#include <optional>

#include "chartengine/data/ChartDataEntry.h"
#include "chartengine/data/EntryColumns.h"
#include "chartengine/rendering/DataRenderer.h"
#include "platform/ui/layers/geometry.h"

namespace chartengine {

class BarLineScatterCandleBubbleChartDataProvider;
class IChartDataSet;
class Transformer;

// The data renderers of charts with an x axis: the visible index window of a data set.
class BarLineScatterCandleBubbleRenderer : public DataRenderer {
 public:
  // The window of entry indices one data-set pass draws: every index from `min` through
  // `min` + `range` (none when `range` is negative). Valid until the next `set`.
  class XBounds {
   public:
    XBounds() = default;
    XBounds(const BarLineScatterCandleBubbleChartDataProvider& chart, const IChartDataSet& dataSet,
            const Animator* animator);

    // The entries at or before the lowest and at or after the highest visible x, with the
    // covered part shrunk by the x animation phase.
    void set(const BarLineScatterCandleBubbleChartDataProvider& chart, const IChartDataSet& dataSet,
             const Animator* animator);

    qint64 min = 0;
    qint64 max = 0;
    qint64 range = 0;
  };

  BarLineScatterCandleBubbleRenderer(std::shared_ptr<Animator> animator,
                                     std::shared_ptr<ViewPortHandler> viewPortHandler);

  virtual const XBounds& xBounds() const { return xBounds_; }
  virtual void setXBounds(const XBounds& bounds) { xBounds_ = bounds; }

  // False once the x animation has not yet uncovered the entry.
  virtual bool isInBoundsX(const ChartDataEntryPtr& entry, const IChartDataSet& dataSet) const;
  virtual XBounds makeXBounds(const BarLineScatterCandleBubbleChartDataProvider& chart,
                              const IChartDataSet& dataSet, const Animator* animator) const;
  virtual bool shouldDrawValues(const IChartDataSet& dataSet) const;

 protected:
  // What drawing one data set's entries needs: the transformer of the set's axis, its
  // value-to-pixel matrix and the y animation phase.
  struct DataSetPass {
    std::shared_ptr<Transformer> transformer;
    ui::AffineTransform matrix;
    double phaseY = 1;
  };

  // Sets `xBounds_` to the set's visible window and gives what drawing it needs; nothing
  // (and the bounds untouched) without an animator or a transformer for the set's axis.
  std::optional<DataSetPass> beginDataSetPass(
      const BarLineScatterCandleBubbleChartDataProvider& provider, const IChartDataSet& dataSet);

  // The set's entry columns; for a set that keeps none, columns gathered from its entries (each
  // call gathers them again).
  const EntryColumns& columnsOf(const IChartDataSet& dataSet) const;
  // Device pixels per view point along x when the window holds more entries than the content
  // has device pixel columns (so merging the entries of a column cannot be seen), else 0.
  double pixelColumnScale(const QPainter& context, const XBounds& bounds) const;

  XBounds xBounds_;

 private:
  mutable EntryColumns gatheredColumns_;
};

using BarLineScatterCandleBubbleChartRenderer = BarLineScatterCandleBubbleRenderer;

}  // namespace chartengine
