/*
 * Pins the value rules of chart entries: which constructors each type offers, when two entries
 * count as equal, what a copy keeps and how a candle gets its y. Equality is the thread through
 * most of the tests. It rests on x, y, the user object and a class test that depends on which side
 * is asked, so the order of the operands matters as soon as the types differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chartengine/data/CandleChartDataEntry.h"
#include "chartengine/data/ChartDataEntry.h"

namespace chartengine {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each call wraps the text in a new object, so two calls with one text give equal values under
// different pointers.
ChartEntryData text(const QString& value) {
  return std::make_shared<const QVariant>(value);
}

// The concepts turn the presence of a factory into a compile-time fact. A type that hides or lacks
// the call makes the concept false instead of breaking the build, which lets the assertions below
// check for absence.
template <class T>
concept OffersYOnlyConstructor = requires {
  T::createWithY(1.0);
};
template <class T>
concept OffersXYConstructor = requires {
  T::createWithX(1.0, 2.0);
};

static_assert(OffersYOnlyConstructor<ChartDataEntryBase>);
static_assert(!OffersYOnlyConstructor<ChartDataEntry>, "a point always has an x");
static_assert(!OffersYOnlyConstructor<CandleChartDataEntry>);
static_assert(OffersXYConstructor<ChartDataEntry>);
static_assert(!OffersXYConstructor<CandleChartDataEntry>, "a candle is made from its prices");

TEST(ChartDataEntryTest, StateIsTheEmptyTextUnlessGivenAndTakesNoPartInEquality) {
  const auto plain = ChartDataEntry::createWithX(1, 2);
  const auto visible = ChartDataEntry::createWithX(1, 2, QStringLiteral("visible"));
  EXPECT_TRUE(plain->state().isEmpty());
  EXPECT_NE(plain->state(), QStringLiteral("visible"));
  EXPECT_EQ(visible->state(), QStringLiteral("visible"));
  // Neither isEqual nor the operator looks at the state, so code that needs to tell these two
  // apart must compare it separately.
  EXPECT_TRUE(plain->isEqual(visible.get()));
  EXPECT_TRUE(*plain == *visible);
}

TEST(ChartDataEntryTest, EqualityByValues) {
  struct Case {
    const char* name;
    double leftX, leftY, rightX, rightY;
    bool equal;
  };
  // The tolerance is 2^-52 and includes its own value. It does not grow with the numbers: the next
  // double above 2.0 is 2^-51 away, so near 2 and beyond, neighbouring values already differ. A
  // NaN on one or both sides passes as equal, because a comparison with NaN never reports a
  // difference beyond the tolerance.
  const Case cases[] = {
      {"same values", 1, 1.0, 1, 1.0, true},
      {"y differs by exactly 2^-52", 0, 1.0, 0, 1.0000000000000002, true},
      {"y differs by 2^-51", 0, 1.0, 0, 1.0000000000000004, false},
      {"neighbouring y of magnitude 2", 0, 2.0, 0, std::nextafter(2.0, 3.0), false},
      {"x differs", 1, 5, 2, 5, false},
      {"y not a number on one side", 3, kNaN, 3, 42, true},
      {"x not a number on both sides", kNaN, 1, kNaN, 1, true},
  };
  for (const Case& c : cases) {
    const auto left = ChartDataEntry::createWithX(c.leftX, c.leftY);
    const auto right = ChartDataEntry::createWithX(c.rightX, c.rightY);
    EXPECT_EQ(left->isEqual(right.get()), c.equal) << c.name;
    // Between entries of one class the answer must not depend on the side asked.
    EXPECT_EQ(right->isEqual(left.get()), c.equal) << c.name;
  }
  EXPECT_FALSE(ChartDataEntry::create()->isEqual(nullptr));
}

TEST(ChartDataEntryTest, UserObjectsCompareByIdentityOrByTheirOwnEquality) {
  const auto caption = text(QStringLiteral("2024-01-02"));
  const auto withCaption = ChartDataEntry::createWithX(1, 2, caption);
  const auto withSameCaption = ChartDataEntry::createWithX(1, 2, caption);
  // This caption is a separate object with the same text, so a match here comes from comparing
  // values and not pointers.
  const auto withEqualCaption = ChartDataEntry::createWithX(1, 2, text("2024-01-02"));
  const auto withOtherCaption = ChartDataEntry::createWithX(1, 2, text("2024-01-03"));
  const auto without = ChartDataEntry::createWithX(1, 2);

  EXPECT_TRUE(withCaption->isEqual(withSameCaption.get()));
  EXPECT_TRUE(withCaption->isEqual(withEqualCaption.get()));
  EXPECT_FALSE(withCaption->isEqual(withOtherCaption.get()));
  // A user object on just one side makes the entries unequal, whichever side is asked.
  EXPECT_FALSE(withCaption->isEqual(without.get()));
  EXPECT_FALSE(without->isEqual(withCaption.get()));
  EXPECT_FALSE(*without == *withCaption);
}

TEST(ChartDataEntryTest, ClassTestIsOneSided) {
  const auto plain = ChartDataEntry::createWithX(2, 7);
  // High 10 and low 4 put the candle's y at 7, the same as the plain entry's, so the class alone
  // decides the results below.
  const auto candle = CandleChartDataEntry::createWithX(2, 10, 4, 5, 9);
  EXPECT_TRUE(plain->isEqual(candle.get()));
  EXPECT_FALSE(candle->isEqual(plain.get()));
  // The operator asks the right operand.
  EXPECT_TRUE(*candle == *plain);
  EXPECT_FALSE(*plain == *candle);
  EXPECT_TRUE(*candle == *candle);

  // The same holds one level up: a base entry accepts a derived one, but a derived entry refuses
  // its base.
  const auto base = ChartDataEntryBase::createWithY(7);
  EXPECT_TRUE(base->isEqual(plain.get()));
  EXPECT_FALSE(plain->isEqual(base.get()));
}

// Both candles have x 1 and y (10 + 4) / 2 = 7. Swapping open and close changes neither, so
// equality cannot show that a candle's body has changed.
TEST(ChartDataEntryTest, CandlesAreEqualWhateverTheirOpenAndClose) {
  const auto a = CandleChartDataEntry::createWithX(1, 10, 4, 5, 9);
  const auto b = CandleChartDataEntry::createWithX(1, 10, 4, 9, 5);
  EXPECT_TRUE(a->isEqual(b.get()));
}

TEST(ChartDataEntryTest, CopyCarriesXYAndTheSameUserObjectButNotTheState) {
  const auto caption = text("caption");
  const auto entry = ChartDataEntry::createWithX(3, 4, QStringLiteral("visible"));
  // Data and state are set apart from each other here, so that the copy can be seen to keep one
  // and drop the other.
  entry->setData(caption);
  const auto copy = entry->copyWithZone();
  EXPECT_NE(copy.get(), entry.get());
  EXPECT_EQ(copy->x(), 3);
  EXPECT_EQ(copy->y(), 4);
  EXPECT_EQ(copy->data(), caption) << "the user object is shared, not copied";
  EXPECT_TRUE(copy->state().isEmpty());
  // The lost state does not disturb equality.
  EXPECT_TRUE(copy->isEqual(entry.get()));
}

TEST(ChartDataEntryTest, CandleYIsTheMiddleOfHighAndLowAtItsLastWrite) {
  const auto candle = CandleChartDataEntry::createWithX(0, 10, 4, 5, 9);
  EXPECT_EQ(candle->y(), 7);
  candle->setHigh(12);
  EXPECT_EQ(candle->y(), 7) << "y follows high and low only at its next write";
  // The written value is ignored: the write makes y (12 + 4) / 2 = 8, not 0.
  candle->setY(0);
  EXPECT_EQ(candle->y(), 8);

  // High 3 lies below low 8, yet the range is the absolute difference, 5, and not -5.
  const auto upsideDown = CandleChartDataEntry::createWithX(0, 3, 8, 5, 5);
  EXPECT_EQ(upsideDown->shadowRange(), 5);
  EXPECT_EQ(upsideDown->bodyRange(), 0);

  const auto empty = CandleChartDataEntry::create();
  EXPECT_EQ(empty->y(), 0);
  EXPECT_EQ(empty->high(), 0);
  EXPECT_TRUE(empty->state().isEmpty());
}

TEST(ChartDataEntryTest, CandleCopyIsACandleWithItsPrices) {
  const auto caption = text("caption");
  const auto candle = CandleChartDataEntry::createWithX(2, 10, 4, 5, 9, caption);
  // The copy arrives as a base type, so the cast proves that the candle class survived the
  // copying.
  const auto copy = std::dynamic_pointer_cast<CandleChartDataEntry>(candle->copyWithZone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->x(), 2);
  EXPECT_EQ(copy->high(), 10);
  EXPECT_EQ(copy->low(), 4);
  EXPECT_EQ(copy->open(), 5);
  EXPECT_EQ(copy->close(), 9);
  EXPECT_EQ(copy->y(), 7);
  EXPECT_EQ(copy->data(), caption);
}

TEST(ChartDataEntryTest, Descriptions) {
  EXPECT_EQ(ChartDataEntryBase::createWithY(2.5)->description(),
            QStringLiteral("ChartDataEntryBase, y 2.5"));
  EXPECT_EQ(ChartDataEntry::createWithX(1, 2.5)->description(),
            QStringLiteral("ChartDataEntry, x: 1, y 2.5"));
  // A candle describes itself under the name of its parent class, so the text cannot be used to
  // tell the two types apart.
  EXPECT_TRUE(CandleChartDataEntry::createWithX(1, 10, 4, 5, 9)
                  ->description()
                  .startsWith(QStringLiteral("ChartDataEntry, x: ")));
}

}  // namespace
}  // namespace chartengine
