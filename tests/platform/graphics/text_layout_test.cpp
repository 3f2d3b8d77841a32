/*
 * Checks how text is measured, broken into lines, aligned, truncated and drawn, and how finished
 * layouts are shared. A test builds a layout from an attributed string, a container size and
 * options, then looks at its lines, their rectangles and the size used. A container side of 0 sets
 * no limit. Exact sizes depend on the installed fonts, so other tests compare with the font's line
 * height or with a second measurement instead. The drawing tests paint into an image and look for
 * pixels of a given colour.
 */
#include "platform/graphics/text_layout.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/graphics/attributed_string.h"
#include "platform/graphics/text.h"

namespace {

using gfx::AttributedString;
using gfx::Font;
using gfx::LineBreakMode;
using gfx::TextAlignment;
using gfx::TextAttributes;
using gfx::TextDrawingOptions;
using gfx::TextLayout;

const QString kFox = QStringLiteral("The quick brown fox jumps over the lazy dog");
const QString kAlphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");

// Sets no paragraph style, so the text wraps at words, without indent or spacing.
TextAttributes plain(double size = 14) {
  return TextAttributes{.font = Font::system(size)};
}

TextAttributes styled(LineBreakMode mode, TextAlignment alignment = TextAlignment::Natural,
                      double lineSpacing = 0) {
  return gfx::textAttributes(Font::system(14), Qt::black, alignment, mode, lineSpacing);
}

// Gives the text as it is shown, with an ellipsis where a line was cut, and not the part of the
// source that the line stands for.
QStringList shownLines(const TextLayout& layout) {
  QStringList texts;
  for (const auto& line : layout.lines())
    texts << line.text;
  return texts;
}

// Measured once on this machine with the Debian fonts-noto-cjk package.
TEST(TextMeasureTest, MeasuredSizesAreStable) {
  // An empty maximum size sets no limit. At a width of 100, kFox takes four lines, 4 × 20.27 =
  // 81.08 but for rounding, and a line spacing of 4 adds three gaps, 81.06 + 12 = 93.06.
  const struct {
    QString text;
    TextAttributes attributes;
    QSizeF maxSize;
    QSizeF expected;
  } cases[] = {
      {QStringLiteral("Hello"), plain(), {}, {34.34, 20.27}},
      {QStringLiteral("中文测试"), plain(), {}, {55.94, 20.27}},
      // Leading and trailing blanks count: labels pad themselves with them.
      {QStringLiteral(" 美元  "), plain(12), {}, {32.06, 17.38}},
      {kFox, plain(), {100, 0}, {97.05, 81.06}},
      {kFox, styled(LineBreakMode::WordWrap, TextAlignment::Natural, 4), {100, 0}, {97.05, 93.06}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const QSizeF size = gfx::textBoundingSize(c.text, c.attributes, c.maxSize);
    EXPECT_NEAR(size.width(), c.expected.width(), 0.5);
    EXPECT_NEAR(size.height(), c.expected.height(), 0.5);
  }
}

TEST(TextMeasureTest, EmptyTextTakesNoSpaceAndATrailingLineBreakOpensALine) {
  EXPECT_EQ(gfx::textSize(QString(), plain()), QSizeF(0, 0));
  EXPECT_EQ(TextLayout(AttributedString(), QSizeF(100, 100)).lineCount(), 0);
  const double lineHeight = Font::system(14).lineHeight();
  // A line break ends one line and opens the next even when nothing follows, so "a" and a break
  // are two lines high.
  EXPECT_NEAR(gfx::textSize(QStringLiteral("a\n"), plain()).height(), 2 * lineHeight, 1e-6);
  // A carriage return with its line feed is a single break. Counted as two, it would give three
  // lines.
  EXPECT_NEAR(gfx::textSize(QStringLiteral("a\r\nb"), plain()).height(), 2 * lineHeight, 1e-6);
}

TEST(TextWrapTest, WordWrapBreaksBetweenWordsAndKeepsLinesWithinTheWidth) {
  const TextLayout layout(AttributedString(kFox, plain()), QSizeF(100, 0));
  // The blank at which a line breaks stays at the end of that line, so no character of the text is
  // lost.
  EXPECT_EQ(shownLines(layout),
            (QStringList{QStringLiteral("The quick "), QStringLiteral("brown fox "),
                         QStringLiteral("jumps over the "), QStringLiteral("lazy dog")}));
  for (const auto& line : layout.lines())
    EXPECT_LE(line.rect.width(), 100);
  // The helper has to agree with the layout on the number of lines.
  EXPECT_EQ(gfx::numberOfLines(AttributedString(kFox, plain()), QSizeF(100, 0)), 4);
}

TEST(TextWrapTest, AWordLongerThanTheWidthBreaksInsideAndCharWrapBreaksAnywhere) {
  const TextLayout longWord(AttributedString(kAlphabet, plain()), QSizeF(60, 0));
  EXPECT_GT(longWord.lineCount(), 1);
  // The pieces put together must give the word again, with no hyphen added and no letter dropped.
  EXPECT_EQ(shownLines(longWord).join(QString()), kAlphabet);

  const TextLayout byChar(AttributedString(kFox, styled(LineBreakMode::CharWrap)), QSizeF(100, 0));
  const TextLayout byWord(AttributedString(kFox, styled(LineBreakMode::WordWrap)), QSizeF(100, 0));
  ASSERT_GT(byChar.lineCount(), 1);
  // Character wrapping fills the first line further, splitting "brown".
  EXPECT_GT(byChar.lines()[0].range.length, byWord.lines()[0].range.length);
  EXPECT_TRUE(byChar.lines()[0].text.startsWith(QStringLiteral("The quick b")));
  for (const auto& line : byChar.lines())
    EXPECT_LE(line.rect.width(), 100);
}

TEST(TextWrapTest, ChineseWrapsBetweenAnyTwoCharacters) {
  // Each character is about 14 points wide: four fit in 60 points.
  const TextLayout layout(AttributedString(QStringLiteral("请保持持卡人身份信息"), plain()),
                          QSizeF(60, 0));
  // Ten characters make lines of 4, 4 and 2, since a fifth in a line would need about 70 points.
  EXPECT_EQ(shownLines(layout), (QStringList{QStringLiteral("请保持持"), QStringLiteral("卡人身份"),
                                             QStringLiteral("信息")}));
}

TEST(TextWrapTest, LineAndParagraphSpacingGoBetweenLinesOnly) {
  const double lineHeight = Font::system(14).lineHeight();
  const QSizeF plainSize = gfx::textBoundingSize(kFox, plain(), QSizeF(100, 0));
  const QSizeF spaced = gfx::textBoundingSize(
      kFox, styled(LineBreakMode::WordWrap, TextAlignment::Natural, 4), QSizeF(100, 0));
  // Four lines have three gaps between them, so the spacing adds 3 × 4 = 12 and not 16.
  EXPECT_NEAR(spaced.height() - plainSize.height(), 3 * 4, 1e-6);
  // One line: no spacing at all.
  EXPECT_NEAR(gfx::textBoundingSize(QStringLiteral("0%"),
                                    styled(LineBreakMode::WordWrap, TextAlignment::Center, 4), {})
                  .height(),
              lineHeight, 1e-6);

  TextAttributes paragraphs = plain();
  paragraphs.paragraphStyle = gfx::ParagraphStyle{.lineSpacing = 3, .paragraphSpacing = 10};
  const TextLayout layout(AttributedString(QStringLiteral("one\ntwo"), paragraphs), QSizeF());
  ASSERT_EQ(layout.lineCount(), 2);
  // Both spacings apply where a paragraph ends: the second line starts 3 + 10 = 13 points below
  // the bottom of the first.
  EXPECT_NEAR(layout.lines()[1].rect.top(), lineHeight + 3 + 10, 1e-6);
}

TEST(TextWrapTest, FirstLineIndentShiftsOnlyTheFirstLineOfEachParagraph) {
  TextAttributes indented = plain();
  indented.paragraphStyle = gfx::ParagraphStyle{.firstLineHeadIndent = 20};
  const TextLayout layout(AttributedString(kFox + QStringLiteral("\n") + kFox, indented),
                          QSizeF(120, 0));
  // Two paragraphs in more than three lines leave at least two lines that open none, so the case
  // without indent is tested too.
  ASSERT_GT(layout.lineCount(), 3);
  int firstLines = 0;
  for (const auto& line : layout.lines()) {
    // The second paragraph starts after the 43 characters of kFox and the line break, at 44.
    const bool opensParagraph = line.range.location == 0 || line.range.location == kFox.size() + 1;
    EXPECT_DOUBLE_EQ(line.rect.left(), opensParagraph ? 20 : 0) << line.text.toStdString();
    // The indent uses up part of the width, so an indented line has to break earlier instead of
    // running past the edge.
    EXPECT_LE(line.rect.right(), 120);
    firstLines += opensParagraph;
  }
  EXPECT_EQ(firstLines, 2);
}

TEST(TextAlignmentTest, LinesArePlacedWithinTheContainerWidth) {
  const double width = gfx::textSize(QStringLiteral("Hello"), plain()).width();
  // With "Hello" about 34.34 wide, the centred line starts at (200 - 34.34) / 2 = 82.83 and the
  // right-aligned one at 165.66.
  const struct {
    TextAlignment alignment;
    double left;
  } cases[] = {
      {TextAlignment::Natural, 0},
      {TextAlignment::Left, 0},
      {TextAlignment::Center, (200 - width) / 2},
      {TextAlignment::Right, 200 - width},
  };
  for (const auto& c : cases) {
    const TextLayout layout(
        AttributedString(QStringLiteral("Hello"), styled(LineBreakMode::WordWrap, c.alignment)),
        QSizeF(200, 0));
    ASSERT_EQ(layout.lineCount(), 1);
    EXPECT_NEAR(layout.lines()[0].rect.left(), c.left, 1e-6) << int(c.alignment);
    // The used width is that of the text wherever it is placed, not that of the container.
    EXPECT_NEAR(layout.usedSize().width(), width, 1e-6);
  }
  // Without a width, lines align against the widest line.
  const TextLayout unbounded(
      AttributedString(QStringLiteral("Hello\nHello Hello"),
                       styled(LineBreakMode::WordWrap, TextAlignment::Right)),
      QSizeF());
  ASSERT_EQ(unbounded.lineCount(), 2);
  EXPECT_NEAR(unbounded.lines()[0].rect.right(), unbounded.lines()[1].rect.right(), 1e-6);
}

TEST(TextTruncationTest, SingleLineModesCutTheTextWhereTheySay) {
  const struct {
    LineBreakMode mode;
    QString startsWith;
    QString endsWith;
  } cases[] = {
      {LineBreakMode::TruncateTail, QStringLiteral("abc"), QStringLiteral("\u2026")},
      {LineBreakMode::TruncateHead, QStringLiteral("\u2026"), QStringLiteral("xyz")},
      {LineBreakMode::TruncateMiddle, QStringLiteral("abc"), QStringLiteral("xyz")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.mode));
    const TextLayout layout(AttributedString(kAlphabet, styled(c.mode)), QSizeF(80, 0));
    // These modes keep a paragraph on one line unless the options ask for wrapping.
    ASSERT_EQ(layout.lineCount(), 1);
    const auto& line = layout.lines()[0];
    EXPECT_TRUE(line.truncated);
    EXPECT_TRUE(layout.isTruncated());
    EXPECT_TRUE(line.text.startsWith(c.startsWith)) << line.text.toStdString();
    EXPECT_TRUE(line.text.endsWith(c.endsWith)) << line.text.toStdString();
    // Needed for the middle mode, whose checks on both ends would pass without an ellipsis.
    EXPECT_TRUE(line.text.contains(QStringLiteral("\u2026")));
    EXPECT_LT(line.text.size(), kAlphabet.size());
    EXPECT_LE(line.rect.width(), 80);
    // The cut must not take away more than it has to: at least 60 of the 80 points stay filled.
    EXPECT_GT(line.rect.width(), 60) << "as much text as fits";
  }
  // Text that fits is left alone.
  const TextLayout fits(
      AttributedString(QStringLiteral("abc"), styled(LineBreakMode::TruncateTail)), QSizeF(80, 0));
  EXPECT_EQ(shownLines(fits), QStringList{QStringLiteral("abc")});
  EXPECT_FALSE(fits.isTruncated());
}

TEST(TextTruncationTest, ClipModeKeepsOneLineAndDrawsNothingPastTheWidth) {
  const TextLayout layout(AttributedString(kFox, styled(LineBreakMode::Clip)), QSizeF(60, 0));
  ASSERT_EQ(layout.lineCount(), 1);
  // Clipping happens only when drawing, so the line still holds the whole text although the layout
  // counts as truncated.
  EXPECT_EQ(layout.lines()[0].text, kFox);
  EXPECT_TRUE(layout.isTruncated());

  QImage image(200, 30, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  layout.draw(painter, QPointF(0, 0));
  painter.end();
  // Makes sure that something was drawn at all, since an empty image would pass the check on the
  // right side.
  bool inkInside = false;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const bool ink = qGray(image.pixel(x, y)) < 200;
      // The width ends at 60, and one more column is allowed for smoothed edges.
      if (x >= 61) EXPECT_FALSE(ink) << x << "," << y;
      inkInside = inkInside || ink;
    }
  }
  EXPECT_TRUE(inkInside);
}

