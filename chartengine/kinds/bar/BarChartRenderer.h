#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/data/NSUIFont.h"
#include "chartengine/rendering/BarLineScatterCandleBubbleRenderer.h"

namespace chartengine {

class BarChartDataProvider;
class IBarChartDataSet;

// Draws the bar data of a bar chart: one filled rectangle per plain bar or stack segment, the
// shadow columns behind them, their outlines, a value label at the end of each bar or segment
// and the highlight rectangle of each selected bar. It holds its chart without owning it.
//
// - Bars are built in value space, x ± barWidth / 2 wide and from 0 to y high (positive stack
//   segments upward from 0, negative ones upward from −negativeSum, in list order), the y phase
//   applied, and converted to view points in one call per data set. Every later decision (the
//   bounds tests, the labels) is made on the converted rectangles.
// - A pass walks the first min(n, ceil(n × phaseX)) entries in index order (none for a phase
//   that is NaN or not above 0); entries that are not bars take no rectangle. Rectangles that
//   end left of the content are skipped, and the first that starts right of it ends the pass.
// - Each set keeps one buffer of rectangles, sized by initBuffers and reused on every draw. It
//   grows to the segments there are when entries changed since (a restacked entry, entries
//   added before the next initBuffers), so nothing is dropped and nothing read out of bounds;
//   a pass draws and labels only the rectangles it wrote.
// - Colours go by rectangle, so a stack's segments cycle through the set's colours; a bar's
//   outline is stroked right after its fill.
class BarChartRenderer : public BarLineScatterCandleBubbleRenderer {
 public:
  BarChartRenderer(std::weak_ptr<BarChartDataProvider> dataProvider,
                   std::shared_ptr<Animator> animator,
                   std::shared_ptr<ViewPortHandler> viewPortHandler);

  virtual std::shared_ptr<BarChartDataProvider> dataProvider() const {
    return dataProvider_.lock();
  }
  virtual void setDataProvider(std::weak_ptr<BarChartDataProvider> provider) {
    dataProvider_ = std::move(provider);
  }

  // One buffer per data set of the bar data, each with room for the set's bars (its entries
  // times stackSize for a stacked set); none without bar data. A data set that is not a bar
  // data set stops the program.
  void initBuffers() override;
  // Every visible data set through drawDataSet; a visible data set that is not a bar data set
  // stops the program with "Datasets for BarChartRenderer must conform to IBarChartDataset".
  void drawData(QPainter* context) override;
  // `index` is the set's position in the bar data and among the buffers.
  virtual void drawDataSet(QPainter* context, const IBarChartDataSet& dataSet, qint64 index);
  // The labels of the bars the same draw's drawData placed: beyond the ends of the bars (4.5
  // points away) or inside them, as the chart asks, flipped on an inverted axis.
  void drawValues(QPainter* context) override;
  // One label with its top at yPos, its left edge, centre or right edge at xPos by `align`.
  virtual void drawValue(QPainter* context, const QString& value, double xPos, double yPos,
                         const NSUIFont& font, NSTextAlignment align, const QColor& color);
  void drawExtras(QPainter* context) override;
  // A rectangle over each highlighted bar in the set's highlight colour at its highlight alpha:
  // the touched segment of a stack (the whole stack when the chart highlights full bars), or
  // the bar from 0 to y. Records where it was drawn in the highlight.
  void drawHighlighted(QPainter* context, const Highlights& indices) override;
  // The highlight rectangle of the bar at x spanning y1 to y2, in view points, its heights
  // scaled by the y phase.
  virtual void prepareBarHighlight(double x, double y1, double y2, double barWidthHalf,
                                   const Transformer& trans, QRectF& rect);
  // Where markers attach: the top centre of the rectangle.
  virtual void setHighlightDrawPos(Highlight& highlight, const QRectF& barRect);

 protected:
  // The number of entries a pass walks: ceil(count × phaseX) within 0 … count.
  static qint64 walkedCount(qint64 entryCount, double phaseX);
  // The buffer of data set `index`, made when there is none yet.
  std::vector<QRectF>& bufferAt(qint64 index);
  // --- The direction bars grow in; upright bars here, HorizontalBarChartRenderer turns them.
  // The value-space rectangle of the bar at x, half a bar to either side of it, spanning from
  // `base` (the end at the zero line's side) to `end` (the outer end).
  virtual QRectF valueRect(double x, double half, double base, double end) const;
  // The value-space band of the shadow behind the bar at x (only its extent across the bars
  // counts), and that band, converted, stretched over the whole content.
  virtual QRectF shadowValueRect(double x, double half) const;
  virtual void stretchOverContent(QRectF& band, const ViewPortHandler& handler) const;
  // Whether the bars are filled with the shadow colour under their own.
  virtual bool fillsBarsWithShadow() const { return true; }
  // The bounds tests of the drawing loops, which rely on ascending x: a bar wholly before the
  // content is skipped, the first wholly past it ends the loop. Upright bars test the left and
  // right edges.
  virtual bool isBeforeContent(const ViewPortHandler& handler, const QRectF& bar) const;
  virtual bool isPastContent(const ViewPortHandler& handler, const QRectF& bar) const;

  // Fills the rectangles, in order and under the bounds tests, each in the set's colour for its
  // position, each outline stroked right after its fill.
  void fillBars(QPainter& context, const IBarChartDataSet& dataSet,
                const std::vector<QRectF>& rects);

  // The label positions of one stacked entry, converted together.
  std::vector<QPointF> stackLabelPoints_;
  ChartTextAttributes labelAttributes_;

 private:
  // Writes the set's value-space rectangles into its buffer.
  void prepareBuffer(const IBarChartDataSet& dataSet, qint64 index);

  // The shadow behind each walked bar, before any bar of the set.
  void drawShadows(QPainter& context, const IBarChartDataSet& dataSet,
                   const Transformer& transformer);
  void flushBatch(QPainter& context);

  std::weak_ptr<BarChartDataProvider> dataProvider_;
  std::vector<std::vector<QRectF>> buffers_;
  QRectF barShadowRectBuffer_;

  // Neighbouring rectangles of one colour, filled in one call.
  std::vector<QRectF> batch_;
  QColor batchColor_;
};

}  // namespace chartengine
