/*
 * Pins how texts are read as colours and what the ready-made palettes hold. The first test
 * compares the components of each text, the second asks for little more than a valid colour from
 * malformed text, and the last tells the identity of colour objects apart from their value.
 */
#include <gtest/gtest.h>

#include "chartengine/data/ChartColorTemplates.h"

namespace chartengine {
namespace {

TEST(ChartColorTemplatesTest, ColourTexts) {
  struct Case {
    const char* text;
    double red, green, blue, alpha;  // components out of 255, alpha a fraction
  };
  // A short hex digit is doubled, so f80 gives 255, 136, 0. Eight digits carry alpha first, so a
  // leading 80 gives 128 / 255. Five hex digits or none give opaque black, while an unknown name,
  // a leading space or an empty text gives transparent black.
  const Case cases[] = {
      {"#FFF", 255, 255, 255, 1},
      {"#f80", 255, 136, 0, 1},
      {"#80FF0000", 255, 0, 0, 128 / 255.0},
      {"#FF0000", 255, 0, 0, 1},
      {"#12345", 0, 0, 0, 1},
      {"#", 0, 0, 0, 1},
      {"rgb(255, 128, 0)", 255, 128, 0, 1},
      {"rgb 255,128,0", 255, 128, 0, 1},
      {"RGBA(255,0,0,0.5)", 255, 0, 0, 0.5},
      {"argb(0.5, 0, 0, 255)", 0, 0, 255, 0.5},
      {"rgb(10)", 10, 0, 0, 1},
      {"rgba(1,2,3)", 1, 2, 3, 1},
      {"rgb(\n 7 ,\t8 , 9)", 7, 8, 9, 1},
      {"rgb(300,0,0)", 300, 0, 0, 1},
      {"hsl(1, 2, 3)", 0, 0, 0, 0},
      {" rgb(1, 2, 3)", 0, 0, 0, 0},
      {"", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const NSUIColor color = ChartColorTemplates::colorFromString(QString::fromUtf8(c.text));
    // Unrecognised text gives a colour object too, not null, and the lines below dereference it.
    ASSERT_TRUE(color) << c.text;
    EXPECT_NEAR(color->redF() * 255, c.red, 0.5) << c.text;
    EXPECT_NEAR(color->greenF() * 255, c.green, 0.5) << c.text;
    EXPECT_NEAR(color->blueF() * 255, c.blue, 0.5) << c.text;
    EXPECT_NEAR(color->alphaF(), c.alpha, 0.002) << c.text;
  }
}

TEST(ChartColorTemplatesTest, OddTextsStillGiveAColour) {
  for (const char* text : {"rgb(99999999999, -5, 0)", "rgba(1,2,3,1e40)", "rgba(1,2,3,-4)",
                           "argb(nan, 1, 2, 3)", "#zzzzzz", "#ＦＦＦ", "rgb(,,,)", "rgb"}) {
    const NSUIColor color = ChartColorTemplates::colorFromString(QString::fromUtf8(text));
    ASSERT_TRUE(color) << text;
    EXPECT_TRUE(color->isValid()) << text;
    EXPECT_GE(color->alphaF(), 0) << text;
    EXPECT_LE(color->alphaF(), 1) << text;
  }
  // A negative component is kept, not clamped to zero: -51 / 255 is -0.2.
  EXPECT_NEAR(ChartColorTemplates::colorFromString("rgb(-51, 0, 0)")->redF(), -0.2, 0.001);
}

TEST(ChartColorTemplatesTest, PalettesAreNewObjectsEveryCall) {
  const auto first = ChartColorTemplates::material();
  const auto second = ChartColorTemplates::material();
  ASSERT_EQ(first.size(), 4u);
  // The pointers differ while the colours match, so two callers do not share colour objects.
  EXPECT_NE(first[0], second[0]);
  EXPECT_EQ(*first[0], *second[0]);
  EXPECT_EQ(*first[3], QColor(52, 152, 219));
  for (const auto& palette : {ChartColorTemplates::liberty(), ChartColorTemplates::joyful(),
                              ChartColorTemplates::pastel(), ChartColorTemplates::colorful(),
                              ChartColorTemplates::vordiplom()})
    EXPECT_EQ(palette.size(), 5u);
  EXPECT_EQ(*ChartColorTemplates::vordiplom()[3], QColor(140, 234, 255));
}

}  // namespace
}  // namespace chartengine
