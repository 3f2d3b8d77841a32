/*
 * Builds the offset matrix that moves converted values to the content's bottom left corner, or
 * mirrors them from its right edge.
 */
#include "chartengine/kinds/bar/TransformerHorizontalBarChart.h"

#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {

TransformerHorizontalBarChart::TransformerHorizontalBarChart(
    std::shared_ptr<ViewPortHandler> viewPortHandler)
    : Transformer(std::move(viewPortHandler)) {}

void TransformerHorizontalBarChart::prepareMatrixOffset(bool inverted) {
  const auto handler = viewPortHandler();
  if (!handler) return;
  const double bottom = handler->chartHeight() - handler->offsetBottom();
  if (!inverted) {
    setMatrixOffset(ui::AffineTransform::makeTranslation(handler->offsetLeft(), bottom));
  } else {
    setMatrixOffset(ui::AffineTransform::makeScale(-1, 1));
    // The shift is negative because it is mirrored too: with a chart width of 300 and a right
    // offset of 20, horizontal 0 lands at 280 and 50 at 230.
    setMatrixOffset(
        matrixOffset().translated(-(handler->chartWidth() - handler->offsetRight()), bottom));
  }
}

}  // namespace chartengine