TEST(TextTruncationTest, LimitsOnLinesAndHeightCutTheRestAndMayEndInAnEllipsis) {
  const AttributedString fox(kFox, plain());
  const double lineHeight = Font::system(14).lineHeight();

  TextDrawingOptions twoLines;
  twoLines.maximumNumberOfLines = 2;
  const TextLayout cut(fox, QSizeF(100, 0), twoLines);
  // A limit on the lines alone drops the rest and leaves the last line as it wrapped, without an
  // ellipsis.
  EXPECT_EQ(shownLines(cut),
            (QStringList{QStringLiteral("The quick "), QStringLiteral("brown fox ")}));
  EXPECT_TRUE(cut.isTruncated());

  twoLines.truncatesLastVisibleLine = true;
  const TextLayout ellipsised(fox, QSizeF(100, 0), twoLines);
  ASSERT_EQ(ellipsised.lineCount(), 2);
  // The ellipsis goes after the words that fit, and the line with it must still keep within the
  // width.
  EXPECT_TRUE(ellipsised.lines()[1].text.startsWith(QStringLiteral("brown fox")));
  EXPECT_TRUE(ellipsised.lines()[1].text.endsWith(QStringLiteral("\u2026")));
  EXPECT_LE(ellipsised.lines()[1].rect.width(), 100);

  // The height keeps the lines that fit whole, and always the first.
  TextDrawingOptions truncating;
  truncating.truncatesLastVisibleLine = true;
  EXPECT_EQ(TextLayout(fox, QSizeF(100, 2.5 * lineHeight), truncating).lineCount(), 2);
  // The size counts only the lines that are kept: a height of 2.5 lines holds two whole ones, so
  // the half line is not part of it.
  EXPECT_NEAR(fox.boundingSize(QSizeF(100, 2.5 * lineHeight), truncating).height(), 2 * lineHeight,
              1e-6);
  EXPECT_EQ(TextLayout(fox, QSizeF(100, 5), truncating).lineCount(), 1);

  // A label wraps a truncating paragraph and truncates its last line.
  TextDrawingOptions label;
  label.maximumNumberOfLines = 2;
  label.wrapsTruncatingParagraphs = true;
  const TextLayout labelLayout(AttributedString(kFox, styled(LineBreakMode::TruncateTail)),
                               QSizeF(100, 0), label);
  ASSERT_EQ(labelLayout.lineCount(), 2);
  // Only the last line allowed is truncated. The one before it wraps as in a plain paragraph.
  EXPECT_EQ(labelLayout.lines()[0].text, QStringLiteral("The quick "));
  EXPECT_TRUE(labelLayout.lines()[1].text.endsWith(QStringLiteral("\u2026")));
  // ... while text drawing keeps such a paragraph on one line.
  EXPECT_EQ(TextLayout(AttributedString(kFox, styled(LineBreakMode::TruncateTail)), QSizeF(100, 0))
                .lineCount(),
            1);
}

