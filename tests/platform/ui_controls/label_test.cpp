/*
 * Checks how a label measures, places and exposes its text. Labels here belong to no window:
 * makeLabel builds one with a system font and a text, and the tests ask it for sizes and text
 * rectangles instead of looking at pixels. Expected heights come from the font's own line height,
 * so they adapt to the font the machine supplies. One parameterized test walks a table of line
 * limits and break modes; the others each take one rule, such as vertical centring, attributed
 * runs or font shrinking.
 */
#include "platform/ui/controls/label.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/graphics/attributed_string.h"
#include "platform/graphics/font.h"

namespace {

using gfx::LineBreakMode;
using ui::Label;

// Must need more than two lines at a width of 100 in the 15-point font. With a shorter text the -1
// cases would fail and the two-line cases would no longer show that the limit cuts anything.
const QString kLongText = "The quick brown fox jumps over the lazy dog, then runs home again";

std::shared_ptr<Label> makeLabel(const QString& text, double fontSize = 15) {
  auto label = ui::View::create<Label>();
  label->setFont(gfx::Font::system(fontSize));
  label->setText(text);
  return label;
}

// Whole device pixels at the default scale of 2.
bool onPixelGrid(double value) {
  // 10.5 passes because it doubles to 21, while 10.25 doubles to 20.5 and misses the next whole
  // number by 0.5. The tolerance only absorbs floating-point error.
  return std::abs(value * 2 - std::round(value * 2)) < 1e-9;
}

struct FitCase {
  const char* name;
  int lines;
  LineBreakMode mode;
  // Expected number of lines at a width of 100, or -1 for "more than two".
  int expectedLines;
  bool widerThanOffered;
};

class LabelFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(LabelFitTest, SizeThatFitsFollowsLinesAndBreakMode) {
  const auto& c = GetParam();
  auto label = makeLabel(kLongText);
  label->setNumberOfLines(c.lines);
  label->setLineBreakMode(c.mode);
  const double line = gfx::Font::system(15).lineHeight();
  // The height of 0 sets no limit: the unlimited cases still expect more than two lines from this
  // call.
  const QSizeF fit = label->sizeThatFits({100, 0});

