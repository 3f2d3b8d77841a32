/*
 * Checks ChartUtils: number rounding, angle and size geometry, conversion between typed lists and
 * std::any lists, and text drawing. The numeric tests compare tables of inputs and results. The
 * drawing tests paint through a QPainter onto a RecordingPaintDevice, which records each piece of
 * text with its position and transform, and then compare where the text landed with the anchor,
 * alignment or box asked for. Their fixture measures the text Price once, and many expected
 * positions are multiples of that size, so they do not depend on the metrics of the font in use.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>

#include "chartengine/data/ChartUtils.h"
#include "chartengine/data/DefaultValueFormatter.h"
#include "chartengine/data/NSUIGraphics.h"
#include "tests/support/recording_paint_device.h"

namespace chartengine {
namespace {

using testsupport::RecordingPaintDevice;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.141592653589793;

// The tolerance applies to x and y separately. The tight default suits values that differ by
// floating-point rounding alone.
void expectNear(QPointF actual, QPointF expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x(), expected.x(), tolerance);
  EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

TEST(ChartUtilsTest, RoundingToOneSignificantDigit) {
  // Halves round away from zero: 0.25 gives 0.3. Rounding may carry into the next power of ten, as
  // 95 gives 100. Zero and infinity have no leading digit to round and come back unchanged.
  const std::pair<double, double> cases[] = {{0.0347, 0.03}, {87, 90}, {95, 100},   {0.25, 0.3},
                                             {-0.26, -0.3},  {0, 0},   {kInf, kInf}};
  for (const auto& [number, rounded] : cases)
    EXPECT_DOUBLE_EQ(ChartUtils::roundToOneSignificantDigit(number), rounded) << number;
  // NaN cannot sit in the table, because it compares unequal even to itself.
  EXPECT_TRUE(std::isnan(ChartUtils::roundToOneSignificantDigit(std::nan(""))));
}

TEST(ChartUtilsTest, DecimalsForLabelsOfASize) {
  // The count shrinks as the size grows, from 4 at 0.0347 to -1 at 1000, so a caller has to expect
  // a negative result. 999 gets the same -1 as 1000, as it would after rounding to one significant
  // digit, while 250 gets 0. The sign does not matter (20 and -20 both give 1), and zero, infinity
  // and NaN give 0.
  const std::pair<double, qint64> cases[] = {{0, 0},   {0.0347, 4}, {0.5, 3},         {1, 2},
                                             {20, 1},  {250, 0},    {999, -1},        {1000, -1},
                                             {-20, 1}, {kInf, 0},   {std::nan(""), 0}};
  for (const auto& [number, decimals] : cases)
    EXPECT_EQ(ChartUtils::decimals(number), decimals) << number;
}

TEST(ChartUtilsTest, PlusEpsilonAddsAFixedAmount) {
  // The amount is the gap between 1 and the next double, about 2.2e-16. Doubles near 0.5 lie
  // closer together, so the sum moves; near 3 they lie twice as far apart, and adding half a gap
  // rounds back to 3. The result is therefore not strictly larger for each input.
  EXPECT_EQ(ChartUtils::plusEpsilon(1), std::nextafter(1.0, 2.0));
  EXPECT_EQ(ChartUtils::plusEpsilon(0.5), 0.5000000000000002);
  EXPECT_EQ(ChartUtils::plusEpsilon(3), 3);
  EXPECT_EQ(ChartUtils::plusEpsilon(kInf), kInf);
}

TEST(ChartUtilsTest, AnglesAndRotatedSizes) {
  // Angles are in degrees from the positive x axis. As y grows downwards on screen, 90 leads to
  // the point below the centre.
  expectNear(ChartUtils::pointOnCircle(QPointF(10, 10), 5, 90), QPointF(10, 15));
  expectNear(ChartUtils::pointOnCircle(QPointF(10, 10), 5, 0), QPointF(15, 10));

  // -3600000.5 is 10000 full turns and half a degree below zero, hence 359.5.
  const std::pair<double, double> angles[] = {
      {-30, 330}, {-720, 0}, {725, 5}, {360, 0}, {-3600000.5, 359.5}};
  for (const auto& [angle, normalized] : angles) {
    const double result = ChartUtils::normalizedAngle(angle);
    EXPECT_DOUBLE_EQ(result, normalized) << angle;
    // -720 is a whole number of turns, where fmod would leave -0.0. EXPECT_DOUBLE_EQ takes that as
    // equal to 0, so the sign needs its own check.
    EXPECT_FALSE(std::signbit(result)) << angle;
  }
  // Neighbouring doubles near 1e300 are much further apart than 360, so adding 360 in a loop would
  // not change the value at all. The test asks for a result within range, not for a certain angle.
  const double huge = ChartUtils::normalizedAngle(-1e300);
  EXPECT_TRUE(huge >= 0 && huge < 360) << huge;
  EXPECT_TRUE(std::isnan(ChartUtils::normalizedAngle(-kInf))) << "and does not hang";

  // A quarter turn swaps width and height. The tolerance is needed because the cosine of 90
  // degrees does not come out as exactly 0 in floating point.
  const QSizeF quarter = ChartUtils::rotatedSizeDegrees(QSizeF(100, 20), 90);
  EXPECT_NEAR(quarter.width(), 20, 1e-9);
  EXPECT_NEAR(quarter.height(), 100, 1e-9);
  EXPECT_EQ(ChartUtils::rotatedSizeDegrees(100, 20, 0), QSizeF(100, 20));
  // At 45 degrees both sides of the enclosing box are (100 + 20) * 0.7071 = 84.85.
  const QSizeF diagonal = ChartUtils::rotatedSizeRadians(100, 20, kPi / 4);
  EXPECT_NEAR(diagonal.width(), 84.85, 0.01);
  EXPECT_NEAR(diagonal.height(), 84.85, 0.01);
}

TEST(ChartUtilsTest, ObjectListsKeepOrderAndMarkMissingValues) {
  const NSUIColor red = makeNSUIColor(255, 0, 0), blue = makeNSUIColor(0, 0, 255);
  // A null colour becomes an NSNull object rather than being left out, so positions in the list
  // still match the input.
  const auto objects = ChartUtils::colorsToObjectList({red, nullptr, blue});
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_TRUE(std::any_cast<NSNull>(&objects[1]));
  EXPECT_EQ(ChartUtils::colorsFromObjectList(objects),
            (std::vector<NSUIColor>{red, nullptr, blue}));

  // An element of another type reads as missing at its own position: the text gives a null colour
  // here, and the colour gives nullopt when the same list is read as labels.
  const std::vector<std::any> mixed{std::any(QStringLiteral("text")), std::any(red)};
  EXPECT_EQ(ChartUtils::colorsFromObjectList(mixed), (std::vector<NSUIColor>{nullptr, red}));

  const std::vector<std::optional<QString>> labels{QStringLiteral("a"), std::nullopt};
  EXPECT_EQ(ChartUtils::labelsFromObjectList(ChartUtils::labelsToObjectList(labels)), labels);
  EXPECT_EQ(ChartUtils::labelsFromObjectList(mixed)[1], std::nullopt);
}

TEST(ChartUtilsTest, DefaultValueFormatterIsMadeOnceWhateverTheThread) {
  // Each thread writes to a slot of its own, so the test needs no lock. The joins below must come
  // before the slots are read.
  std::shared_ptr<DefaultValueFormatter> seen[4];
  std::vector<std::thread> threads;
  for (auto& slot : seen)
    threads.emplace_back([&slot] { slot = ChartUtils::defaultValueFormatter(); });
  for (auto& thread : threads)
    thread.join();
  for (const auto& formatter : seen)
    EXPECT_EQ(formatter, ChartUtils::defaultValueFormatter());
}

// Puts a painter on a recording device. The device is declared first so that it exists when the
// painter starts on it and is still there when the painter is destroyed.
struct TextDrawingFixture : testing::Test {
  RecordingPaintDevice device;
  QPainter painter{&device};
  ChartTextAttributes attributes;
  QSizeF size;

  void SetUp() override {
    attributes.font = chartSystemFont(14);
    size = ChartUtils::sizeOfText(QStringLiteral("Price"), attributes);
    // A width of 0 would turn the expected shifts into 0 and let position checks pass without
    // testing anything.
    ASSERT_GT(size.width(), 0);
  }

  double ascent() const { return QFontMetricsF(attributes.font).ascent(); }

  // Where the top-left corner of the last text's line box landed on the device.
  QPointF lastTopLeft() const {
    // Recorded positions lie on the text's baseline, so the ascent is subtracted to reach the top.
    // This happens before the transform is applied, because the offset belongs to the unrotated
    // text.
    const auto& drawn = device.texts().back();
    return drawn.transform.map(drawn.position - QPointF(0, ascent()));
  }
};

TEST_F(TextDrawingFixture, AnchoredTextWithoutRotation) {
  struct Case {
    QPointF anchor;
    QPointF topLeft;  // relative to the point, in text sizes
  };
  // The anchor is the part of the text that sits on the point. With (0.5, 1) that is the middle of
  // the bottom edge, so the top-left corner lies half a width to the left and one height up.
  const Case cases[] = {{{0, 0}, {0, 0}}, {{0.5, 1}, {-0.5, -1}}, {{1, 0.5}, {-1, -0.5}}};
  const QPointF point(300, 200);
  for (const Case& c : cases) {
    ChartUtils::drawAnchoredText(&painter, QStringLiteral("Price"), point, attributes, c.anchor, 0);
    expectNear(lastTopLeft(),
               point + QPointF(c.topLeft.x() * size.width(), c.topLeft.y() * size.height()));
  }
  EXPECT_EQ(device.texts().back().text, QStringLiteral("Price"));
}

TEST_F(TextDrawingFixture, RotatedTextTurnsAboutItsCentre) {
  const QPointF point(300, 200);
  ChartUtils::drawAnchoredText(&painter, QStringLiteral("Price"), point, attributes,
                               QPointF(0.5, 0.5), kPi / 2);
  const auto& drawn = device.texts().back();
  // The centre in coordinates before the transform. Mapping it must give the point itself, since
  // the anchor (0.5, 0.5) is the centre.
  const QPointF textCentre =
      drawn.position - QPointF(0, ascent()) + QPointF(size.width() / 2, size.height() / 2);
  expectNear(drawn.transform.map(textCentre), point, 1e-6);
  // Subtracting the mapped origin removes the translation and leaves the direction: the text's x
  // axis points down the screen, a clockwise quarter turn.
  expectNear(drawn.transform.map(QPointF(1, 0)) - drawn.transform.map(QPointF(0, 0)), QPointF(0, 1),
             1e-9);

  // Another anchor moves the centre by the rotated box: (0, 0) puts the box's corner on the
  // point, so the centre lies half a rotated box below and right of it.
  ChartUtils::drawAnchoredText(&painter, QStringLiteral("Price"), point, attributes, QPointF(0, 0),
                               kPi / 2);
  const auto& corner = device.texts().back();
  const QSizeF rotated = ChartUtils::rotatedSizeRadians(size, kPi / 2);
  // textCentre comes from the first drawing, so this also relies on both calls placing the text at
  // the same position before the transform.
  expectNear(corner.transform.map(textCentre),
             point + QPointF(rotated.width() / 2, rotated.height() / 2), 1e-6);
  EXPECT_FALSE(painter.transform().isRotating()) << "the context's state is restored";
}

TEST_F(TextDrawingFixture, AlignedTextMovesByItsWidth) {
  struct Case {
    NSTextAlignment alignment;
    double shift;  // in text widths
  };
  // Right puts the end of the text at x 100, center puts its middle there. The value 5 is cast in
  // and must leave the text unmoved, as left does.
  const Case cases[] = {{NSTextAlignment::right, -1},
                        {NSTextAlignment::center, -0.5},
                        {NSTextAlignment::left, 0},
                        {static_cast<NSTextAlignment>(5), 0}};
  for (const Case& c : cases) {
    ChartUtils::drawAlignedText(&painter, QStringLiteral("Price"), QPointF(100, 50), c.alignment,
                                attributes);
    // The y of 50 is the top of the line, not its baseline.
    expectNear(lastTopLeft(), QPointF(100 + c.shift * size.width(), 50));
  }
}

TEST_F(TextDrawingFixture, MultilineTextIsPlacedByItsKnownSize) {
  // The size passed in decides the place, not the measured size of the letter. With the anchor
  // (0.5, 1) on (100, 100), an 80 by 40 box starts at x 100 - 40 = 60 and y 100 - 40 = 60.
  const QSizeF known(80, 40);
  ChartUtils::drawMultilineTextWithSize(&painter, QStringLiteral("A"), known, QPointF(100, 100),
                                        attributes, QPointF(0.5, 1), 0);
  const QPointF topLeft = lastTopLeft();
  EXPECT_NEAR(topLeft.x(), 60, 1e-9);
  EXPECT_NEAR(topLeft.y(), 60, 1e-9);

  // Wrapped within a narrow constraint: several lines, the first at the anchored corner.
  const size_t before = device.texts().size();
  ChartUtils::drawMultilineText(&painter, QStringLiteral("one two three four"), QPointF(0, 0),
                                attributes, QSizeF(size.width() * 1.5, 1000), QPointF(0, 0), 0);
  EXPECT_GT(device.texts().size() - before, 1u);
  const QSizeF bounds = ChartUtils::boundingSizeOfText(
      QStringLiteral("one two three four"), QSizeF(size.width() * 1.5, 1000), attributes);
  // More than one and a half lines high means that the measurement wraps, as the drawing does.
  EXPECT_GT(bounds.height(), size.height() * 1.5);
}

TEST_F(TextDrawingFixture, WithoutAWidthLimitTextIsMeasuredAndDrawnOnOneLine) {
  // Qt may break "2,000" after its comma; measured unlimited, it stays one line.
  attributes.font = chartSystemFont(10);
  attributes.paragraphAlignment = NSTextAlignment::center;
  for (const char* text : {"2,000", "4,000", "20,000", "3,250.5"}) {
    const QString label = QString::fromUtf8(text);
    // A size of 0 by 0 means no limit here, so the bounds have to equal the plain one-line
    // measurement.
    const QSizeF bounds = ChartUtils::boundingSizeOfText(label, QSizeF(0, 0), attributes);
    const QSizeF line = ChartUtils::sizeOfText(label, attributes);
    EXPECT_NEAR(bounds.width(), line.width(), 1e-9) << text;
    EXPECT_NEAR(bounds.height(), line.height(), 1e-9) << text;
    // Cleared for each label, so that the count of 1 and texts()[0] refer to this one.
    device.clear();
    ChartUtils::drawMultilineText(&painter, label, QPointF(100, 100), attributes, QSizeF(0, 0),
                                  QPointF(0.5, 0), 0);
    ASSERT_EQ(device.texts().size(), 1u) << text;
    EXPECT_EQ(device.texts()[0].text, label);
  }
}

// Text in a box lands as Qt's own drawing of it in that box puts it, whether the chart draws it
// as one kept line or hands it to Qt: the same runs of text at the same places (Qt places them
// on a grid of 1/64 point).
TEST_F(TextDrawingFixture, TextInABoxLandsWhereQtPutsIt) {
  // The box of one line as an axis measures it for its label.
  const QSizeF one =
      ChartUtils::boundingSizeOfText(QStringLiteral("Price"), QSizeF(0, 0), attributes);
  const double line = one.height();
  const double wide = one.width();
  struct Case {
    const char* name;
    QString text;
    QSizeF box;
    std::optional<NSTextAlignment> alignment;
  };
  // A case without an alignment is compared with Qt's left alignment. The last box is half a line
  // high, which checks that a box too low for its text is treated as Qt treats it.
  const Case cases[] = {
      {"one line, left", QStringLiteral("Price"), {wide + 20, line}, std::nullopt},
      {"one line, centred in its width", QStringLiteral("Price"), one, NSTextAlignment::center},
      {"one line, centred in a wider box",
       QStringLiteral("Price"),
       {wide + 20, line},
       NSTextAlignment::center},
      {"one line, right", QStringLiteral("Price"), {wide + 20, line}, NSTextAlignment::right},
      {"wrapped in a narrow box",
       QStringLiteral("Price Price"),
       {wide * 1.5, line * 3},
       std::nullopt},
      {"a line break", QStringLiteral("Pri\nce"), {wide, line * 3}, std::nullopt},
      {"a tab", QStringLiteral("Pri\tce"), {wide * 3, line}, std::nullopt},
      {"lower than its line", QStringLiteral("Price"), {wide, line / 2}, std::nullopt},
  };
  // Fractional coordinates make rounding to whole points show up, as a shift of 0.3 is far above
  // 1/64.
  const QPointF corner(100.3, 50.7);
  for (const Case& c : cases) {
    attributes.paragraphAlignment = c.alignment;
    device.clear();
    ChartUtils::drawMultilineTextWithSize(&painter, c.text, c.box, corner, attributes,
                                          QPointF(0, 0), 0);
    // Taken as a copy, so this case's texts stay at hand while Qt draws on its own device.
    const auto drawn = device.texts();

    RecordingPaintDevice qtDevice;
    QPainter qt(&qtDevice);
    qt.setFont(attributes.font);
    qt.setPen(attributes.foregroundColor);
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (c.alignment == NSTextAlignment::center) horizontal = Qt::AlignHCenter;
    if (c.alignment == NSTextAlignment::right) horizontal = Qt::AlignRight;
    qt.drawText(QRectF(corner, c.box),
                static_cast<int>(Qt::TextWordWrap | Qt::AlignTop | horizontal), c.text);
    qt.end();
    const auto expected = qtDevice.texts();

    EXPECT_EQ(drawn.size(), expected.size()) << c.name;
    // With different counts the loop below could read past the end of the shorter list, so the
    // case stops after reporting.
    if (drawn.size() != expected.size()) continue;
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].text, expected[i].text) << c.name;
      SCOPED_TRACE(c.name);
      expectNear(drawn[i].transform.map(drawn[i].position),
                 expected[i].transform.map(expected[i].position), 1.0 / 64);
    }
  }
}

TEST_F(TextDrawingFixture, TheContextIsCurrentOnlyDuringTheCall) {
  // Nothing is current outside a drawing call, and the call must put that state back when it
  // returns.
  EXPECT_EQ(NSUIGraphicsGetCurrentContext(), nullptr);
  ChartUtils::drawAnchoredText(&painter, QStringLiteral("x"), QPointF(), attributes, QPointF(), 0);
  EXPECT_EQ(NSUIGraphicsGetCurrentContext(), nullptr);
  // With a null painter the call has to return without crashing; nothing else is checked.
  ChartUtils::drawAnchoredText(nullptr, QStringLiteral("x"), QPointF(), attributes, QPointF(), 0);
}

}  // namespace
}  // namespace chartengine