TEST(TextAttributesTest, KernWidensEveryCharacterAndMixedFontsShareABaseline) {
  const double narrow = gfx::textSize(QStringLiteral("abc"), plain()).width();
  TextAttributes kerned = plain();
  kerned.kern = 2;
  // The kern also follows the last character, so three letters grow by 3 × 2 = 6 points and not by
  // 4.
  EXPECT_NEAR(gfx::textSize(QStringLiteral("abc"), kerned).width(), narrow + 3 * 2, 0.01);

  AttributedString mixed(QStringLiteral("ab"), plain(14));
  mixed.append(QStringLiteral("CD"), plain(28));
  const TextLayout layout(mixed, QSizeF());
  ASSERT_EQ(layout.lineCount(), 1);
  // The larger font sets both the height of the line and its baseline, so the small letters are
  // lowered to stand on the same line as the big ones.
  EXPECT_NEAR(layout.lines()[0].rect.height(), Font::system(28).lineHeight(), 0.01);
  EXPECT_NEAR(layout.firstBaseline(), Font::system(28).ascender(), 0.01);
}

TEST(TextAttributesTest, NonsenseLengthsAreTakenAsNoneOrCut) {
  const QSizeF plainSize = gfx::textBoundingSize(kFox, plain(), QSizeF(100, 0));
  TextAttributes odd = plain();
  // NaN and negative lengths count as 0, so the size must be exactly that of the plain text.
  odd.paragraphStyle =
      gfx::ParagraphStyle{.lineSpacing = NAN, .paragraphSpacing = -5, .firstLineHeadIndent = -1};
  EXPECT_EQ(gfx::textBoundingSize(kFox, odd, QSizeF(100, 0)), plainSize);
  // Widths beyond any screen do not limit.
  EXPECT_EQ(gfx::textBoundingSize(kFox, plain(), QSizeF(1e300, 1e300)),
            gfx::textSize(kFox, plain()));

  // Huge lengths are cut and not ignored, so this asks only that the layout still has lines and a
  // finite height.
  odd.paragraphStyle = gfx::ParagraphStyle{.lineSpacing = 1e300, .firstLineHeadIndent = 1e300};
  odd.kern = -HUGE_VAL;
  const TextLayout layout(AttributedString(kFox, odd), QSizeF(100, 0));
  EXPECT_GT(layout.lineCount(), 0);
  EXPECT_TRUE(std::isfinite(layout.usedSize().height()));
}