  EXPECT_TRUE(onPixelGrid(fit.width()) && onPixelGrid(fit.height()))
      << fit.width() << "x" << fit.height();
  if (c.widerThanOffered) {
    EXPECT_GT(fit.width(), 100);
  } else {
    EXPECT_LE(fit.width(), 100);
  }
  if (c.expectedLines > 0) {
    // Half a point is one step of the pixel grid at scale 2, so a height rounded to the grid still
    // matches the exact multiple of the line height.
    EXPECT_NEAR(fit.height(), c.expectedLines * line, 0.5);
  } else {
    EXPECT_GT(fit.height(), 2 * line + 0.5);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelFitTest,
                         ::testing::Values(
                             // One line ignores the width offered: it is as wide as the text.
                             FitCase{"oneLineTail", 1, LineBreakMode::TruncateTail, 1, true},
                             FitCase{"oneLineWordWrap", 1, LineBreakMode::WordWrap, 1, true},
                             FitCase{"unlimitedWordWrap", 0, LineBreakMode::WordWrap, -1, false},
                             FitCase{"unlimitedCharWrap", 0, LineBreakMode::CharWrap, -1, false},
                             // A label wraps even in a truncating mode; only the last line is cut.
                             FitCase{"unlimitedTail", 0, LineBreakMode::TruncateTail, -1, false},
                             FitCase{"twoLinesTail", 2, LineBreakMode::TruncateTail, 2, false},
                             FitCase{"twoLinesWordWrap", 2, LineBreakMode::WordWrap, 2, false},
                             FitCase{"twoLinesClip", 2, LineBreakMode::Clip, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LabelTest, EmptyTextFitsInNothing) {
  auto label = makeLabel("");
  EXPECT_EQ(label->sizeThatFits({100, 100}), QSizeF(0, 0));
  label->sizeToFit();
  EXPECT_EQ(label->frame().size(), QSizeF(0, 0));
}

TEST(LabelTest, SizeToFitAndIntrinsicSizeMatchTheText) {
  auto label = makeLabel("买入 123.45");
  label->sizeToFit();
  const QSizeF size = label->frame().size();
  EXPECT_GT(size.width(), 0);
  // Compared exactly, so both ways of measuring have to round alike.
  EXPECT_EQ(label->intrinsicContentSize(), size);
  // A frame that just fits one line has no room above the text, which puts the first baseline one
  // ascender below the top.
  EXPECT_NEAR(label->firstBaselineOffsetFromTop(), gfx::Font::system(15).ascender(), 0.5);
}

TEST(LabelTest, TextIsCentredVerticallyAndLinesThatDoNotFitAreLeftOut) {
  auto label = makeLabel(kLongText);
  // Lifts the line limit, so that the height of the bounds alone decides how many lines are kept.
  label->setNumberOfLines(0);
  const double line = gfx::Font::system(15).lineHeight();
  label->setFrame(QRectF(0, 0, 100, 100));
  const QRectF text = label->textRectForBounds(label->bounds(), 0);
  EXPECT_NEAR(text.center().y(), 50, 0.5);

  // Only as many whole lines as the height holds.
  label->setFrame(QRectF(0, 0, 100, 2 * line + 1));
  // With a line height of 18 the frame is 37 high: two lines take 36 and a third would need 54.
  // The tolerance of 0.01 leaves no room for a partly counted line.
  EXPECT_NEAR(label->textRectForBounds(label->bounds(), 0).height(), 2 * line, 0.01);
}

TEST(LabelTest, AttributedTextKeepsItsRunsAndTakesTheLabelsFontWhenSet) {
  auto label = makeLabel("");
  // The first run has no font and the second has one of its own, so setting the label's font later
  // must fill a gap in one and replace a value in the other.
  gfx::AttributedString text = gfx::AttributedString::fromParts(
      {"0%\n", "买入"}, {{.foregroundColor = QColor(Qt::red)}, {.font = gfx::Font::system(10)}});
  label->setAttributedText(text);
  EXPECT_EQ(label->text(), "0%\n买入");
  EXPECT_TRUE(label->hasAttributedText());
  EXPECT_EQ(label->attributedText(), text);

  label->setFont(gfx::Font::system(20));
  const auto runs = label->attributedText().runs();
  for (const auto& run : runs)
    EXPECT_EQ(run.attributes.font, gfx::Font::system(20));

  label->setText("plain");
  EXPECT_FALSE(label->hasAttributedText());
  EXPECT_EQ(label->attributedText().attributesAt(0).font, gfx::Font::system(20));
}

TEST(LabelTest, ShrinksToFitOnlyWithAScaleFactor) {
  auto label = makeLabel("A line that is clearly too long for its label");
  label->setFrame(QRectF(0, 0, 120, 30));
  // Taken before shrinking is set up, as the full-size height that the later results are compared
  // with.
  const double natural = label->sizeThatFits({0, 0}).height();

  label->setAdjustsFontSizeToFitWidth(true);
  EXPECT_NEAR(label->textRectForBounds(label->bounds(), 1).height(), natural, 0.5);

  label->setMinimumScaleFactor(0.3);
  const QRectF shrunk = label->textRectForBounds(label->bounds(), 1);
  EXPECT_LE(shrunk.width(), 120);
  // The margin of 2 points keeps a mere rounding difference from passing as shrinking.
  EXPECT_LT(shrunk.height(), natural - 2);

  // The floor stops the shrinking: the text is then cut instead.
  label->setMinimumScaleFactor(0.9);
  // The bound sits a little under the floor to leave room for rounding: a natural height of 20
  // gives 18 at 0.9, and anything above 17 passes.
  EXPECT_GT(label->textRectForBounds(label->bounds(), 1).height(), natural * 0.85);
}

TEST(LabelTest, TakesNoTouchesAndReportsItsTextUnlessTold) {
  auto label = makeLabel("记住我");
  label->setFrame(QRectF(0, 0, 100, 20));
  // The point lies inside the 100 by 20 frame, so it is the interaction flag and not the position
  // that decides the result.
  EXPECT_EQ(label->hitTest({10, 10}, nullptr), nullptr);
  label->setUserInteractionEnabled(true);
  EXPECT_EQ(label->hitTest({10, 10}, nullptr), label);

  EXPECT_EQ(label->accessibilityText(), "记住我");
  label->setIsAccessibilityElement(false);
  EXPECT_EQ(label->accessibilityText(), "");
}

}  // namespace
