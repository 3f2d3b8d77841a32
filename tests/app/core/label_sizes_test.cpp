/*
 * Checks how labels are set up and how text is measured, on one line and wrapped. The measuring
 * helpers also change the label they are given, so both the returned size and the label's state
 * are looked at. Sizes are compared with each other or within a tolerance, since they depend on
 * the font.
 */
#include <gtest/gtest.h>

#include "app/core/NSStringExtension.h"
#include "app/core/QVTool.h"
#include "app/core/UILabelCreat.h"
#include "platform/graphics/font.h"
#include "platform/graphics/text.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view.h"

namespace {

TEST(LabelSizesTest, FormatFontSizeSetsUpTheLabelForOneLineAndMeasuresTheText) {
  auto label = ui::View::create<ui::Label>();
  // Starting from 3 shows that the call itself sets the single line.
  label->setNumberOfLines(3);
  const QSizeF size = QVTool::formatFontSize(*label, QStringLiteral("美元指数 12.5"), 14);
  EXPECT_EQ(label->text(), QStringLiteral("美元指数 12.5"));
  EXPECT_EQ(label->numberOfLines(), 1);
  EXPECT_EQ(label->lineBreakMode(), gfx::LineBreakMode::WordWrap);
  EXPECT_DOUBLE_EQ(label->font().pointSize(), 14);
  const QSizeF oneLine = gfx::textSize(QStringLiteral("美元指数 12.5"),
                                       gfx::textAttributes(gfx::Font::system(14), QColor()));
  EXPECT_NEAR(size.width(), oneLine.width(), 0.5);
  EXPECT_GT(size.height(), 0);

  const QSizeF bold = QVTool::formatBoldFontSize(*label, QStringLiteral("美元指数 12.5"), 14);
  // The same label is used again, so the bold call has to replace the font set before.
  EXPECT_GE(bold.width(), size.width());
}

TEST(LabelSizesTest, LongContentWrapsWithinTheScreenLessItsMargins) {
  const QString shortText = QStringLiteral("短");
  const QString longText = QString(200, QChar(0x6587));
  const double one = QVTool::getContentHeightWithContent(shortText);
  const double many = QVTool::getContentHeightWithContent(longText);
  EXPECT_GT(one, 0);
  EXPECT_GT(many, 5 * one) << "200 characters take many lines in 255 points";

  auto label = ui::View::create<ui::Label>();
  // A height of 1e9 leaves the text free to grow downwards, and the closing 0 is the number of
  // lines, meaning no limit.
  QVTool::formatFontSize(*label, longText, 14.5, QSizeF(255, 1e9), 0);
  EXPECT_EQ(label->numberOfLines(), 0);
  EXPECT_TRUE(label->hasAttributedText());
}

TEST(LabelSizesTest, SizeWithFontWrapsAtTheMaximumWidthAndLabelsAreMadeAsAsked) {
  const gfx::Font font = gfx::Font::system(12);
  const QSizeF wide =
      NSStringExtension::sizeWithFont(QStringLiteral("a b c d e f g h"), font, QSizeF(1000, 1000));
  const QSizeF narrow =
      NSStringExtension::sizeWithText(QStringLiteral("a b c d e f g h"), font, QSizeF(20, 1000));
  // Twenty points cannot hold the whole row of letters, so it breaks at the spaces and grows in
  // height instead.
  EXPECT_LE(narrow.width(), 20);
  EXPECT_GT(narrow.height(), wide.height());

  auto label = UILabelCreat::creat(QStringLiteral("涨"), QColor(Qt::red), font);
  EXPECT_EQ(label->text(), QStringLiteral("涨"));
  EXPECT_EQ(label->textColor(), QColor(Qt::red));
}

}  // namespace