// The smallest box around the matching pixels, with its edges included. It starts inside out, with
// left and top beyond the images used here and right and bottom at -1, so the first match sets all
// four sides and a box without a match stays empty.
struct InkBox {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
};

// The caller decides what counts as ink, so one image can be searched for several colours in turn.
InkBox inkOf(const QImage& image, const std::function<bool(QRgb)>& isInk) {
  InkBox box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!isInk(image.pixel(x, y))) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

TEST(TextDrawingTest, DrawsColoursBackgroundsAndUnderlinesInTheirRanges) {
  AttributedString text(QStringLiteral("HH"), TextAttributes{.font = Font::system(20),
                                                             .foregroundColor = QColor(Qt::red)});
  text.append(QStringLiteral("HH"), TextAttributes{.font = Font::system(20),
                                                   .foregroundColor = QColor(Qt::blue),
                                                   .backgroundColor = QColor(Qt::yellow),
                                                   .underlineStyle = gfx::UnderlineStyle::Single});
  QImage image(120, 40, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  text.draw(painter, QRectF(10, 5, 100, 30));
  painter.end();

  // The x at which the second pair of letters begins: the left edge of the rectangle plus the
  // width of the first pair.
  const double split = 10 + gfx::textSize(QStringLiteral("HH"), plain(20)).width();
  // The strict limits leave out blended pixels at the edges of letters, so the boxes enclose
  // nearly pure colour.
  const InkBox red =
      inkOf(image, [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; });
  const InkBox blue =
      inkOf(image, [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 80 && qGreen(c) < 80; });
  const InkBox yellow =
      inkOf(image, [](QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) < 40; });
  ASSERT_FALSE(red.empty());
  ASSERT_FALSE(blue.empty());
  ASSERT_FALSE(yellow.empty());
  EXPECT_GE(red.left, 10);
  EXPECT_LT(red.right, split);
  // One pixel of tolerance, since the border between the pairs need not fall on a whole pixel.
  EXPECT_GE(blue.left, split - 1);
  EXPECT_GE(yellow.left, split - 1);
  // The underline runs below the baseline, under the blue letters only.
  const double baseline = 5 + Font::system(20).ascender();
  // An H has nothing below the baseline, so blue pixels there can only be the underline, which
  // takes the colour of the text when it has none of its own.
  EXPECT_GT(blue.bottom, baseline);
  EXPECT_LT(red.bottom, baseline + 1);
}

