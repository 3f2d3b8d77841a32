#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "bar_scatter_samples.h"
#include "platform/ui/views/renderer.h"
#include "tests/support/test_env.h"

namespace chartengine {
namespace kinds_samples {
namespace {

// One picture per chart kind for a person to look at, in <build>/test-output/chart-gallery.
TEST(ChartGallery, OnePicturePerKind) {
  const QString folder = testenv::outputDir(QStringLiteral("chart-gallery"));
  const struct {
    const char* name;
    std::shared_ptr<ui::View> chart;
  } kinds[] = {
      {"line", lineChart()},
      {"candle", candleChart()},
      {"bar", stackedBarChart()},
      {"grouped_bar", groupedBarChart()},
      {"horizontal_bar", horizontalBarChart()},
      {"bubble", bubbleChart()},
      {"scatter", scatterShapesChart()},
      {"combined", combinedChart()},
  };
  for (const auto& kind : kinds) {
    const QImage picture = ui::Renderer::render(*kind.chart, 2);
    ASSERT_FALSE(picture.isNull()) << kind.name;
    EXPECT_TRUE(picture.save(QDir(folder).filePath(QString::fromLatin1(kind.name) + ".png")))
        << kind.name;
  }
}

}  // namespace
}  // namespace kinds_samples
}  // namespace chartengine
