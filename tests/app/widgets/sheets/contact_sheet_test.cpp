// One contact sheet per screen width of every widget sample the widget tests left in
// $QV_TEST_OUTPUT/core-widgets, for a person to look at: contact-sheet-<width>.png beside them.
// A sample whose name ends in "-320", "-375" or "-414" belongs to that width's sheet; the
// others do not depend on the width and join every sheet.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

#include "platform/graphics/font.h"
#include "tests/support/test_env.h"

namespace {

const QStringList kWidths{QStringLiteral("320"), QStringLiteral("375"), QStringLiteral("414")};
const QString kSheetPrefix = QStringLiteral("contact-sheet-");

constexpr int kColumns = 4;
constexpr int kThumbWidth = 375;  // pixels: half of a scale-2 screen
constexpr int kThumbHeight = 667;
constexpr int kCaption = 28;
constexpr int kGap = 16;

QString widthOf(const QString& baseName) {
  static const QRegularExpression suffix(QStringLiteral("-(320|375|414)$"));
  const auto match = suffix.match(baseName);
  return match.hasMatch() ? match.captured(1) : QString();
}

QSize thumbnailSize(const QImage& sample) {
  QSize size = sample.size();
  if (size.width() > kThumbWidth || size.height() > kThumbHeight)
    size.scale(kThumbWidth, kThumbHeight, Qt::KeepAspectRatio);
  return size;
}

// Samples in rows of kColumns, each row as high as its tallest thumbnail, names underneath.
QImage sheetOf(const QDir& folder, const QStringList& files) {
  std::vector<QImage> samples;
  for (const QString& file : files)
    samples.emplace_back(folder.filePath(file));
  std::vector<int> rowHeights;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (i % kColumns == 0) rowHeights.push_back(0);
    rowHeights.back() = std::max(rowHeights.back(), thumbnailSize(samples[i]).height());
  }
  int height = kGap;
  for (const int row : rowHeights)
    height += row + kCaption + kGap;
  QImage sheet(kColumns * (kThumbWidth + kGap) + kGap, height, QImage::Format_RGB32);
  sheet.fill(QColor(0xe4, 0xe4, 0xe4));
  QPainter painter(&sheet);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setFont(gfx::Font::system(13).qfontFor(&sheet));
  int y = kGap;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int row = static_cast<int>(i / kColumns);
    const int x = kGap + static_cast<int>(i % kColumns) * (kThumbWidth + kGap);
    if (!samples[i].isNull()) {
      const QSize size = thumbnailSize(samples[i]);
      const QRect place(x + (kThumbWidth - size.width()) / 2, y, size.width(), size.height());
      painter.fillRect(place.adjusted(-1, -1, 1, 1), QColor(0xb0, 0xb0, 0xb0));
      painter.drawImage(place, samples[i]);
    }
    painter.setPen(Qt::black);
    painter.drawText(QRect(x, y + rowHeights[row] + 4, kThumbWidth, kCaption - 4),
                     Qt::AlignHCenter | Qt::AlignTop, QFileInfo(files[i]).completeBaseName());
    if (i % kColumns == kColumns - 1) y += rowHeights[row] + kCaption + kGap;
  }
  return sheet;
}

TEST(ContactSheetTest, OneSheetPerWidthGathersEverySample) {
  const QDir folder(testenv::outputDir(QStringLiteral("core-widgets")));
  QStringList samples;
  for (const QString& file : folder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
    if (!file.startsWith(kSheetPrefix)) samples << file;
  }
  ASSERT_FALSE(samples.isEmpty()) << "no samples in " << folder.path().toStdString();

  int gathered = 0;
  for (const QString& width : kWidths) {
    QStringList onSheet;
    for (const QString& file : samples) {
      const QString sampleWidth = widthOf(QFileInfo(file).completeBaseName());
      if (sampleWidth.isEmpty() || sampleWidth == width) onSheet << file;
    }
    gathered += static_cast<int>(onSheet.size());
    const QImage sheet = sheetOf(folder, onSheet);
    const QString path = folder.filePath(kSheetPrefix + width + ".png");
    ASSERT_TRUE(sheet.save(path)) << path.toStdString();
    EXPECT_FALSE(QImage(path).isNull());
  }
  // Every sample is on at least one sheet.
  EXPECT_GE(gathered, samples.size());
}

}  // namespace
