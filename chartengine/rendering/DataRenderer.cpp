/*
 * Keeps the animator, hands the viewport handler to Renderer and decides whether value labels are
 * drawn; a call that reaches one of the four drawing operations here, instead of a subclass's
 * override, ends in a fatal error.
 */
#include "chartengine/rendering/DataRenderer.h"

#include "chartengine/data/ChartData.h"
#include "chartengine/data/ChartDataProvider.h"
#include "chartengine/data/ChartFatal.h"
#include "chartengine/rendering/ChartNumbers.h"
#include "chartengine/viewport/Animator.h"
#include "chartengine/viewport/ViewPortHandler.h"

namespace chartengine {

DataRenderer::DataRenderer(std::shared_ptr<Animator> animator,
                           std::shared_ptr<ViewPortHandler> viewPortHandler)
    : Renderer(std::move(viewPortHandler)), animator_(std::move(animator)) {}

void DataRenderer::drawData(QPainter*) {
  chartFatalError("drawData() cannot be called on DataRenderer");
}

void DataRenderer::drawValues(QPainter*) {
  chartFatalError("drawValues() cannot be called on DataRenderer");
}

void DataRenderer::drawExtras(QPainter*) {
  chartFatalError("drawExtras() cannot be called on DataRenderer");
}

void DataRenderer::drawHighlighted(QPainter*, const Highlights&) {
  chartFatalError("drawHighlighted() cannot be called on DataRenderer");
}

bool DataRenderer::isDrawingValuesAllowed(const ChartDataProvider* dataProvider) const {
  // Without a provider or data no labels are drawn; without a viewport handler the zoom counts as
  // 1.
  if (!dataProvider) return false;
  const auto data = dataProvider->data();
  if (!data) return false;
  const qint64 count = data->entryCount();
  const auto handler = viewPortHandler();
  const double scale = handler ? handler->scaleX() : 1.0;
  // The product is cut to a whole number and the limit itself is excluded: 100 visible entries at
  // zoom 1.5 allow 149 entries but not 150.
  const qint64 limit =
      ChartNumbers::truncatedToInt64(static_cast<double>(dataProvider->maxVisibleCount()) * scale);
  return count < limit;
}

}  // namespace chartengine
