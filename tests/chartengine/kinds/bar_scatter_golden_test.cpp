/*
 * Renders the sample charts and compares each picture with the stored golden one of the given
 * name. The charts come ready built from bar_scatter_samples.h, so a change to a sample there
 * changes its picture here.
 */
#include <gtest/gtest.h>

#include "bar_scatter_samples.h"
#include "platform/ui/views/renderer.h"
#include "tests/support/golden_picture.h"

namespace chartengine {
namespace kinds_samples {
namespace {

// Keeps the render argument and the folder the same for all pictures. The chart comes by
// reference: the caller's temporary shared_ptr keeps it alive until this call has returned.
void expectMatchesGolden(ui::View& chart, const QString& name) {
  testsupport::expectMatchesGolden(ui::Renderer::render(chart, 2),
                                   QStringLiteral("tests/chartengine/kinds/golden"), name);
}

TEST(GoldenKindCharts, StackedBarsWithNegativeSegmentsAndTheirLegend) {
  expectMatchesGolden(*stackedBarChart(), QStringLiteral("stacked_bars"));
}

TEST(GoldenKindCharts, ThreeGroupedSetsWithShadowsAndALegend) {
  expectMatchesGolden(*groupedBarChart(), QStringLiteral("grouped_bars"));
}

TEST(GoldenKindCharts, HorizontalBarsWithBothValueAxes) {
  expectMatchesGolden(*horizontalBarChart(), QStringLiteral("horizontal_bars"));
}

TEST(GoldenKindCharts, BubblesWithARing) {
  expectMatchesGolden(*bubbleChart(), QStringLiteral("bubbles"));
}

TEST(GoldenKindCharts, EveryScatterShapeSolidAndWithAHole) {
  expectMatchesGolden(*scatterShapesChart(), QStringLiteral("scatter_shapes"));
}

TEST(GoldenKindCharts, CombinedLineBarsCandlesAndScatter) {
  expectMatchesGolden(*combinedChart(), QStringLiteral("combined"));
}

}  // namespace
}  // namespace kinds_samples
}  // namespace chartengine
