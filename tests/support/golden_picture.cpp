#include "tests/support/golden_picture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "tests/support/image_compare.h"
#include "tests/support/test_env.h"

namespace testsupport {
namespace {

// Text is drawn with the pinned font, so pictures differ only by rasterisation details: a
// channel may be off by this much, and this share of pixels may differ more.
constexpr int kChannelTolerance = 24;
constexpr double kDifferingShare = 0.005;

}  // namespace

void expectMatchesGolden(const QImage& actual, const QString& goldenFolder, const QString& name) {
  ASSERT_FALSE(actual.isNull());
  const QString output = testenv::outputDir(QStringLiteral("chart-golden"));
  actual.save(QDir(output).filePath(name + QStringLiteral(".png")));
  const QString golden =
      testenv::sourcePath(goldenFolder + QStringLiteral("/") + name + QStringLiteral(".png"));
  if (qEnvironmentVariable("QV_UPDATE_GOLDEN") == QStringLiteral("1")) {
    QDir().mkpath(QFileInfo(golden).path());
    ASSERT_TRUE(actual.save(golden)) << golden.toStdString();
    return;
  }
  const QImage expected(golden);
  ASSERT_FALSE(expected.isNull()) << "no golden picture " << golden.toStdString()
                                  << " (QV_UPDATE_GOLDEN=1 writes it)";
  const ImageDifference difference = compareImages(actual, expected, kChannelTolerance);
  ASSERT_TRUE(difference.sameSize) << name.toStdString();
  EXPECT_LE(difference.fraction(), kDifferingShare)
      << name.toStdString() << ": " << difference.differing << " pixels differ (largest "
      << difference.largest << "); see " << output.toStdString();
}

}  // namespace testsupport
