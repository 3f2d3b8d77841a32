#pragma once

#include "chartengine/viewport/Transformer.h"

namespace chartengine {

// The transformer of a horizontal bar chart (exposed as ChartTransformerHorizontalBarChart).
// It is given value pairs as (entry y, entry x): entry y runs from the content's left edge to
// the right, entry x up from its bottom edge. An inverted axis mirrors the horizontal direction
// only, so its values grow leftward from the content's right edge.
class TransformerHorizontalBarChart : public Transformer {
 public:
  explicit TransformerHorizontalBarChart(std::shared_ptr<ViewPortHandler> viewPortHandler);

  void prepareMatrixOffset(bool inverted) override;
};

using ChartTransformerHorizontalBarChart = TransformerHorizontalBarChart;

}  // namespace chartengine