TEST(TextDrawingTest, APainterScaleDrawsSharperTextOfTheSameSizeInPoints) {
  const Font font = Font::system(20);
  // Only the painter and the image grow with the scale. Font and position stay the same in points,
  // so the ink must grow in proportion.
  for (int scale : {1, 2, 3}) {
    QImage image(60 * scale, 40 * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    gfx::drawTextAtPoint(painter, QStringLiteral("H"), TextAttributes{.font = font}, QPointF(5, 5));
    painter.end();
    const InkBox ink = inkOf(image, [](QRgb c) { return qGray(c) < 128; });
    ASSERT_FALSE(ink.empty());
    EXPECT_NEAR(ink.bottom - ink.top + 1, font.capHeight() * scale, 1.5 * scale) << scale;
    // The H stands on the baseline, so its last row plus one marks it. The point given is the top
    // of the text, which puts the baseline one ascender below it.
    EXPECT_NEAR(ink.bottom + 1, (5 + font.ascender()) * scale, 1.0 * scale) << scale;
  }
}

// Layouts are kept for reuse on the main thread: a text comes back laid out as it was only
// when nothing that shapes or colours it differs.
TEST(TextLayoutSharingTest, AKeptLayoutServesOnlyTheSameTextAttributesContainerAndOptions) {
  const AttributedString text(kFox, gfx::textAttributes(Font::system(14), Qt::black));
  const auto layout = TextLayout::shared(text, QSizeF(120, 0));
  // This compares pointers: the second call must return the same object, not an equal layout.
  EXPECT_EQ(TextLayout::shared(text, QSizeF(120, 0)), layout);
  // A kept layout must also match one made afresh.
  EXPECT_EQ(shownLines(*layout), shownLines(TextLayout(text, QSizeF(120, 0))));

  // Every way of saying "no limit" is the same container.
  const auto unlimited = TextLayout::shared(text, QSizeF(0, 0));
  for (const QSizeF size : {QSizeF(INFINITY, 0), QSizeF(NAN, NAN), QSizeF(-1, 1e9)})
    EXPECT_EQ(TextLayout::shared(text, size), unlimited);

  TextDrawingOptions oneLine;
  oneLine.maximumNumberOfLines = 1;
  // Each entry differs from the kept layout in one thing only, named beside it. The vector holds
  // on to the layouts, so none can be freed and its address reused, which would spoil the
  // comparison of pointers.
  const std::vector<std::pair<const char*, std::shared_ptr<const TextLayout>>> others = {
      {"width", TextLayout::shared(text, QSizeF(121, 0))},
      {"height", TextLayout::shared(text, QSizeF(120, 30))},
      {"options", TextLayout::shared(text, QSizeF(120, 0), oneLine)},
      {"colour",
       TextLayout::shared(AttributedString(kFox, gfx::textAttributes(Font::system(14), Qt::red)),
                          QSizeF(120, 0))},
      {"font",
       TextLayout::shared(AttributedString(kFox, gfx::textAttributes(Font::bold(14), Qt::black)),
                          QSizeF(120, 0))},
      {"text", TextLayout::shared(
                   AttributedString(kAlphabet, gfx::textAttributes(Font::system(14), Qt::black)),
                   QSizeF(120, 0))},
  };
  for (const auto& [what, other] : others)
    EXPECT_NE(other, layout) << what;
  // Entry 2 is the one with the options. A limit of one line keeps just the first line as it
  // wrapped, which shows that the options took effect.
  EXPECT_EQ(shownLines(*others[2].second), QStringList{shownLines(*layout).front()});

  // Off the main thread each call lays the text out anew.
  std::shared_ptr<const TextLayout> first;
  std::shared_ptr<const TextLayout> second;
  // The worker writes both pointers and they are read only after the join, so no lock is needed.
  // Both stay alive, so two layouts can't end up at the same address.
  std::thread worker([&] {
    first = TextLayout::shared(text, QSizeF(120, 0));
    second = TextLayout::shared(text, QSizeF(120, 0));
  });
  worker.join();
  EXPECT_NE(first, second);
  EXPECT_NE(first, layout);
  // A layout made on another thread is a separate object but breaks into the same lines.
  EXPECT_EQ(shownLines(*first), shownLines(*layout));
}

}  // namespace
