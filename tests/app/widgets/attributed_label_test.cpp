/*
 * Exercises how AttributedLabel keeps styled ranges, measures wrapped text and paints it. Most
 * tests build a label with label(), apply a colour, font or underline by start and length, and
 * then read the runs back through attString() or scan the pixels of a rendered image. rangesIn()
 * and one() bring the actual and expected ranges to the same type so that they compare directly.
 * The last test also saves a picture of two finished lines.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/core/QVTool.h"
#include "app/core/widgets/AttributedLabel.h"
#include "platform/ui/views/renderer.h"
#include "tests/app/widgets/widgets_test_support.h"

namespace {

std::shared_ptr<AttributedLabel> label(const QString& text, QRectF frame = {0, 0, 300, 40}) {
  auto made = ui::View::create<AttributedLabel>(frame);
  made->setText(text);
  return made;
}

using Ranges = std::vector<gfx::Range>;

// The casts narrow long to int, so callers pass only ranges that fit a short text. The rejected
// cases built from kMax never get here.
Ranges one(long start, long length) {
  return {gfx::Range{static_cast<int>(start), static_cast<int>(length)}};
}

// The ranges of the text coloured `colour`.
Ranges rangesIn(const AttributedLabel& label, const QColor& colour) {
  Ranges ranges;
  // Ranges come out in run order and neighbours are not merged, so a colour split over two runs
  // would not equal one().
  for (const auto& run : label.attString()->runs()) {
    // A run without a colour holds an empty optional, which equals no colour, so unstyled runs are
    // skipped.
    if (run.attributes.foregroundColor == colour) ranges.push_back(run.range);
  }
  return ranges;
}

TEST(AttributedLabelTest, ARangeAppliesOnlyWithinTheText) {
  const long kMax = std::numeric_limits<long>::max();
  // The text has ten characters: 5 + 5 = 10 just fits, 5 + 6 = 11 does not. In the kMax rows start
  // + length overflows a long, so a bounds check cannot simply add the two.
  const struct {
    long start;
    long length;
    bool applies;
  } cases[] = {{0, 10, true},    {5, 5, true},       {9, 1, true},   {5, 6, false},
               {10, 0, false},   {-1, 2, false},     {2, -1, false}, {kMax, 1, false},
               {1, kMax, false}, {kMax, kMax, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ", " << c.length);
    // A new label for each case keeps one case's attributes out of the next.
    const auto made = label(QStringLiteral("0123456789"));
    made->setColor(Qt::red, c.start, c.length);
    made->setFont(gfx::Font::bold(20), c.start, c.length);
    made->setStyle(1, c.start, c.length);
    const auto& runs = made->attString()->runs();
    if (c.applies) {
      EXPECT_EQ(rangesIn(*made, Qt::red), one(c.start, c.length));
      const auto at = made->attString()->attributesAt(static_cast<int>(c.start));
      EXPECT_EQ(at.font, gfx::Font::bold(20));
      EXPECT_EQ(at.underlineStyle, gfx::UnderlineStyle::Single);
    } else {
      // A refused range must not even split the text. The assertion also protects front() below.
      ASSERT_EQ(runs.size(), 1u);
      EXPECT_FALSE(runs.front().attributes.foregroundColor.has_value());
      EXPECT_FALSE(runs.front().attributes.font.has_value());
      EXPECT_FALSE(runs.front().attributes.underlineStyle.has_value());
    }
  }
}

TEST(AttributedLabelTest, EveryTextGetsWordWrappingWithLineSpacingOneAndLosesItsRanges) {
  const auto made = label(QStringLiteral("0123456789"));
  // Gives the second setText() a range to drop; a single run afterwards shows that it is gone.
  made->setColor(Qt::red, 0, 4);
  made->setText(QStringLiteral("abcdef"));
  ASSERT_EQ(made->attString()->runs().size(), 1u);
  const auto style = made->attString()->runs().front().attributes.paragraphStyle;
  ASSERT_TRUE(style.has_value());
  EXPECT_EQ(style->lineBreakMode, gfx::LineBreakMode::WordWrap);
  EXPECT_DOUBLE_EQ(style->lineSpacing, 1.0);
  EXPECT_EQ(made->text(), QStringLiteral("abcdef"));
}

TEST(AttributedLabelTest, ANullTextHasNoStyledTextAndDrawsNothing) {
  const auto made = label(QStringLiteral("0123456789"));
  // A default QString is null, and the label then has no attributed string at all, so the styling
  // and measuring calls below must cope with an empty optional.
  made->setText(QString());
  EXPECT_FALSE(made->attString().has_value());
  made->setColor(Qt::red, 0, 1);
  EXPECT_EQ(made->sizeWithConstraints(QSizeF(200, 1000)), QSizeF(0, 0));
  made->setBackgroundColor(Qt::white);
  const QImage drawn = ui::Renderer::render(*made);
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      ASSERT_EQ(drawn.pixelColor(x, y), QColor(Qt::white));
}

TEST(AttributedLabelTest, SizeWithConstraintsWrapsAtTheWidth) {
  const auto made =
      label(QStringLiteral("请务必在汇款附言中填写您的转账备注信息，以便我们尽快为您确认到账"));
  made->setFont(gfx::Font::system(13));
  // At this width the text stays on one line, so its height serves as the unit for the wrapped
  // height.
  const QSizeF oneLine = made->sizeWithConstraints(QSizeF(10000, 1000));
  const QSizeF wrapped = made->sizeWithConstraints(QSizeF(200, 1000));
  EXPECT_LE(wrapped.width(), 200);
  // More than 400 points cannot fit in two lines of 200, which is why three are expected.
  EXPECT_GT(oneLine.width(), 400);
  // Three lines of 13-point text with one point between them.
  EXPECT_NEAR(wrapped.height(), 3 * oneLine.height() + 2, 0.5);
}

// Parts without a colour or font of their own used to be drawn black in the engine's default
// font; the deposit detail's lines want the label's 13-point "#999999".
TEST(AttributedLabelTest, UnstyledPartsTakeTheLabelsFontAndColour) {
  const QColor grey = QVTool::colorWithHexString("#999999");
  const auto made = label(QStringLiteral("MMMMMMMMMM"), QRectF(0, 0, 300, 60));
  made->setBackgroundColor(Qt::white);
  made->setFont(gfx::Font::system(26));
  made->setTextColor(grey);
  // Colours the last five letters only; the first five have no colour of their own.
  made->setColor(Qt::red, 5, 5);
  EXPECT_GT(made->sizeWithConstraints(QSizeF(1000, 1000)).height(), 30);

  const QImage drawn = ui::Renderer::render(*made);
  int darkest = 255;
  bool anyRed = false;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      const QColor c = drawn.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80) anyRed = true;
      // Only near-grey pixels count. Red blended with white, such as (255, 128, 128), differs too
      // much between channels, and grey edges blended with white are lighter than the stroke, so
      // the minimum is the text colour itself.
      if (qAbs(c.red() - c.green()) < 8) darkest = std::min(darkest, c.green());
    }
  }
  EXPECT_TRUE(anyRed);
  EXPECT_GE(darkest, 0x99 - 4);  // the grey parts are never darker than "#999999"
  EXPECT_LE(darkest, 0x99 + 4);
}

TEST(AttributedLabelTest, DrawsFromTheTopOfItsRectangle) {
  const auto made = label(QStringLiteral("当前汇率"), QRectF(0, 0, 200, 100));
  made->setBackgroundColor(Qt::white);
  made->setFont(gfx::Font::system(13));
  made->setTextAlignment(gfx::TextAlignment::Right);  // does not apply
  const QImage drawn = ui::Renderer::render(*made, 1);
  int lowest = -1;
  int rightmost = -1;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      if (drawn.pixelColor(x, y) != QColor(Qt::white)) {
        lowest = std::max(lowest, y);
        rightmost = std::max(rightmost, x);
      }
    }
  }
  // Also proves that something was drawn, since the start value of -1 fails here. Text centred in
  // the 100-point height would reach past 25, and right-aligned text would reach past 60.
  EXPECT_GE(lowest, 5);
  EXPECT_LT(lowest, 25);
  EXPECT_LT(rightmost, 60);
}

TEST(AttributedLabelTest, TheDepositDetailsRateAndRemarkLines) {
  const QColor grey = QVTool::colorWithHexString("#999999");
  auto line = [&](const QString& text, long start, long length) {
    auto made = label(text, QRectF(0, 0, 350, 25));
    made->setFont(gfx::Font::system(13));
    made->setTextColor(grey);
    made->setBackgroundColor(Qt::white);
    made->setColor(QVTool::redColor(), start, length);
    return made;
  };
  // With 6.5 filled in the text has 18 characters. The first eight, up to the colon, stay grey and
  // the remaining ten are red.
  const QString rateText = QStringLiteral("●  当前汇率: %1人民币/美元").arg(QStringLiteral("6.5"));
  const auto rate = line(rateText, 8, rateText.size() - 8);
  EXPECT_EQ(rangesIn(*rate, QVTool::redColor()), one(8, rateText.size() - 8));
  const auto remark = line(QStringLiteral("●  请务必在汇款附言中填写您的转账备注信息"), 16, 4);
  // Ties the numbers 16 and 4 to the words they should cover, so a change to the sentence shows up
  // here.
  EXPECT_EQ(remark->attString()->string().mid(16, 4), QStringLiteral("转账备注"));
  EXPECT_EQ(rangesIn(*remark, QVTool::redColor()), one(16, 4));

  auto hints = ui::View::create<ui::View>(QRectF(0, 0, 375, 80));
  hints->setBackgroundColor(Qt::white);
  rate->setFrame(QRectF(25, 15, 350, 25));
  remark->setFrame(QRectF(25, 45, 350, 25));
  hints->addSubview(rate);
  hints->addSubview(remark);
  screentest::saveSample(ui::Renderer::render(*hints), "attributed-rate-and-remark-lines");
}

}  // namespace
