#pragma once

#include <QColor>
#include <QPointF>
#include <array>
#include <memory>

#include "chartengine/data/ChartTextAttributes.h"
#include "chartengine/rendering/BarLineScatterCandleBubbleRenderer.h"

namespace chartengine {

class BubbleChartDataEntry;
class BubbleChartDataProvider;
class IBubbleChartDataSet;

// Draws bubble data: each entry as a disc centred on (x, y × phaseY), labelled with its size,
// and a ring at half brightness around each highlighted bubble. It holds its chart without
// owning it.
//
// - The reference size of a set is the width of one x unit on screen, at most the content's
//   height. With normalisation a disc's diameter is the reference size × √(size / maxSize) (the
//   reference size itself when maxSize is 0), so areas follow the sizes; without it, the
//   diameter is size × the reference size. A diameter that is not a number (a negative size
//   under normalisation) draws nothing.
// - A disc's colour is the set's colour at its entry's x truncated to an integer (0 for an x
//   that is not a number, the nearest end of the range for one beyond it), not at its index.
// - Discs wholly above, below or left of the content are skipped; the first wholly right of it
//   ends its set. The passes walk the visible index window and allocate nothing per entry.
class BubbleChartRenderer : public BarLineScatterCandleBubbleRenderer {
 public:
  BubbleChartRenderer(std::weak_ptr<BubbleChartDataProvider> dataProvider,
                      std::shared_ptr<Animator> animator,
                      std::shared_ptr<ViewPortHandler> viewPortHandler);

  virtual std::shared_ptr<BubbleChartDataProvider> dataProvider() const {
    return dataProvider_.lock();
  }
  virtual void setDataProvider(std::weak_ptr<BubbleChartDataProvider> provider) {
    dataProvider_ = std::move(provider);
  }

  // The visible bubble data sets; data sets of another kind are passed over.
  void drawData(QPainter* context) override;
  virtual void drawDataSet(QPainter* context, const IBubbleChartDataSet& dataSet);
  // Each bubble's size centred on it, at the alpha of the animation (phaseX while it runs,
  // else phaseY); no labels at all when a data set is not a bubble data set.
  void drawValues(QPainter* context) override;
  void drawExtras(QPainter* context) override;
  // A ring of the set's highlightCircleWidth around each bubble at the highlight's x whose y
  // equals its y; the bubble's centre becomes the highlight's draw position.
  void drawHighlighted(QPainter* context, const Highlights& indices) override;

 private:
  // The reference size of a set drawn through `transformer`.
  double referenceSize(const Transformer& transformer);
  // Whether the disc is wholly above, below or left of the content (skipped), or right of it
  // (the set ends).
  enum class Placement { visible, skipped, past };
  Placement placement(const ViewPortHandler& handler, QPointF centre, double half) const;

  std::weak_ptr<BubbleChartDataProvider> dataProvider_;
  QPointF pointBuffer_;
  std::array<QPointF, 2> sizeBuffer_{};
  ChartTextAttributes labelAttributes_;
};

}  // namespace chartengine
