/*
 * Renders a sample pie chart and a sample radar chart to images and compares each with a stored
 * picture, so that a change in how they are drawn shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include "platform/ui/views/renderer.h"
#include "sample_charts.h"
#include "tests/support/golden_picture.h"

namespace chartengine {
namespace circular_test {
namespace {

// Fixes the picture folder for both tests.
void expectMatchesGolden(const QImage& actual, const QString& name) {
  testsupport::expectMatchesGolden(actual, QStringLiteral("tests/chartengine/kinds/golden"), name);
}

TEST(GoldenCharts, PieWithHoleCentreTextOutsideValuesAndAHighlightedSlice) {
  const auto chart = samplePieChart();
  expectMatchesGolden(ui::Renderer::render(*chart, 2), QStringLiteral("pie"));
}

TEST(GoldenCharts, RadarWithTwoDataSetsWebAndLabels) {
  const auto chart = sampleRadarChart();
  expectMatchesGolden(ui::Renderer::render(*chart, 2), QStringLiteral("radar"));
}

}  // namespace
}  // namespace circular_test
}  // namespace chartengine
